// What the benchmarks share to set the library against an alternative in the
// same run: a clock for timing part of an iteration by hand, a reporter that
// keeps every run's time, the fastest of repeated runs, and the sizes both
// sides of a comparison ran at.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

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

// One row of the run's summary, for scripts/bench.sh to gather into its
// table: the workload, our figure, the alternative's (named; 0 when there is
// none) and the floor's, in one unit, the goal and whether it is met. A line
// of its own, "@summary" and TAB-separated fields, so that the script finds
// it among the benchmark's output.
struct Goal {
  enum class Of { Alternative, Floor, Value } of;
  double limit;  // ours / that side (or our value) at most this
  std::string text;
};

// At most limit times the alternative's figure ("<= 0.50x SQLite").
inline Goal vsAlternative(double limit, std::string text) { return {Goal::Of::Alternative, limit, std::move(text)}; }
// At most limit times the floor's figure.
inline Goal vsFloor(double limit) {
  char b[48];
  std::snprintf(b, sizeof b, "<= %.2fx floor", limit);
  return {Goal::Of::Floor, limit, b};
}
// Our figure itself at most limit ("<= x1.80", "<= 300 B").
inline Goal atMost(double limit, std::string text) { return {Goal::Of::Value, limit, std::move(text)}; }

inline bool met(const Goal &g, double ours, double alt, double floor) {
  switch (g.of) {
    case Goal::Of::Alternative: return alt > 0 && ours / alt <= g.limit;
    case Goal::Of::Floor: return floor > 0 && ours / floor <= g.limit;
    case Goal::Of::Value: return ours <= g.limit;
  }
  return false;
}

inline void summary(const std::string &workload, const char *unit, double ours, const std::string &altName, double alt,
                    double floor, const Goal &goal) {
  if (ours <= 0) return;  // the run was filtered out
  std::printf("@summary\t%s\t%s\t%.6g\t%s\t%.6g\t%.6g\t%s\t%s\n", workload.c_str(), unit, ours,
              altName.empty() ? "-" : altName.c_str(), alt, floor, goal.text.c_str(),
              met(goal, ours, alt, floor) ? "met" : "missed");
  std::fflush(stdout);
}

// Resident memory of this process in bytes (0 where /proc is not there).
inline double residentBytes() {
  std::ifstream f("/proc/self/statm");
  double pages = 0, rss = 0;
  if (!(f >> pages >> rss)) return 0;
#ifdef _SC_PAGESIZE
  return rss * static_cast<double>(sysconf(_SC_PAGESIZE));
#else
  return rss * 4096.0;
#endif
}

}  // namespace landbench
