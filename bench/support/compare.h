// What the benchmarks share to set the library against an alternative in the
// same run: a clock for timing part of an iteration by hand, a reporter that
// keeps every run's time, the fastest of repeated runs, and the sizes both
// sides of a comparison ran at.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace landbench {

// Seconds on the steady clock.
inline double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Prints the runs as the console reporter does and keeps each run's real
// time per iteration in milliseconds (manual time for UseManualTime).
class TimeReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &r : runs)
      ms_[key(r.run_name.function_name, r.run_name.args, r.aggregate_name)] =
          r.real_accumulated_time * 1e3 / static_cast<double>(r.iterations ? r.iterations : 1);
    ConsoleReporter::ReportRuns(runs);
  }

  // Milliseconds per iteration of the run of function with the given
  // arguments ("25000" for Arg(25000)) and aggregate ("min" for the fastest
  // of repeated runs); 0 when it did not run.
  double ms(std::string_view function, std::string_view args = {}, std::string_view aggregate = {}) const {
    auto it = ms_.find(key(function, args, aggregate));
    return it == ms_.end() ? 0.0 : it->second;
  }

 private:
  static std::string key(std::string_view function, std::string_view args, std::string_view aggregate) {
    std::string k(function);
    k += '/';
    k += args;
    k += '/';
    k += aggregate;
    return k;
  }
  std::map<std::string, double> ms_;
};

// One iteration a run, repeated runs times; only the statistics are
// reported, the fastest as aggregate "min" (the machine is shared, so the
// slower runs measure the neighbours).
inline void fastestOf(benchmark::internal::Benchmark *b, int runs) {
  b->Iterations(1)->Repetitions(runs)->ReportAggregatesOnly(true);
  b->ComputeStatistics("min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); });
}

// One size of a comparison: milliseconds per iteration of each side.
struct SizeTimes {
  int n;
  double ours, other;
};

// The sizes, in the given order, at which both functions ours and other ran
// (with Arg(n)) with a time above 0.
inline std::vector<SizeTimes> bySize(const TimeReporter &r, const std::string &ours, const std::string &other,
                                     std::span<const int> sizes, std::string_view aggregate = {}) {
  std::vector<SizeTimes> out;
  for (int n : sizes) {
    const std::string args = std::to_string(n);
    SizeTimes s{n, r.ms(ours, args, aggregate), r.ms(other, args, aggregate)};
    if (s.ours > 0 && s.other > 0) out.push_back(s);
  }
  return out;
}

// The growth of our time from one size to the next, against linear growth:
// "  growth from 25000 parcels: x2.05 (linear would be x2.00)".
inline void printGrowth(const SizeTimes &from, const SizeTimes &to, const char *unit) {
  std::printf("  growth from %d %s: x%.2f (linear would be x%.2f)\n", from.n, unit, to.ours / from.ours,
              static_cast<double>(to.n) / from.n);
}

}  // namespace landbench
