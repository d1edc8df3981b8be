// The in-memory table against SQLite in memory (":memory:", the same fields
// and indexes, prepared statements, one transaction) on the parcel register's
// work, and table files against SQLite's own backup of the same table.
// Prints the ratios (SQLite time / engine time; for files engine / backup)
// and the cost per operation at 10,000 and 1,000,000 records.
//
// Table files, as data packets, also against the SQLite form of version 1.0
// and against a floor: for a save, the packet's bytes (already made) written
// to the file as every save writes (temporary file, flushed, renamed); for a
// load, the file read into memory and split into its records in one pass.
// The floor leaves out turning records into the table's own and back.
//
// The floor of the in-memory work: the records as plain structs in a vector,
// a hash map from handle to record for the push and, once at the end, one
// sort of the record numbers per index; the walk one pass over the sorted
// numbers of (ts, soct), clearing kt; the search a binary search in the
// sorted (ts, soct) keys. It leaves out everything a dataset adds: fields by
// number, null values, a cursor, a filtered view, indexes kept in order
// after every post rather than sorted once.
#include "base/file_io.h"
#include "port/port.h"
#include "table/packet.h"
#include "table/table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "support/compare.h"
#include "support/floors.h"

using namespace land::table;

namespace {

// ---------------------------------------------------------------- data

const char *kFieldSql =
    "Acad TEXT, soql INTEGER, sotam INTEGER, ts INTEGER, soct INTEGER, dt REAL, lrd TEXT, lkt TEXT,"
    " holot TEXT, ten TEXT, sn TEXT, dg TEXT, \"to\" TEXT, kp TEXT, dc TEXT, gc TEXT, kt INTEGER,"
    " hsoct TEXT, hdt TEXT, hlrd TEXT, hsdl TEXT, dtsd INTEGER, xdtl INTEGER, chon INTEGER";

// Measures an in-memory table on a parcel register's work: pushing records by handle, walking a
// filtered view that empties as it goes, searching by exact key, and saving and loading files. The
// same generated pushes go through the table, through SQLite and through plain structs with sorted
// orders. Each benchmark does its preparation outside its own clock and reports the time by hand.
// The reporter stores seconds per iteration under a shortened name, and main looks these names up
// to print ratios, cost per operation and summary rows, so benchmark names and the strings in main
// must agree.
const std::vector<IndexDef> &registerIndexes() {
  static const std::vector<IndexDef> ix = {
      {"IDsoct", "soct"},   {"IDacad", "Acad"},     {"IDsoql", "soql"},   {"IDtolrd", "ts;lrd"},
      {"IDtodt", "ts;dt"},  {"IDtoten", "ts;ten"},  {"IDhoten", "ten;holot"}, {"IDktcn", "kt"},
      {"IDlrd", "lrd"},     {"IDts", "ts"},         {"IDtosotam", "ts;sotam"}, {"IDtothua", "ts;soct"}};
  return ix;
}

// The position in this list is the field number that put() and text() use, 0 for Acad to 23 for
// chon. kFieldSql lists the same fields in the same order, and bindParcel uses the number plus
// one, so a new field has to go into all of them at the same place.
std::vector<FieldDef> registerFields() {
  return {stringField("Acad", 8), int32Field("soql"),    int32Field("sotam"),   int32Field("ts"),
          int32Field("soct"),     doubleField("dt"),     stringField("lrd", 10), stringField("lkt", 10),
          stringField("holot", 50), stringField("ten", 80), stringField("sn", 30), stringField("dg", 50),
          stringField("to", 30),  stringField("kp", 50), stringField("dc", 50), stringField("gc", 30),
          int32Field("kt"),       stringField("hsoct", 8), stringField("hdt", 8), stringField("hlrd", 8),
          stringField("hsdl", 8), int16Field("dtsd"),    int16Field("xdtl"),    boolField("chon")};
}

struct Parcel {
  std::string acad;
  int soql, sotam, ts, soct;
  double dt;
  std::string lrd, lkt, holot, ten, sn, dg, to, kp, dc, gc;
  int kt;
  std::string hsoct, hdt, hlrd, hsdl;
  int dtsd, xdtl;
  bool chon;
};

std::string hex(unsigned v) {
  char b[16];
  std::snprintf(b, sizeof b, "%X", v);
  return b;
}

// n pushes over distinct handles: about a quarter of them push a handle again
// (an update of the record), with other values.
std::vector<Parcel> makePushes(int n) {
  // A fixed seed makes each run, and each side of a comparison, work on the same records. The
  // order of the rng() calls below is part of the data: moving one changes all later values.
  std::mt19937 rng(42);
  const char *lrds[] = {"T", "LUC", "LN.k", "ONT", "XD", "TL", "CLN", "BHK"};
  const char *names[] = {"Nguyen Van", "Tran Thi", "Le Van", "Pham Thi", "Hoang Van"};
  const char *tens[] = {"An", "Binh", "Cuong", "Dung", "Hoa", "Lan", "Minh", "Nam", "Son", "Tuan"};
  // With n = 100,000 there are 75,000 distinct handles. The first 75,000 pushes append one record
  // each, and the last 25,000 hit a handle that is already there.
  int distinct = n - n / 4;
  std::vector<Parcel> v;
  v.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    unsigned h = i < distinct ? static_cast<unsigned>(i) : static_cast<unsigned>(rng() % distinct);
    Parcel p;
    // Everything that identifies a record comes from h alone. h = 123 gives ts 24, soct 3 and soql
    // 240003, and no other h gives that pair of ts and soct. A repeated push therefore changes
    // values such as dt and ten but never the record's place, and a key taken from any push can
    // still be found.
    p.acad = hex(0x10000 + h * 7);
    p.ts = 1 + static_cast<int>(h % 50);
    p.soct = 1 + static_cast<int>(h / 50);
    p.soql = p.ts * 10000 + p.soct;
    p.sotam = static_cast<int>(rng() % 100000);
    p.dt = (rng() % 1000000) / 10.0;
    p.lrd = lrds[rng() % 8];
    p.lkt = "b2";
    p.holot = names[rng() % 5];
    p.ten = tens[rng() % 10];
    p.sn = std::to_string(rng() % 500);
    p.dg = "Duong so " + std::to_string(rng() % 40);
    p.to = "To " + std::to_string(rng() % 20);
    p.kp = "Phuong 1";
    p.dc = "nt";
    p.gc = "";
    // Set by every push, updates included, so all records are in the view "kt>0" when a walk
    // starts.
    p.kt = 1;
    // At 1,000,000 pushes h stays below 0x100000, so these four ranges of handles do not run into
    // each other.
    p.hsoct = hex(0x200000 + h);
    p.hdt = hex(0x300000 + h);
    p.hlrd = hex(0x400000 + h);
    p.hsdl = hex(0x500000 + h);
    p.dtsd = static_cast<int>(rng() % 6);
    p.xdtl = 0;
    p.chon = false;
    v.push_back(std::move(p));
  }
  return v;
}

