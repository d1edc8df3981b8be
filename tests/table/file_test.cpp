// Table files: round trip of every field type in both forms, refusal of
// foreign and damaged files of version 1.0 (its SQLite form), atomic
// replacement. The data packet's own cases are in packet_test.cpp.
#include "table/table.h"
#include "table/table_impl.h"

#include "base/file_io.h"
#include "support/scratch.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace land::table;
namespace fs = std::filesystem;

namespace {

struct TempDir {
  fs::path dir;
  TempDir() : dir(landtest::makeTempDir("land_table")) {}
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string file(const char *name) const { return (dir / name).string(); }
};

std::vector<FieldDef> allTypes() {
  return {stringField("s", 8),   int16Field("i16"), int32Field("i32"), doubleField("d").range(-1e300, 1e300),
          boolField("b"),        autoIncField("n"), memoField("m"),    blobField("bl").label("Data")};
}

void fillAllTypes(Table &t) {
  t.appendRecord({"abc", -32768, std::numeric_limits<int>::min(), 0.1, true, Value(), std::string("a\tb\r\nc"),
                  std::string("\0\xff\x01", 3)});
  t.appendRecord({});  // every field null (autoinc aside)
  t.appendRecord({"\xb5\xe0", 32767, std::numeric_limits<int>::max(), -1.0 / 3, false, Value(),
                  std::string(100000, 'm'), std::string(70000, '\0')});
  t.appendRecord({"12345678", 0, 0, std::numeric_limits<double>::denorm_min(), true});
}

// Every field of every record, in insertion order, as values.
std::vector<std::vector<Value>> dump(Table &t) {
  std::string index = t.indexName();
  t.setIndexName("");
  std::vector<std::vector<Value>> rows;
  for (t.first(); !t.eof(); t.next()) {
    std::vector<Value> row;
    for (int f = 0; f < t.fieldCount(); ++f) row.push_back(t.value(f));
    rows.push_back(std::move(row));
  }
  t.setIndexName(index);
  return rows;
}

void sqlite(const std::string &path, const char *sql) {
  sqlite3 *db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char *err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

}  // namespace

TEST(TableFile, RoundTripOfEveryTypeWithNulls) {
 for (FileForm form : {FileForm::Packet, FileForm::Sqlite}) {
  SCOPED_TRACE(form == FileForm::Packet ? "packet" : "1.0");
  TempDir tmp;
  Table a("a", allTypes(), {{"IDs", "s", ixDescending}, {"IDdb", "d;b", 0, "", "s"}});
  fillAllTypes(a);
  a.setIndexName("IDs");
  std::string err;
  ASSERT_TRUE(a.saveToFile(tmp.file("a.cds"), &err, form)) << err;
  std::string head;
  ASSERT_TRUE(land::base::readFile(tmp.file("a.cds"), head));
  EXPECT_EQ(fileFormOf(head), form);

  Table b("b");
  ASSERT_TRUE(b.loadFromFile(tmp.file("a.cds"), &err)) << err;
  ASSERT_EQ(b.fieldCount(), a.fieldCount());
  for (int f = 0; f < a.fieldCount(); ++f) {
    EXPECT_EQ(b.fieldDef(f).name, a.fieldDef(f).name);
    EXPECT_EQ(b.fieldDef(f).type, a.fieldDef(f).type);
    EXPECT_EQ(b.fieldDef(f).size, a.fieldDef(f).size);
  }
  auto defs = b.indexDefs();
  if (form == FileForm::Sqlite) {  // the 1.0 form kept ranges, labels and indexes
    EXPECT_TRUE(b.fieldDef(3).hasRange);
    EXPECT_EQ(b.fieldDef(7).displayLabel, "Data");
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0].options, unsigned(ixDescending));
    EXPECT_EQ(defs[1].caseInsFields, "s");
  } else {
    EXPECT_TRUE(defs.empty());
  }
  EXPECT_EQ(dump(b), dump(a));
  b.last();
  EXPECT_TRUE(std::isnan(b.asDouble("d")) == false);
  EXPECT_EQ(b.asDouble("d"), std::numeric_limits<double>::denorm_min());
  b.first();
  EXPECT_TRUE(b.isNull("i32") == false);
  ASSERT_TRUE(b.locate("n", {2}));
  for (int f = 0; f < b.fieldCount(); ++f) {
    if (f == 5) continue;  // the autoinc field
    EXPECT_TRUE(b.isNull(f)) << f;
  }
  // the autoinc counter goes on after the loaded records
  b.appendRecord({"next"});
  EXPECT_EQ(b.asInt("n"), 5);

