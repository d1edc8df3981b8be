// The drawing host's round trip over the parcel register, through the built
// landreg: every label pushed with QlThua_DocDl1Thua (update 1), every record
// marked changed with QlThua_CapnhatSDL, the changes walked with
// QlThua_KtCapnhatThua, then the whole table walked with QlThua_HandVaNext.
// The same work is done on SQLite in memory with the same 12 indexes (one
// transaction per phase, prepared statements). Prints the ratio per size and
// the growth from size to size; exits 1 when the register is not at least
// twice as fast at 100,000 labels.
//
// The floor: the same phases over plain structs, each label line kept whole
// with the offsets of its fields, a hash map from handle to record and one
// from number to record, and one sort of the record numbers per index of the
// 12 when the pushes are done; the walks are passes over the records and
// over the numbers' order. It leaves out the table (fields as typed values,
// indexes kept in order through every edit, a cursor) and the C boundary.
// Also prints the memory of the register: resident bytes before and after
// the pushes at 1,000,000 labels, per label, beside the bytes of a line.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "base/numtext.h"
#include "support/compare.h"
#include "support/lib.h"
#include "support/floors.h"

namespace {

// The labels of a drawing: 500 parcels a sheet, owners, streets, land types,
// handles of the label and of its texts.
struct Labels {
  // Both vectors run in push order: lines[i] is the record pushed for label i and handles[i] is
  // the first field of that same line.
  std::vector<std::string> lines;
  std::vector<std::string> handles;
};

// The returned reference stays good only until a call with a different n, because that call
// empties the cache. Each benchmark therefore takes it once at its start and finishes with it
// before the next size is asked for.
const Labels &labels(int n) {
  static std::map<int, Labels> cache;
  auto it = cache.find(n);
  if (it != cache.end()) return it->second;
  cache.clear();  // keep one size in memory
  static const char *owners[] = {"Nguy\xD3n V\xA8n", "Tr\xA7n Th\xDE", "L\xAA", "Ph\xB9m"};
  static const char *names[] = {"An", "Hoa", "Minh", "H\xB6i"};
  static const char *types[] = {"T", "LUC", "XD", "TL", "LN.k", "CLN"};
  Labels &l = cache[n];
  l.lines.reserve(static_cast<size_t>(n));
  l.handles.reserve(static_cast<size_t>(n));
  char h[16];
  for (int i = 0; i < n; ++i) {
    // Steps of 7 keep the handles distinct, so a push adds a record instead of replacing one.
    // Label 1 gives 2A007.
    std::snprintf(h, sizeof h, "%X", 0x2A000 + i * 7);
    std::string hs(h);
    std::string s;
    // Puts a tab after the field instead of between fields, so the finished line holds 23 fields
    // and 23 tabs, the last character being a tab. The splitting code below relies on that
    // trailing tab.
    auto add = [&s](std::string_view v) {
      s.append(v);
      s.push_back('\t');
    };
    add(hs);
    add("0");
    add(std::to_string(i + 1));
    // Sheet and parcel number together are unique, which makes the number built from them unique
    // too: i = 1234 gives sheet 3, parcel 235, and so 3 * 10000 + 235 = 30235.
    add(std::to_string(i / 500 + 1));
    add(std::to_string(i % 500 + 1));
    add(std::to_string((i % 997) * 1.25 + 40.5));
    add(types[i % 6]);
    add("");
    add(owners[i % 4]);
    // The owner changes with each label and the name with each fourth one, so 16 labels in a row
    // go through the 16 different pairs.
    add(names[(i / 4) % 4]);
    add(std::to_string(i % 120 + 1));
    add("L\xAA L\xDFi");
    add(std::to_string(i % 9 + 1));
    add("P1");
    add("nt");
    add("");
    add("0");
    for (const char *p : {"S", "D", "L"}) add(std::string(p).append(hs));
    add("");
    add("0");
    add("");
    l.lines.push_back(std::move(s));
    l.handles.push_back(std::move(hs));
  }
  return l;
}

struct Api : landexports::Landreg {
  landtest::Lib &lib = landtest::landreg();
  Api() : landexports::Landreg(landtest::landreg()) {}
};

// Seconds of each phase of the last run, for the counters.
struct Phases {
  // The phases in the order they run: pushing the lines, marking the records, walking the changes,
  // walking the handles.
  double push = 0, mark = 0, walk = 0, hand = 0;
};

// The steady clock does not jump when the system time is set, so differences between two readings
// are usable as durations.
double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Each run's phases by benchmark and size, for the summary.
std::map<std::string, Phases> &phasesOf() {
  // Keys have the form "landreg/100000": the contender, a slash and the number of labels. main
  // builds the same keys to read the phases back, so a change to the form has to be made in both
  // places.
  static std::map<std::string, Phases> m;
  return m;
}

// Resident bytes per label the register took at the last size (before and
// after the pushes), and the mean bytes of a label line.
struct Memory {
  // The member order matters: the landreg benchmark fills the first four by position with a braced
  // list, which also puts walked back to 0 until the walks are done.
  int n = 0;
  double before = 0, after = 0, line = 0, walked = 0;  // walked: after the walks too
};
Memory &memory() {
  static Memory m;
  return m;
}

void setCounters(benchmark::State &state, const Phases &p) {
  state.counters["push_s"] = p.push;
  state.counters["mark_s"] = p.mark;
  state.counters["walk_s"] = p.walk;
  state.counters["hand_s"] = p.hand;
}

// Each phase feeds the next. The pushes return the record numbers, the marks address the records
// by those numbers, and the change walk then expects to meet each marked record once. The phases
// can't be reordered or run alone.
void BM_register_landreg(benchmark::State &state) {
  int n = static_cast<int>(state.range(0));
  const Labels &in = labels(n);
  // Static, so one instance serves the three sizes, and its construction stays outside the timed
  // loop.
  static Api api;
  Phases p;
  std::vector<int> soql(static_cast<size_t>(n));
  for (auto _ : state) {
    api.QlThua_CreateForm("P1", "Q1", "T1");
    // Read when the label lines and the soql vector are already filled, so their memory is in both
    // readings and drops out of the difference.
    const double rss0 = landbench::residentBytes();
    double t0 = now();
    for (int i = 0; i < n; ++i) soql[static_cast<size_t>(i)] = api.QlThua_DocDl1Thua(1, in.lines[static_cast<size_t>(i)].c_str());
    double t1 = now();
    // Keeps the figures of the largest size run so far. The sizes run upwards, so a full run ends
    // with those of 1,000,000 labels.
    if (n >= memory().n) {
      double line = 0;
      for (const std::string &l : in.lines) line += static_cast<double>(l.size());
      memory() = {n, rss0, landbench::residentBytes(), line / n};
    }
    for (int i = 0; i < n; ++i) api.QlThua_CapnhatSDL(soql[static_cast<size_t>(i)], 4, in.handles[static_cast<size_t>(i)].c_str(), "");
    double t2 = now();
    int count = 0, walked = 0;
    size_t bytes = 0;
    // The first call passes 0 to start the walk and the following ones pass 1 to go on; an empty
    // string ends it. The loop counts the lines itself and compares that count with n afterwards,
    // without using the count the call hands back.
    for (const char *l = api.QlThua_KtCapnhatThua(0, &count); *l; l = api.QlThua_KtCapnhatThua(1, &count)) {
      ++walked;
      bytes += std::string_view(l).size();
    }
    double t3 = now();
    int handles = 0;
    // Same pattern as the walk above, with the second argument telling the start (0) from the next
    // step (1).
    for (const char *h = api.QlThua_HandVaNext(1, 0); *h; h = api.QlThua_HandVaNext(1, 1)) {
      ++handles;
      bytes += std::string_view(h).size();
    }
    double t4 = now();
    // Written only if the push figures held are of this same size, so walked is not paired with
    // the before value of another one.
    if (memory().n == n) memory().walked = landbench::residentBytes();
    if (walked != n || handles != n) state.SkipWithError("the walks did not visit every label");
    // Makes the summed lengths count as used, so the compiler can't drop the reading of the
    // returned strings.
    benchmark::DoNotOptimize(bytes);
    p = {t1 - t0, t2 - t1, t3 - t2, t4 - t3};
  }
  api.FreeFormBd1();
  phasesOf()["landreg/" + std::to_string(n)] = p;
  setCounters(state, p);
  state.SetItemsProcessed(state.iterations() * n);
}

// ---------------------------------------------------------------- SQLite

void exec(sqlite3 *db, const char *sql) {
  // A failing statement is printed to stderr and the run goes on. SQLite allocates the message, so
  // it has to be given back with sqlite3_free.
  char *err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", err ? err : "?");
    sqlite3_free(err);
  }
}