const std::vector<Parcel> &pushes(int n) {
  // Made once per size and then shared. A map does not move its elements when others are added, so
  // the references handed out stay valid, as do the views and bound texts that point into the
  // records.
  static std::map<int, std::vector<Parcel>> cache;
  auto it = cache.find(n);
  if (it == cache.end()) it = cache.emplace(n, makePushes(n)).first;
  return it->second;
}

// ---------------------------------------------------------------- engine

struct RegisterTable {
  Table t{"cds1", registerFields()};
  int f[24];
  RegisterTable() {
    // The indexes are there before the first record, so each post has to deal with all 12; the
    // floor sorts once at the end instead.
    for (auto &ix : registerIndexes()) t.addIndex(ix);
    for (int i = 0; i < 24; ++i) f[i] = i;
  }
  // Fills the record opened by edit() or append() and leaves the post() to the caller. All 24
  // fields are set, so an update keeps nothing of the old values.
  void put(const Parcel &p) {
    t.setString(0, p.acad);
    t.setInt(1, p.soql);
    t.setInt(2, p.sotam);
    t.setInt(3, p.ts);
    t.setInt(4, p.soct);
    t.setDouble(5, p.dt);
    t.setString(6, p.lrd);
    t.setString(7, p.lkt);
    t.setString(8, p.holot);
    t.setString(9, p.ten);
    t.setString(10, p.sn);
    t.setString(11, p.dg);
    t.setString(12, p.to);
    t.setString(13, p.kp);
    t.setString(14, p.dc);
    t.setString(15, p.gc);
    t.setInt(16, p.kt);
    t.setString(17, p.hsoct);
    t.setString(18, p.hdt);
    t.setString(19, p.hlrd);
    t.setString(20, p.hsdl);
    t.setInt(21, p.dtsd);
    t.setInt(22, p.xdtl);
    t.setBool(23, p.chon);
  }
  // The register push: find the label by handle, edit it or append it.
  void push(const std::vector<Parcel> &ps) {
    // findKey searches by the current index, so IDacad has to be current for the handle to be the
    // key. It stays current afterwards; the walk and the search choose their own.
    t.setIndexName("IDacad");
    for (const Parcel &p : ps) {
      if (t.findKey({p.acad})) t.edit();
      else t.append();
      put(p);
      t.post();
    }
  }
};

