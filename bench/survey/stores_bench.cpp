// The point and line stores through the built library, against the same work
// on SQLite in memory with the same indexes, at 10,000, 100,000 and 1,000,000
// records. Prints the ratio per size and the growth of each side; fails (exit
// code 1) when the stores are not at least 2 times faster at every size.
//
// Lines: a grid network (every inner vertex shared by four lines; every
// twentieth line's first end a few thousandths off in Y, so there are gaps),
// added one by one, then the dangling vertex count and a full gap-cluster
// pass. Points: added one by one, the four indexes, the duplicate scan.
//
// The floors, in plain containers: lines through a hash map from point to
// vertex, a vertex's line count in an array, the vertices sorted once by X
// and Y for the gap pass, a vertex's lines found through one counting sort
// of the lines by vertex; points in a vector, one sort per index of the four,
// the duplicates found in one pass over the number and the position orders.
// They leave out the tables (typed fields, indexes kept in order through
// every append) and the C boundary.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <unordered_map>
#include <cstdio>
#include <string>
#include <vector>

#include "support/compare.h"
#include "support/lib.h"
#include "support/floors.h"

namespace {

// Times two stores, one for lines and one for points, against SQLite and against plain containers
// doing the same work. gridLines and points generate the input before timing. The line benchmarks
// turn line ends into shared vertices, count the vertices with a single line and gather those
// closer than 0.01 into clusters; the point benchmarks append the records, build four orders and
// list repeated numbers and positions. The three line runs report their dangling and cluster
// counts as counters, which makes a difference between the sides visible. main compares the times
// per store and size and sets the exit code.
struct Line {
  double x1, y1, x2, y2;
  char hand[12];
};

std::vector<Line> gridLines(int n) {
  std::vector<Line> v;
  v.reserve(n);
  // Each of the m * m nodes gives two lines, and m is more than the root of n / 2, so the grid
  // holds at least n: 10,000 lines give m = 70 + 2 = 72 and room for 10,368.
  int m = int(std::sqrt(n / 2.0)) + 2;
  for (int r = 0; r < m && int(v.size()) < n; ++r)
    for (int c = 0; c < m && int(v.size()) < n; ++c) {
      for (int dir = 0; dir < 2 && int(v.size()) < n; ++dir) {
        // Direction 0 runs to the right and 1 upward, 10 units each. The coordinates are whole
        // multiples of 10, which doubles hold exactly, so the ends of neighbouring lines compare
        // equal and share a vertex.
        Line l{c * 10.0, r * 10.0, c * 10.0 + (dir == 0 ? 10 : 0), r * 10.0 + (dir == 1 ? 10 : 0), {}};
        // The 0.004 is enough to make a separate vertex yet inside the 0.01 of the gap pass, so
        // the moved end forms a cluster with the node it left. Nodes add lines in pairs, so a size
        // divisible by 20 falls on direction 0 and the moved lines are all horizontal.
        if (v.size() % 20 == 0) l.y1 += 0.004;
        std::snprintf(l.hand, sizeof l.hand, "%X", unsigned(0x10000 + v.size()));
        v.push_back(l);
      }
    }
  return v;
}

struct Point {
  char number[24], hand[16];
  double x, y;
};

std::vector<Point> points(int n) {
  std::vector<Point> v(n);
  for (int i = 0; i < n; ++i) {
    Point &p = v[i];
    // Every hundredth number repeats the one before; every 150th position too.
    std::snprintf(p.number, sizeof p.number, "%d", (i % 100 == 99) ? i - 1 : i);
    std::snprintf(p.hand, sizeof p.hand, "%X", unsigned(0x20000 + i));
    // The two repeats are independent: record 99 takes the number of 98, record 149 the position
    // of 148, and record 299 both from 298.
    int k = (i % 150 == 149) ? i - 1 : i;
    p.x = 500000 + (k * 7919 % 100003) * 0.37;
    p.y = 1200000 + (k * 104729 % 99991) * 0.29;
  }
  return v;
}

// ---------------------------------------------------------------- landreg

struct Stores : landexports::Landreg {
  landtest::Lib &lib = landtest::landreg();
  Stores() : landexports::Landreg(landtest::landreg()) {}
};

// One object serves both benchmarks and all sizes. What a run leaves in the stores would still be
// there for the next, so each iteration begins with the calls that start its store afresh, and
// each benchmark ends with one.
Stores &stores() {
  static Stores s;
  return s;
}

void BM_LineStore(benchmark::State &state) {
  auto lines = gridLines(int(state.range(0)));
  Stores &s = stores();
  for (auto _ : state) {
    s.QlLine_Khoidong();
    for (const Line &l : lines) s.QlLine_AddLine2p(l.x1, l.y1, l.x2, l.y2, l.hand);
    int d = s.QlLine_SoTdCo1Hand();
    int clusters = 0;
    double x, y;
    // The first call passes 0 to start the pass, later ones 1 to go on, and a result whose first
    // character is zero ends it. The tolerance 0.01 must stay equal to the one written into the
    // SQLite and floor versions, or the cluster counts no longer compare.
    for (int next = 0; *s.QlLine_Khukhoangho(next, 1, 0.01, &x, &y); next = 1) ++clusters;
    benchmark::DoNotOptimize(d + clusters);
    state.counters["dangling"] = d;
    state.counters["clusters"] = clusters;
  }
  s.QlLine_Khoidong();
}

void BM_PointStore(benchmark::State &state) {
  auto pts = points(int(state.range(0)));
  Stores &s = stores();
  for (auto _ : state) {
    s.QlPoint_XoahetPoint();
    s.QlPoint_Khoidong();
    for (const Point &p : pts) s.QlPoint_AddPoint(p.number, p.hand, p.x, p.y);
    // Called once after all points are added; the SQLite side likewise creates its indexes after
    // the inserts.
    s.QlPoint_TaoIndex();
    benchmark::DoNotOptimize(s.QlPoint_KhuPointtrung());
  }
  s.QlPoint_XoahetPoint();
}

// ---------------------------------------------------------------- SQLite

struct Db {
  sqlite3 *db = nullptr;
  Db() { sqlite3_open(":memory:", &db); }
  ~Db() { sqlite3_close(db); }
  void exec(const char *sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
  // The caller owns the statement; here each one goes straight into a Stmt, which finalizes it.
  sqlite3_stmt *prep(const char *sql) {
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    return st;
  }
};

// Declared after the Db in each function, so destroyed before it, as sqlite3_close needs. The
// conversion lets a Stmt stand wherever SQLite's functions take a statement.
struct Stmt {
  sqlite3_stmt *st;
  explicit Stmt(sqlite3_stmt *s) : st(s) {}
  ~Stmt() { sqlite3_finalize(st); }
  operator sqlite3_stmt *() const { return st; }
};

// The line store's work: the same vertex and line tables and indexes, the
// same searches per call.
void BM_LineStoreSqlite(benchmark::State &state) {
  auto lines = gridLines(int(state.range(0)));
  for (auto _ : state) {
    Db d;
    d.exec("CREATE TABLE dinh(vitri INTEGER, x REAL, y REAL);"
           "CREATE INDEX IDPointX ON dinh(x, y); CREATE INDEX IDPointY ON dinh(y, x);"
           "CREATE INDEX IDVitri ON dinh(vitri);"
           "CREATE TABLE line(vt1 INTEGER, hand TEXT, vt2 INTEGER);"
           "CREATE INDEX IDHand ON line(hand); CREATE INDEX IDVt1 ON line(vt1);"
           "CREATE INDEX IDVt2 ON line(vt2);");
    d.exec("BEGIN");
    Stmt findV(d.prep("SELECT vitri FROM dinh WHERE x = ? AND y = ? LIMIT 1"));
    Stmt addV(d.prep("INSERT INTO dinh VALUES (?, ?, ?)"));
    Stmt addL(d.prep("INSERT INTO line VALUES (?, ?, ?)"));
    int counter = 0;
    // Returns the number of the vertex at exactly x, y, adding one if there is none. Numbers start
    // at 1, so -1 can mean not found, and the search is reset before the insert touches the same
    // table.
    auto vertex = [&](double x, double y) {
      sqlite3_bind_double(findV, 1, x);
      sqlite3_bind_double(findV, 2, y);
      int v = -1;
      if (sqlite3_step(findV) == SQLITE_ROW) v = sqlite3_column_int(findV, 0);
      sqlite3_reset(findV);
      if (v >= 0) return v;
      v = ++counter;
      sqlite3_bind_int(addV, 1, v);
      sqlite3_bind_double(addV, 2, x);
      sqlite3_bind_double(addV, 3, y);
      sqlite3_step(addV);
      sqlite3_reset(addV);
      return v;
    };
    for (const Line &l : lines) {
      int v1 = vertex(l.x1, l.y1), v2 = vertex(l.x2, l.y2);
      // A line whose two ends are one vertex is not stored, though its vertex is. The lines of
      // gridLines are 10 long, so none is dropped here, but the floor has the same test and the
      // two must agree.
      if (v1 == v2) continue;
      sqlite3_bind_int(addL, 1, v1);
      sqlite3_bind_text(addL, 2, l.hand, -1, SQLITE_STATIC);
      sqlite3_bind_int(addL, 3, v2);
      sqlite3_step(addL);
      sqlite3_reset(addL);
    }
    Stmt count1(d.prep("SELECT count(*) FROM line WHERE vt1 = ?"));
    Stmt count2(d.prep("SELECT count(*) FROM line WHERE vt2 = ?"));
    // A vertex can be the first end of some lines and the second end of others, so its count is
    // the sum of two indexed searches.
    auto linesAt = [&](int v) {
      int n = 0;
      for (sqlite3_stmt *st : {count1.st, count2.st}) {
        sqlite3_bind_int(st, 1, v);
        if (sqlite3_step(st) == SQLITE_ROW) n += sqlite3_column_int(st, 0);
        sqlite3_reset(st);
      }
      return n;
    };
    // Dangling vertices, in X order.
    int dangling = 0;
    {
      // The walk stays open while linesAt runs other statements on the same connection. Each end
      // moved by 0.004 belongs to one line alone, so 10,000 lines give at least 500 dangling
      // vertices.
      Stmt walk(d.prep("SELECT vitri FROM dinh ORDER BY x, y"));
      while (sqlite3_step(walk) == SQLITE_ROW)
        if (linesAt(sqlite3_column_int(walk, 0)) == 1) ++dangling;
    }
    // Gap clusters in X order, with the handle lists of their members.
    Stmt h1(d.prep("SELECT hand FROM line WHERE vt1 = ? ORDER BY vt1"));
    Stmt h2(d.prep("SELECT hand FROM line WHERE vt2 = ? ORDER BY vt2"));
    // Appends each handle followed by a semicolon, first the lines that begin at v, then those
    // that end there.
    auto handles = [&](int v, std::string &out) {
      for (sqlite3_stmt *st : {h1.st, h2.st}) {
        sqlite3_bind_int(st, 1, v);
        while (sqlite3_step(st) == SQLITE_ROW) {
          out += reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
          out += ';';
        }
        sqlite3_reset(st);
      }
    };
    int clusters = 0;
    {
      Stmt walk(d.prep("SELECT vitri, x, y FROM dinh ORDER BY x, y"));
      bool more = sqlite3_step(walk) == SQLITE_ROW;
      while (more) {
        // Vertices are compared with the anchor, not with the one before, so a cluster cannot
        // creep along a chain of small steps. With (0, 0), (0, 0.004) and (0, 10), the first is
        // the anchor, the second joins it, and the third closes the cluster.
        double ax = sqlite3_column_double(walk, 1), ay = sqlite3_column_double(walk, 2);
        int anchor = sqlite3_column_int(walk, 0);
        std::string result;
        bool member = false, closed = false;
        // closed is tested first, so no row is taken once a cluster is complete. When the rows run
        // out, more turns false and ends the outer loop as well.
        while (!closed && (more = sqlite3_step(walk) == SQLITE_ROW)) {
          double x = sqlite3_column_double(walk, 1), y = sqlite3_column_double(walk, 2);
          if (std::fabs(x - ax) > 0.01 || std::fabs(y - ay) > 0.01) {
            if (member) {
              closed = true;
            } else {
              // Nothing has joined the old anchor, so it is given up and the vertex just read
              // takes its place.
              ax = x;
              ay = y;
              anchor = sqlite3_column_int(walk, 0);
            }
          } else {
            member = true;
            handles(sqlite3_column_int(walk, 0), result);
          }
        }
        // The next pass takes its anchor from the row after the one that closed the cluster. The
        // floor moves on in the same way, which keeps the two counts equal.
        if (closed) more = sqlite3_step(walk) == SQLITE_ROW;
        // Every vertex of this grid has a line, so a member leaves at least one handle in result.
        // An empty result therefore means that the walk ended without another cluster.
        if (result.empty()) break;
        // The anchor's handles come last, because the anchor is known to be in a cluster only once
        // a member has been found.
        handles(anchor, result);
        ++clusters;
      }
    }
    d.exec("COMMIT");
    benchmark::DoNotOptimize(dangling + clusters);
    state.counters["dangling"] = dangling;
    state.counters["clusters"] = clusters;
  }
}

void BM_PointStoreSqlite(benchmark::State &state) {
  auto pts = points(int(state.range(0)));
  for (auto _ : state) {
    Db d;
    d.exec("CREATE TABLE point(sohieu TEXT, hand TEXT, x REAL, y REAL, cap INTEGER, xoa INTEGER)");
    d.exec("BEGIN");
    {
      Stmt add(d.prep("INSERT INTO point VALUES (?, ?, ?, ?, 1, 0)"));
      for (const Point &p : pts) {
        sqlite3_bind_text(add, 1, p.number, -1, SQLITE_STATIC);
        sqlite3_bind_text(add, 2, p.hand, -1, SQLITE_STATIC);
        sqlite3_bind_double(add, 3, p.x);
        sqlite3_bind_double(add, 4, p.y);
        sqlite3_step(add);
        sqlite3_reset(add);
      }
    }
    // The indexes are built after the rows are in, so the inserts do not have to keep them in
    // order.
    d.exec("CREATE INDEX IDX0Y0 ON point(x, y); CREATE INDEX IDXOA ON point(xoa DESC);"
           "CREATE INDEX IDHAND ON point(hand); CREATE INDEX IDSH0 ON point(sohieu)");
    std::vector<std::string> repeatedNumbers, repeatedPositions;
    {
      Stmt walk(d.prep("SELECT sohieu FROM point ORDER BY sohieu"));
      std::string prev;
      bool first = true;
      while (sqlite3_step(walk) == SQLITE_ROW) {
        std::string cur = reinterpret_cast<const char *>(sqlite3_column_text(walk, 0));
        // prev stays at the first of equal numbers, and each further one adds an entry, so a
        // number found three times is listed twice. The flag first keeps the starting value of
        // prev from counting as a number already seen.
        if (!first && cur == prev) repeatedNumbers.push_back(cur);
        else prev = cur;
        first = false;
      }
    }
    {
      Stmt walk(d.prep("SELECT sohieu, x, y FROM point ORDER BY x, y"));
      std::string prevNumber;
      double px = 0, py = 0;
      bool first = true;
      while (sqlite3_step(walk) == SQLITE_ROW) {
        double x = sqlite3_column_double(walk, 1), y = sqlite3_column_double(walk, 2);
        std::string n = reinterpret_cast<const char *>(sqlite3_column_text(walk, 0));
        // Each repeat is paired with the first number at that position: three records numbered 5,
        // 6 and 7 at one place give two entries, ending in 5,6 and 5,7.
        if (!first && x == px && y == py) {
          char buf[64];
          std::snprintf(buf, sizeof buf, "%.15g,%.15g;", x, y);
          repeatedPositions.push_back(buf + prevNumber + "," + n);
        } else {
          prevNumber = n;
          px = x;
          py = y;
        }
        first = false;
      }
    }
    d.exec("COMMIT");
    benchmark::DoNotOptimize(repeatedNumbers.size() + repeatedPositions.size());
  }
}

// ---------------------------------------------------------------- the floors

using landbench::PointHash;

void BM_LineStoreFloor(benchmark::State &state) {
  auto lines = gridLines(int(state.range(0)));
  for (auto _ : state) {
    std::unordered_map<std::pair<double, double>, int, PointHash> vertexAt;
    // Two vertices per line is the most there can be, so the map does not rehash while it is
    // filled.
    vertexAt.reserve(lines.size() * 2);
    std::vector<std::pair<double, double>> at;  // by vertex
    struct L {
      int v1, v2;
      const char *hand;
    };
    std::vector<L> ls;
    ls.reserve(lines.size());
    auto vertex = [&](double x, double y) {
      auto [it, added] = vertexAt.try_emplace({x, y}, static_cast<int>(at.size()));
      if (added) at.emplace_back(x, y);
      return it->second;
    };
    for (const Line &l : lines) {
      int v1 = vertex(l.x1, l.y1), v2 = vertex(l.x2, l.y2);
      if (v1 != v2) ls.push_back({v1, v2, l.hand});
    }
    // a vertex's lines: one counting sort of the line ends by vertex
    std::vector<int> start(at.size() + 1, 0), ends(ls.size() * 2);
    for (const L &l : ls) ++start[static_cast<size_t>(l.v1) + 1], ++start[static_cast<size_t>(l.v2) + 1];
    for (size_t v = 0; v < at.size(); ++v) start[v + 1] += start[v];
    // A second copy of the starts moves forward as places are filled, while start itself stays as
    // it is for the counts and for handles. In the same example ends becomes 0, 1, 0, 1.
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (size_t i = 0; i < ls.size(); ++i)
      ends[static_cast<size_t>(fill[static_cast<size_t>(ls[i].v1)]++)] = static_cast<int>(i),
          ends[static_cast<size_t>(fill[static_cast<size_t>(ls[i].v2)]++)] = static_cast<int>(i);
    int dangling = 0;
    // The lines of v are the distance between two neighbouring starts, so the dangling test needs
    // no search; the comparison adds 1 or 0.
    for (size_t v = 0; v < at.size(); ++v) dangling += start[v + 1] - start[v] == 1;
    std::vector<int> byXY(at.size());
    for (size_t v = 0; v < at.size(); ++v) byXY[v] = static_cast<int>(v);
    std::sort(byXY.begin(), byXY.end(), [&](int a, int b) { return at[static_cast<size_t>(a)] < at[static_cast<size_t>(b)]; });
    auto handles = [&](int v, std::string &out) {
      for (int k = start[static_cast<size_t>(v)]; k < start[static_cast<size_t>(v) + 1]; ++k) {
        out += ls[static_cast<size_t>(ends[static_cast<size_t>(k)])].hand;
        out += ';';
      }
    };
    int clusters = 0;
    size_t i = 0;
    while (i < byXY.size()) {
      // The pair is copied, so giving ax and ay new values below does not change the stored
      // vertices.
      auto [ax, ay] = at[static_cast<size_t>(byXY[i])];
      int anchor = byXY[i++];
      std::string result;
      bool member = false, closed = false;
      while (!closed && i < byXY.size()) {
        auto [x, y] = at[static_cast<size_t>(byXY[i])];
        if (std::fabs(x - ax) > 0.01 || std::fabs(y - ay) > 0.01) {
          if (member) {
            closed = true;
          } else {
            ax = x;
            ay = y;
            anchor = byXY[i];
          }
        } else {
          member = true;
          handles(byXY[i], result);
        }
        // Also steps over the vertex that closed the cluster, so the next anchor is the one after
        // it, as in the SQLite pass.
        ++i;
      }
      if (result.empty()) break;
      handles(anchor, result);
      ++clusters;
    }
    benchmark::DoNotOptimize(dangling + clusters);
    state.counters["dangling"] = dangling;
    state.counters["clusters"] = clusters;
  }
}

void BM_PointStoreFloor(benchmark::State &state) {
  auto pts = points(int(state.range(0)));
  for (auto _ : state) {
    struct P {
      std::string number, hand;
      double x, y;
      int xoa;
    };
    std::vector<P> v;
    v.reserve(pts.size());
    for (const Point &p : pts) v.push_back({p.number, p.hand, p.x, p.y, 0});
    auto order = [&](auto less) {
      std::vector<uint32_t> o(v.size());
      for (uint32_t i = 0; i < o.size(); ++i) o[i] = i;
      // Records that compare equal stay in order of their numbers, which makes the result the same
      // on each run. In byXoa every xoa is 0, so the order is simply 0, 1, 2 and on.
      std::sort(o.begin(), o.end(), [&](uint32_t a, uint32_t b) { return less(v[a], v[b]) || (!less(v[b], v[a]) && a < b); });
      return o;
    };
    auto byXY = order([](const P &a, const P &b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
    auto byXoa = order([](const P &a, const P &b) { return a.xoa > b.xoa; });
    auto byHand = order([](const P &a, const P &b) { return a.hand < b.hand; });
    auto byNumber = order([](const P &a, const P &b) { return a.number < b.number; });
    // These two orders are not read again; handing them over keeps their sorts from being dropped
    // as unused.
    benchmark::DoNotOptimize(byXoa.data());
    benchmark::DoNotOptimize(byHand.data());
    std::vector<std::string> repeatedNumbers, repeatedPositions;
    // k marks the first record of the current run of equal numbers and moves only when the number
    // changes. Starting i at 1 also covers an empty list.
    for (size_t i = 1, k = 0; i < byNumber.size(); ++i)
      if (v[byNumber[i]].number == v[byNumber[k]].number) repeatedNumbers.push_back(v[byNumber[i]].number);
      else k = i;
    for (size_t i = 1, k = 0; i < byXY.size(); ++i) {
      const P &a = v[byXY[k]], &b = v[byXY[i]];
      if (a.x == b.x && a.y == b.y) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g,%.15g;", b.x, b.y);
        repeatedPositions.push_back(buf + a.number + "," + b.number);
      } else {
        k = i;
      }
    }
    benchmark::DoNotOptimize(repeatedNumbers.size() + repeatedPositions.size());
  }
}

void sizes(benchmark::internal::Benchmark *b) {
  b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
}
BENCHMARK(BM_LineStore)->Apply(sizes);
BENCHMARK(BM_LineStoreSqlite)->Apply(sizes);
BENCHMARK(BM_PointStore)->Apply(sizes);
BENCHMARK(BM_PointStoreSqlite)->Apply(sizes);
BENCHMARK(BM_LineStoreFloor)->Apply(sizes);
BENCHMARK(BM_PointStoreFloor)->Apply(sizes);


}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  landbench::TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bool ok = true;
  for (const char *store : {"LineStore", "PointStore"}) {
    // Reset for each store, so the growth of the point store is not measured against the last line
    // store time.
    double prev = 0;
    for (int n : {10000, 100000, 1000000}) {
      const double ours = reporter.ms(std::string("BM_") + store, std::to_string(n));
      const double lite = reporter.ms(std::string("BM_") + store + "Sqlite", std::to_string(n));
      // Sizes without both times are passed over, so a filtered run is judged by what it measured.
      if (ours <= 0 || lite <= 0) continue;
      double ratio = lite / ours;
      std::printf("%s %7d: %.2fx faster than SQLite", store, n, ratio);
      if (prev > 0) std::printf(", %.1fx the time of the size before (10x the records)", ours / prev);
      std::printf("\n");
      prev = ours;
      // One ratio below 2 in either store makes the exit code 1, whatever the others give.
      ok = ok && ratio >= 2.0;
      // The largest size alone goes into the summary, with the floor's time beside it. The name is
      // compared as a std::string, so the text decides and not the pointer.
      if (n == 1000000)
        landbench::summary(std::string(store == std::string("LineStore") ? "line store" : "point store") + ", 1,000,000",
                           "ms", ours, "SQLite", lite, reporter.ms(std::string("BM_") + store + "Floor", std::to_string(n)), landbench::vsAlternative(0.5, ">= 2x faster than SQLite"));
    }
  }
  return ok ? 0 : 1;
}