sqlite3_stmt *prepare(sqlite3 *db, const char *sql) {
  sqlite3_stmt *s = nullptr;
  // The -1 makes SQLite read up to the terminating NUL. The persistent flag tells it that the
  // statement will be kept and reused many times, as these are, once per label. The caller has to
  // finalize the result.
  sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  return s;
}

// The first 23 columns stand in the order of the fields of a label line, so field k binds to
// parameter k + 1. The 24th, chon, has no field and is inserted as 0. The name "to" is quoted
// because it is an SQL keyword.
const char *kCreate =
    "CREATE TABLE cds1(Acad TEXT, soql INTEGER, sotam INTEGER, ts INTEGER, soct INTEGER, dt REAL, lrd TEXT,"
    " lkt TEXT, holot TEXT, ten TEXT, sn TEXT, dg TEXT, \"to\" TEXT, kp TEXT, dc TEXT, gc TEXT, kt INTEGER,"
    " hsoct TEXT, hdt TEXT, hlrd TEXT, hsdl TEXT, dtsd INTEGER, xdtl INTEGER, chon INTEGER);"
    "CREATE INDEX IDsoct ON cds1(soct); CREATE INDEX IDacad ON cds1(Acad); CREATE INDEX IDsoql ON cds1(soql);"
    "CREATE INDEX IDtolrd ON cds1(ts, lrd); CREATE INDEX IDtodt ON cds1(ts, dt); CREATE INDEX IDtoten ON cds1(ts, ten);"
    "CREATE INDEX IDhoten ON cds1(ten, holot); CREATE INDEX IDktcn ON cds1(kt); CREATE INDEX IDlrd ON cds1(lrd);"
    "CREATE INDEX IDts ON cds1(ts); CREATE INDEX IDtosotam ON cds1(ts, sotam); CREATE INDEX IDtothua ON cds1(ts, soct);";