double seconds(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

void enginePush(benchmark::State &st) {
  int n = static_cast<int>(st.range(0));
  const auto &ps = pushes(n);
  for (auto _ : st) {
    // Building and destroying the table fall outside the time that is reported. The pushes and the
    // index work they cause are inside.
    RegisterTable r;
    auto t0 = std::chrono::steady_clock::now();
    r.push(ps);
    st.SetIterationTime(seconds(t0));
    benchmark::DoNotOptimize(r.t.totalCount());
  }
}

// Every record has kt > 0; the walk clears kt record by record in the view
// "kt>0" (ordered by sheet and number), so each post moves the record out.
void engineWalk(benchmark::State &st) {
  int n = static_cast<int>(st.range(0));
  const auto &ps = pushes(n);
  for (auto _ : st) {
    RegisterTable r;
    r.push(ps);
    r.t.setIndexName("IDtothua");
    auto t0 = std::chrono::steady_clock::now();
    // Setting the filter is timed, just as the SQLite side prepares its query inside the clock.
    r.t.setFilter("kt>0");
    r.t.setFiltered(true);
    size_t bytes = 0;
    r.t.first();
    // There is no next() in this loop. Each post clears kt and so takes the record out of the
    // view, which brings the following one under the cursor and at last empties the view.
    while (!r.t.eof()) {
      bytes += r.t.text(0).size();
      r.t.edit();
      r.t.setInt(16, 0);
      r.t.post();
    }
    st.SetIterationTime(seconds(t0));
    // Checked after the clock has stopped: a record still in the view means that the walk did not
    // do all its work and its time would mean nothing.
    if (r.t.recordCount() != 0) throw std::runtime_error("walk left records");
    benchmark::DoNotOptimize(bytes);
  }
}

// 100,000 (sheet, number) keys of pushed records, drawn at random.
std::vector<std::pair<int, int>> searchKeys(const std::vector<Parcel> &ps) {
  // A seed of its own, so the engine, SQLite and the floor look up the same keys in the same
  // order.
  std::mt19937 rng(7);
  std::vector<std::pair<int, int>> keys;
  keys.reserve(100000);
  for (int i = 0; i < 100000; ++i) {
    // Drawn from all pushes, so a record pushed more than once is more likely to come up and keys
    // can repeat.
    const Parcel &p = ps[rng() % ps.size()];
    keys.emplace_back(p.ts, p.soct);
  }
  return keys;
}

void engineSearch(benchmark::State &st) {
  int n = static_cast<int>(st.range(0));
  const auto &ps = pushes(n);
  for (auto _ : st) {
    RegisterTable r;
    r.push(ps);
    r.t.setIndexName("IDtothua");
    const auto keys = searchKeys(ps);
    auto t0 = std::chrono::steady_clock::now();
    int found = 0;
    // findKey's answer is added as 1 or 0. All keys exist, so anything but 100,000 is an error and
    // not just a slower run.
    for (const auto &k : keys) found += r.t.findKey({k.first, k.second});
    st.SetIterationTime(seconds(t0));
    if (found != 100000) throw std::runtime_error("search missed");
  }
}


// ---------------------------------------------------------------- the floor

// The order of one index over plain records: record numbers sorted by the
// index's fields, the older record first among equal keys.
using landbench::Order;
using landbench::sortBy;

// The 12 orders of registerIndexes(), in that order.
std::vector<Order> sortAll(const std::vector<Parcel> &r) {
  std::vector<Order> o;
  o.reserve(12);
  o.push_back(sortBy(r, [](const Parcel &p) { return p.soct; }));
  // Text keys are views into the records, so sorting compares the text without copying it.
  o.push_back(sortBy(r, [](const Parcel &p) { return std::string_view(p.acad); }));
  o.push_back(sortBy(r, [](const Parcel &p) { return p.soql; }));
  o.push_back(sortBy(r, [](const Parcel &p) { return std::make_tuple(p.ts, std::string_view(p.lrd)); }));
  o.push_back(sortBy(r, [](const Parcel &p) { return std::make_tuple(p.ts, p.dt); }));
  o.push_back(sortBy(r, [](const Parcel &p) { return std::make_tuple(p.ts, std::string_view(p.ten)); }));
  o.push_back(sortBy(r, [](const Parcel &p) { return std::make_tuple(std::string_view(p.ten), std::string_view(p.holot)); }));
  o.push_back(sortBy(r, [](const Parcel &p) { return p.kt; }));
  o.push_back(sortBy(r, [](const Parcel &p) { return std::string_view(p.lrd); }));
  o.push_back(sortBy(r, [](const Parcel &p) { return p.ts; }));
  o.push_back(sortBy(r, [](const Parcel &p) { return std::make_tuple(p.ts, p.sotam); }));
  // This order has to stay last: floorWalk and floorSearch take it as element 11.
  o.push_back(sortBy(r, [](const Parcel &p) { return std::make_tuple(p.ts, p.soct); }));
  return o;
}

// The records the pushes leave, by handle through a hash map.
std::vector<Parcel> plainPush(const std::vector<Parcel> &ps) {
  std::vector<Parcel> recs;
  std::unordered_map<std::string_view, uint32_t> byHandle;
  byHandle.reserve(ps.size());
  for (const Parcel &p : ps) {
    // The key is a view of the pushed record, not of its copy in recs, because recs moves its
    // elements as it grows. A handle seen before gives the position of its record, which is then
    // overwritten whole.
    auto [it, added] = byHandle.try_emplace(p.acad, static_cast<uint32_t>(recs.size()));
    if (added) recs.push_back(p);
    else recs[it->second] = p;
  }
  return recs;
}

void floorPush(benchmark::State &st) {
  const auto &ps = pushes(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    auto t0 = std::chrono::steady_clock::now();
    std::vector<Parcel> recs = plainPush(ps);
    std::vector<Order> orders = sortAll(recs);
    st.SetIterationTime(seconds(t0));
    benchmark::DoNotOptimize(orders.data());
  }
}

void floorWalk(benchmark::State &st) {
  const auto &ps = pushes(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    std::vector<Parcel> recs = plainPush(ps);
    // Sorting is preparation here. The clock covers one pass in ts, soct order over records that
    // lie in order of first push.
    const Order byPlace = sortAll(recs)[11];
    auto t0 = std::chrono::steady_clock::now();
    size_t bytes = 0, left = 0;
    for (uint32_t i : byPlace) {
      Parcel &p = recs[i];
      if (p.kt <= 0) continue;
      bytes += p.acad.size();
      p.kt = 0;
    }
    st.SetIterationTime(seconds(t0));
    // The count of records left runs after the clock has stopped, so the check does not add to the
    // floor.
    for (const Parcel &p : recs) left += p.kt > 0;
    if (left) throw std::runtime_error("floor walk left records");
    benchmark::DoNotOptimize(bytes);
  }
}

void floorSearch(benchmark::State &st) {
  const auto &ps = pushes(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    std::vector<Parcel> recs = plainPush(ps);
    // The keys are copied out side by side, so the timed search reads this array alone and never
    // the records.
    std::vector<std::pair<int, int>> sorted;
    sorted.reserve(recs.size());
    const Order byPlace = sortAll(recs)[11];
    for (uint32_t i : byPlace) sorted.emplace_back(recs[i].ts, recs[i].soct);
    const auto keys = searchKeys(ps);
    auto t0 = std::chrono::steady_clock::now();
    int found = 0;
    for (const auto &k : keys) {
      // lower_bound gives the first key not less than k, which may be a larger one or the end, so
      // both are tested before it counts as found.
      auto it = std::lower_bound(sorted.begin(), sorted.end(), k);
      found += it != sorted.end() && *it == k;
    }
    st.SetIterationTime(seconds(t0));
    if (found != 100000) throw std::runtime_error("floor search missed");
  }
}

// ---------------------------------------------------------------- SQLite

void check(int rc, sqlite3 *db) {
  // Steps answer with SQLITE_ROW or SQLITE_DONE when they succeed, other calls with SQLITE_OK.
  // Anything else throws SQLite's message for the connection.
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

struct Sql {
  sqlite3 *db = nullptr;
  explicit Sql(const char *name = ":memory:", bool indexes = true) {
    check(sqlite3_open(name, &db), db);
    // No rollback journal and no waiting for the disk, so neither adds to SQLite's times.
    exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
    exec(std::string("CREATE TABLE cds1(") + kFieldSql + ");");
    if (indexes)
      for (auto &ix : registerIndexes()) {
        // The table's field lists become SQL column lists: "ts;lrd" turns into "ts,lrd". Taking
        // them from registerIndexes() gives both sides the same 12 indexes.
        std::string cols = ix.fields;
        for (auto &c : cols)
          if (c == ';') c = ',';
        if (cols == "to") cols = "\"to\"";
        exec("CREATE INDEX " + ix.name + " ON cds1(" + cols + ");");
      }
  }
  ~Sql() { sqlite3_close(db); }
  void exec(const std::string &s) { check(sqlite3_exec(db, s.c_str(), nullptr, nullptr, nullptr), db); }
  // The caller has to finalize the statement before the Sql goes out of scope, since SQLite does
  // not close a connection with statements left.
  sqlite3_stmt *prepare(const char *s) {
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db, s, -1, &st, nullptr), db);
    return st;
  }
};

