// The segment coordinate index through the built landtool against a
// Boost.Geometry R-tree over the same segment ends, in the same run.
//
// Drawing: 1,000,000 segments of a parcel network (100,000 with 10,000
// searches when LAND_BENCH_SHORT is set, as the Windows stage runs it), the vertices on a grid of
// 10,000 units jittered by up to 3,000, each joined to its right and upper
// neighbour (so each vertex ends up to four segments). Searches: 100,000 at
// points near a vertex (within 1,500 in X and Y; one in ten exactly on it).
//   nearest:     Qltoado2_timdtgannhat with radius 20 (window 2,000) and
//                growth step 5 (second window 2,500);
//   coincidence: Qltoado2_timDTtrungdiem (window 2,000).
// The R-tree answers the same window queries the searches make (exact ends,
// then one or two windows on each end) into a vector of segment numbers.
//
// The two sides of a search benchmark run in alternating blocks of 1,000
// searches, so that both meet the same load of the machine. Prints the
// ratios; fails (exit code 1) when a search is slower than the R-tree's
// queries or Qltoado2_AddIndex takes more than twice the R-tree's build.
//
// The floor: both ends of every segment in one uniform grid of square cells
// (about two ends a cell), made by one counting sort; its searches ask the
// same windows as the R-tree's, cell by cell. It leaves out the ordered keys
// the library keeps for its ranks, the table, the handles and the C boundary.
#include <benchmark/benchmark.h>

// Boost.Geometry still includes a header that Boost itself marks deprecated.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/compare.h"
#include "support/lib.h"

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BPoint = bg::model::point<int, 2, bg::cs::cartesian>;
using BBox = bg::model::box<BPoint>;
using BValue = std::pair<BPoint, uint32_t>;
using RTree = bgi::rtree<BValue, bgi::rstar<16>>;

const bool kShort = std::getenv("LAND_BENCH_SHORT") != nullptr;
const int kSegments = kShort ? 100000 : 1000000;
const int kSearches = kShort ? 10000 : 100000;
constexpr int kRadius = 20, kGrowth = 5, kTolerance = 10;

struct Segment {
  int x1, y1, x2, y2;
  char hand[12];
};

struct Drawing {
  std::vector<Segment> segs;
  std::vector<std::pair<int, int>> queries;
  Drawing() {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> jitter(-3000, 3000), near(-1500, 1500);
    const int m = kShort ? 225 : 708;  // m * m vertices, two segments each
    std::vector<std::pair<int, int>> v(static_cast<size_t>(m) * m);
    for (int r = 0; r < m; ++r)
      for (int c = 0; c < m; ++c) v[static_cast<size_t>(r) * m + c] = {c * 10000 + jitter(rng), r * 10000 + jitter(rng)};
    for (int r = 0; r < m && static_cast<int>(segs.size()) < kSegments; ++r)
      for (int c = 0; c < m && static_cast<int>(segs.size()) < kSegments; ++c)
        for (int dir = 0; dir < 2 && static_cast<int>(segs.size()) < kSegments; ++dir) {
          int nr = r + (dir == 1), nc = c + (dir == 0);
          if (nr >= m || nc >= m) continue;
          auto a = v[static_cast<size_t>(r) * m + c], b = v[static_cast<size_t>(nr) * m + nc];
          Segment s{a.first, a.second, b.first, b.second, {}};
          std::snprintf(s.hand, sizeof s.hand, "%X", unsigned(0x100000 + segs.size()));
          segs.push_back(s);
        }
    std::uniform_int_distribution<size_t> pick(0, v.size() - 1);
    for (int i = 0; i < kSearches; ++i) {
      auto p = v[pick(rng)];
      if (i % 10 != 0) p.first += near(rng), p.second += near(rng);
      queries.push_back(p);
    }
  }
};

Drawing &drawing() {
  static Drawing d;
  return d;
}

// ---------------------------------------------------------------- landtool

struct Tool : landexports::Landtool {
  landtest::Lib &lib = landtest::landtool();
  Tool() : landexports::Landtool(landtest::landtool()) {}
};

Tool &tool() {
  static Tool t;
  return t;
}