// The fields of a record line, split on TAB.
void splitTabs(std::string_view line, std::vector<std::string_view> &out) {
  // The pieces are views into the line, so they last only as long as its text does. A line with n
  // tabs gives n + 1 pieces; "a\tb\t" gives "a", "b" and an empty one. Clearing keeps the vector's
  // capacity, which spares an allocation per line.
  out.clear();
  size_t start = 0;
  for (;;) {
    size_t p = line.find('\t', start);
    if (p == std::string_view::npos) {
      out.push_back(line.substr(start));
      return;
    }
    out.push_back(line.substr(start, p - start));
    start = p + 1;
  }
}

// The copy is needed because atoi reads up to a NUL and a view into a line has none at its end.
// Empty text and text that doesn't start with a number both give 0.
int toInt(std::string_view s) { return s.empty() ? 0 : std::atoi(std::string(s).c_str()); }

// Runs the same four phases as the landreg benchmark and sets the clock readings at the same
// borders, so the phases compare one to one. Opening the database, creating the table and
// preparing the statements come before the first reading, but inside the benchmark's own loop
// time.
void BM_register_sqlite(benchmark::State &state) {
  int n = static_cast<int>(state.range(0));
  const Labels &in = labels(n);
  Phases p;
  std::vector<int> soql(static_cast<size_t>(n));
  std::vector<std::string_view> f;
  for (auto _ : state) {
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    exec(db, kCreate);
    sqlite3_stmt *find = prepare(db, "SELECT rowid FROM cds1 WHERE Acad=?1");
    // The insert and the update number their first 23 parameters alike, so a single binding loop
    // serves both; only the update has a 24th, the rowid.
    sqlite3_stmt *ins = prepare(db,
                                "INSERT INTO cds1 VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,"
                                "?18,?19,?20,?21,?22,?23,0)");
    sqlite3_stmt *upd = prepare(db,
                                "UPDATE cds1 SET Acad=?1,soql=?2,sotam=?3,ts=?4,soct=?5,dt=?6,lrd=?7,lkt=?8,holot=?9,"
                                "ten=?10,sn=?11,dg=?12,\"to\"=?13,kp=?14,dc=?15,gc=?16,kt=?17,hsoct=?18,hdt=?19,"
                                "hlrd=?20,hsdl=?21,dtsd=?22,xdtl=?23 WHERE rowid=?24");
    sqlite3_stmt *mark = prepare(db, "UPDATE cds1 SET hsdl=?1, kt=1 WHERE soql=?2");
    // Fetches one changed record at a time. The walk sets kt of that record to 0 before it runs
    // the query again, which takes the record out of the condition and lets the walk move on and
    // end.
    sqlite3_stmt *nextChanged = prepare(db, "SELECT rowid,* FROM cds1 WHERE kt>0 LIMIT 1");
    sqlite3_stmt *clear = prepare(db, "UPDATE cds1 SET kt=0 WHERE rowid=?1");
    sqlite3_stmt *all = prepare(db, "SELECT Acad FROM cds1 ORDER BY soql");

    double t0 = now();
    exec(db, "BEGIN");
    int counter = 10000001;
    for (int i = 0; i < n; ++i) {
      splitTabs(in.lines[static_cast<size_t>(i)], f);
      // Drops the empty 24th piece that the trailing tab produces.
      f.resize(23);
      int ts = toInt(f[3]), soct = toInt(f[4]);
      // With sheet and parcel positive the number is ts * 10000 + soct: 3 and 235 give 30235. A
      // negative parcel gives the mirrored number: 3 and -5 give -(30000 + 5) = -30005. Otherwise
      // the counter supplies it, starting at 10000002 because it is raised before use. The
      // generated labels take the first case.
      int q = ts > 0 && soct > 0 ? ts * 10000 + soct : ts > 0 && soct < 0 ? -(ts * 10000 - soct) : ++counter;
      // SQLITE_STATIC means SQLite keeps the pointer and makes no copy. That holds here because
      // the views point into the label lines, which stay unchanged for the whole benchmark.
      sqlite3_bind_text(find, 1, f[0].data(), static_cast<int>(f[0].size()), SQLITE_STATIC);
      bool found = sqlite3_step(find) == SQLITE_ROW;
      // The rowid has to be read before the reset, which ends the statement's current row.
      sqlite3_int64 rowid = found ? sqlite3_column_int64(find, 0) : 0;
      sqlite3_reset(find);
      sqlite3_stmt *s = found ? upd : ins;
      for (int k = 0; k < 23; ++k) {
        // Parameter 2 takes the number worked out above, not the line's own field 1, which the
        // labels fill with 0.
        if (k == 1) sqlite3_bind_int(s, 2, q);
        else if (k == 2 || k == 3 || k == 4 || k == 16 || k == 21 || k == 22) sqlite3_bind_int(s, k + 1, toInt(f[static_cast<size_t>(k)]));
        else if (k == 5) sqlite3_bind_double(s, 6, land::base::numberOr(f[5], 0));
        else sqlite3_bind_text(s, k + 1, f[static_cast<size_t>(k)].data(), static_cast<int>(f[static_cast<size_t>(k)].size()), SQLITE_STATIC);
      }
      // Needed by the update only; the insert has no parameter 24.
      if (found) sqlite3_bind_int64(s, 24, rowid);
      sqlite3_step(s);
      sqlite3_reset(s);
      soql[static_cast<size_t>(i)] = q;
    }
    exec(db, "COMMIT");
    double t1 = now();
    exec(db, "BEGIN");
    for (int i = 0; i < n; ++i) {
      const std::string &h = in.handles[static_cast<size_t>(i)];
      sqlite3_bind_text(mark, 1, h.data(), static_cast<int>(h.size()), SQLITE_STATIC);
      // Finds the record by the number saved during the push, as the landreg benchmark does.
      sqlite3_bind_int(mark, 2, soql[static_cast<size_t>(i)]);
      sqlite3_step(mark);
      sqlite3_reset(mark);
    }
    exec(db, "COMMIT");
    double t2 = now();
    exec(db, "BEGIN");
    int walked = 0;
    size_t bytes = 0;
    std::string line;
    // Each pass steps to one changed record, copies it out, resets the query, clears the mark and
    // starts the query afresh. The reset comes before the update so that no read is open on the
    // rows and index entries the update changes.
    while (sqlite3_step(nextChanged) == SQLITE_ROW) {
      line.clear();
      for (int c = 1; c <= 23; ++c) {
        // The query selects rowid first, so column c is field c - 1: 6 is dt and 17 is kt. The kt
        // column is written as "0" instead of the mark it holds. The other columns are read as
        // text, integers included, which SQLite converts.
        if (c == 6) land::base::appendGeneral(line, sqlite3_column_double(nextChanged, c));
        else if (c == 17) line += sqlite3_column_int(nextChanged, c) > 0 ? "0" : "";
        else line += reinterpret_cast<const char *>(sqlite3_column_text(nextChanged, c));
        line += '\t';
      }
      sqlite3_int64 rowid = sqlite3_column_int64(nextChanged, 0);
      sqlite3_reset(nextChanged);
      sqlite3_bind_int64(clear, 1, rowid);
      sqlite3_step(clear);
      sqlite3_reset(clear);
      bytes += line.size();
      ++walked;
    }
    sqlite3_reset(nextChanged);
    exec(db, "COMMIT");
    double t3 = now();
    int handles = 0;
    std::string h;
    while (sqlite3_step(all) == SQLITE_ROW) {
      // The text SQLite returns lasts only until the next step or reset, so the handle is copied
      // out first.
      h.assign(reinterpret_cast<const char *>(sqlite3_column_text(all, 0)));
      bytes += h.size();
      ++handles;
    }
    sqlite3_reset(all);
    double t4 = now();
    if (walked != n || handles != n) state.SkipWithError("the SQLite walks did not visit every label");
    benchmark::DoNotOptimize(bytes);
    // The statements are finalized before the close, since sqlite3_close refuses to close a
    // connection that still has some.
    for (sqlite3_stmt *s : {find, ins, upd, mark, nextChanged, clear, all}) sqlite3_finalize(s);
    sqlite3_close(db);
    p = {t1 - t0, t2 - t1, t3 - t2, t4 - t3};
  }
  phasesOf()["sqlite/" + std::to_string(n)] = p;
  setCounters(state, p);
  state.SetItemsProcessed(state.iterations() * n);
}

