// The parcel book's host protocol through the built landreg: pushes through
// QlThuaB_AcadToDp with the 17 indexes, QlThuaB_IndexFirst with its zero
// padding, and the QlThuaB_KtCapnhatThua walk over every changed record,
// against the same work on SQLite in memory with the same 17 indexes.
// Prints the ratios and the time per record at each size; exits with 1 when
// the library is not at least 2 times faster at the largest size.
//
// The floor: the record lines kept whole with views of their fields, a hash
// map from handle to record, the numbers given in one pass and one sort of
// the record numbers per index of the 17 when the pushes are done; the zero
// padding one pass, then the indexes over the padded fields sorted again;
// the walk one pass over the dialog's order. It leaves out the table
// (typed fields, indexes kept in order through every edit, a cursor) and the
// C boundary. Also prints the memory of the book: resident bytes before and
// after pushing 1,000,000 records, per record, beside a record line's bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/numtext.h"

#include "support/compare.h"
#include "support/lib.h"
#include "support/memory_db.h"
#include "support/recorder.h"

namespace {

// Times three phases on two sides: Book drives the library's exported calls, and Sql does the same
// work on an SQLite table. Both read their input from recordLines, so the two sides parse the same
// text. The later phases build on the push: padding needs a filled book, and the walk needs
// records that are filled and then changed, so those benchmarks rebuild that state with the timer
// paused. Book and Sql are single shared objects that carry their contents from one benchmark to
// the next. main pairs the times by size through the benchmark names and turns the ratios into the
// exit code.
constexpr int kSizes[] = {25000, 50000, 100000};

// Record lines of the host: Acad, Soql (0: numbered by the library), Khu,
// Soto, socu, Sopc, Soct, Dtpl, Dtmoi, Loaidt, Lrd, Kt, PX, QH, TT, loaibd.
const std::vector<std::string> &recordLines(int n) {
  static std::map<int, std::vector<std::string>> cache;
  // The empty vector that operator[] creates marks a size not built yet. A std::map keeps its
  // elements in place, so a reference handed out for 25000 stays valid when 50000 is added.
  auto &v = cache[n];
  if (!v.empty()) return v;
  static const char *types[] = {"LUC", "ONT", "GT_", "TL_", "CLN"};
  v.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    char hand[16];
    std::snprintf(hand, sizeof hand, "%X", 0x10000 + i);
    // Sixteen fields, each closed by a TAB. For i = 50 they are 10032, 0, 3, 1, 51a, 0, 51, 125.5,
    // 50.25, 0, LUC, 0, P2, Q1, T1, 2008. The letter on one socu in fifty gives the padding values
    // that are not numbers.
    std::string s = hand;
    s += "\t0\t" + std::to_string(1 + i % 3) + '\t' + std::to_string(1 + (i / 500) % 40) + '\t';
    s += std::to_string(1 + i % 997) + (i % 50 == 0 ? "a" : "") + '\t';
    s += std::to_string(i % 4 == 0 ? 1 + i % 3 : 0) + '\t' + std::to_string(1 + i % 1500) + '\t';
    s += std::to_string(100 + (i % 1000) / 2) + ".5\t" + (i % 5 == 0 ? "50.25" : "0") + '\t';
    s += std::to_string(i % 5) + '\t' + types[i % 5] + "\t0\tP" + std::to_string(i % 4) + "\tQ1\tT1\t2008\t";
    v.push_back(std::move(s));
  }
  return v;
}

// ---------------------------------------------------------------- the library

struct Book : landexports::Landreg {
  landtest::Lib &lib = landtest::landreg();
  Book() : landexports::Landreg(landtest::landreg()) {}