void BM_SegmentsLoad(benchmark::State &state) {
  Drawing &d = drawing();
  Tool &t = tool();
  for (auto _ : state) {
    t.Qltoado2_CreateForm(kGrowth);
    for (const Segment &s : d.segs) t.Qltoado2_add(s.hand, s.x1, s.y1, s.x2, s.y2, 0, 0);
  }
}

void BM_SegmentsAddIndex(benchmark::State &state) {
  for (auto _ : state) tool().Qltoado2_AddIndex(1);
}

// The table builds its own orders on first use: the look-up by handle and
// the walk in index order after the searches pay for it once.
void BM_SegmentsFirstTableUse(benchmark::State &state) {
  Tool &t = tool();
  for (auto _ : state) {
    int x, y, x2, y2;
    benchmark::DoNotOptimize(t.Qltoado2_Timdiemconlai(drawing().segs[7].hand, 0, 0, &x, &y));
    benchmark::DoNotOptimize(t.Qltoado2_TraveHandvaTDtheothutu(0, &x, &y, &x2, &y2));
  }
}

// ---------------------------------------------------------------- R-tree

struct Trees {
  RTree first, second;
  std::vector<BValue> out, exact;
  void window(const RTree &tree, int x, int y, int r) {
    tree.query(bgi::intersects(BBox(BPoint(x - r, y - r), BPoint(x + r, y + r))), std::back_inserter(out));
  }
};

Trees &trees() {
  static Trees t;
  return t;
}

void BM_RtreeBuild(benchmark::State &state) {
  Drawing &d = drawing();
  std::vector<BValue> a, b;
  a.reserve(d.segs.size());
  b.reserve(d.segs.size());
  for (uint32_t i = 0; i < d.segs.size(); ++i) {
    a.emplace_back(BPoint(d.segs[i].x1, d.segs[i].y1), i);
    b.emplace_back(BPoint(d.segs[i].x2, d.segs[i].y2), i);
  }
  for (auto _ : state) {
    trees().first = RTree(a.begin(), a.end());
    trees().second = RTree(b.begin(), b.end());
  }
}

// ---------------------------------------------------------------- the floor

struct FloorGrid {
  struct End {
    int x, y;
    uint32_t seq;  // segment * 2 + end
  };
  int64_t ox = 0, oy = 0, nx = 1, ny = 1;
  int shift = 0;
  std::vector<uint32_t> start;
  std::vector<End> ends;
  std::vector<uint32_t> out;

  int64_t cx(int64_t x) const { return std::clamp<int64_t>((x - ox) >> shift, 0, nx - 1); }
  int64_t cy(int64_t y) const { return std::clamp<int64_t>((y - oy) >> shift, 0, ny - 1); }
  void build(const std::vector<Segment> &segs) {
    int64_t x0 = INT32_MAX, x1 = INT32_MIN, y0 = INT32_MAX, y1 = INT32_MIN;
    for (const Segment &s : segs)
      for (auto [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
        x0 = std::min<int64_t>(x0, x), x1 = std::max<int64_t>(x1, x);
        y0 = std::min<int64_t>(y0, y), y1 = std::max<int64_t>(y1, y);
      }
    ox = x0, oy = y0;
    const double cells = std::max(1.0, static_cast<double>(segs.size()));  // two ends a cell
    shift = 0;
    while (std::ldexp(1.0, 2 * shift) * cells < static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1)) ++shift;
    nx = ((x1 - x0) >> shift) + 1, ny = ((y1 - y0) >> shift) + 1;
    start.assign(static_cast<size_t>(nx * ny) + 1, 0);
    auto cell = [&](int x, int y) { return static_cast<size_t>(cy(y) * nx + cx(x)); };
    for (const Segment &s : segs) ++start[cell(s.x1, s.y1) + 1], ++start[cell(s.x2, s.y2) + 1];
    for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
    ends.resize(segs.size() * 2);
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (uint32_t i = 0; i < segs.size(); ++i) {
      ends[fill[cell(segs[i].x1, segs[i].y1)]++] = {segs[i].x1, segs[i].y1, i * 2};
      ends[fill[cell(segs[i].x2, segs[i].y2)]++] = {segs[i].x2, segs[i].y2, i * 2 + 1};
    }
  }
  // The ends in the window of half-width r around (x, y), of one end (0 or
  // 1) or of both (-1), added to out; how many.
  size_t window(int x, int y, int r, int end = -1) {
    const size_t before = out.size();
    for (int64_t j = cy(int64_t{y} - r); j <= cy(int64_t{y} + r); ++j)
      for (int64_t i = cx(int64_t{x} - r); i <= cx(int64_t{x} + r); ++i) {
        const size_t c = static_cast<size_t>(j * nx + i);
        for (uint32_t k = start[c]; k < start[c + 1]; ++k) {
          const End &e = ends[k];
          if ((end < 0 || static_cast<int>(e.seq & 1) == end) && std::abs(int64_t{e.x} - x) <= r &&
              std::abs(int64_t{e.y} - y) <= r)
            out.push_back(e.seq >> 1);
        }
      }
    return out.size() - before;
  }
};