// ---------------------------------------------------------------- the floor

// A label as plain data: its line whole, where each field begins, the
// numbers parsed, the change mark and the handle it was marked with.
struct PlainRec {
  // Offsets are stored instead of views because records move when the vector grows, and a short
  // string carries its characters along with it. A view could then point at the old place, while
  // an offset stays right.
  std::string line;
  std::array<uint32_t, 24> at{};  // field k is line[at[k], at[k + 1] - 1)
  int soql = 0, sotam = 0, ts = 0, soct = 0, kt = 0;
  double dt = 0;
  std::string hsdl;
  // The - 1 leaves out the tab. For "2A007\t0\t..." the offsets begin 0, 6, 8, so field 0 has 6 -
  // 0 - 1 = 5 characters and field 1 has 8 - 6 - 1 = 1. k may go up to 22, as at[k + 1] is read
  // too. The view is good until the record is moved or its line changes.
  std::string_view field(size_t k) const { return std::string_view(line).substr(at[k], at[k + 1] - at[k] - 1); }
};

using landbench::Order;
using landbench::sortBy;

// The 12 indexes of the register (as kCreate lists them).
std::vector<Order> sortAll(const std::vector<PlainRec> &r) {
  // Each entry lists record positions in the order of one key; the records themselves stay where
  // they are. The text keys are views into the records, so the records must not change while the
  // sorting runs.
  std::vector<Order> o;
  o.reserve(12);
  o.push_back(sortBy(r, [](const PlainRec &p) { return p.soct; }));
  o.push_back(sortBy(r, [](const PlainRec &p) { return p.field(0); }));
  // The handle walk of the floor reads this order as orders[2], so it has to stay third.
  o.push_back(sortBy(r, [](const PlainRec &p) { return p.soql; }));
  o.push_back(sortBy(r, [](const PlainRec &p) { return std::make_tuple(p.ts, p.field(6)); }));
  o.push_back(sortBy(r, [](const PlainRec &p) { return std::make_tuple(p.ts, p.dt); }));
  o.push_back(sortBy(r, [](const PlainRec &p) { return std::make_tuple(p.ts, p.field(9)); }));
  o.push_back(sortBy(r, [](const PlainRec &p) { return std::make_tuple(p.field(9), p.field(8)); }));
  o.push_back(sortBy(r, [](const PlainRec &p) { return p.kt; }));
  o.push_back(sortBy(r, [](const PlainRec &p) { return p.field(6); }));
  o.push_back(sortBy(r, [](const PlainRec &p) { return p.ts; }));
  o.push_back(sortBy(r, [](const PlainRec &p) { return std::make_tuple(p.ts, p.sotam); }));
  o.push_back(sortBy(r, [](const PlainRec &p) { return std::make_tuple(p.ts, p.soct); }));
  return o;
}