void bindParcel(sqlite3_stmt *s, const Parcel &p) {
  // Parameter i is the field number plus one. SQLITE_STATIC keeps a pointer into p, so p must stay
  // alive and unchanged until the statement has been stepped.
  auto txt = [&](int i, const std::string &v) { sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC); };
  txt(1, p.acad);
  sqlite3_bind_int(s, 2, p.soql);
  sqlite3_bind_int(s, 3, p.sotam);
  sqlite3_bind_int(s, 4, p.ts);
  sqlite3_bind_int(s, 5, p.soct);
  sqlite3_bind_double(s, 6, p.dt);
  txt(7, p.lrd);
  txt(8, p.lkt);
  txt(9, p.holot);
  txt(10, p.ten);
  txt(11, p.sn);
  txt(12, p.dg);
  txt(13, p.to);
  txt(14, p.kp);
  txt(15, p.dc);
  txt(16, p.gc);
  sqlite3_bind_int(s, 17, p.kt);
  txt(18, p.hsoct);
  txt(19, p.hdt);
  txt(20, p.hlrd);
  txt(21, p.hsdl);
  sqlite3_bind_int(s, 22, p.dtsd);
  sqlite3_bind_int(s, 23, p.xdtl);
  sqlite3_bind_int(s, 24, p.chon);
}