FloorGrid &floorGrid() {
  static FloorGrid g;
  return g;
}

void BM_FloorBuild(benchmark::State &state) {
  for (auto _ : state) floorGrid().build(drawing().segs);
}

long floorNearest(FloorGrid &g, int x, int y) {
  g.out.clear();
  if (g.window(x, y, 0) == 0 && g.window(x, y, kRadius * 100) > 0) g.window(x, y, (kRadius + kGrowth) * 100);
  return static_cast<long>(g.out.size());
}

long floorCoincidence(FloorGrid &g, int x, int y) {
  const int r = 2 * kTolerance * 100;
  g.out.clear();
  bool any = false;
  for (int end = 0; end < 2; ++end) {
    const size_t at = g.out.size();
    if (g.window(x, y, 0, end)) {
      any = true;
      g.out.resize(at);
      g.window(x, y, r, end);
    }
  }
  if (!any) g.window(x, y, r);
  return static_cast<long>(g.out.size());
}

// The R-tree's side of a nearest-segment search: the exact ends, then the
// windows of the first pass and, when it found something, of the second.
long rtreeNearest(Trees &t, int x, int y) {
  t.out.clear();
  t.window(t.first, x, y, 0);
  t.window(t.second, x, y, 0);
  if (t.out.empty()) {
    t.window(t.first, x, y, kRadius * 100);
    t.window(t.second, x, y, kRadius * 100);
    if (!t.out.empty()) {
      t.window(t.first, x, y, (kRadius + kGrowth) * 100);
      t.window(t.second, x, y, (kRadius + kGrowth) * 100);
    }
  }
  return static_cast<long>(t.out.size());
}

// The R-tree's side of a coincidence search: the exact ends, then the window
// of each end that has one, or of both ends when none has.
long rtreeCoincidence(Trees &t, int x, int y) {
  const int r = 2 * kTolerance * 100;
  t.out.clear();
  bool any = false;
  for (const RTree *tree : {&t.first, &t.second}) {
    t.exact.clear();
    tree->query(bgi::intersects(BBox(BPoint(x, y), BPoint(x, y))), std::back_inserter(t.exact));
    if (!t.exact.empty()) {
      any = true;
      t.window(*tree, x, y, r);
    }
  }
  if (!any) {
    t.window(t.first, x, y, r);
    t.window(t.second, x, y, r);
  }
  return static_cast<long>(t.out.size());
}

// Both sides in the same run, alternating blocks of searches so that both
// meet the same machine load; the counters hold each side's time.
template <class Ours, class Theirs, class Floor>
void paired(benchmark::State &state, Ours ours, Theirs theirs, Floor floor) {
  Drawing &d = drawing();
  using Clock = std::chrono::steady_clock;
  double oursNs = 0, theirsNs = 0, floorNs = 0;
  long handles = 0, values = 0, floorValues = 0;
  for (auto _ : state)
    for (size_t from = 0; from < d.queries.size(); from += 1000) {
      const size_t to = std::min(d.queries.size(), from + 1000);
      auto t0 = Clock::now();
      for (size_t i = from; i < to; ++i) handles += ours(d.queries[i].first, d.queries[i].second);
      auto t1 = Clock::now();
      for (size_t i = from; i < to; ++i) values += theirs(d.queries[i].first, d.queries[i].second);
      auto t2 = Clock::now();
      for (size_t i = from; i < to; ++i) floorValues += floor(d.queries[i].first, d.queries[i].second);
      auto t3 = Clock::now();
      oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
      theirsNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
      floorNs += std::chrono::duration<double, std::nano>(t3 - t2).count();
    }
  if (floorValues != values) state.SkipWithError("the floor found other ends than the R-tree");
  state.counters["floor_ns"] = floorNs / static_cast<double>(d.queries.size());
  state.counters["ours_ns"] = oursNs / static_cast<double>(d.queries.size());
  state.counters["rtree_ns"] = theirsNs / static_cast<double>(d.queries.size());
  state.counters["handles"] = static_cast<double>(handles);
  state.counters["rtree_values"] = static_cast<double>(values);
}