// Goes through the same four phases on plain records. The twelve sorts run once, after the last
// push and before the phase's closing clock reading, so their cost counts as part of the push.
void BM_register_floor(benchmark::State &state) {
  int n = static_cast<int>(state.range(0));
  const Labels &in = labels(n);
  Phases p;
  std::vector<int> soql(static_cast<size_t>(n));
  for (auto _ : state) {
    std::vector<PlainRec> recs;
    std::unordered_map<std::string_view, uint32_t> byHandle;
    std::unordered_map<int, uint32_t> byNumber;
    byHandle.reserve(static_cast<size_t>(n));
    byNumber.reserve(static_cast<size_t>(n));
    int counter = 10000001;
    double t0 = now();
    for (int i = 0; i < n; ++i) {
      PlainRec r;
      r.line = in.lines[static_cast<size_t>(i)];
      // After the 23 tabs of a label line, 23 offsets are set and start stands at the end of the
      // line. The loop that follows the scan stores that as at[23], the end mark which the length
      // of field 22 is worked out from.
      size_t k = 0, start = 0;
      for (size_t c = 0; c < r.line.size() && k < 23; ++c)
        if (r.line[c] == '\t') {
          r.at[k++] = static_cast<uint32_t>(start);
          start = c + 1;
        }
      while (k < 24) r.at[k++] = static_cast<uint32_t>(start);
      r.sotam = toInt(r.field(2));
      r.ts = toInt(r.field(3));
      r.soct = toInt(r.field(4));
      r.dt = land::base::numberOr(r.field(5), 0);
      r.kt = toInt(r.field(16));
      r.soql = r.ts > 0 && r.soct > 0 ? r.ts * 10000 + r.soct : ++counter;
      // the key views the host's line, which outlives the map
      auto [it, added] = byHandle.try_emplace(std::string_view(in.lines[static_cast<size_t>(i)]).substr(0, r.at[1] - 1),
                                              static_cast<uint32_t>(recs.size()));
      // A new handle was entered with recs.size() as its position, which is just where push_back
      // places the record. A handle seen before has its record replaced at the old position, so
      // positions held elsewhere stay good.
      if (added) {
        byNumber[r.soql] = it->second;
        recs.push_back(std::move(r));
      } else {
        recs[it->second] = std::move(r);
      }
      soql[static_cast<size_t>(i)] = recs[it->second].soql;
    }
    // The orders are not touched by the marking that follows. The walk below reads only the one by
    // number, and marking leaves the numbers as they are.
    std::vector<Order> orders = sortAll(recs);
    double t1 = now();
    for (int i = 0; i < n; ++i) {
      PlainRec &r = recs[byNumber[soql[static_cast<size_t>(i)]]];
      r.hsdl = in.handles[static_cast<size_t>(i)];
      r.kt = 1;
    }
    double t2 = now();
    int walked = 0;
    size_t bytes = 0;
    std::string line;
    // Passes over the records in push order and takes those with a mark, clearing it as it goes,
    // so the output has one line per changed record, as in the other two benchmarks.
    for (PlainRec &r : recs) {
      if (r.kt <= 0) continue;
      line.clear();
      for (size_t k = 0; k < 23; ++k) {
        // Field 16 goes out as "0" and field 20 as the handle set by the marking; the text of the
        // original line is still the one from the push, so these two can't be taken from it.
        if (k == 16) line += "0";
        else if (k == 20) line += r.hsdl;
        else line += r.field(k);
        line += '\t';
      }
      r.kt = 0;
      bytes += line.size();
      ++walked;
    }
    double t3 = now();
    int handles = 0;
    std::string h;
    for (uint32_t i : orders[2]) {
      h.assign(recs[i].field(0));
      bytes += h.size();
      ++handles;
    }
    double t4 = now();
    if (walked != n || handles != n) state.SkipWithError("the floor's walks did not visit every label");
    benchmark::DoNotOptimize(bytes);
    p = {t1 - t0, t2 - t1, t3 - t2, t4 - t3};
  }
  phasesOf()["floor/" + std::to_string(n)] = p;
  setCounters(state, p);
  state.SetItemsProcessed(state.iterations() * n);
}