  // an empty table round trips too; the caller's own field list is accepted
  a.emptyTable();
  ASSERT_TRUE(a.saveToFile(tmp.file("empty.cds"), &err, form)) << err;
  ASSERT_TRUE(b.loadFromFile(tmp.file("empty.cds"), &err, LoadFields::ByName)) << err;
  EXPECT_EQ(b.totalCount(), 0);
  EXPECT_TRUE(b.eof());
 }
}

TEST(TableFile, LoadKeepsIndexAndFilterWhenTheyFit) {
  TempDir tmp;
  Table a("a", allTypes());
  fillAllTypes(a);
  ASSERT_TRUE(a.saveToFile(tmp.file("a.cds")));
  Table b("b", allTypes(), {{"IDi32", "i32"}});
  b.setIndexName("IDi32");
  ASSERT_TRUE(b.setFilter("b=true"));
  b.setFiltered(true);
  ASSERT_TRUE(b.loadFromFile(tmp.file("a.cds"), nullptr, LoadFields::ByName));
  EXPECT_EQ(b.indexName(), "IDi32");
  EXPECT_EQ(b.recordCount(), 2);
  EXPECT_EQ(b.asInt("i32"), std::numeric_limits<int>::min());  // first of the view in i32 order
  b.setFiltered(false);
  b.first();
  EXPECT_TRUE(b.isNull("i32"));  // null sorts first
}