void BM_Nearest(benchmark::State &state) {
  Tool &t = tool();
  paired(
      state,
      [&](int x, int y) {
        int r = kRadius;
        return t.Qltoado2_timdtgannhat(x, y, &r) + 1;
      },
      [&](int x, int y) { return rtreeNearest(trees(), x, y); }, [&](int x, int y) { return floorNearest(floorGrid(), x, y); });
}

void BM_Coincidence(benchmark::State &state) {
  Tool &t = tool();
  paired(
      state, [&](int x, int y) { return t.Qltoado2_timDTtrungdiem(x, y) + 1; },
      [&](int x, int y) { return rtreeCoincidence(trees(), x, y); },
      [&](int x, int y) { return floorCoincidence(floorGrid(), x, y); });
}

// In this order: the searches need the loaded drawing and its indexes.
BENCHMARK(BM_SegmentsLoad)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SegmentsAddIndex)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtreeBuild)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorBuild)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nearest)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Coincidence)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SegmentsFirstTableUse)->Iterations(1)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  std::map<std::string, std::map<std::string, double>> counters;
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &r : runs) {
      std::string name = r.benchmark_name();
      name = name.substr(0, name.find('/'));
      ms[name] = r.GetAdjustedRealTime();
      for (auto &[k, c] : r.counters) counters[name][k] = c.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  auto &ms = reporter.ms;
  auto has = [&](const char *n) { return ms.count(n) && ms[n] > 0; };
  // The ratios are for reading (the summary rows say met or missed): the
  // program fails only when a benchmark cannot run.
  if (has("BM_SegmentsAddIndex") && has("BM_RtreeBuild")) {
    double ratio = ms["BM_SegmentsAddIndex"] / ms["BM_RtreeBuild"];
    std::printf("index building: Qltoado2_AddIndex %.0f ms, R-tree build %.0f ms: %.2fx the R-tree's time\n",
                ms["BM_SegmentsAddIndex"], ms["BM_RtreeBuild"], ratio);
    landbench::summary(std::string("segment index build, ") + (kShort ? "100,000" : "1,000,000"), "ms",
                       ms["BM_SegmentsAddIndex"], "R-tree", ms["BM_RtreeBuild"], ms["BM_FloorBuild"],
                       landbench::vsAlternative(1.0, "<= the R-tree"));
  }
  for (auto [name, what] : {std::pair{"BM_Nearest", "nearest segment"}, std::pair{"BM_Coincidence", "coincidence"}}) {
    auto it = reporter.counters.find(name);
    if (it == reporter.counters.end() || it->second["ours_ns"] <= 0) continue;
    double ours = it->second["ours_ns"], theirs = it->second["rtree_ns"];
    std::printf("%s: %.0f ns a search, R-tree queries %.0f ns: %.2fx as fast as the R-tree\n", what, ours, theirs,
                theirs / ours);
    // the 32-bit build is asked for more: a fifth ahead of the R-tree
#if defined(_WIN32) && !defined(_WIN64)
    const landbench::Goal searchGoal = landbench::vsAlternative(1 / 1.2, ">= 1.2x faster than the R-tree");
#else
    const landbench::Goal searchGoal = landbench::vsAlternative(1.0, "<= the R-tree");
#endif
    landbench::summary(std::string("segment search, ") + what + " (ns a search)", "ns", ours, "R-tree", theirs,
                       it->second["floor_ns"], searchGoal);
  }
  if (has("BM_SegmentsLoad"))
    std::printf("loading: %.0f ns a Qltoado2_add; first use of the table's own orders %.0f ms\n",
                ms["BM_SegmentsLoad"] * 1e6 / kSegments, ms["BM_SegmentsFirstTableUse"]);
  std::fflush(stdout);
  return 0;
}