void sqlPushInto(Sql &q, const std::vector<Parcel> &ps) {
  sqlite3_stmt *find = q.prepare("SELECT rowid FROM cds1 WHERE Acad = ?");
  sqlite3_stmt *ins = q.prepare("INSERT INTO cds1 VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  // Parameters 1 to 24 stand for the same fields as in the insert, so bindParcel serves both; only
  // the row's id at 25 is extra.
  sqlite3_stmt *upd = q.prepare(
      "UPDATE cds1 SET Acad=?1, soql=?2, sotam=?3, ts=?4, soct=?5, dt=?6, lrd=?7, lkt=?8, holot=?9, ten=?10,"
      " sn=?11, dg=?12, \"to\"=?13, kp=?14, dc=?15, gc=?16, kt=?17, hsoct=?18, hdt=?19, hlrd=?20, hsdl=?21,"
      " dtsd=?22, xdtl=?23, chon=?24 WHERE rowid=?25");
  q.exec("BEGIN");
  for (const Parcel &p : ps) {
    sqlite3_bind_text(find, 1, p.acad.data(), static_cast<int>(p.acad.size()), SQLITE_STATIC);
    int rc = sqlite3_step(find);
    check(rc, q.db);
    if (rc == SQLITE_ROW) {
      // The id is read first because the reset ends the row, and the reset comes before the update
      // so that no search is open on the table while it changes.
      sqlite3_int64 id = sqlite3_column_int64(find, 0);
      sqlite3_reset(find);
      bindParcel(upd, p);
      sqlite3_bind_int64(upd, 25, id);
      check(sqlite3_step(upd), q.db);
      sqlite3_reset(upd);
    } else {
      sqlite3_reset(find);
      bindParcel(ins, p);
      check(sqlite3_step(ins), q.db);
      sqlite3_reset(ins);
    }
  }
  // The commit and the statements' preparation and release all lie within the time that sqlitePush
  // reports.
  q.exec("COMMIT");
  sqlite3_finalize(find);
  sqlite3_finalize(ins);
  sqlite3_finalize(upd);
}

// The records the pushes leave (the last push of each handle), in the order
// of their first push, inserted plainly (for a table without indexes).
void sqlFillPlain(Sql &q, const std::vector<Parcel> &ps) {
  std::map<std::string, size_t> last;
  std::vector<std::string> order;
  for (size_t i = 0; i < ps.size(); ++i) {
    // order notes a handle when it first appears, and last ends at its final push. Pushes A1, B1,
    // A2 give the order A, B and the rows A2, B1, the same as an insert followed by an update.
    if (!last.count(ps[i].acad)) order.push_back(ps[i].acad);
    last[ps[i].acad] = i;
  }
  sqlite3_stmt *ins = q.prepare("INSERT INTO cds1 VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  q.exec("BEGIN");
  for (const std::string &a : order) {
    bindParcel(ins, ps[last[a]]);
    check(sqlite3_step(ins), q.db);
    sqlite3_reset(ins);
  }
  q.exec("COMMIT");
  sqlite3_finalize(ins);
}

void fillFor(Sql &q, bool indexes, const std::vector<Parcel> &ps) {
  // Without an index on Acad each lookup in sqlPushInto would scan the table, so that case inserts
  // the final records directly. Both ways leave the same rows in the same order.
  if (indexes) sqlPushInto(q, ps);
  else sqlFillPlain(q, ps);
}

void sqlitePush(benchmark::State &st) {
  const auto &ps = pushes(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    // The schema and its indexes are created before the clock starts, like the engine's table.
    Sql q;
    auto t0 = std::chrono::steady_clock::now();
    sqlPushInto(q, ps);
    st.SetIterationTime(seconds(t0));
  }
}

void sqliteWalk(benchmark::State &st) {
  const auto &ps = pushes(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    Sql q;
    sqlPushInto(q, ps);
    auto t0 = std::chrono::steady_clock::now();
    // The updates go by row id while this query is still open. They change kt but neither ts nor
    // soct, so the order of the walk is not disturbed.
    sqlite3_stmt *sel = q.prepare("SELECT rowid, Acad FROM cds1 WHERE kt > 0 ORDER BY ts, soct");
    sqlite3_stmt *upd = q.prepare("UPDATE cds1 SET kt = 0 WHERE rowid = ?");
    q.exec("BEGIN");
    size_t bytes = 0;
    int rc;
    while ((rc = sqlite3_step(sel)) == SQLITE_ROW) {
      // Taking the length of the text makes this side fetch the handle too, as the engine does
      // with text(0).
      bytes += static_cast<size_t>(sqlite3_column_bytes(sel, 1));
      sqlite3_bind_int64(upd, 1, sqlite3_column_int64(sel, 0));
      check(sqlite3_step(upd), q.db);
      sqlite3_reset(upd);
    }
    // The loop ends on any code other than a row; this tells the normal end from an error.
    check(rc, q.db);
    q.exec("COMMIT");
    st.SetIterationTime(seconds(t0));
    sqlite3_finalize(sel);
    sqlite3_finalize(upd);
    benchmark::DoNotOptimize(bytes);
  }
}

void sqliteSearch(benchmark::State &st) {
  const auto &ps = pushes(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    Sql q;
    sqlPushInto(q, ps);
    sqlite3_stmt *find = q.prepare("SELECT rowid FROM cds1 WHERE ts = ? AND soct = ? ORDER BY ts, soct LIMIT 1");
    const auto keys = searchKeys(ps);
    // One transaction around all searches, begun before the clock, so that no search has to open
    // and close its own.
    q.exec("BEGIN");
    auto t0 = std::chrono::steady_clock::now();
    int found = 0;
    for (const auto &k : keys) {
      sqlite3_bind_int(find, 1, k.first);
      sqlite3_bind_int(find, 2, k.second);
      found += sqlite3_step(find) == SQLITE_ROW;
      sqlite3_reset(find);
    }
    st.SetIterationTime(seconds(t0));
    q.exec("COMMIT");
    sqlite3_finalize(find);
    if (found != 100000) throw std::runtime_error("search missed");
  }
}

// ---------------------------------------------------------------- files

std::string benchFile(const char *name) {
  return (std::filesystem::temp_directory_path() / (std::string("land_table_bench_") + name)).string();
}

// range(1): the form, 0 a data packet, 1 the SQLite file of version 1.0.
FileForm formOf(int64_t arg) { return arg ? FileForm::Sqlite : FileForm::Packet; }
// The two forms have separate files, so the save and load runs of one do not overwrite the other.
std::string formFile(int64_t arg) { return benchFile(arg ? "engine_v1.cds" : "engine.cds"); }

void engineSave(benchmark::State &st) {
  RegisterTable r;
  r.push(pushes(static_cast<int>(st.range(0))));
  // The table is saved with IDtothua current, the index that engineLoad makes current before it
  // loads.
  r.t.setIndexName("IDtothua");
  std::string path = formFile(st.range(1));
  for (auto _ : st) {
    auto t0 = std::chrono::steady_clock::now();
    std::string err;
    if (!r.t.saveToFile(path, &err, formOf(st.range(1)))) throw std::runtime_error(err);
    st.SetIterationTime(seconds(t0));
  }
  // File size in millions of bytes, taken once after the last save.
  st.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

// Load into the register table (its own fields, matched by name); with
// range(2) = 0 no index is current (the records alone), 1 the current index
// is ready after the load, 2 every one of the 12 is built too.
void engineLoad(benchmark::State &st) {
  std::string path = formFile(st.range(1));
  {
    RegisterTable r;
    r.push(pushes(static_cast<int>(st.range(0))));
    if (!r.t.saveToFile(path, nullptr, formOf(st.range(1)))) throw std::runtime_error("save");
  }
  const int64_t indexes = st.range(2);
  // The count to expect is taken from a table that was pushed, not loaded: 75,000 for 100,000
  // pushes. This table is gone before the timing starts.
  int saved = 0;
  {
    RegisterTable r;
    r.push(pushes(static_cast<int>(st.range(0))));
    saved = r.t.totalCount();
  }
  for (auto _ : st) {
    RegisterTable r;
    // Chosen before the load, so the timed load has a current index to make ready. With 0 this
    // step is left out, and the load is the one compared with the bare split of floorLoad.
    if (indexes) r.t.setIndexName("IDtothua");
    auto t0 = std::chrono::steady_clock::now();
    std::string err;
    if (!r.t.loadFromFile(path, &err, LoadFields::ByName, "Acad")) throw std::runtime_error(err);
    if (indexes == 2)
      for (auto &ix : registerIndexes()) r.t.setIndexName(ix.name);
    st.SetIterationTime(seconds(t0));
    if (r.t.totalCount() != saved) throw std::runtime_error("load lost records");
  }
}

// The floor of a save: the packet's bytes written whole and atomically.
void floorSave(benchmark::State &st) {
  RegisterTable r;
  r.push(pushes(static_cast<int>(st.range(0))));
  std::string bytes, path = benchFile("floor.cds");
  // The bytes are made once, ahead of the loop; the clock sees nothing but the write.
  if (!r.t.toPacket(bytes)) throw std::runtime_error("packet");
  for (auto _ : st) {
    auto t0 = std::chrono::steady_clock::now();
    std::string err;
    if (!land::base::writeFileAtomic(path, bytes, &err)) throw std::runtime_error(err);
    st.SetIterationTime(seconds(t0));
  }
}

// The floor of a load: the packet file read whole and split into its
// records (where each begins) in one pass over the lengths; with range(1) =
// 1, also the 12 orders sorted once each over the same records as plain
// structs (decoded beforehand: the floor leaves out decoding).
void floorLoad(benchmark::State &st) {
  std::string path = benchFile("floor.cds"), bytes;
  {
    RegisterTable r;
    r.push(pushes(static_cast<int>(st.range(0))));
    if (!r.t.saveToFile(path)) throw std::runtime_error("save");
  }
  if (!land::base::readFile(path, bytes)) throw std::runtime_error("read");
  land::table::packet::Packet p;
  std::string why;
  // The packet reader runs once, untimed, to learn the field sizes, where the first record starts
  // and how many there are. The timed pass finds each later record by itself.
  if (!land::table::packet::read(bytes, p, why)) throw std::runtime_error(why);
  std::vector<uint16_t> sizes;  // a varying field's length bytes (1, 2, 4), or a fixed one's size | 0x8000
  for (auto &f : p.fields) sizes.push_back(f.varying() ? f.size : static_cast<uint16_t>(f.size | 0x8000));
  // Null marks take two bits per field, rounded up to whole bytes: 24 fields need (24 + 3) / 4 =
  // 6. A packet without records starts at its end, so the loop below does not run.
  const size_t first = p.starts.empty() ? bytes.size() : p.starts[0], nullBytes = (sizes.size() + 3) / 4;
  const std::vector<Parcel> plain = plainPush(pushes(static_cast<int>(st.range(0))));
  for (auto _ : st) {
    auto t0 = std::chrono::steady_clock::now();
    std::string data;
    if (!land::port::readFile(path, data)) throw std::runtime_error("read");
    std::vector<std::string_view> recs;
    recs.reserve(p.stored);
    const char *b = data.data();
    size_t at = first;
    while (at < data.size()) {
      const size_t start = at;
      // A record begins with one byte that is stepped over, then the null marks, then its values.
      const unsigned char *nulls = reinterpret_cast<const unsigned char *>(b + at + 1);
      at += 1 + nullBytes;
      for (size_t f = 0; f < sizes.size(); ++f) {
        // Four fields share a byte: field 5 has its mark in byte 1, shifted by 2. Any mark other
        // than 0 means that the field has no bytes in the record, so the position stays where it
        // is.
        if ((nulls[f >> 2] >> (2 * (f & 3))) & 3) continue;
        if (sizes[f] & 0x8000) {
          at += sizes[f] & 0x7FFF;
        } else {
          uint32_t n = 0;
          // n starts at 0, so a length of one or two bytes fills its low end and the rest stays
          // zero, as the byte order of a little-endian machine needs. A one-byte length of 3 moves
          // the position on by 4.
          std::memcpy(&n, b + at, sizes[f]);
          at += sizes[f] + n;
        }
      }
      recs.emplace_back(b + start, at - start);
    }
    // The sorts run over plain, made before the clock, and inside the timed part, so this case is
    // the floor for a load with all 12 indexes.
    if (st.range(1)) benchmark::DoNotOptimize(sortAll(plain).data());
    st.SetIterationTime(seconds(t0));
    // A wrong step over any field would throw off the records after it, so the count is compared
    // with the one the packet reader gave.
    if (recs.size() != p.stored) throw std::runtime_error("split");
  }
}

void backup(sqlite3 *from, sqlite3 *to) {
  sqlite3_backup *b = sqlite3_backup_init(to, "main", from, "main");
  if (!b) throw std::runtime_error(sqlite3_errmsg(to));
  // -1 copies all pages in one step. An I/O or memory error met there is returned again by
  // sqlite3_backup_finish, which also frees the backup, so the check on that call covers both.
  sqlite3_backup_step(b, -1);
  check(sqlite3_backup_finish(b), to);
}

// SQLite's backup of the same in-memory table (range(1): with its 12 indexes or
// data only) to a file, and from the file back into memory.
void sqliteBackupSave(benchmark::State &st) {
  Sql q(":memory:", st.range(1) != 0);
  fillFor(q, st.range(1) != 0, pushes(static_cast<int>(st.range(0))));
  std::string path = benchFile("sqlite.db");
  for (auto _ : st) {
    // Each save starts without a file, and removing the old one is not timed. Opening and closing
    // the new file are part of the save.
    std::filesystem::remove(path);
    auto t0 = std::chrono::steady_clock::now();
    sqlite3 *f = nullptr;
    check(sqlite3_open(path.c_str(), &f), f);
    backup(q.db, f);
    sqlite3_close(f);
    st.SetIterationTime(seconds(t0));
  }
  st.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

void sqliteBackupLoad(benchmark::State &st) {
  std::string path = benchFile("sqlite.db");
  {
    // The file is made anew for each case, because the runs with and without indexes use the same
    // name.
    std::filesystem::remove(path);
    Sql q(":memory:", st.range(1) != 0);
    fillFor(q, st.range(1) != 0, pushes(static_cast<int>(st.range(0))));
    sqlite3 *f = nullptr;
    check(sqlite3_open(path.c_str(), &f), f);
    backup(q.db, f);
    sqlite3_close(f);
  }
  for (auto _ : st) {
    auto t0 = std::chrono::steady_clock::now();
    sqlite3 *f = nullptr, *m = nullptr;
    check(sqlite3_open(path.c_str(), &f), f);
    check(sqlite3_open(":memory:", &m), m);
    backup(f, m);
    // Closing the file counts as part of the load; closing the loaded database happens after the
    // clock has stopped.
    sqlite3_close(f);
    st.SetIterationTime(seconds(t0));
    sqlite3_close(m);
  }
}

// ---------------------------------------------------------------- ratios

struct Collect : benchmark::ConsoleReporter {
  std::map<std::string, double> secs;  // per iteration
  void ReportRuns(const std::vector<Run> &runs) override {
    // Single runs are kept and aggregates such as means are not. A second run under the same
    // shortened name would replace the first.
    for (auto &r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
        // "name/arg/iterations:3/manual_time" -> "name/arg"
        std::string n = r.benchmark_name();
        for (const char *tail : {"/manual_time", "/real_time"}) {
          size_t k = n.find(tail);
          if (k != std::string::npos) n.erase(k);
        }
        size_t k = n.find("/iterations:");
        if (k != std::string::npos) n.erase(k);
        // With manual time this is the sum of the values given to SetIterationTime, so the
        // division gives seconds per iteration.
        secs[n] = r.real_accumulated_time / static_cast<double>(r.iterations);
      }
    // The usual console output still appears; the reporter only takes its copy first.
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

BENCHMARK(enginePush)->Arg(100000)->Arg(10000)->Arg(1000000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(sqlitePush)->Arg(100000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
// SQLite's own cost per operation at 10,000 and 1,000,000 records, for comparison
BENCHMARK(sqlitePush)->Arg(10000)->Arg(1000000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(engineWalk)->Arg(100000)->Arg(10000)->Arg(1000000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(sqliteWalk)->Arg(100000)->Arg(10000)->Arg(1000000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(floorPush)->Arg(100000)->Arg(10000)->Arg(1000000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(floorWalk)->Arg(100000)->Arg(10000)->Arg(1000000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(floorSearch)->Arg(100000)->Arg(10000)->Arg(1000000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(engineSearch)->Arg(100000)->Arg(10000)->Arg(1000000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(sqliteSearch)->Arg(100000)->Arg(10000)->Arg(1000000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
// The second argument is the file form, 0 for the packet and 1 for the SQLite file. Both end up in
// the name, as in engineSave/100000/1, and main looks them up that way.
BENCHMARK(engineSave)->Args({100000, 0})->Args({100000, 1})->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
// The third argument is how many indexes the load has to make ready. The SQLite form is loaded
// without one alone.
BENCHMARK(engineLoad)->Args({100000, 0, 1})->Args({100000, 0, 2})->Args({100000, 0, 0})->Args({100000, 1, 0})
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(floorSave)->Arg(100000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(floorLoad)->Args({100000, 0})->Args({100000, 1})->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(sqliteBackupSave)->Args({100000, 1})->Args({100000, 0})->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(sqliteBackupLoad)->Args({100000, 1})->Args({100000, 0})->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  Collect rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  // A run that did not take place gives 0, which the printing helpers below take as a reason to
  // print nothing. A mistyped name has the same effect, so a missing row can also mean that.
  auto get = [&](const std::string &n) {
    auto it = rep.secs.find(n);
    return it == rep.secs.end() ? 0.0 : it->second;
  };
  auto ratio = [&](const char *what, const std::string &sql, const std::string &eng) {
    double s = get(sql), e = get(eng);
    if (s > 0 && e > 0) std::printf("%-44s SQLite %9.1f ms  engine %9.1f ms  engine is %.1fx faster\n", what,
                                    s * 1e3, e * 1e3, s / e);
  };
  // The ratio is turned round compared with the one above: here the engine's time is divided by
  // the backup's, so less than 1 means that the engine is faster.
  auto floor = [&](const char *what, const std::string &eng, const std::string &sql) {
    double s = get(sql), e = get(eng);
    if (s > 0 && e > 0) std::printf("%-44s backup %9.1f ms  engine %9.1f ms  engine / backup = %.2f\n", what,
                                    s * 1e3, e * 1e3, e / s);
  };
  // Divides each time by its number of operations: 10,000 pushes in 0.02 s are 2,000 ns each,
  // 1,000,000 in 3 s are 3,000 ns each, and the growth is x1.50.
  auto scale = [&](const char *what, const std::string &base, double ops10k, double ops1m) {
    double a = get(base + "/10000"), b = get(base + "/1000000");
    if (a > 0 && b > 0)
      std::printf("%-44s %7.0f ns/op at 10k  %7.0f ns/op at 1M  (x%.2f)\n", what, a / ops10k * 1e9,
                  b / ops1m * 1e9, (b / ops1m) / (a / ops10k));
  };
  std::printf("\n");
  // The comparisons at 100,000 records; at 10,000 for a short run
  // (LAND_BENCH_SHORT, with --benchmark_filter keeping the 10,000 runs).
  const bool shortRun = std::getenv("LAND_BENCH_SHORT") != nullptr;
  // Only the push, walk and search names use this suffix. The file comparisons stay at 100,000, so
  // a run filtered to 10,000 prints none of them.
  const std::string n = shortRun ? "/10000" : "/100000";
  const char *records = shortRun ? "10,000" : "100,000";
  const std::string push = std::string("push: ") + records + " upserts by handle, 12 indexes";
  ratio(push.c_str(), "sqlitePush" + n, "enginePush" + n);
  ratio("walk: \"kt>0\" view, each post leaves it", "sqliteWalk" + n, "engineWalk" + n);
  ratio(shortRun ? "search: 100,000 exact keys, 10,000 records" : "search: 100,000 exact keys on (ts, soct)", "sqliteSearch" + n, "engineSearch" + n);
  floor("save 100,000 (backup with its 12 indexes)", "engineSave/100000/0", "sqliteBackupSave/100000/1");
  floor("save 100,000 (backup of the data only)", "engineSave/100000/0", "sqliteBackupSave/100000/0");
  // The load with one index ready is the one set against the backup; the load that builds all 12
  // has a row of its own.
  floor("load 100,000 (backup with its 12 indexes)", "engineLoad/100000/0/1", "sqliteBackupLoad/100000/1");
  floor("load 100,000 (backup of the data only)", "engineLoad/100000/0/1", "sqliteBackupLoad/100000/0");
  floor("load + build all 12 indexes (backup w. idx)", "engineLoad/100000/0/2", "sqliteBackupLoad/100000/1");
  // the packet against the form of version 1.0 and against its floor
  auto form = [&](const char *what, const std::string &packet, const std::string &v1, const std::string &fl) {
    double p = get(packet), o = get(v1), f = get(fl);
    if (p > 0 && o > 0 && f > 0)
      std::printf("%-44s 1.0 %9.1f ms  packet %9.1f ms  floor %9.1f ms  1.0 / packet = %.2f  packet / floor = %.2f\n",
                  what, o * 1e3, p * 1e3, f * 1e3, o / p, p / f);
  };
  form("save 100,000 as a packet", "engineSave/100000/0", "engineSave/100000/1", "floorSave/100000");
  form("load 100,000 from a packet (no index)", "engineLoad/100000/0/0", "engineLoad/100000/1/0", "floorLoad/100000/0");
  // bytes on disk of both forms
  for (int records : {4, 100000}) {
    RegisterTable r;
    r.push(pushes(100000));
    if (records < 100000)
      while (r.t.totalCount() > records) {
        r.t.last();
        r.t.deleteRecord();
      }
    const std::string a = benchFile("size.cds"), b = benchFile("size_v1.cds");
    if (r.t.saveToFile(a) && r.t.saveToFile(b, nullptr, FileForm::Sqlite))
      std::printf("%-44s packet %10ju bytes  1.0 %10ju bytes\n", (std::to_string(records) + " records on disk").c_str(),
                  static_cast<uintmax_t>(std::filesystem::file_size(a)), static_cast<uintmax_t>(std::filesystem::file_size(b)));
  }
  auto both = [&](const char *what, const std::string &es, const std::string &el, const std::string &ss,
                  const std::string &sl) {
    double e = get(es) + get(el), b = get(ss) + get(sl);
    // All four runs are needed, since a sum with one missing part would look like a faster result.
    if (get(es) > 0 && get(el) > 0 && get(ss) > 0 && get(sl) > 0)
      std::printf("%-44s backup %9.1f ms  engine %9.1f ms  engine / backup = %.2f\n", what, b * 1e3, e * 1e3,
                  e / b);
  };
  both("save + load (backup with its 12 indexes)", "engineSave/100000/0", "engineLoad/100000/0/1",
       "sqliteBackupSave/100000/1", "sqliteBackupLoad/100000/1");
  both("save + load (backup of the data only)", "engineSave/100000/0", "engineLoad/100000/0/1",
       "sqliteBackupSave/100000/0", "sqliteBackupLoad/100000/0");
  scale("push, per upsert", "enginePush", 10000, 1000000);
  scale("walk, per record", "engineWalk", 10000, 1000000);
  // The number of searches is 100,000 at both table sizes, so both times are divided by the same
  // count and the growth shows the effect of table size alone.
  scale("search, per key", "engineSearch", 100000, 100000);
  scale("SQLite push, per upsert", "sqlitePush", 10000, 1000000);
  scale("SQLite walk, per record", "sqliteWalk", 10000, 1000000);
  scale("SQLite search, per key", "sqliteSearch", 100000, 100000);
  scale("floor push, per upsert", "floorPush", 10000, 1000000);
  scale("floor walk, per record", "floorWalk", 10000, 1000000);
  scale("floor search, per key", "floorSearch", 100000, 100000);

  // the run's rows of the summary table
  using namespace landbench;
  auto ms = [&](const std::string &k) { return get(k) * 1e3; };
  const std::string at = std::string(", ") + records;
  summary("table push" + at, "ms", ms("enginePush" + n), "SQLite", ms("sqlitePush" + n), ms("floorPush" + n),
          vsAlternative(0.5, ">= 2x faster than SQLite"));
  summary("table walk" + at, "ms", ms("engineWalk" + n), "SQLite", ms("sqliteWalk" + n), ms("floorWalk" + n),
          vsAlternative(0.5, ">= 2x faster than SQLite"));
  summary("table search, 100,000 keys" + at, "ms", ms("engineSearch" + n), "SQLite", ms("sqliteSearch" + n),
          ms("floorSearch" + n), vsAlternative(0.5, ">= 2x faster than SQLite"));
  summary("table save as a packet, 100,000", "ms", ms("engineSave/100000/0"), "SQLite backup", ms("sqliteBackupSave/100000/1"),
          ms("floorSave/100000"), vsAlternative(1.0, "<= SQLite backup"));
  // The floor in this row has no index, while the engine's load leaves one ready, so the gap
  // between them includes that index.
  summary("table load from a packet, 100,000", "ms", ms("engineLoad/100000/0/1"), "SQLite backup",
          ms("sqliteBackupLoad/100000/1"), ms("floorLoad/100000/0"), vsAlternative(2.0, "<= 2x SQLite backup"));
  summary("table load + its 12 indexes, 100,000", "ms", ms("engineLoad/100000/0/2"), "SQLite backup",
          ms("sqliteBackupLoad/100000/1"), ms("floorLoad/100000/1"), vsAlternative(2.0, "<= 2x SQLite backup"));
  // The same quotient as in scale, returned instead of printed. It is 0 when either size was not
  // run.
  auto growth = [&](const std::string &base, double ops10k, double ops1m) {
    double a = get(base + "/10000"), b = get(base + "/1000000");
    return a > 0 && b > 0 ? (b / ops1m) / (a / ops10k) : 0.0;
  };
  // For growth the engine is held to a fixed limit of 1.8 rather than to SQLite's figure, which
  // stands beside it for comparison.
  summary("table push, cost per op 10,000 -> 1,000,000", "x", growth("enginePush", 10000, 1000000), "SQLite",
          growth("sqlitePush", 10000, 1000000), growth("floorPush", 10000, 1000000), atMost(1.8, "<= x1.80"));
  summary("table walk, cost per op 10,000 -> 1,000,000", "x", growth("engineWalk", 10000, 1000000), "SQLite",
          growth("sqliteWalk", 10000, 1000000), growth("floorWalk", 10000, 1000000), atMost(1.8, "<= x1.80"));
  summary("table search, cost per op 10,000 -> 1,000,000", "x", growth("engineSearch", 100000, 100000), "SQLite",
          growth("sqliteSearch", 100000, 100000), growth("floorSearch", 100000, 100000), atMost(1.8, "<= x1.80"));
  benchmark::Shutdown();
  // The exit code is 0 however the ratios turn out; the limits are passed to summary() and do not
  // reach the return value.
  return 0;
}
