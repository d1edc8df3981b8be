// Automatic renumbering and the numbering check of a parcel register with
// one gap per sheet over 200 sheets, through the built landreg (the editor's
// menu items, chosen through the automation interface), against the floor a
// user could hope for: the same records in one std::vector per sheet,
// re-sorted and renumbered (or checked) directly. Prints the ratio per size
// and the growth from size to size; exits 1 when landreg takes more than 3
// times the floor at 100,000 parcels. The floor leaves out the editor (its
// menu, the automation interface, the table's indexes kept through each
// change) and the report's dialog.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/compare.h"
#include "support/recorder.h"

namespace {

// Runs two editor commands, renumbering and checking, on the same generated register in landreg
// and in plain vectors. registerOf builds each size once and keeps it both as structs for the
// vector side and as text lines for landreg. Loading and grouping by sheet stay outside the
// measured time, which the benchmarks report themselves. Each iteration then compares the outcome
// with what the generator planned, so a fast but wrong result becomes an error. main divides the
// paired times.
constexpr int kSheets = 200;

using landbench::now;

// A parcel as a program holding the register in plain structs would keep it.
struct Parcel {
  // The vector side computes with ts, soct and soql alone; the strings still count, because
  // copying and sorting move whole parcels.
  std::string acad;
  int soql = 0, sotam = 0, ts = 0, soct = 0;
  double dt = 0;
  std::string lrd, holot, ten, dg, hsoct, hdt;
  // 0 means unchanged; the renumbering stores a running tag from 1 upwards here.
  int kt = 0;
};

// n parcels over 200 sheets; sheet s holds the numbers 1..k+1 without one
// (its gap), pushed in a shuffled order as a drawing gives them.
struct Register {
  std::vector<Parcel> parcels;
  std::vector<std::string> lines;
  int renumbered = 0;  // records the renumbering changes
};

const Register &registerOf(int n) {
  static std::map<int, Register> cache;
  auto it = cache.find(n);
  if (it != cache.end()) return it->second;
  Register &r = cache[n];
  // The fixed seed repeats the same gaps and order from run to run.
  std::mt19937 rng(7);
  // n should be a multiple of 200, or the remainder is dropped; below 200, k would be 0 and the
  // range for the gap empty. 25000 gives 125 parcels a sheet.
  int k = n / kSheets;
  for (int s = 1; s <= kSheets; ++s) {
    // The gap is at most k, never the last number k + 1, so each sheet has something to renumber.
    // With k = 125 and a gap at 100, the numbers 101 to 126 move down by one: 126 - 100 = 26
    // changes.
    int gap = std::uniform_int_distribution<int>(1, k)(rng);
    r.renumbered += k + 1 - gap;
    for (int p = 1; p <= k + 1; ++p) {
      if (p == gap) continue;
      Parcel x;
      char h[16];
      std::snprintf(h, sizeof h, "%X", 0x30000 + static_cast<int>(r.parcels.size()) * 5);
      x.acad = h;
      x.ts = s;
      x.soct = p;
      // Sheet 3, parcel 17 gives 30017. p stays far below 10000, so the numbers are unique and the
      // check finds nothing wrong with them.
      x.soql = s * 10000 + p;
      x.sotam = static_cast<int>(r.parcels.size()) + 1;
      x.dt = 40.5 + (p % 97) * 1.25;
      x.lrd = p % 3 ? "T" : "LUC";
      x.holot = "Nguy\xD3n V\xA8n";
      x.ten = "An";
      x.dg = "L\xAA L\xDFi";
      x.hsoct = "S" + x.acad;
      x.hdt = "D" + x.acad;
      r.parcels.push_back(std::move(x));
    }
  }
  std::shuffle(r.parcels.begin(), r.parcels.end(), rng);
  // Written after the shuffle, so the lines have the same order as the structs. The second field
  // is sent as 0; the soql computed above serves the vector side alone.
  for (const Parcel &x : r.parcels) {
    char dt[32];
    std::snprintf(dt, sizeof dt, "%.2f", x.dt);
    r.lines.push_back(x.acad + "\t0\t" + std::to_string(x.sotam) + "\t" + std::to_string(x.ts) + "\t" +
                      std::to_string(x.soct) + "\t" + dt + "\t" + x.lrd + "\t\t" + x.holot + "\t" + x.ten + "\t12\t" +
                      x.dg + "\t\tP1\tnt\t\t0\t" + x.hsoct + "\t" + x.hdt + "\t\t\t0\t\t");
  }
  return r;
}

struct Api : landexports::Landreg {
  landtest::Lib &lib = landtest::landreg();
  Api() : landexports::Landreg(landtest::landreg()) {}
};

// Loads the register into landreg, then chooses the menu item in the editor
// and returns the seconds the command took.
double runCommand(Api &api, landtest::Recorder &rec, const Register &r, const char *item) {
  api.QlThua_CreateForm("P1", "Q1", "T1");
  for (const std::string &l : r.lines) api.QlThua_DocDl1Thua(0, l.c_str());
  double seconds = 0;
  std::string path = std::string("TFqlThua.") + item;
  // The clock runs around the click alone, leaving out loading and opening the form. The handler
  // refers to locals of this call, so it must not run after the return; the next call replaces it
  // under the same key.
  rec.onForm["TFqlThua"] = [&](landtest::Lib &lib) {
    double t0 = now();
    lib.act(path.c_str(), "click");
    seconds = now() - t0;
  };
  int count = 0;
  api.QlThua_ShowForm("", 0, &count);
  return seconds;
}

void BM_renumber_landreg(benchmark::State &state) {
  const Register &r = registerOf(static_cast<int>(state.range(0)));
  static Api api;
  landtest::Recorder rec(api.lib);
  for (auto _ : state) {
    state.SetIterationTime(runCommand(api, rec, r, "tudongdieuchinhthua"));
    int changed = 0;
    // The count delivered here must equal the changes the generator added up from its gaps.
    api.QlThua_KtCapnhatThua(0, &changed);
    if (changed != r.renumbered) state.SkipWithError("the renumbering changed other records than expected");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_check_landreg(benchmark::State &state) {
  const Register &r = registerOf(static_cast<int>(state.range(0)));
  static Api api;
  landtest::Recorder rec(api.lib);
  for (auto _ : state) {
    // The recorder lives through all iterations, while the test below expects the two messages of
    // a single command.
    rec.asked.clear();
    state.SetIterationTime(runCommand(api, rec, r, "kiemtrathua"));
    auto m = rec.messages();
    // The size is tested first, so m[1] exists. 200 findings and one closing line make 201
    // carriage returns.
    if (m.size() != 2 || std::count(m[1].begin(), m[1].end(), '\r') != kSheets + 1)
      state.SkipWithError("the check did not report one finding per sheet");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---------------------------------------------------------------- the floor

std::vector<std::vector<Parcel>> bySheet(const Register &r) {
  // One element more than there are sheets, so that ts is the index; element 0 stays empty. The
  // parcels are copied, which gives each iteration unsorted, unchanged data.
  std::vector<std::vector<Parcel>> sheets(kSheets + 1);
  for (const Parcel &x : r.parcels) sheets[static_cast<size_t>(x.ts)].push_back(x);
  return sheets;
}

bool bySoct(const Parcel &a, const Parcel &b) { return a.soct < b.soct; }

void BM_renumber_vector(benchmark::State &state) {
  const Register &r = registerOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto sheets = bySheet(r);
    double t0 = now();
    int tag = 0, changed = 0;
    for (auto &sheet : sheets) {
      std::stable_sort(sheet.begin(), sheet.end(), bySoct);
      int expected = 1;
      bool broken = false;
      for (Parcel &x : sheet) {
        // Numbers of 0 or less keep their value and use up no place in the sequence.
        if (x.soct <= 0) continue;
        if (x.soct != expected) broken = true;
        // Once a sheet is broken, all its later numbers are tagged, even one that already fits: 1,
        // 1, 3 becomes 1, 2, 3 with two changes. For a plain gap, 1, 2, 4, 5 becomes 1, 2, 3, 4,
        // also two.
        if (broken) {
          x.soct = expected;
          x.kt = ++tag;
          ++changed;
        }
        ++expected;
      }
    }
    state.SetIterationTime(now() - t0);
    if (changed != r.renumbered) state.SkipWithError("floor: wrong renumbering");
    benchmark::DoNotOptimize(sheets);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void addLine(std::string &report, int ts, int soct, const char *what) {
  report += "\rT\xDD ";
  report += std::to_string(ts);
  // The literal is split because a hex escape takes in all hex digits that follow, and the letter
  // a is one.
  report += " th\xF5" "a ";
  report += std::to_string(soct);
  report += ' ';
  report += what;
}

void BM_check_vector(benchmark::State &state) {
  const Register &r = registerOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto sheets = bySheet(r);
    double t0 = now();
    std::string report;
    for (auto &sheet : sheets) {
      std::stable_sort(sheet.begin(), sheet.end(), bySoct);
      int expected = 1;
      for (const Parcel &x : sheet) {
        if (x.soct <= 0) continue;
        if (x.soct != expected) {
          // Picks the text for a jump ahead or for a repeated number. The count then resumes from
          // the number found, so 1, 2, 4, 5 gives one line, for 4, and not another for 5.
          addLine(report, x.ts, x.soct, x.soct > expected ? "nh\xC8y s\xE8" : "tr\xEDng s\xE8");
          expected = x.soct;
        }
        ++expected;
      }
    }
    std::vector<int> soql;
    soql.reserve(r.parcels.size());
    for (const auto &sheet : sheets)
      for (const Parcel &x : sheet) {
        if (x.soql != x.ts * 10000 + x.soct) addLine(report, x.ts, x.soct, "sai s\xE8 qu\xB6n l\xFD");
        soql.push_back(x.soql);
      }
    // Sorted across all sheets, equal numbers become neighbours; a number held three times adds
    // two lines.
    std::sort(soql.begin(), soql.end());
    for (size_t i = 1; i < soql.size(); ++i)
      if (soql[i] == soql[i - 1]) report += "\rtr\xEDng " + std::to_string(soql[i]);
    // The closing line is added only when there are findings, hence kSheets + 1 below.
    if (!report.empty()) report += "\rN\xD5u c\xF3 sai";
    state.SetIterationTime(now() - t0);
    if (std::count(report.begin(), report.end(), '\r') != kSheets + 1) state.SkipWithError("floor: wrong report");
    benchmark::DoNotOptimize(report);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr int kSizes[] = {25000, 50000, 100000};

void sizes(benchmark::internal::Benchmark *b) {
  b->Unit(benchmark::kMillisecond)->UseManualTime();
  for (int n : kSizes) b->Arg(n);
  // A fixed count, since with manual time the benchmark library would choose it from the reported
  // seconds and repeat the long unmeasured loading many times.
  b->Iterations(3);
}
BENCHMARK(BM_renumber_landreg)->Apply(sizes);
BENCHMARK(BM_renumber_vector)->Apply(sizes);
BENCHMARK(BM_check_landreg)->Apply(sizes);
BENCHMARK(BM_check_vector)->Apply(sizes);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  landbench::TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  int status = 0;
  for (const char *what : {"renumber", "check"}) {
    const std::vector<landbench::SizeTimes> times = landbench::bySize(
        reporter, std::string("BM_") + what + "_landreg", std::string("BM_") + what + "_vector", kSizes);
    for (size_t i = 0; i < times.size(); ++i) {
      const landbench::SizeTimes &t = times[i];
      double ratio = t.ours / t.other;
      std::printf("%s, %d parcels: landreg %.1f ms, std::vector per sheet %.1f ms: %.2f times the floor\n", what, t.n,
                  t.ours, t.other, ratio);
      if (i > 0) landbench::printGrowth(times[i - 1], t, "parcels");
      if (t.n == 100000 && ratio > 3.0) status = 1;
      if (t.n == 100000)
        landbench::summary(std::string(what) + (what[0] == 'r' ? " (renumbering)" : " (numbering check)") +
                               ", 100,000 parcels",
                           "ms", t.ours, "", 0, t.other, landbench::vsFloor(3.0));
    }
  }
  std::fflush(stdout);
  return status;
}
