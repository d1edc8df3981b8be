// The table files of version 1.0: an SQLite database holding the field
// definitions, the index definitions and the records (in insertion order,
// packed into chunks). Still read; written only on request (a file for a
// machine that runs 1.0). Every value reaches SQLite as a bound parameter.
#include "table/table_file_forms.h"

#include "base/file_io.h"
#include "port/port.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>

namespace land::table {

using detail::isIntType;
using detail::isTextType;
using detail::Rec;

namespace {

constexpr int kAppId = 0x4C616E54;  // "LanT"
constexpr const char *kFormat = "land.table";
constexpr int kVersion = 1;
constexpr size_t kChunkBytes = 256 * 1024;

struct Db {
  sqlite3 *db = nullptr;
  ~Db() {
    if (db) sqlite3_close_v2(db);
  }
  std::string err() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
};

struct Stmt {
  sqlite3_stmt *st = nullptr;
  Stmt(sqlite3 *db, const char *sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) st = nullptr;
  }
  ~Stmt() {
    if (st) sqlite3_finalize(st);
  }
  explicit operator bool() const { return st != nullptr; }
};

struct Failure {
  std::string what;
};

void exec(Db &d, const char *sql) {
  char *msg = nullptr;
  if (sqlite3_exec(d.db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
    std::string m = msg ? msg : d.err();
    sqlite3_free(msg);
    throw Failure{m};
  }
}

void stepDone(Db &d, Stmt &s) {
  if (sqlite3_step(s.st) != SQLITE_DONE) throw Failure{d.err()};
  sqlite3_reset(s.st);
  sqlite3_clear_bindings(s.st);
}

void bindText(Stmt &s, int i, std::string_view t) {
  sqlite3_bind_text(s.st, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

}  // namespace

// Check sum of a chunk (Fletcher-style over 64-bit words), so that damaged
// record bytes are refused rather than loaded. The sums run over four words
// at a time (a += w1..w4, b += 4a + 4w1 + 3w2 + 2w3 + w4), which gives the
// same value as one word at a time without its chain of dependent additions.
int64_t detail::chunkCheckSum(const unsigned char *p, size_t n) {
  uint64_t a = 0x9E3779B97F4A7C15ULL, b = n;
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    uint64_t w[4];
    std::memcpy(w, p + i, 32);
    b += 4 * a + 4 * w[0] + 3 * w[1] + 2 * w[2] + w[3];
    a += (w[0] + w[1]) + (w[2] + w[3]);
  }
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    a += w;
    b += a;
  }
  uint64_t w = 0;
  std::memcpy(&w, p + i, n - i);
  a += w;
  b += a;
  return static_cast<int64_t>(a ^ (b * 0xBF58476D1CE4E5B9ULL));
}

namespace {

// The record layout of version 1.0, which its files hold: presence bits in
// whole 8-byte words, one 8-byte slot per field (integers in the low 32
// bits, doubles, or offset and length of a text), then the text bytes;
// little-endian. The engine's own layout is more compact, so records are
// converted on the way in and out.
struct FileLayout {
  size_t nf = 0, bitBytes = 0, slotsAt = 0, tailAt = 0;
  explicit FileLayout(size_t fields)
      : nf(fields), bitBytes((fields + 63) / 64 * 8), slotsAt(bitBytes), tailAt(bitBytes + 8 * fields) {}
};

// One record: its size (4 bytes) and the record in the 1.0 layout.
void encodeRecord(std::string &out, const detail::Layout &L, const FileLayout &F, const Rec *r) {
  const size_t at = out.size();
  const uint32_t textBytes = r->size - static_cast<uint32_t>(L.tailAt);
  const uint32_t n = static_cast<uint32_t>(F.tailAt) + textBytes;
  out.append(4, '\0');
  std::memcpy(&out[at], &n, 4);
  out.append(F.tailAt, '\0');
  unsigned char *p = reinterpret_cast<unsigned char *>(&out[at + 4]);
  std::memcpy(p, r->payload(), L.bitBytes);
  for (int f = 0; f < L.nf; ++f) {
    unsigned char *s = p + F.slotsAt + 8 * static_cast<size_t>(f);
    if (!L.present(r, f)) continue;
    if (isTextType(L.types[static_cast<size_t>(f)])) {
      const uint32_t off = L.textStart(r, f), len = L.u32(r, f) - off;
      std::memcpy(s, &off, 4);
      std::memcpy(s + 4, &len, 4);
    } else {
      const uint64_t v = L.slot(r, f);
      std::memcpy(s, &v, 8);
    }
  }
  // the texts keep their order: a 1.0 text's offset is where it lies here
  out.append(reinterpret_cast<const char *>(r->payload() + L.tailAt), textBytes);
}

// A checked 1.0 record in the engine's layout.
Rec *decodeRecord(const detail::Layout &L, const FileLayout &F, const unsigned char *p, std::vector<uint64_t> &slots,
                  std::vector<uint8_t> &present, std::vector<std::string_view> &texts, detail::RecordHeap &heap) {
  for (size_t f = 0; f < F.nf; ++f) {
    present[f] = (p[f >> 3] >> (f & 7)) & 1;
    uint64_t s;
    std::memcpy(&s, p + F.slotsAt + 8 * f, 8);
    slots[f] = s;
    if (present[f] && isTextType(L.types[f]))
      texts[f] = {reinterpret_cast<const char *>(p + F.tailAt + (s & 0xFFFFFFFFu)), static_cast<size_t>(s >> 32)};
  }
  return detail::encode(L, present.data(), slots.data(), texts.data(), 0, 0, heap);
}

// Checking a record runs once per loaded record; the AVX2 version (chosen at
// load time where the processor has it) checks four fields at a time.
#if defined(__x86_64__) && defined(__ELF__) && (defined(__GNUC__) || defined(__clang__))
#define LAND_FIELD_LOOP_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define LAND_FIELD_LOOP_CLONES
#endif

// Whether stored records fit the fields: every slot and text in bounds,
// texts not empty and within their field's size, booleans 0 or 1, 16-bit
// integers in range, unused bits and slots zero.
//
// Every field is checked by the same arithmetic, so that the loop over the
// fields has no branch: a slot s with presence mask m (all ones or zero) is
// refused when (s ^ x) - (x + (d & m)) > (r & m), unsigned. Present, that is
// s ^ x outside [x + d, x + d + r]; absent, it leaves only s = 0.
//   texts (offset low, length high):  x = 0, d = 2^32, r = size * 2^32 - 1
//   integers (biased by 2^31):        x = 2^31, d = lo, r = hi - lo
//   doubles:                          x = 0, d = 0, r = all ones
// Texts also need offset + length <= tail, and their lengths must add up to
// the tail; t (all ones for texts) picks them out.
class RecordCheck {
 public:
  RecordCheck(const FileLayout &L, const std::vector<FieldDef> &fields) : L_(L) {
    constexpr uint64_t kBias = 0x80000000u;
    for (size_t f = 0; f < L.nf; ++f) {
      FieldType type = fields[f].type;
      uint64_t x = 0, d = 0, r = ~0ULL, t = 0;
      if (isTextType(type)) {
        uint64_t maxLen = type == FieldType::String ? static_cast<uint64_t>(fields[static_cast<size_t>(f)].size)
                                                    : UINT32_MAX;
        d = 1ULL << 32;
        r = (maxLen << 32) - 1;
        t = ~0ULL;
      } else if (type != FieldType::Double) {
        int64_t lo = type == FieldType::Bool ? 0 : type == FieldType::Int16 ? -32768 : INT32_MIN;
        int64_t hi = type == FieldType::Bool ? 1 : type == FieldType::Int16 ? 32767 : INT32_MAX;
        x = kBias;
        d = static_cast<uint64_t>(lo);
        r = static_cast<uint64_t>(hi - lo);
      }
      x_.push_back(x);
      d_.push_back(d);
      r_.push_back(r);
      t_.push_back(t);
      bit_.push_back(1ULL << (f & 63));
    }
    // bits of the presence bytes that belong to no field
    const size_t nf = L.nf;
    for (size_t byte = nf / 8; byte < L.bitBytes; ++byte)
      unused_.push_back({byte, static_cast<unsigned char>(~(byte == nf / 8 ? (1u << (nf % 8)) - 1 : 0u))});
  }