TEST(TableFile, RefusedFilesLeaveTheTableAsItWas) {
  TempDir tmp;
  Table good("g", allTypes());
  fillAllTypes(good);
  ASSERT_TRUE(good.saveToFile(tmp.file("good.cds"), nullptr, FileForm::Sqlite));
  const auto original = dump(good);

  // a foreign SQLite database, a text file, an empty file, a missing file
  sqlite(tmp.file("foreign.db"), "CREATE TABLE t(x); INSERT INTO t VALUES(1);");
  ASSERT_TRUE(land::base::writeFileAtomic(tmp.file("text.txt"), "Acad\tsoql\n1A\t10001\n"));
  ASSERT_TRUE(land::base::writeFileAtomic(tmp.file("empty.cds"), ""));
  // damaged table files: truncated, bytes flipped inside a record chunk, bad header values
  std::string bytes;
  ASSERT_TRUE(land::base::readFile(tmp.file("good.cds"), bytes));
  ASSERT_TRUE(land::base::writeFileAtomic(tmp.file("short.cds"), bytes.substr(0, bytes.size() / 2)));
  fs::copy_file(tmp.file("good.cds"), tmp.file("chunk.cds"));
  sqlite(tmp.file("chunk.cds"), "UPDATE land_records SET data = substr(data, 1, length(data) - 3) || x'050505'");
  fs::copy_file(tmp.file("good.cds"), tmp.file("count.cds"));
  sqlite(tmp.file("count.cds"), "UPDATE land_table SET value = 99 WHERE key = 'records'");
  fs::copy_file(tmp.file("good.cds"), tmp.file("type.cds"));
  sqlite(tmp.file("type.cds"), "UPDATE land_fields SET type = 'currency' WHERE pos = 2");
  fs::copy_file(tmp.file("good.cds"), tmp.file("index.cds"));
  sqlite(tmp.file("index.cds"), "INSERT INTO land_indexes VALUES(0, 'IDz', 'nofield', 0, '', '')");
  fs::copy_file(tmp.file("good.cds"), tmp.file("size.cds"));
  sqlite(tmp.file("size.cds"), "UPDATE land_fields SET size = 2 WHERE pos = 0");
  // a good table file of another table, for a caller that knows its own by the field n
  Table other("o", {stringField("s", 9), int32Field("x")});
  other.appendRecord({"x", 1});
  ASSERT_TRUE(other.saveToFile(tmp.file("other.cds"), nullptr, FileForm::Sqlite));

  struct Case {
    const char *file;
    LoadFields mode;
    const char *fragment;
  };
  const std::vector<Case> cases = {
      {"foreign.db", LoadFields::FromFile, "not a table file"},
      {"text.txt", LoadFields::FromFile, "not a table file"},
      {"empty.cds", LoadFields::FromFile, "not a table file"},
      {"missing.cds", LoadFields::FromFile, "does not exist"},
      {"short.cds", LoadFields::FromFile, ""},
      {"chunk.cds", LoadFields::FromFile, "damaged"},
      {"count.cds", LoadFields::FromFile, "damaged"},
      {"type.cds", LoadFields::FromFile, "damaged"},
      {"index.cds", LoadFields::FromFile, "damaged"},
      {"size.cds", LoadFields::FromFile, "damaged"},
      {"other.cds", LoadFields::ByName, "another table"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    Table t("cds1", allTypes(), {{"IDs", "s"}});
    fillAllTypes(t);
    t.setIndexName("IDs");
    ASSERT_TRUE(t.locate("n", {3}));
    std::string err;
    EXPECT_FALSE(t.loadFromFile(tmp.file(c.file), &err, c.mode, "n"));
    EXPECT_NE(err.find("cds1"), std::string::npos) << err;
    EXPECT_NE(err.find(c.fragment), std::string::npos) << err;
    // unchanged and usable
    EXPECT_EQ(t.asInt("n"), 3);
    EXPECT_EQ(t.indexName(), "IDs");
    EXPECT_EQ(dump(t), original);
    t.appendRecord({"more"});
    EXPECT_EQ(t.totalCount(), 5);
    EXPECT_TRUE(t.findKey({"more"}));
  }
}

// The check sum is summed several words at a time; files written earlier
// must keep matching it, so it is compared with the sum word by word.
TEST(TableFile, ChunkCheckSumIsTheWordByWordSum) {
  auto byWord = [](const unsigned char *p, size_t n) {
    uint64_t a = 0x9E3779B97F4A7C15ULL, b = n, w = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      std::memcpy(&w, p + i, 8);
      a += w;
      b += a;
    }
    w = 0;
    std::memcpy(&w, p + i, n - i);
    a += w;
    b += a;
    return static_cast<int64_t>(a ^ (b * 0xBF58476D1CE4E5B9ULL));
  };
  std::vector<unsigned char> bytes(1100);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 37 + (i >> 3) * 101 + 1);
  for (size_t n : {0, 5, 8, 31, 32, 33, 40, 64, 100, 1001, 1100})
    EXPECT_EQ(land::table::detail::chunkCheckSum(bytes.data(), n), byWord(bytes.data(), n)) << n;
}