  void push(int n) {
    QlThuaB_CreateForm();
    for (const std::string &l : recordLines(n)) QlThuaB_AcadToDp(l.c_str());
  }
  // Every record changed in the dialog (renumbered), changes pending.
  void changeAll() {
    // The handler must be registered before QlThuaB_ShowForm, because the click happens while that
    // call has the dialog open.
    landtest::Recorder rec(lib);
    rec.onForm["TFQlThuaB1"] = [](landtest::Lib &l) { l.act("TFQlThuaB1.mnDatlaiSoql", "click"); };
    QlThuaB_ShowForm();
  }
  size_t walk() {
    int count = 0;
    size_t bytes = 0;
    // The first call passes 0 and the following ones 1; an empty line ends the walk. Each line is
    // measured before the next call, so no earlier pointer is used again.
    for (const char *l = QlThuaB_KtCapnhatThua(0, &count); *l; l = QlThuaB_KtCapnhatThua(1, &count))
      bytes += std::string_view(l).size();
    return bytes;
  }
};

Book &book() {
  static Book b;
  return b;
}

void BM_book_library_push(benchmark::State &state) {
  int n = static_cast<int>(state.range(0));
  // Fills the cache before the loop, so that composing the lines is not timed with the first push.
  recordLines(n);
  for (auto _ : state) book().push(n);
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_book_library_indexfirst(benchmark::State &state) {
  int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    book().push(n);
    state.ResumeTiming();
    benchmark::DoNotOptimize(book().QlThuaB_IndexFirst("IDsoql", ""));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_book_library_update_walk(benchmark::State &state) {
  int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    book().push(n);
    book().changeAll();
    state.ResumeTiming();
    // A walk that finds nothing would end at once and look very fast, so zero bytes turns the run
    // into an error.
    if (book().walk() == 0) state.SkipWithError("no changed record walked");
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// ---------------------------------------------------------------- SQLite

class Sql {
 public:
  void exec(const char *sql) { db_.exec(sql); }
  // Callers bind and step the result straight away and never reset or finalize it, so it has to
  // come back ready for new values.
  sqlite3_stmt *stmt(const char *sql) { return db_.statement(sql); }

  // The parcel book table with the library's 17 indexes.
  void create() {
    // Must come before the DROP: SQLite refuses to drop a table that an unfinished SELECT still
    // reads, and indexFirst, for one, leaves its count statement standing on a row.
    db_.forgetStatements();
    exec("DROP TABLE IF EXISTS hsb");
    exec("CREATE TABLE hsb(acad TEXT, soql INTEGER, khu INTEGER, soto INTEGER, socu TEXT, sopc INTEGER, soct TEXT,"
         " dtpl REAL, dtmoi REAL, loaidt INTEGER, lrd TEXT, kt INTEGER, px TEXT, qh TEXT, tt TEXT, loaibd TEXT)");
    // Some lists are prefixes of others, such as socu and socu,sopc. They stay separate because an
    // insert has to maintain all 17 for the comparison to hold.
    static const char *indexes[] = {
        "acad", "soql", "socu", "socu,sopc", "sopc", "soct", "lrd", "px,khu,soto,socu",
        "loaibd,khu,px,soto,socu,sopc", "khu,loaibd,px,soto,socu,sopc", "khu,px,soto,socu", "px,soto,socu,sopc",
        "khu,px,soto,soct", "khu,px,soto,lrd", "khu,px,soto,dtmoi", "soto,socu", "khu,px,soto,socu,sopc"};
    int i = 0;
    for (const char *cols : indexes)
      exec(("CREATE INDEX ix" + std::to_string(i++) + " ON hsb(" + cols + ")").c_str());
  }

  void push(int n) {
    create();
    // One transaction spans the whole push; without it SQLite would commit after every single
    // insert.
    exec("BEGIN");
    int counter = 0;
    for (const std::string &line : recordLines(n)) {
      std::string_view f[16];
      std::string_view rest = line;
      // Cuts the line into views without copying. They point into the cached line, which outlives
      // the step below, so binding them as SQLITE_STATIC is enough. A field beyond the end of a
      // short line comes out empty.
      for (auto &x : f) {
        size_t t = rest.find('\t');
        x = rest.substr(0, t);
        rest = t == std::string_view::npos ? std::string_view() : rest.substr(t + 1);
      }
      sqlite3_stmt *find = stmt("SELECT rowid FROM hsb WHERE acad=?1");
      sqlite3_bind_text(find, 1, f[0].data(), static_cast<int>(f[0].size()), SQLITE_STATIC);
      // SQLite numbers the rows of an emptied table from 1, so 0 can stand for "no such acad". The
      // handles in recordLines are distinct, so a push into the new table always inserts, yet
      // still pays for the look-up.
      sqlite64 rowid = sqlite3_step(find) == SQLITE_ROW ? sqlite3_column_int64(find, 0) : 0;
      int soql = std::atoi(std::string(f[1]).c_str());
      // A given number raises the counter and a 0 takes the next one: 0, 7, 0 become 1, 7, 8.
      if (soql != 0) counter = std::max(counter, soql);
      else soql = ++counter;
      sqlite3_stmt *s =
          rowid ? stmt("UPDATE hsb SET soql=?2, khu=?3, soto=?4, socu=?5, sopc=?6, soct=?7, dtpl=?8, dtmoi=?9,"
                       " loaidt=?10, lrd=?11, kt=?12, px=?13, qh=?14, tt=?15, loaibd=?16 WHERE rowid=?17")
                : stmt("INSERT INTO hsb VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16)");
      // Field k goes to parameter k + 1 in both statements. The UPDATE has no ?1, but its
      // numbering runs to ?17, so binding 1 is still in range.
      sqlite3_bind_text(s, 1, f[0].data(), static_cast<int>(f[0].size()), SQLITE_STATIC);
      sqlite3_bind_int(s, 2, soql);
      for (int k : {2, 3, 5, 9, 11}) sqlite3_bind_int(s, k + 1, std::atoi(std::string(f[k]).c_str()));
      for (int k : {7, 8}) sqlite3_bind_double(s, k + 1, std::atof(std::string(f[k]).c_str()));
      for (int k : {4, 6, 10, 12, 13, 14, 15})
        sqlite3_bind_text(s, k + 1, f[k].data(), static_cast<int>(f[k].size()), SQLITE_STATIC);
      if (rowid) sqlite3_bind_int64(s, 17, rowid);
      sqlite3_step(s);
    }
    exec("COMMIT");
  }

  // Zero padding of the numeric old and official numbers, then the records
  // of zone above 0 counted.
  int indexFirst() {
    exec("BEGIN");
    auto digits = [](long long v) { return static_cast<int>(std::to_string(v < 0 ? -v : v).size()); };
    // True for a non-empty run of digits, with its value in v. On false v may hold a partial
    // value, so callers read it after true only.
    auto numeric = [](std::string_view s, long long &v) {
      if (s.empty()) return false;
      v = 0;
      for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
      }
      return true;
    };
    long long maxSocu = 0, maxSoct = 0, v = 0;
    sqlite3_stmt *all = stmt("SELECT rowid, socu, soct FROM hsb");
    // The widths depend on the largest value of the whole table, so all rows are read before the
    // first is changed. This also keeps the updates of indexed columns out of a running scan.
    std::vector<std::tuple<sqlite3_int64, std::string, std::string>> rows;
    while (sqlite3_step(all) == SQLITE_ROW) {
      std::string socu = reinterpret_cast<const char *>(sqlite3_column_text(all, 1));
      std::string soct = reinterpret_cast<const char *>(sqlite3_column_text(all, 2));
      if (numeric(socu, v)) maxSocu = std::max(maxSocu, v);
      if (numeric(soct, v)) maxSoct = std::max(maxSoct, v);
      rows.emplace_back(sqlite3_column_int64(all, 0), std::move(socu), std::move(soct));
    }
    size_t ws = static_cast<size_t>(digits(maxSocu)), wc = static_cast<size_t>(digits(maxSoct));
    for (auto &[id, socu, soct] : rows) {
      // With a largest socu of 997 the width is 3: 51 becomes 051, while 51a is no number and
      // stays as it is. For soct the largest is 1500, so 51 becomes 0051.
      std::string ns = numeric(socu, v) && socu.size() < ws ? std::string(ws - socu.size(), '0') + socu : socu;
      std::string nc = numeric(soct, v) && soct.size() < wc ? std::string(wc - soct.size(), '0') + soct : soct;
      if (ns == socu && nc == soct) continue;
      sqlite3_stmt *u = stmt("UPDATE hsb SET socu=?1, soct=?2 WHERE rowid=?3");
      sqlite3_bind_text(u, 1, ns.data(), static_cast<int>(ns.size()), SQLITE_STATIC);
      sqlite3_bind_text(u, 2, nc.data(), static_cast<int>(nc.size()), SQLITE_STATIC);
      sqlite3_bind_int64(u, 3, id);
      sqlite3_step(u);
    }
    exec("COMMIT");
    sqlite3_stmt *c = stmt("SELECT count(*) FROM hsb WHERE khu>0");
    sqlite3_step(c);
    return sqlite3_column_int(c, 0);
  }

  // Gives each row a pending change and a new number, as the dialog command does for the library;
  // without it walk finds no row with kt above 0.
  void changeAll() { exec("UPDATE hsb SET kt=1, soql=rowid"); }

  // Every changed record in the dialog's order as a record line, its kt cleared.
  size_t walk() {
    exec("BEGIN");
    size_t bytes = 0;
    // The sort order matches the index on khu,px,soto,socu,sopc. kt is in none of the indexes, so
    // clearing it inside the loop does not move rows within the running scan.
    sqlite3_stmt *q = stmt("SELECT rowid, acad, soql, khu, soto, socu, sopc, soct, dtpl, dtmoi, loaidt, lrd, kt, px,"
                           " qh, tt, loaibd FROM hsb WHERE kt>0 ORDER BY khu, px, soto, socu, sopc");
    std::string line;
    while (sqlite3_step(q) == SQLITE_ROW) {
      line.clear();
      for (int k = 1; k <= 16; ++k) {
        // Column 0 is the rowid, which the line leaves out, and column 12 is kt, written as 0
        // because the row is cleared just below.
        if (k == 12) line += '0';
        else line += reinterpret_cast<const char *>(sqlite3_column_text(q, k));
        line += '\t';
      }
      bytes += line.size();
      sqlite3_stmt *u = stmt("UPDATE hsb SET kt=0 WHERE rowid=?1");
      sqlite3_bind_int64(u, 1, sqlite3_column_int64(q, 0));
      sqlite3_step(u);
    }
    exec("COMMIT");
    return bytes;
  }

 private:
  using sqlite64 = sqlite3_int64;
  landbench::MemoryDb db_;
};

Sql &sql() {
  static Sql s;
  return s;
}

void BM_book_sqlite_push(benchmark::State &state) {
  int n = static_cast<int>(state.range(0));
  recordLines(n);
  for (auto _ : state) sql().push(n);
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_book_sqlite_indexfirst(benchmark::State &state) {
  int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    sql().push(n);
    state.ResumeTiming();
    benchmark::DoNotOptimize(sql().indexFirst());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_book_sqlite_update_walk(benchmark::State &state) {
  int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    sql().push(n);
    sql().changeAll();
    state.ResumeTiming();
    if (sql().walk() == 0) state.SkipWithError("no changed record walked");
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// ---------------------------------------------------------------- the floor

struct PlainBook {
  // a record: its line (or its padded numbers) and views of its 16 fields
  struct Rec {
    std::string line, socu, soct;
    std::array<std::string_view, 16> f;
    std::array<double, 16> num{};
    int kt = 0;
  };
  std::vector<Rec> recs;
  std::vector<std::vector<uint32_t>> orders;

  static bool numeric(int k) { return k == 1 || k == 2 || k == 3 || k == 5 || k == 7 || k == 8 || k == 9 || k == 11; }
  // the 17 indexes as field numbers (acad 0, soql 1, khu 2, soto 3, socu 4,
  // sopc 5, soct 6, dtpl 7, dtmoi 8, loaidt 9, lrd 10, kt 11, px 12, ...)
  static const std::vector<std::vector<int>> &indexes() {
    static const std::vector<std::vector<int>> ix = {
        {0}, {1}, {4}, {4, 5}, {5}, {6}, {10}, {12, 2, 3, 4}, {15, 2, 12, 3, 4, 5}, {2, 15, 12, 3, 4, 5},
        {2, 12, 3, 4}, {12, 3, 4, 5}, {2, 12, 3, 6}, {2, 12, 3, 10}, {2, 12, 3, 8}, {3, 4}, {2, 12, 3, 4, 5}};
    return ix;
  }
  // Each record's key taken once, in bytes that compare as the key does
  // (numbers as 8 big-endian bytes of their order, texts ended by a 0), then
  // (key, record number) pairs sorted.
  void sortIndex(size_t i) {
    const auto &key = indexes()[i];
    std::vector<std::pair<std::string, uint32_t>> keyed(recs.size());
    for (uint32_t r = 0; r < recs.size(); ++r) {
      std::string &k = keyed[r].first;
      for (int f : key) {
        if (numeric(f)) {
          double d = recs[r].num[static_cast<size_t>(f)];
          uint64_t b;
          std::memcpy(&b, &d, 8);
          b = (b >> 63) ? ~b : (b | (uint64_t{1} << 63));
          for (int s = 56; s >= 0; s -= 8) k.push_back(static_cast<char>(b >> s));
        } else {
          k.append(recs[r].f[static_cast<size_t>(f)]);
          k.push_back('\0');
        }
      }
      keyed[r].second = r;
    }
    std::sort(keyed.begin(), keyed.end());
    auto &o = orders[i];
    o.resize(recs.size());
    for (size_t k = 0; k < keyed.size(); ++k) o[k] = keyed[k].second;
  }
  void push(int n) {
    recs.clear();
    recs.reserve(static_cast<size_t>(n));
    std::unordered_map<std::string_view, uint32_t> byHandle;
    byHandle.reserve(static_cast<size_t>(n));
    int counter = 0;
    for (const std::string &line : recordLines(n)) {
      Rec r;
      r.line = line;
      std::string_view rest = r.line;
      for (auto &x : r.f) {
        size_t t = rest.find('\t');
        x = rest.substr(0, t);
        rest = t == std::string_view::npos ? std::string_view() : rest.substr(t + 1);
      }
      for (int k = 0; k < 16; ++k)
        if (numeric(k)) r.num[static_cast<size_t>(k)] = land::base::numberOr(r.f[static_cast<size_t>(k)], 0);
      if (r.num[1] != 0) counter = std::max(counter, static_cast<int>(r.num[1]));
      else r.num[1] = ++counter;
      auto [it, added] = byHandle.try_emplace(std::string_view(line).substr(0, r.f[0].size()),
                                              static_cast<uint32_t>(recs.size()));
      if (added) recs.push_back(std::move(r));  // the views move with the line's buffer (no small strings here)
      else recs[it->second] = std::move(r);
    }
    orders.assign(indexes().size(), {});
    for (size_t i = 0; i < indexes().size(); ++i) sortIndex(i);
  }
  int indexFirst() {
    auto digits = [](std::string_view s) {
      for (char c : s)
        if (c < '0' || c > '9') return size_t(0);
      return s.size();
    };
    size_t ws = 0, wc = 0;
    for (const Rec &r : recs) {
      ws = std::max(ws, digits(r.f[4]));
      wc = std::max(wc, digits(r.f[6]));
    }
    int zone = 0;
    for (Rec &r : recs) {
      if (size_t d = digits(r.f[4]); d && d < ws) {
        r.socu = std::string(ws - d, '0').append(r.f[4]);
        r.f[4] = r.socu;
      }
      if (size_t d = digits(r.f[6]); d && d < wc) {
        r.soct = std::string(wc - d, '0').append(r.f[6]);
        r.f[6] = r.soct;
      }
      zone += r.num[2] > 0;
    }
    for (size_t i = 0; i < indexes().size(); ++i)
      for (int k : indexes()[i])
        if (k == 4 || k == 6) {
          sortIndex(i);
          break;
        }
    return zone;
  }
  void changeAll() {
    for (size_t i = 0; i < recs.size(); ++i) {
      recs[i].kt = 1;
      recs[i].num[1] = static_cast<double>(i + 1);
    }
    sortIndex(1);
  }
  // Every changed record in the dialog's order (zone, commune, sheet, old
  // number, sub-number) as a record line, its kt cleared.
  size_t walk() {
    size_t bytes = 0;
    std::string line;
    for (uint32_t i : orders[16]) {
      Rec &r = recs[i];
      if (r.kt <= 0) continue;
      line.clear();
      for (size_t k = 0; k < 16; ++k) {
        if (k == 11) line += '0';
        else if (k == 1) line += std::to_string(static_cast<long long>(r.num[1]));
        else line += r.f[k];
        line += '\t';
      }
      r.kt = 0;
      bytes += line.size();
    }
    return bytes;
  }
};

PlainBook &plain() {
  static PlainBook b;
  return b;
}

void BM_book_floor_push(benchmark::State &state) {
  int n = static_cast<int>(state.range(0));
  recordLines(n);
  for (auto _ : state) plain().push(n);
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_book_floor_indexfirst(benchmark::State &state) {
  int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    plain().push(n);
    state.ResumeTiming();
    benchmark::DoNotOptimize(plain().indexFirst());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_book_floor_update_walk(benchmark::State &state) {
  int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    plain().push(n);
    plain().changeAll();
    state.ResumeTiming();
    if (plain().walk() == 0) state.SkipWithError("no changed record walked");
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// The fastest of five runs counts.
void sizes(benchmark::internal::Benchmark *b) {
  for (int n : kSizes) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
  // main reads these repetitions back under the name "min", so the two have to be changed
  // together.
  landbench::fastestOf(b, 5);
}

BENCHMARK(BM_book_library_push)->Apply(sizes);
BENCHMARK(BM_book_sqlite_push)->Apply(sizes);
BENCHMARK(BM_book_library_indexfirst)->Apply(sizes);
BENCHMARK(BM_book_sqlite_indexfirst)->Apply(sizes);
BENCHMARK(BM_book_library_update_walk)->Apply(sizes);
BENCHMARK(BM_book_sqlite_update_walk)->Apply(sizes);
BENCHMARK(BM_book_floor_push)->Apply(sizes);
BENCHMARK(BM_book_floor_indexfirst)->Apply(sizes);
BENCHMARK(BM_book_floor_update_walk)->Apply(sizes);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  landbench::TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bool ok = true, any = false;
  for (const char *phase : {"push", "indexfirst", "update_walk"}) {
    std::printf("%s (fastest of 5):\n", phase);
    for (const landbench::SizeTimes &s :
         landbench::bySize(reporter, std::string("BM_book_library_") + phase, std::string("BM_book_sqlite_") + phase,
                           kSizes, "min")) {
      any = true;
      double ratio = s.other / s.ours;
      std::printf("  %6d records: library %8.1f ms (%.2f us/record), SQLite %8.1f ms: %.2fx faster\n", s.n, s.ours,
                  s.ours * 1000 / s.n, s.other, ratio);
      if (s.n == kSizes[std::size(kSizes) - 1]) {
        ok = ok && ratio >= 2.0;
        landbench::summary(std::string("parcel book ") + phase + ", 100,000", "ms", s.ours, "SQLite", s.other,
                           reporter.ms(std::string("BM_book_floor_") + phase, std::to_string(s.n), "min"),
                           landbench::vsAlternative(0.5, ">= 2x faster than SQLite"));
      }
    }
  }
  // the memory of the book at 1,000,000 records (not in a short run)
  if (any && !std::getenv("LAND_BENCH_SHORT")) {
    const int n = 1000000;
    double line = 0;
    for (const std::string &l : recordLines(n)) line += static_cast<double>(l.size());
    book().QlThuaB_CreateForm();
    const double before = landbench::residentBytes();
    book().push(n);
    const double per = (landbench::residentBytes() - before) / n;
    std::printf("parcel book memory, %d records: resident %.0f MB before the pushes, %.0f MB after: %.0f bytes a"
                " record (a record line: %.0f bytes)\n",
                n, before / 1e6, landbench::residentBytes() / 1e6, per, line / n);
    landbench::summary("parcel book memory a record, 1,000,000", "B", per, "its line", line / n, 0,
                       landbench::atMost(300, "<= 300 B"));
  }
  std::fflush(stdout);
  return !any || ok ? 0 : 1;
}