  bool valid(const unsigned char *p, uint32_t size) const {
    if (size < L_.tailAt) return false;
    uint64_t bad = 0;
    for (const Unused &u : unused_) bad |= p[u.byte] & u.bits;
    return bad == 0 && checkFields(p, size - L_.tailAt);
  }

 private:
  struct Unused {
    size_t byte;
    unsigned char bits;
  };

  LAND_FIELD_LOOP_CLONES bool checkFields(const unsigned char *p, uint64_t tail) const {
    const size_t nf = L_.nf;
    const unsigned char *slots = p + L_.slotsAt;
    const uint64_t *x = x_.data(), *d = d_.data(), *r = r_.data(), *t = t_.data(), *bit = bit_.data();
    uint64_t bad = 0, used = 0;
    for (size_t w = 0; 64 * w < nf; ++w) {
      uint64_t bits;
      std::memcpy(&bits, p + 8 * w, 8);
      const size_t end = nf < 64 * w + 64 ? nf : 64 * w + 64;
      for (size_t f = 64 * w; f < end; ++f) {
        uint64_t s;
        std::memcpy(&s, slots + 8 * f, 8);
        const uint64_t m = (bits & bit[f]) ? ~0ULL : 0;
        const uint64_t len = (s >> 32) & t[f], off = s & 0xFFFFFFFFu & t[f];
        bad |= static_cast<uint64_t>(((s ^ x[f]) - (x[f] + (d[f] & m))) > (r[f] & m));
        bad |= static_cast<uint64_t>(off + len > tail);
        used += len;
      }
    }
    return bad == 0 && used == tail;
  }

