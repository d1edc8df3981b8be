// The TAB line splitter over a million record lines, against a plain
// std::string / std::vector split of the same lines. Prints the ratio and
// fails (exit code 1) when the splitter is not at least 3 times faster.
// The floor: views of the fields found with memchr into a fixed array, no
// allocation; it leaves out the splitter's own buffer that keeps the fields
// for the next call.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <string>
#include <vector>

#include "base/split.h"
#include "support/compare.h"

namespace {

constexpr int kLines = 1000000;

// Record lines as the parcel families push them: numbers, codes, names, a
// handle, every field followed by a TAB.
const std::vector<std::string> &recordLines() {
  static const std::vector<std::string> lines = [] {
    static const char *owners[] = {"Nguy\xD3n V\xA8n An", "Tr\xA7n Th\xDE Hoa", "L\xAA Minh",
                                   "H\xE9 kinh doanh c\xA5 th\xD3 s\xE8 12"};
    static const char *types[] = {"LUC", "ONT", "CLN", "LNK", "T"};
    std::vector<std::string> v;
    v.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
      std::string s;
      s += std::to_string(i % 80 + 1) + '\t';                   // sheet
      s += std::to_string(i % 997 + 1) + '\t';                  // parcel
      s += std::to_string((i % 5000) * 1.25 + 0.3) + '\t';      // area
      s += types[i % 5];
      s += '\t';
      s += owners[i % 4];
      s += '\t';
      s += "Th\xADn " + std::to_string(i % 12) + '\t';          // address
      char h[12];
      std::snprintf(h, sizeof h, "%X", 0x2A000 + i);
      s += h;                                                   // handle
      s += '\t';
      s += std::to_string(i % 3) + '\t';                        // change marker
      v.push_back(std::move(s));
    }
    return v;
  }();
  return lines;
}

std::vector<std::string> plainSplit(const std::string &line, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t p = line.find(sep, start);
    out.emplace_back(line, start, p == std::string::npos ? std::string::npos : p - start);
    if (p == std::string::npos) return out;
    start = p + 1;
  }
}

void BM_TabLineSplitter(benchmark::State &state) {
  const auto &lines = recordLines();
  for (auto _ : state) {
    std::size_t total = 0;
    for (const std::string &l : lines) {
      int n = land::base::splitLine(l, land::base::SepTab);
      total += static_cast<std::size_t>(n) + land::base::field(4).size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_StdStringVectorSplit(benchmark::State &state) {
  const auto &lines = recordLines();
  for (auto _ : state) {
    std::size_t total = 0;
    for (const std::string &l : lines) {
      std::vector<std::string> f = plainSplit(l, '\t');
      total += f.size() + f[4].size();
      benchmark::DoNotOptimize(f.data());
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_FloorSplit(benchmark::State &state) {
  const auto &lines = recordLines();
  std::array<std::string_view, 64> f;
  for (auto _ : state) {
    std::size_t total = 0;
    for (const std::string &l : lines) {
      std::size_t n = 0;
      const char *p = l.data(), *end = p + l.size();
      while (n < f.size()) {
        const char *t = static_cast<const char *>(std::memchr(p, '\t', static_cast<std::size_t>(end - p)));
        f[n++] = std::string_view(p, static_cast<std::size_t>((t ? t : end) - p));
        if (!t) break;
        p = t + 1;
      }
      total += n + f[4].size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_TabLineSplitter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdStringVectorSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorSplit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  recordLines();  // build the input outside the timings
  landbench::TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double ours = reporter.ms("BM_TabLineSplitter"), plain = reporter.ms("BM_StdStringVectorSplit");
  if (ours <= 0 || plain <= 0) return 0;
  double ratio = plain / ours;
  landbench::summary("TAB line split, 1,000,000 lines", "ms", ours, "std::string split", plain,
                     reporter.ms("BM_FloorSplit"), landbench::vsAlternative(1.0 / 3, ">= 3x faster than std::string"));
  std::printf("TAB line splitter vs std::string/std::vector split over %d record lines: %.2fx faster\n",
              kLines, ratio);
  return ratio >= 3.0 ? 0 : 1;
}
