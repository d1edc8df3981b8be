// A point reload through the built library against the same look-ups on
// SQLite in memory, at 2,000 / 20,000 / 200,000 points with 1.5 times as many
// lines: push the line ends and old lengths, the old and new points, then ask
// for every vertex's new position and push every new length. Prints the
// ratio per size and the growth; fails (exit code 1) when the reload is not
// at least 2 times faster at every size. QlDiem_Vao1Line also returns the
// vertex's position in X, Y order; SQLite has no cheap rank, so its side
// skips that (a handicap for the library, not for SQLite).
//
// The floor, in plain containers: the line ends through a hash map from
// point to vertex, the old lengths and the points through hash maps by
// handle and by number, the vertices sorted once by X and Y for the walk, a
// vertex's new position found through a hash map from old position to
// point, the largest difference kept as the lengths come. It leaves out the
// tables, the ranks and the C boundary.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <cstdio>
#include <string>
#include <vector>

#include "support/compare.h"
#include "support/lib.h"
#include "support/floors.h"

namespace {

// Times one complete point reload in three ways over the same generated data: through the
// library's QlDiem calls, through indexed SQLite tables and through plain hash maps. makeJob
// builds the points and lines outside the timed loop. Each side then pushes the lines with their
// old lengths, pushes the points, walks the vertices and pushes the new lengths; the walk needs
// both earlier pushes, and a length difference needs the old length. All three sides report the
// vertices they matched in a counter named moved, so their work can be compared. main turns the
// collected times into ratios and the exit code.
struct Job {
  struct Pt {
    char number[16], hand[16];
    double x1, y1, x2, y2;
  };
  struct Ln {
    int a, b;  // point indexes
    char hand[16];
  };
  std::vector<Pt> pts;
  std::vector<Ln> lines;
};

// Points on a grid, moved a little; lines between grid neighbours.
Job makeJob(int points) {
  Job j;
  // Adding one after the truncation makes side * side exceed points. 2,000 points give 44 + 1 = 45
  // columns, and they fill rows 0 to 44, the last row only in part.
  int side = int(std::sqrt(double(points))) + 1;
  for (int i = 0; i < points; ++i) {
    Job::Pt p{};
    std::snprintf(p.number, sizeof p.number, "%d", i + 1);
    // Point handles start at 0x30000 and stay below 0x100000 even at 200,000 points. Line handles
    // start there, so no handle names both a point and a line.
    std::snprintf(p.hand, sizeof p.hand, "%X", unsigned(0x30000 + i));
    p.x1 = 500000 + (i % side) * 20.0;
    p.y1 = 1200000 + (i / side) * 20.0;
    // The shift depends on i alone, so each run moves the points alike: i = 1 moves by 0.026 in X
    // and -0.033 in Y, i = 0 not at all. It never exceeds 0.052 and 0.066, far less than the 20
    // between neighbours.
    p.x2 = p.x1 + 0.013 * ((i * 7) % 5);
    p.y2 = p.y1 - 0.011 * ((i * 3) % 7);
    j.pts.push_back(p);
  }
  // The cap is reached before the grid runs out of neighbours. With 2,000 points the 3,000th line
  // starts at i = 1516 and the lines touch points 0 to 1560, so the walk meets 1,561 vertices
  // although 2,000 points are pushed.
  const int want = points * 3 / 2;
  for (int i = 0; i < points && int(j.lines.size()) < want; ++i)
    for (int dir = 0; dir < 2 && int(j.lines.size()) < want; ++dir) {
      int k = dir == 0 ? i + 1 : i + side;
      // In the last column i + 1 is the first point of the next row, not a neighbour, so that line
      // is left out. The test on k drops neighbours past the last point.
      if (k >= points || (dir == 0 && (i % side) == side - 1)) continue;
      Job::Ln l{i, k, {}};
      std::snprintf(l.hand, sizeof l.hand, "%X", unsigned(0x100000 + j.lines.size()));
      j.lines.push_back(l);
    }
  return j;
}

double dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

struct Reload : landexports::Landreg {
  landtest::Lib &lib = landtest::landreg();
  Reload() : landexports::Landreg(landtest::landreg()) {}
};

void BM_Reload(benchmark::State &state) {
  Job job = makeJob(int(state.range(0)));
  // Static, so the three sizes run against one object; the work before and after the loop is not
  // timed.
  static Reload r;
  r.QlDiem_CreateForm(1);  // the form exists before the timing, as after the host's first reload
  for (auto _ : state) {
    r.QlDiem_CreateForm(1);
    for (const Job::Ln &l : job.lines) {
      const Job::Pt &a = job.pts[l.a], &b = job.pts[l.b];
      r.QlDiem_Vao1Line(a.x1, a.y1, l.hand);
      r.QlDiem_Vao1Line(b.x1, b.y1, l.hand);
      r.QlDiem_VaoCanh1(dist(a.x1, a.y1, b.x1, b.y1), l.hand);
    }
    for (const Job::Pt &p : job.pts) {
      // Both calls carry the same number, which ties the old and the new position to one point.
      // The fifth argument tells them apart: 0 goes with the old position, 1 with the new one.
      r.QlDiem_Vao1Diem(p.x1, p.y1, p.number, p.hand, 0, 1);
      r.QlDiem_Vao1Diem(p.x2, p.y2, p.number, "", 1, 1);
    }
    int found = 0;
    double x, y, nx, ny;
    // The last argument is 0 to begin the walk and 1 to go on, and -1 ends it. Only a vertex
    // answered with 1 is asked for its new position, found by the old x and y just returned.
    for (int k = r.QlDiem_DinhCoDiem(&x, &y, 0); k != -1; k = r.QlDiem_DinhCoDiem(&x, &y, 1))
      if (k == 1 && r.QlDiem_TuX1Y1TimX2Y2(x, y, &nx, &ny)) ++found;
    for (const Job::Ln &l : job.lines) {
      const Job::Pt &a = job.pts[l.a], &b = job.pts[l.b];
      r.QlDiem_VaoCanh2(dist(a.x2, a.y2, b.x2, b.y2), l.hand);
    }
    // The result is handed to the benchmark library so that the call counts as used and stays in
    // the timed work.
    benchmark::DoNotOptimize(r.QlDiem_SaisoCanhMax());
    state.counters["moved"] = found;
  }
  r.QlDiem_CreateForm(0);
}

// A new database in each iteration, so the tables start empty. SQLite does not close a connection
// that still has statements, so each Stmt has to be destroyed before its Db.
struct Db {
  sqlite3 *db = nullptr;
  Db() { sqlite3_open(":memory:", &db); }
  ~Db() { sqlite3_close(db); }
  void exec(const char *sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};
struct Stmt {
  sqlite3_stmt *st = nullptr;
  Stmt(Db &d, const char *sql) { sqlite3_prepare_v2(d.db, sql, -1, &st, nullptr); }
  ~Stmt() { sqlite3_finalize(st); }
  // Leaves the statement on its row so that the columns can be read; done() must follow before the
  // statement is bound again. run() is for statements whose rows nobody reads.
  bool row() { return sqlite3_step(st) == SQLITE_ROW; }
  void done() { sqlite3_reset(st); }
  void run() {
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  // The comma yields *this after the bind, so binds can be chained and end in row() or run().
  // Parameters count from 1, and a reset keeps earlier bindings, so each use binds all of them
  // anew.
  Stmt &d(int i, double v) { return sqlite3_bind_double(st, i, v), *this; }
  Stmt &n(int i, int v) { return sqlite3_bind_int(st, i, v), *this; }
  // SQLITE_STATIC makes SQLite keep the pointer rather than a copy. The texts bound here lie in
  // job, which outlives every statement.
  Stmt &t(int i, const char *v) { return sqlite3_bind_text(st, i, v, -1, SQLITE_STATIC), *this; }
};

void BM_ReloadSqlite(benchmark::State &state) {
  Job job = makeJob(int(state.range(0)));
  for (auto _ : state) {
    Db db;
    db.exec("CREATE TABLE cds2(soql INTEGER, x REAL, y REAL); CREATE INDEX IDXY ON cds2(x, y);"
            "CREATE TABLE cds3(soql INTEGER, hand TEXT); CREATE INDEX IDSOQL ON cds3(soql);"
            "CREATE TABLE canh(hand TEXT, s1 REAL, s2 REAL, saiso REAL);"
            "CREATE INDEX IDhand ON canh(hand); CREATE INDEX IDsaiso ON canh(saiso);"
            "CREATE TABLE diem(sh1 TEXT, x1 REAL, y1 REAL, x2 REAL, y2 REAL, dxy REAL, loai INTEGER, hand TEXT);"
            "CREATE INDEX IDSH1 ON diem(sh1); CREATE INDEX IDX2Y2 ON diem(x2, y2); CREATE INDEX IDloai ON diem(loai);"
            "CREATE INDEX IDdxy ON diem(dxy); CREATE INDEX IDX1Y1 ON diem(x1, y1);");
    // One transaction around the whole reload; without it each insert and update would be a
    // transaction of its own.
    db.exec("BEGIN");
    int counter = 0, found = 0;
    {
      Stmt findV(db, "SELECT soql FROM cds2 WHERE x = ? AND y = ? LIMIT 1");
      Stmt addV(db, "INSERT INTO cds2 VALUES (?, ?, ?)");
      Stmt addE(db, "INSERT INTO cds3 VALUES (?, ?)");
      Stmt addC(db, "INSERT INTO canh(hand, s1) VALUES (?, ?)");
      // Finds the vertex at exactly these coordinates or adds it, then lists the line under it.
      // Numbers come from ++counter and start at 1, so -1 can mean not found. The column is read
      // before done() because the reset ends the row.
      auto lineEnd = [&](double x, double y, const char *h) {
        int v = -1;
        if (findV.d(1, x).d(2, y).row()) v = sqlite3_column_int(findV.st, 0);
        findV.done();
        if (v < 0) addV.n(1, v = ++counter).d(2, x).d(3, y).run();
        addE.n(1, v).t(2, h).run();
      };
      for (const Job::Ln &l : job.lines) {
        const Job::Pt &a = job.pts[l.a], &b = job.pts[l.b];
        lineEnd(a.x1, a.y1, l.hand);
        lineEnd(b.x1, b.y1, l.hand);
        addC.t(1, l.hand).d(2, dist(a.x1, a.y1, b.x1, b.y1)).run();
      }
      Stmt findP(db, "SELECT rowid FROM diem WHERE sh1 = ? LIMIT 1");
      Stmt setOld(db, "UPDATE diem SET hand = ?, x1 = ?, y1 = ?, loai = 1 WHERE rowid = ?");
      Stmt addOld(db, "INSERT INTO diem(sh1, hand, x1, y1, loai) VALUES (?, ?, ?, ?, -1)");
      Stmt setNew(db, "UPDATE diem SET x2 = ?, y2 = ?, loai = 1 WHERE rowid = ?");
      Stmt addNew(db, "INSERT INTO diem(sh1, x2, y2, loai) VALUES (?, ?, ?, 0)");
      for (const Job::Pt &p : job.pts) {
        // SQLite numbers the rows of such a table from 1, so an id of 0 means that no row has this
        // number.
        long long id = 0;
        if (findP.t(1, p.number).row()) id = sqlite3_column_int64(findP.st, 0);
        findP.done();
        if (id) sqlite3_bind_int64(setOld.st, 4, id), setOld.t(1, p.hand).d(2, p.x1).d(3, p.y1).run();
        else addOld.t(1, p.number).t(2, p.hand).d(3, p.x1).d(4, p.y1).run();
        // The number is looked up again because the new position arrives as a separate push. The
        // first push inserted the row with loai -1; this one finds it and raises loai to 1. A row
        // with a new position alone would get 0, so loai > 0 means that both are known.
        id = 0;
        if (findP.t(1, p.number).row()) id = sqlite3_column_int64(findP.st, 0);
        findP.done();
        if (id) sqlite3_bind_int64(setNew.st, 3, id), setNew.d(1, p.x2).d(2, p.y2).run();
        else addNew.t(1, p.number).d(2, p.x2).d(3, p.y2).run();
      }
      Stmt walk(db, "SELECT x, y FROM cds2 ORDER BY x, y");
      Stmt atOld(db, "SELECT loai, x2, y2 FROM diem WHERE x1 = ? AND y1 = ? LIMIT 1");
      while (walk.row()) {
        double x = sqlite3_column_double(walk.st, 0), y = sqlite3_column_double(walk.st, 1);
        // The match on x1 and y1 is exact, which works because vertex and point were stored from
        // the same doubles.
        if (atOld.d(1, x).d(2, y).row() && sqlite3_column_int(atOld.st, 0) > 0) ++found;
        atOld.done();
      }
      Stmt findC(db, "SELECT rowid, s1 FROM canh WHERE hand = ? LIMIT 1");
      Stmt setC(db, "UPDATE canh SET s2 = ?, saiso = ? WHERE rowid = ?");
      for (const Job::Ln &l : job.lines) {
        const Job::Pt &a = job.pts[l.a], &b = job.pts[l.b];
        double s2 = dist(a.x2, a.y2, b.x2, b.y2);
        if (findC.t(1, l.hand).row()) {
          // Both columns are copied out before done(), since the reset ends the row that holds
          // them.
          long long id = sqlite3_column_int64(findC.st, 0);
          double s1 = sqlite3_column_double(findC.st, 1);
          findC.done();
          sqlite3_bind_int64(setC.st, 3, id);
          // The difference is kept to two decimals, halves rounded away from zero: 0.0137 becomes
          // 1.37, then 1, then 0.01.
          setC.d(1, s2).d(2, std::round(std::fabs(s2 - s1) * 100) / 100).run();
        } else {
          findC.done();
        }
      }
      Stmt top(db, "SELECT max(saiso) FROM canh");
      if (top.row()) benchmark::DoNotOptimize(sqlite3_column_double(top.st, 0));
      top.done();
    }
    db.exec("COMMIT");
    state.counters["moved"] = found;
  }
}

using landbench::PointHash;

void BM_ReloadFloor(benchmark::State &state) {
  Job job = makeJob(int(state.range(0)));
  for (auto _ : state) {
    std::unordered_map<std::pair<double, double>, int, PointHash> vertexAt;
    std::vector<std::pair<double, double>> vertices;
    std::unordered_map<std::string_view, double> oldLength;  // by line handle
    std::vector<std::pair<int, std::string_view>> ends;       // (vertex, line handle)
    vertexAt.reserve(job.lines.size());
    oldLength.reserve(job.lines.size());
    auto lineEnd = [&](double x, double y, const char *h) {
      // The next free number is used only when the position is new; otherwise try_emplace leaves
      // the map alone and the iterator gives the existing vertex.
      auto [it, added] = vertexAt.try_emplace({x, y}, static_cast<int>(vertices.size()));
      if (added) vertices.emplace_back(x, y);
      ends.emplace_back(it->second, h);
    };
    for (const Job::Ln &l : job.lines) {
      const Job::Pt &a = job.pts[static_cast<size_t>(l.a)], &b = job.pts[static_cast<size_t>(l.b)];
      lineEnd(a.x1, a.y1, l.hand);
      lineEnd(b.x1, b.y1, l.hand);
      oldLength.emplace(l.hand, dist(a.x1, a.y1, b.x1, b.y1));
    }
    struct P {
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      bool old = false, fresh = false;
    };
    // The keys of both maps are views of the text in job.pts, which stays in place for the whole
    // run, so no strings are copied.
    std::unordered_map<std::string_view, P> byNumber;
    std::unordered_map<std::pair<double, double>, std::string_view, PointHash> byOld;
    byNumber.reserve(job.pts.size());
    byOld.reserve(job.pts.size());
    for (const Job::Pt &p : job.pts) {
      P &q = byNumber[p.number];
      q.x1 = p.x1, q.y1 = p.y1, q.old = true;
      byOld.emplace(std::make_pair(p.x1, p.y1), p.number);
      q.x2 = p.x2, q.y2 = p.y2, q.fresh = true;
    }
    std::vector<int> byXY(vertices.size());
    for (size_t v = 0; v < byXY.size(); ++v) byXY[v] = static_cast<int>(v);
    // Pairs compare by X first and by Y on equal X, the order that SQLite's walk asks for.
    std::sort(byXY.begin(), byXY.end(),
              [&](int a, int b) { return vertices[static_cast<size_t>(a)] < vertices[static_cast<size_t>(b)]; });
    int found = 0;
    for (int v : byXY) {
      auto it = byOld.find(vertices[static_cast<size_t>(v)]);
      if (it == byOld.end()) continue;
      // The lookup never adds an entry, because each number in byOld was put into byNumber in the
      // same pass.
      const P &q = byNumber[it->second];
      if (q.old && q.fresh) {
        benchmark::DoNotOptimize(q.x2 + q.y2);
        ++found;
      }
    }
    double worst = 0;
    for (const Job::Ln &l : job.lines) {
      const Job::Pt &a = job.pts[static_cast<size_t>(l.a)], &b = job.pts[static_cast<size_t>(l.b)];
      double s2 = dist(a.x2, a.y2, b.x2, b.y2);
      auto it = oldLength.find(l.hand);
      if (it != oldLength.end()) worst = std::max(worst, std::round(std::fabs(s2 - it->second) * 100) / 100);
    }
    benchmark::DoNotOptimize(worst);
    benchmark::DoNotOptimize(ends.data());
    state.counters["moved"] = found;
  }
}

void sizes(benchmark::internal::Benchmark *b) {
  // One iteration per size, so each reported time is that of a single reload.
  b->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
}
BENCHMARK(BM_Reload)->Apply(sizes);
BENCHMARK(BM_ReloadSqlite)->Apply(sizes);
BENCHMARK(BM_ReloadFloor)->Apply(sizes);


}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  landbench::TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bool ok = true;
  double prev = 0;
  for (int n : {2000, 20000, 200000}) {
    const double ours = reporter.ms("BM_Reload", std::to_string(n)), lite = reporter.ms("BM_ReloadSqlite", std::to_string(n));
    // A size without a time on both sides, such as one left out by a filter, is passed over and
    // changes neither the verdict nor prev.
    if (ours <= 0 || lite <= 0) continue;
    // Above 1 the library is faster: 125 ms against 50 ms gives 2.5 and passes, 95 against 50
    // gives 1.9 and makes the exit code 1.
    double ratio = lite / ours;
    std::printf("Reload %6d points, %6d lines: %.2fx faster than SQLite", n, n * 3 / 2, ratio);
    if (prev > 0) std::printf(", %.1fx the time of the size before (10x the records)", ours / prev);
    std::printf("\n");
    prev = ours;
    // Once false, ok stays false, so a good ratio at a later size cannot hide a poor one.
    ok = ok && ratio >= 2.0;
    if (n == 200000)
      landbench::summary("point reload, 200,000 points", "ms", ours, "SQLite", lite, reporter.ms("BM_ReloadFloor", std::to_string(n)),
                         landbench::vsAlternative(0.5, ">= 2x faster than SQLite"));
  }
  return ok ? 0 : 1;
}
