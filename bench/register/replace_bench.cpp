// Filter and set over the parcel register through the built landreg (the
// editor's menu item "thaythe" with its dialog TFQlThua2 filled in through
// the automation interface), against the same change on SQLite in memory
// with the same 12 indexes (one UPDATE of the same rows). Two views: every
// record leaves the view as it is changed (lrd='T', set lrd to ONT), and
// half of them stay in it (lrd='T' or ten='A', set lrd to X). Prints the
// ratio per size and the growth from size to size; exits 1 when landreg is
// slower than SQLite at 100,000 records.
//
// The floor: the records as plain structs in a vector, one pass that tests
// the condition and sets the field and the change mark, then one sort of the
// record numbers for each index the change touches (lrd, ts + lrd, kt). It
// leaves out the dialog, the filter expression (compiled here into code),
// the editor's view and keeping the indexes in order through each edit.
#include <algorithm>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "support/compare.h"
#include "support/memory_db.h"
#include "support/recorder.h"

namespace {

using landbench::now;

// Records of land type T, owners A and B in turn, 500 parcels a sheet.
struct Record {
  std::string acad, ten;
  // Sheet and parcel number, both counted from 1.
  int ts, soct;
  double dt;
};

// Keeps every size it has built. Map entries do not move, so references returned earlier stay
// valid when another size is added.
const std::vector<Record> &records(int n) {
  static std::map<int, std::vector<Record>> cache;
  auto &r = cache[n];
  if (!r.empty()) return r;
  for (int i = 0; i < n; ++i) {
    char h[16];
    std::snprintf(h, sizeof h, "%X", 0x40000 + i * 3);
    // Record i = 501 has owner B, sheet 2, parcel 2 and an area of 50 + 190 * 0.75 = 192.5.
    r.push_back({h, i % 2 ? "B" : "A", i / 500 + 1, i % 500 + 1, 50.0 + (i % 311) * 0.75});
  }
  return r;
}

// Writes 23 fields, each closed by a TAB, with the same values the SQLite insert below stores. The
// areas are multiples of 0.25, so two decimals lose nothing.
std::string lineOf(const Record &x) {
  char dt[32];
  std::snprintf(dt, sizeof dt, "%.2f", x.dt);
  return x.acad + "\t0\t0\t" + std::to_string(x.ts) + "\t" + std::to_string(x.soct) + "\t" + dt + "\tT\t\tNguy\xD3n\t" +
         x.ten + "\t12\tL\xAA L\xDFi\t\tP1\tnt\t\t0\tS" + x.acad + "\tD" + x.acad + "\t\t\t0\t\t";
}

struct Scenario {
  // The condition goes unchanged into both the dialog and the SQL WHERE clause, so it must be
  // valid in both.
  const char *condition, *value;
};
const Scenario kLeave{"lrd='T'", "ONT"};
// At the start every record matches through lrd='T'. After the change only those of owner A still
// match, through ten='A'.
const Scenario kHalf{"lrd='T' or ten='A'", "X"};

struct Api : landexports::Landreg {
  landtest::Lib &lib = landtest::landreg();
  // The base is built before lib, so it cannot be given lib and calls landreg() itself.
  Api() : landexports::Landreg(landtest::landreg()) {}
};

// The work is split over two handlers: the one for TFqlThua clicks the menu item and times it, the
// one for TFQlThua2 fills in the dialog and confirms it. The loop loads the records, shows the
// form and collects the time.
void runLandreg(benchmark::State &state, const Scenario &sc) {
  int n = static_cast<int>(state.range(0));
  std::vector<std::string> lines;
  for (const Record &x : records(n)) lines.push_back(lineOf(x));
  static Api api;
  landtest::Recorder rec(api.lib);
  rec.onForm["TFQlThua2"] = [&](landtest::Lib &lib) {
    lib.set("TFQlThua2.CBLoc.Checked", "1");
    lib.set("TFQlThua2.Eloc.Text", sc.condition);
    lib.set("TFQlThua2.CBThaythe.Checked", "1");
    lib.set("TFQlThua2.RGField.ItemIndex", "3");  // lrd
    lib.set("TFQlThua2.Emoi.Text", sc.value);
    // Confirming comes last, when filter, field and new value are all set.
    lib.act("TFQlThua2.BOK", "click");
  };
  for (auto _ : state) {
    // The previous iteration changed lrd in every record, so the register is set up and loaded
    // again, outside the measured time.
    api.QlThua_CreateForm("P1", "Q1", "T1");
    for (const std::string &l : lines) api.QlThua_DocDl1Thua(0, l.c_str());
    double seconds = 0;
    // The handler holds a reference to this iteration's seconds, so it must be set anew each time
    // round; an old one would write to a variable that is gone.
    rec.onForm["TFqlThua"] = [&](landtest::Lib &lib) {
      double t0 = now();
      lib.act("TFqlThua.thaythe", "click");
      seconds = now() - t0;
    };
    int count = 0;
    api.QlThua_ShowForm("", 0, &count);
    // Manual time is given in seconds and counts only because sizes() asks for it.
    state.SetIterationTime(seconds);
    int changed = 0;
    // Called for the count alone: it must equal n, since each record matched the filter.
    api.QlThua_KtCapnhatThua(0, &changed);
    if (changed != n) state.SkipWithError("filter and set did not change every record of the view");
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// ---------------------------------------------------------------- SQLite

const char *kCreate =
    "CREATE TABLE cds1(Acad TEXT, soql INTEGER, sotam INTEGER, ts INTEGER, soct INTEGER, dt REAL, lrd TEXT,"
    " lkt TEXT, holot TEXT, ten TEXT, sn TEXT, dg TEXT, \"to\" TEXT, kp TEXT, dc TEXT, gc TEXT, kt INTEGER,"
    " hsoct TEXT, hdt TEXT, hlrd TEXT, hsdl TEXT, dtsd INTEGER, xdtl INTEGER, chon INTEGER);"
    "CREATE INDEX IDsoct ON cds1(soct); CREATE INDEX IDacad ON cds1(Acad); CREATE INDEX IDsoql ON cds1(soql);"
    "CREATE INDEX IDtolrd ON cds1(ts, lrd); CREATE INDEX IDtodt ON cds1(ts, dt); CREATE INDEX IDtoten ON cds1(ts, ten);"
    "CREATE INDEX IDhoten ON cds1(ten, holot); CREATE INDEX IDktcn ON cds1(kt); CREATE INDEX IDlrd ON cds1(lrd);"
    "CREATE INDEX IDts ON cds1(ts); CREATE INDEX IDtosotam ON cds1(ts, sotam); CREATE INDEX IDtothua ON cds1(ts, soct);";

// The table is filled once per run. Each iteration times the UPDATE and then restores the rows,
// where the landreg side loads them again.
void runSqlite(benchmark::State &state, const Scenario &sc) {
  int n = static_cast<int>(state.range(0));
  landbench::MemoryDb db;
  db.exec(kCreate);
  // The handle is bound once as ?1 and also builds the two texts that start with S and D.
  sqlite3_stmt *ins = db.statement(
      "INSERT INTO cds1 VALUES(?1,?2,0,?3,?4,?5,'T','','Nguy\xD3n',?6,'12','L\xAA L\xDFi','','P1','nt','',0,"
      "'S'||?1,'D'||?1,'','',0,0,0)");
  db.exec("BEGIN");
  for (const Record &x : records(n)) {
    sqlite3_bind_text(ins, 1, x.acad.c_str(), -1, SQLITE_TRANSIENT);
    // Sheet 2 with parcel 2 gives 20002.
    sqlite3_bind_int(ins, 2, x.ts * 10000 + x.soct);
    sqlite3_bind_int(ins, 3, x.ts);
    sqlite3_bind_int(ins, 4, x.soct);
    sqlite3_bind_double(ins, 5, x.dt);
    sqlite3_bind_text(ins, 6, x.ten.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(ins);
    sqlite3_reset(ins);
  }
  db.exec("COMMIT");
  // For the first scenario this reads UPDATE cds1 SET lrd='ONT', kt=1 WHERE lrd='T'.
  std::string sql = std::string("UPDATE cds1 SET lrd='") + sc.value + "', kt=1 WHERE " + sc.condition;
  for (auto _ : state) {
    double t0 = now();
    db.exec("BEGIN");
    db.exec(sql.c_str());
    // Read before the restoring UPDATE below, which touches every row as well.
    int changed = db.changes();
    db.exec("COMMIT");
    state.SetIterationTime(now() - t0);
    if (changed != n) state.SkipWithError("SQLite changed other rows");
    // Runs after the time is taken. No WHERE is needed, as all records began with lrd='T' and
    // kt=0.
    db.exec("UPDATE cds1 SET lrd='T', kt=0");  // back for the next round
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// ---------------------------------------------------------------- the floor

struct PlainRec {
  std::string lrd, ten;
  int ts = 0, kt = 0;
};

template <class Key>
void sortBy(std::vector<uint32_t> &o, const std::vector<PlainRec> &recs, Key key) {
  o.resize(recs.size());
  for (uint32_t i = 0; i < o.size(); ++i) o[i] = i;
  std::sort(o.begin(), o.end(), [&](uint32_t a, uint32_t b) {
    auto ka = key(recs[a]), kb = key(recs[b]);
    return ka < kb || (!(kb < ka) && a < b);
  });
}

void runFloor(benchmark::State &state, const Scenario &sc) {
  int n = static_cast<int>(state.range(0));
  const bool half = sc.condition == kHalf.condition;
  std::vector<PlainRec> base;
  for (const Record &x : records(n)) base.push_back({"T", x.ten, x.ts, 0});
  std::vector<uint32_t> byLrd, byTsLrd, byKt;
  for (auto _ : state) {
    std::vector<PlainRec> recs = base;
    double t0 = now();
    int changed = 0;
    for (PlainRec &r : recs)
      if (r.lrd == "T" || (half && r.ten == "A")) {
        r.lrd = sc.value;
        r.kt = 1;
        ++changed;
      }
    sortBy(byLrd, recs, [](const PlainRec &r) { return std::string_view(r.lrd); });
    sortBy(byTsLrd, recs, [](const PlainRec &r) { return std::make_pair(r.ts, std::string_view(r.lrd)); });
    sortBy(byKt, recs, [](const PlainRec &r) { return r.kt; });
    state.SetIterationTime(now() - t0);
    if (changed != n) state.SkipWithError("the floor changed other records");
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_leave_landreg(benchmark::State &s) { runLandreg(s, kLeave); }
void BM_leave_floor(benchmark::State &s) { runFloor(s, kLeave); }
void BM_half_floor(benchmark::State &s) { runFloor(s, kHalf); }
void BM_leave_sqlite(benchmark::State &s) { runSqlite(s, kLeave); }
void BM_half_landreg(benchmark::State &s) { runLandreg(s, kHalf); }
void BM_half_sqlite(benchmark::State &s) { runSqlite(s, kHalf); }

// Used both to register the runs and to look up their results, so the two cannot drift apart.
constexpr int kSizes[] = {25000, 50000, 100000};

void sizes(benchmark::internal::Benchmark *b) {
  b->Unit(benchmark::kMillisecond)->UseManualTime();
  for (int n : kSizes) b->Arg(n);
  b->Iterations(3);
}
BENCHMARK(BM_leave_landreg)->Apply(sizes);
BENCHMARK(BM_leave_sqlite)->Apply(sizes);
BENCHMARK(BM_half_landreg)->Apply(sizes);
BENCHMARK(BM_half_sqlite)->Apply(sizes);
BENCHMARK(BM_leave_floor)->Apply(sizes);
BENCHMARK(BM_half_floor)->Apply(sizes);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  landbench::TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  int status = 0;
  for (const char *what : {"leave", "half"}) {
    const std::vector<landbench::SizeTimes> times = landbench::bySize(
        reporter, std::string("BM_") + what + "_landreg", std::string("BM_") + what + "_sqlite", kSizes);
    for (size_t i = 0; i < times.size(); ++i) {
      const landbench::SizeTimes &t = times[i];
      double ratio = t.other / t.ours;
      std::printf("filter and set (%s), %d records: landreg %.1f ms, SQLite in memory %.1f ms: %.2fx faster\n",
                  std::string(what) == "leave" ? "every record leaves the view" : "half stay in the view", t.n,
                  t.ours, t.other, ratio);
      if (i > 0) landbench::printGrowth(times[i - 1], t, "records");
      if (t.n == 100000 && ratio < 1.0) status = 1;
      if (t.n == 100000)
        landbench::summary(std::string("filter and set (") + (what[0] == 'l' ? "all leave the view" : "half stay") +
                               "), 100,000",
                           "ms", t.ours, "SQLite", t.other,
                           reporter.ms(std::string("BM_") + what + "_floor", "100000"),
                           landbench::vsAlternative(1.0, "<= SQLite"));
    }
  }
  std::fflush(stdout);
  return status;
}