// These settings become part of the benchmark names: Iterations(1) adds "/iterations:1" and
// UseRealTime adds "/real_time". main looks the results up by those full names, so changing either
// here means changing the suffix there, or the lookups find nothing and the comparison is left
// out.
void sizes(benchmark::internal::Benchmark *b) {
  b->Unit(benchmark::kMillisecond)->UseRealTime();
  b->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1);
}
BENCHMARK(BM_register_landreg)->Apply(sizes);
BENCHMARK(BM_register_sqlite)->Apply(sizes);
BENCHMARK(BM_register_floor)->Apply(sizes);

// Stores the time of each run under its full name while passing the runs on to the console output.
// The map gathers over the calls, so main can read the results once the benchmarks are done.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> realTime;  // seconds per iteration
  void ReportRuns(const std::vector<Run> &runs) override {
    // The time reported is the total over the iterations, so it is divided by their count; a count
    // of 0 is taken as 1 to avoid dividing by zero.
    for (const Run &r : runs)
      realTime[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations ? r.iterations : 1);
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  int status = 0;
  double prev = 0;
  int prevN = 0;
  for (int n : {10000, 100000, 1000000}) {
    std::string suffix("/");
    suffix.append(std::to_string(n)).append("/iterations:1/real_time");
    auto ours = reporter.realTime.find("BM_register_landreg" + suffix);
    auto lite = reporter.realTime.find("BM_register_sqlite" + suffix);
    // A size is passed over when either benchmark has no result, for example because a filter left
    // it out. The test for a positive time protects the division below.
    if (ours == reporter.realTime.end() || lite == reporter.realTime.end() || ours->second <= 0) continue;
    double ratio = lite->second / ours->second;
    std::printf("register round trip, %d labels: landreg %.3f s, SQLite in memory %.3f s: %.2fx faster\n", n,
                ours->second, lite->second, ratio);
    // Skipped for the first size found, which has nothing to compare with. From 10,000 to 100,000
    // labels n log n grows by 10 * 5 / 4 = 12.5, and from there to 1,000,000 by 10 * 6 / 5 = 12.
    // Growth well above that points to a step that scales worse than sorting.
    if (prevN) {
      double nlogn = (n * std::log2(n)) / (prevN * std::log2(prevN));
      std::printf("  growth from %d labels: x%.2f (n log n would be x%.2f)\n", prevN, ours->second / prev, nlogn);
    }
    // Only this size decides the exit code. If it was not run, the status stays 0.
    if (n == 100000 && ratio < 2.0) status = 1;
    prev = ours->second;
    prevN = n;
  }
  auto &ph = phasesOf();
  for (int n : {100000}) {
    const std::string k = "/" + std::to_string(n);
    // Adds up the phases alone, in milliseconds. The ratio printed above uses the time of the
    // whole loop, which includes the setup, so the two can differ a little.
    auto total = [](const Phases &x) { return (x.push + x.mark + x.walk + x.hand) * 1e3; };
    // Tests with count because operator[] would add an empty entry. If only the SQLite or floor
    // benchmark was left out, its lookups below do just that and give zeros.
    if (!ph.count("landreg" + k)) continue;
    landbench::summary("register round trip, 100,000 labels", "ms", total(ph["landreg" + k]), "SQLite",
                       total(ph["sqlite" + k]), total(ph["floor" + k]), landbench::vsAlternative(0.5, ">= 2x faster than SQLite"));
    landbench::summary("register push, 100,000 labels", "ms", ph["landreg" + k].push * 1e3, "SQLite",
                       ph["sqlite" + k].push * 1e3, ph["floor" + k].push * 1e3, landbench::vsFloor(1.2));
  }
  const Memory &m = memory();
  // m.n is still 0 when the landreg benchmark did not run, and the division by it has to be
  // avoided.
  if (m.n > 0 && m.after > 0) {
    // Growth over the pushes spread over the labels: 250,000,000 bytes more at 1,000,000 labels
    // would be 250 a label, within the 300 set below.
    const double per = (m.after - m.before) / m.n;
    std::printf("register memory, %d labels: resident %.0f MB before the pushes, %.0f MB after: %.0f bytes a label"
                " (a label line: %.0f bytes); after the walks %.0f MB: %.0f bytes a label\n",
                m.n, m.before / 1e6, m.after / 1e6, per, m.line, m.walked / 1e6, (m.walked - m.before) / m.n);
    landbench::summary("register memory a label, " + std::to_string(m.n) + " labels", "B", per, "its line", m.line, 0,
                       landbench::atMost(300, "<= 300 B"));
  }
  std::fflush(stdout);
  return status;
}