// Reads or replaces the record bytes of chunk 0 (the latter with their check sum).
std::string chunk0(const std::string &path) {
  sqlite3 *db = nullptr;
  sqlite3_stmt *st = nullptr;
  std::string data;
  sqlite3_open(path.c_str(), &db);
  if (sqlite3_prepare_v2(db, "SELECT data FROM land_records WHERE chunk = 0", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    data.assign(static_cast<const char *>(sqlite3_column_blob(st, 0)), static_cast<size_t>(sqlite3_column_bytes(st, 0)));
  sqlite3_finalize(st);
  sqlite3_close(db);
  return data;
}

void setChunk0(const std::string &path, const std::string &data) {
  sqlite3 *db = nullptr;
  sqlite3_stmt *st = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE land_records SET data = ?1, sum = ?2 WHERE chunk = 0", -1, &st, nullptr),
            SQLITE_OK);
  sqlite3_bind_blob(st, 1, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(st, 2, land::table::detail::chunkCheckSum(reinterpret_cast<const unsigned char *>(data.data()),
                                                               data.size()));
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// Record bytes that do not fit the fields are refused even under a correct
// check sum. The chunk holds one record: its size (4 bytes), the presence
// bits (8), one 8-byte slot per field (texts: offset, then length), then the
// texts "abcdefgh" and "memo"; the blob is absent.
TEST(TableFile, RecordsThatDoNotFitTheFieldsAreRefused) {
  TempDir tmp;
  Table src("src", allTypes());
  src.appendRecord({"abcdefgh", 5, 6, 1.5, true, Value(), "memo"});
  ASSERT_TRUE(src.saveToFile(tmp.file("good.cds"), nullptr, FileForm::Sqlite));
  const std::string good = chunk0(tmp.file("good.cds"));
  ASSERT_EQ(good.size(), 4 + 8 + 8 * 8 + 12u);
  auto slotAt = [](int field) { return 12 + 8 * static_cast<size_t>(field); };
  auto text = [](uint32_t off, uint32_t len) { return uint64_t(len) << 32 | off; };

  struct Case {
    const char *what;
    std::vector<std::pair<size_t, uint64_t>> patches;  // offset in the chunk: a slot, or one presence byte
    bool loads;
  };
  const std::vector<Case> cases = {
      {"unchanged", {}, true},
      {"texts overlapping, lengths adding up", {{slotAt(0), text(4, 8)}, {slotAt(6), text(0, 4)}}, true},
      {"bool 2", {{slotAt(4), 2}}, false},
      {"int16 out of range", {{slotAt(1), 40000}}, false},
      {"int16 below range", {{slotAt(1), uint32_t(-40000)}}, false},
      {"int32 with its high half set", {{slotAt(2), uint64_t(1) << 32 | 6}}, false},
      {"absent blob with a slot", {{slotAt(7), 1}}, false},
      {"unused presence bit", {{5, 1}}, false},
      {"empty present text", {{slotAt(0), text(0, 0)}, {slotAt(6), text(0, 12)}}, false},
      {"string longer than its field", {{slotAt(0), text(0, 9)}, {slotAt(6), text(9, 3)}}, false},
      {"text beyond the record", {{slotAt(0), text(8, 8)}, {slotAt(6), text(0, 4)}}, false},
      {"lengths not adding up", {{slotAt(6), text(8, 3)}}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string data = good;
    for (auto [at, v] : c.patches) std::memcpy(&data[at], &v, at < slotAt(0) ? 1 : 8);
    fs::remove(tmp.file("t.cds"));  // (libstdc++'s overwrite_existing fails on Windows)
    fs::copy_file(tmp.file("good.cds"), tmp.file("t.cds"));
    setChunk0(tmp.file("t.cds"), data);
    Table t("cds1", allTypes());
    t.appendRecord({"keep"});
    std::string err;
    EXPECT_EQ(t.loadFromFile(tmp.file("t.cds"), &err), c.loads) << err;
    if (c.loads) {
      EXPECT_EQ(t.asInt("i16"), 5);
      EXPECT_EQ(t.asString("m").size(), 4u);
    } else {
      EXPECT_NE(err.find("damaged"), std::string::npos) << err;
      EXPECT_EQ(t.totalCount(), 1);
      EXPECT_EQ(t.asString("s"), "keep");
    }
  }
}

TEST(TableFile, SavingIsAtomic) {
  TempDir tmp;
  Table t("t", {stringField("s", 4)});
  t.appendRecord({"old"});
  const std::string path = tmp.file("t.cds");
  ASSERT_TRUE(t.saveToFile(path));
  std::string before;
  ASSERT_TRUE(land::base::readFile(path, before));

  // a save that cannot complete (the target is a folder, the folder is missing)
  fs::create_directories(tmp.dir / "folder" / "inner");
  std::string err;
  EXPECT_FALSE(t.saveToFile(tmp.file("folder"), &err));
  EXPECT_FALSE(err.empty());
  EXPECT_TRUE(fs::is_directory(tmp.dir / "folder" / "inner"));
  EXPECT_FALSE(t.saveToFile(tmp.file("nofolder/t.cds"), &err));
  EXPECT_FALSE(t.saveToFile("", &err));

  // a second save replaces the file whole; nothing temporary stays behind
  t.appendRecord({"new"});
  ASSERT_TRUE(t.saveToFile(path));
  Table u("u");
  ASSERT_TRUE(u.loadFromFile(path));
  EXPECT_EQ(u.totalCount(), 2);
  int files = 0;
  for (auto &e : fs::directory_iterator(tmp.dir)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

TEST(TableFile, AssignFromCopiesEverything) {
  Table a("a", allTypes(), {{"IDs", "s"}});
  fillAllTypes(a);
  a.setFilter("b");
  a.setFiltered(true);
  Table b("b");
  b.assignFrom(a);
  EXPECT_EQ(b.totalCount(), 4);
  EXPECT_TRUE(b.hasIndex("ids"));
  a.setFiltered(false);
  EXPECT_EQ(dump(b), dump(a));
}

// An edit reads the stored record until a field is set; a post that set
// numbers only copies the stored record with them patched in, one that set a
// text builds it afresh. Either record reads back, saves and loads alike.
TEST(TableFile, EditsOfSomeFieldsKeepTheOthers) {
  TempDir tmp;
  struct Case {
    const char *what;
    std::function<void(Table &)> set;
    std::vector<std::pair<int, Value>> changed;  // field, value read afterwards
  };
  const std::vector<Case> cases = {
      {"a number", [](Table &t) { t.setInt("i32", 7); }, {{2, 7}}},
      {"numbers to null", [](Table &t) { t.setNull("d"); t.setString("i16", ""); t.setString("b", ""); },
       {{1, Value()}, {3, Value()}, {4, Value()}}},
      {"a number set twice", [](Table &t) { t.setInt("i16", 5); t.setDouble("i16", 6); }, {{1, 6}}},
      {"a text", [](Table &t) { t.setString("s", "xyz"); }, {{0, "xyz"}}},
      {"a memo to null and a number", [](Table &t) { t.setNull("m"); t.setBool("b", false); },
       {{6, Value()}, {4, false}}},
      {"a blob", [](Table &t) { t.setString("bl", std::string("\0z", 2)); }, {{7, std::string("\0z", 2)}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Table a("a", allTypes(), {{"IDi32", "i32"}, {"IDd", "d"}});
    fillAllTypes(a);
    ASSERT_TRUE(a.setFilter("i16 = 5 or i16 = 6"));
    const std::vector<std::vector<Value>> stored = dump(a);
    std::vector<std::vector<Value>> want = stored;
    for (auto &[f, v] : c.changed) want[2][static_cast<size_t>(f)] = v;
    ASSERT_TRUE(a.locate("n", {3}));
    a.edit();
    for (int f = 0; f < a.fieldCount(); ++f) EXPECT_EQ(a.value(f), stored[2][static_cast<size_t>(f)]) << f;
    c.set(a);
    for (int f = 0; f < a.fieldCount(); ++f) EXPECT_EQ(a.value(f), want[2][static_cast<size_t>(f)]) << f;
    EXPECT_EQ(a.text("m").size(), want[2][6].isNull() ? 0u : 100000u);
    EXPECT_EQ(a.currentPassesFilter(), want[2][1] == Value(5) || want[2][1] == Value(6));
    a.post();
    EXPECT_EQ(dump(a), want);
    // the indexes hold the record under its new key only
    a.setIndexName("IDi32");
    EXPECT_EQ(a.countKey("IDi32", {want[2][2]}), 1);
    EXPECT_EQ(a.countKey("IDd", {want[2][3]}), want[2][3].isNull() ? 2 : 1);
    std::string err;
    ASSERT_TRUE(a.saveToFile(tmp.file("edit.cds"), &err)) << err;
    Table b("b");
    ASSERT_TRUE(b.loadFromFile(tmp.file("edit.cds"), &err)) << err;
    EXPECT_EQ(dump(b), want);
  }
}