  const FileLayout L_;
  std::vector<uint64_t> x_, d_, r_, t_, bit_;
  std::vector<Unused> unused_;
};

const char *typeCode(FieldType t) {
  switch (t) {
    case FieldType::String: return "string";
    case FieldType::Int16: return "int16";
    case FieldType::Int32: return "int32";
    case FieldType::Double: return "double";
    case FieldType::Bool: return "bool";
    case FieldType::AutoInc: return "autoinc";
    case FieldType::Memo: return "memo";
    case FieldType::Blob: return "blob";
  }
  return "?";
}

bool typeFromCode(std::string_view c, FieldType &t) {
  static const FieldType all[] = {FieldType::String, FieldType::Int16, FieldType::Int32, FieldType::Double,
                                  FieldType::Bool,   FieldType::AutoInc, FieldType::Memo, FieldType::Blob};
  for (FieldType x : all)
    if (c == typeCode(x)) {
      t = x;
      return true;
    }
  return false;
}

std::string columnText(sqlite3_stmt *st, int i) {
  const unsigned char *t = sqlite3_column_text(st, i);
  int n = sqlite3_column_bytes(st, i);
  return t ? std::string(reinterpret_cast<const char *>(t), static_cast<size_t>(n)) : std::string();
}

void syncFile(const std::string &path) {
  std::string why;
  if (!port::flushFile(path, &why)) throw Failure{why};
}

}  // namespace

// ---------------------------------------------------------------- saving

bool detail::writeSqliteTemp(const Table::Impl &d, const std::string &path, std::string &tmp, std::string &why) {
  auto fail = [&](const std::string &reason) {
    why = reason;
    return false;
  };
  tmp = base::tempNameBeside(path);
  try {
    {
      Db db;
      if (sqlite3_open_v2(port::utf8Name(tmp).c_str(), &db.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw Failure{db.err()};
      exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA page_size=65536;");
      exec(db, ("PRAGMA application_id=" + std::to_string(kAppId) + ";").c_str());
      exec(db, "BEGIN;"
               "CREATE TABLE land_table(key TEXT PRIMARY KEY, value);"
               "CREATE TABLE land_fields(pos INTEGER PRIMARY KEY, name TEXT NOT NULL, type TEXT NOT NULL,"
               " size INTEGER NOT NULL, has_range INTEGER NOT NULL, min_value REAL, max_value REAL, label TEXT);"
               "CREATE TABLE land_indexes(pos INTEGER PRIMARY KEY, name TEXT NOT NULL, fields TEXT NOT NULL,"
               " options INTEGER NOT NULL, desc_fields TEXT, ci_fields TEXT);"
               "CREATE TABLE land_records(chunk INTEGER PRIMARY KEY, count INTEGER NOT NULL, sum INTEGER NOT NULL,"
               " data BLOB NOT NULL);");
      {
        Stmt s(db.db, "INSERT INTO land_table(key, value) VALUES(?, ?)");
        if (!s) throw Failure{db.err()};
        auto putText = [&](const char *k, std::string_view v) {
          bindText(s, 1, k);
          bindText(s, 2, v);
          stepDone(db, s);
        };
        auto putInt = [&](const char *k, int64_t v) {
          bindText(s, 1, k);
          sqlite3_bind_int64(s.st, 2, v);
          stepDone(db, s);
        };
        putText("format", kFormat);
        putInt("version", kVersion);
        putText("name", d.name);
        putInt("records", static_cast<int64_t>(d.live));
        putInt("autoinc", d.autoinc);
      }
      {
        Stmt s(db.db, "INSERT INTO land_fields VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
        if (!s) throw Failure{db.err()};
        for (size_t i = 0; i < d.fields.size(); ++i) {
          const FieldDef &f = d.fields[i];
          sqlite3_bind_int64(s.st, 1, static_cast<int64_t>(i));
          bindText(s, 2, f.name);
          bindText(s, 3, typeCode(f.type));
          sqlite3_bind_int64(s.st, 4, f.size);
          sqlite3_bind_int64(s.st, 5, f.hasRange ? 1 : 0);
          sqlite3_bind_double(s.st, 6, f.minValue);
          sqlite3_bind_double(s.st, 7, f.maxValue);
          bindText(s, 8, f.displayLabel);
          stepDone(db, s);
        }
      }
      {
        Stmt s(db.db, "INSERT INTO land_indexes VALUES(?, ?, ?, ?, ?, ?)");
        if (!s) throw Failure{db.err()};
        for (size_t i = 0; i < d.indexes.size(); ++i) {
          const IndexDef &x = d.indexes[i]->def;
          sqlite3_bind_int64(s.st, 1, static_cast<int64_t>(i));
          bindText(s, 2, x.name);
          bindText(s, 3, x.fields);
          sqlite3_bind_int64(s.st, 4, x.options);
          bindText(s, 5, x.descFields);
          bindText(s, 6, x.caseInsFields);
          stepDone(db, s);
        }
      }
      {
        Stmt s(db.db, "INSERT INTO land_records VALUES(?, ?, ?, ?)");
        if (!s) throw Failure{db.err()};
        std::string chunk;
        chunk.reserve(kChunkBytes + 4096);
        int64_t chunkNo = 0, count = 0;
        auto flush = [&]() {
          if (count == 0) return;
          sqlite3_bind_int64(s.st, 1, chunkNo++);
          sqlite3_bind_int64(s.st, 2, count);
          sqlite3_bind_int64(s.st, 3, detail::chunkCheckSum(reinterpret_cast<const unsigned char *>(chunk.data()), chunk.size()));
          sqlite3_bind_blob(s.st, 4, chunk.data(), static_cast<int>(chunk.size()), SQLITE_STATIC);
          stepDone(db, s);
          chunk.clear();
          count = 0;
        };
        const FileLayout F(d.fields.size());
        if (d.natural.size() > 0) {
          detail::Pos p = d.natural.posOf(0);
          do {
            encodeRecord(chunk, d.L, F, d.recs[d.natural.at(p)]);
            ++count;
            if (chunk.size() >= kChunkBytes) flush();
          } while (d.natural.advance(p));
        }
        flush();
      }
      exec(db, "COMMIT;");
      if (sqlite3_close_v2(db.db) != SQLITE_OK) throw Failure{db.err()};
      db.db = nullptr;
    }
    syncFile(tmp);
  } catch (const Failure &f) {
    port::removeFile(tmp);
    return fail(f.what);
  } catch (const std::exception &e) {
    port::removeFile(tmp);
    return fail(e.what());
  }
  return true;
}

// ---------------------------------------------------------------- loading

namespace {


// The name as an SQLite URI ("file:" and the path, every byte but the plain
// ones escaped; on Windows with forward slashes and a drive as "/C:").
std::string fileUri(const std::string &path) {
  std::string p = port::utf8Name(path), uri = "file:";
  if (port::separator() == '\\') {
    for (char &c : p)
      if (c == '\\') c = '/';
    if (p.size() >= 2 && p[1] == ':') uri += '/';
  }
  static const char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : p) {
    bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (plain || (c != 0 && std::strchr("-._~/:", c))) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

void openReadOnly(Db &db, const std::string &path, bool immutable) {
  int rc = immutable ? sqlite3_open_v2((fileUri(path) + "?immutable=1").c_str(), &db.db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                     : sqlite3_open_v2(port::utf8Name(path).c_str(), &db.db, SQLITE_OPEN_READONLY, nullptr);
  if (rc != SQLITE_OK) throw Failure{"cannot open the file (" + db.err() + ")"};
  sqlite3_db_config(db.db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
#ifdef SQLITE_DBCONFIG_TRUSTED_SCHEMA
  sqlite3_db_config(db.db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
#endif
  sqlite3_exec(db.db, "PRAGMA mmap_size=1073741824", nullptr, nullptr, nullptr);
}

// The first read of the file: SQLITE_ROW with the application id in id, or
// SQLite's error code.
int readAppId(Db &db, int &id) {
  Stmt s(db.db, "PRAGMA application_id");
  if (!s) return sqlite3_extended_errcode(db.db);
  int rc = sqlite3_step(s.st);
  if (rc == SQLITE_ROW) id = sqlite3_column_int(s.st, 0);
  else rc = sqlite3_extended_errcode(db.db);
  return rc;
}

// Whether a write-ahead log beside the file holds frames: a log of its
// header alone (32 bytes) or none holds nothing that the file lacks.
bool logHoldsChanges(const std::string &path) {
  const std::string log = path + "-wal";
  if (port::kindOf(log) == port::FileKind::None) return false;
  std::string data;
  return !port::readFile(log, data, nullptr, 32);
}

void readInto(const std::string &path, detail::Loaded &out) {
  Db db;
  openReadOnly(db, path, false);
  const Failure notTable{"it is not a table file"};
  int id = 0, rc = readAppId(db, id);
  if ((rc & 0xFF) == SQLITE_READONLY || (rc & 0xFF) == SQLITE_CANTOPEN) {
    // SQLite cannot deal with a journal beside the file in its folder (one
    // that may not be written into): a rollback journal left by a change
    // that was never finished, or the log of a file in WAL mode. The
    // libraries write table files whole, so the file is read as it is when
    // its own content is complete: no log holds changes it lacks, and
    // SQLite's check finds its pages whole.
    const std::string said = db.err();
    if (logHoldsChanges(path))
      throw Failure{"its changes are in its write-ahead log, which SQLite cannot read here (" + said + ")"};
    Db ro;
    openReadOnly(ro, path, true);
    Stmt check(ro.db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.st) != SQLITE_ROW || columnText(check.st, 0) != "ok")
      throw Failure{"its last change was not finished, and SQLite cannot undo it here (" + said + ")"};
    std::swap(db.db, ro.db);
    rc = readAppId(db, id);
  }
  if (rc != SQLITE_ROW) throw Failure{notTable.what + " (" + db.err() + ")"};
  if (id != kAppId) throw notTable;
  {
    Stmt s(db.db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                  "('land_table', 'land_fields', 'land_indexes', 'land_records')");
    if (!s || sqlite3_step(s.st) != SQLITE_ROW || sqlite3_column_int(s.st, 0) != 4) throw notTable;
  }
  int64_t records = -1;
  {
    Stmt s(db.db, "SELECT key, value FROM land_table");
    if (!s) throw Failure{"the file is damaged (" + db.err() + ")"};
    bool format = false, version = false, autoinc = false;
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
      std::string k = columnText(s.st, 0);
      if (k == "format") format = columnText(s.st, 1) == kFormat;
      else if (k == "version") {
        if (sqlite3_column_type(s.st, 1) != SQLITE_INTEGER || sqlite3_column_int64(s.st, 1) != kVersion)
          throw Failure{"the table file has an unknown version"};
        version = true;
      } else if (k == "records" && sqlite3_column_type(s.st, 1) == SQLITE_INTEGER) {
        records = sqlite3_column_int64(s.st, 1);
      } else if (k == "autoinc" && sqlite3_column_type(s.st, 1) == SQLITE_INTEGER) {
        int64_t v = sqlite3_column_int64(s.st, 1);
        if (v < 0 || v > INT32_MAX) throw Failure{"the file is damaged (counter)"};
        out.autoinc = static_cast<int32_t>(v);
        autoinc = true;
      }
    }
    if (rc != SQLITE_DONE) throw Failure{"the file is damaged (" + db.err() + ")"};
    if (!format) throw notTable;
    if (!version || !autoinc || records < 0 || records > 0x7FFFFFF0)
      throw Failure{"the file is damaged (header)"};
  }
  {
    Stmt s(db.db, "SELECT pos, name, type, size, has_range, min_value, max_value, label FROM land_fields ORDER BY pos");
    if (!s) throw Failure{"the file is damaged (" + db.err() + ")"};
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
      if (sqlite3_column_int64(s.st, 0) != static_cast<int64_t>(out.fields.size()) || out.fields.size() >= 4096)
        throw Failure{"the file is damaged (field list)"};
      FieldDef f;
      f.name = columnText(s.st, 1);
      if (!typeFromCode(columnText(s.st, 2), f.type)) throw Failure{"the file is damaged (field type)"};
      int64_t size = sqlite3_column_int64(s.st, 3);
      if (f.type == FieldType::String ? (size < 1 || size > 1000000) : size != 0)
        throw Failure{"the file is damaged (field size)"};
      f.size = static_cast<int>(size);
      f.hasRange = sqlite3_column_int64(s.st, 4) != 0;
      f.minValue = sqlite3_column_double(s.st, 5);
      f.maxValue = sqlite3_column_double(s.st, 6);
      f.displayLabel = columnText(s.st, 7);
      if (f.name.empty()) throw Failure{"the file is damaged (field name)"};
      for (auto &g : out.fields)
        if (base::equalsIgnoreCase(g.name, f.name)) throw Failure{"the file is damaged (field names)"};
      out.fields.push_back(std::move(f));
    }
    if (rc != SQLITE_DONE) throw Failure{"the file is damaged (" + db.err() + ")"};
    if (out.fields.empty()) throw Failure{"the file is damaged (no field)"};
  }
  {
    Stmt s(db.db, "SELECT name, fields, options, desc_fields, ci_fields FROM land_indexes ORDER BY pos");
    if (!s) throw Failure{"the file is damaged (" + db.err() + ")"};
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
      IndexDef x(columnText(s.st, 0), columnText(s.st, 1),
                 static_cast<unsigned>(sqlite3_column_int64(s.st, 2)) & (ixDescending | ixCaseInsensitive),
                 columnText(s.st, 3), columnText(s.st, 4));
      if (x.name.empty() || out.indexes.size() >= 4096) throw Failure{"the file is damaged (index list)"};
      out.indexes.push_back(std::move(x));
    }
    if (rc != SQLITE_DONE) throw Failure{"the file is damaged (" + db.err() + ")"};
  }
  detail::Layout L;
  L.setup(out.fields);
  const FileLayout F(out.fields.size());
  const RecordCheck check(F, out.fields);
  std::vector<uint64_t> slots(F.nf);
  std::vector<uint8_t> present(F.nf);
  std::vector<std::string_view> texts(F.nf);
  out.recs.reserve(static_cast<size_t>(records));
  {
    Stmt s(db.db, "SELECT chunk, count, sum, data FROM land_records ORDER BY chunk");
    if (!s) throw Failure{"the file is damaged (" + db.err() + ")"};
    int rc;
    int64_t expectChunk = 0;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
      const Failure damaged{"the file is damaged (records)"};
      if (sqlite3_column_int64(s.st, 0) != expectChunk++) throw damaged;
      int64_t count = sqlite3_column_int64(s.st, 1);
      const void *blob = sqlite3_column_blob(s.st, 3);
      int bytes = sqlite3_column_bytes(s.st, 3);
      if (count <= 0 || count > records - static_cast<int64_t>(out.recs.size()) || !blob || bytes <= 0)
        throw damaged;
      const unsigned char *p = static_cast<const unsigned char *>(blob);
      if (sqlite3_column_type(s.st, 2) != SQLITE_INTEGER ||
          sqlite3_column_int64(s.st, 2) != detail::chunkCheckSum(p, static_cast<size_t>(bytes)))
        throw damaged;
      const unsigned char *e = p + bytes;
      for (int64_t n = 0; n < count; ++n) {
        uint32_t size;
        if (e - p < 4) throw damaged;
        std::memcpy(&size, p, 4);
        p += 4;
        if (static_cast<uint64_t>(e - p) < size || !check.valid(p, size)) throw damaged;
        out.recs.push_back(decodeRecord(L, F, p, slots, present, texts, out.heap));
        p += size;
      }
      if (p != e) throw damaged;
    }
    if (rc != SQLITE_DONE) throw Failure{"the file is damaged (" + db.err() + ")"};
    if (static_cast<int64_t>(out.recs.size()) != records) throw Failure{"the file is damaged (record count)"};
  }
}

}  // namespace

bool detail::readSqliteFile(const std::string &path, Loaded &out, std::string &why) {
  try {
    readInto(path, out);
    return true;
  } catch (const Failure &f) {
    why = f.what;
  } catch (const std::bad_alloc &) {
    why = "out of memory";
  }
  return false;
}

}  // namespace land::table
