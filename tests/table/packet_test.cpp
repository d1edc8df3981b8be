// Data packets: what a table writes, read back by the tests' own reader;
// packets as the platform writes them (change log, other field orders,
// missing and extra fields) loaded into a table; refusals that leave the
// table as it was.
#include "table/table.h"

#include "base/file_io.h"
#include "support/packets.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

using namespace land::table;
namespace pk = landtest::packets;
namespace fs = std::filesystem;

namespace {

struct Dir {
  fs::path dir = landtest::makeTempDir("land_packets");
  ~Dir() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string put(const std::string &name, const std::string &bytes) const {
    std::string p = (dir / name).string();
    EXPECT_TRUE(land::base::writeFileAtomic(p, bytes));
    return p;
  }
};

std::string slurp(const std::string &path) {
  std::string s;
  EXPECT_TRUE(land::base::readFile(path, s));
  return s;
}

// The records in view, each as its fields' texts joined by '|'.
std::vector<std::string> rows(Table &t) {
  std::vector<std::string> out;
  for (t.first(); !t.eof(); t.next()) {
    std::string r;
    for (int f = 0; f < t.fieldCount(); ++f) r += (f ? "|" : "") + t.asString(f);
    out.push_back(r);
  }
  return out;
}

// A parcel-like table: the fields a store declares, an index current.
struct Parcels : Table {
  Parcels()
      : Table("cds1", {stringField("Acad", 8), int32Field("soql"), int16Field("dtsd"), stringField("ten", 4),
                       doubleField("dt"), boolField("chon")},
              {{"IDsoql", "soql"}}) {
    setIndexName("IDsoql");
  }
};

}  // namespace

TEST(Packets, ATableIsWrittenAsThePlatformsPlainPacket) {
  Dir d;
  Table t("t", {stringField("s", 8), int16Field("i16"), int32Field("i32"), doubleField("d"), boolField("b"),
                autoIncField("n"), memoField("m"), blobField("pic"), stringField("wide", 300)});
  t.appendRecord({"abc", -2, std::numeric_limits<int>::min(), 0.1, true, Value(), "memo", std::string("\0\1", 2),
                  std::string(300, 'w')});
  t.appendRecord({});
  const std::string file = (d.dir / "t.cds").string();
  std::string err;
  ASSERT_TRUE(t.saveToFile(file, &err)) << err;

  const pk::Read r = pk::read(slurp(file));
  std::vector<std::string> declared;
  for (const pk::Field &f : r.fields) declared.push_back(pk::describe(f));
  EXPECT_EQ(declared, (std::vector<std::string>{"s:73/1/w8", "i16:1/2", "i32:1/4", "d:4/8", "b:3/2",
                                                 "n:1/4/Autoinc/a2", "m:75/4/Text", "pic:75/4/Graphics",
                                                 "wide:73/2/w300"}));
  EXPECT_EQ(r.third, 3u);
  ASSERT_EQ(r.props.size(), 1u);  // the next autoincrement value, no change log
  EXPECT_EQ(r.props[0].name, "AUTOINCVALUE");
  EXPECT_EQ(pk::asInt(r.props[0].value), 3);
  ASSERT_EQ(r.records.size(), 2u);
  const pk::Record &a = r.records[0], &b = r.records[1];
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(*a.cells[0], "abc");
  EXPECT_EQ(pk::asInt(*a.cells[1]), -2);
  EXPECT_EQ(pk::asInt(*a.cells[2]), std::numeric_limits<int>::min());
  EXPECT_EQ(pk::asDouble(*a.cells[3]), 0.1);
  EXPECT_EQ(*a.cells[4], std::string("\1\0", 2));
  EXPECT_EQ(pk::asInt(*a.cells[5]), 1);
  EXPECT_EQ(*a.cells[6], "memo");
  EXPECT_EQ(*a.cells[7], std::string("\0\1", 2));
  EXPECT_EQ(*a.cells[8], std::string(300, 'w'));
  EXPECT_EQ(b.status, 0);
  EXPECT_EQ(pk::asInt(*b.cells[5]), 2);  // the autoincrement field alone has a value
  for (size_t f = 0; f < b.cells.size(); ++f)
    EXPECT_EQ(b.cells[f].has_value(), f == 5) << f;
}

// Status and change log as the platform leaves them when the user saved
// with changes pending: record 2 was changed twice (its chain 2 -> 5 -> 7),
// record 3 deleted, record 6 inserted and record 4 an original changed once.
TEST(Packets, ChangesPendingLoadAsTheTableTheUserLastSaw) {
  Dir d;
  pk::Builder b;
  b.fields = {pk::str("Acad", 8), pk::i32("soql")};
  auto rec = [](uint8_t status, const char *acad, int soql) { return pk::Record{status, {pk::S(acad), pk::I32(soql)}}; };
  b.records = {rec(0, "Z", 1),   rec(5, "A", 2),    rec(6, "C", 3), rec(1, "D", 4),
               rec(13, "A2", 22), rec(4, "N", 6),   rec(12, "A3", 23), rec(8, "D2", 44)};
  b.changeLog = {2, 0, 4, 3, 0, 4, 5, 2, 8, 6, 0, 4, 7, 5, 8, 3, 0, 2, 8, 4, 8};
  const std::string file = d.put("pending.cds", b.bytes());
  for (LoadFields mode : {LoadFields::FromFile, LoadFields::ByName}) {
    Parcels t;
    std::string err;
    ASSERT_TRUE(t.loadFromFile(file, &err, mode, "Acad")) << err;
    t.setIndexName("");
    std::vector<std::string> got;
    for (t.first(); !t.eof(); t.next()) got.push_back(t.asString("Acad") + "=" + t.asString("soql"));
    EXPECT_EQ(got, (std::vector<std::string>{"Z=1", "A3=23", "D2=44", "N=6"}));
  }
  // saved again, it is a plain packet of those four records
  Table t("t");
  ASSERT_TRUE(t.loadFromFile(file));
  ASSERT_TRUE(t.saveToFile((d.dir / "again.cds").string()));
  const pk::Read r = pk::read(slurp((d.dir / "again.cds").string()));
  EXPECT_EQ(r.records.size(), 4u);
  EXPECT_TRUE(r.props.empty());
  for (const pk::Record &x : r.records) EXPECT_EQ(x.status, 0);
}

TEST(Packets, FieldsAreMatchedByNameWhateverTheirOrderAndCase) {
  Dir d;
  pk::Builder b;
  b.fields = {pk::str("TEN", 50), pk::dbl("extra"), pk::i16("SOQL"), pk::str("acad", 8), pk::i32("DT")};
  b.records = {{0, {pk::S("Nguyen"), pk::D(1.5), pk::I16(-7), pk::S("1A"), pk::I32(250)}},
               {0, {std::nullopt, std::nullopt, pk::I16(3), pk::S(""), std::nullopt}}};
  Parcels t;
  ASSERT_TRUE(t.setFilter("soql <> 0"));
  t.setFiltered(true);
  std::string err;
  ASSERT_TRUE(t.loadFromFile(d.put("order.cds", b.bytes()), &err, LoadFields::ByName, "Acad")) << err;
  // the table keeps its fields, index and filter; ten is cut to its 4 bytes,
  // dtsd and chon, absent from the file, are empty
  EXPECT_EQ(t.fieldCount(), 6);
  EXPECT_EQ(t.indexName(), "IDsoql");
  EXPECT_EQ(rows(t), (std::vector<std::string>{"1A|-7||Nguy|250|", "|3||||"}));
  EXPECT_TRUE(t.isNull("dtsd"));
  EXPECT_TRUE(t.findKey({3}));
}

// Every refusal names the file (and the field where there is one) and leaves
// the table as it was: records, filter, index, cursor.
TEST(Packets, RefusedPacketsLeaveTheTableAsItWas) {
  Dir d;
  auto base = [] {
    pk::Builder b;
    b.fields = {pk::str("Acad", 8), pk::i32("soql"), pk::i32("dtsd")};
    b.records = {{0, {pk::S("1A"), pk::I32(10001), pk::I32(5)}}};
    return b;
  };
  const std::string good = base().bytes();
  auto patched = [&](size_t at, std::string bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  const size_t fields = 24;  // the first descriptor
  const size_t first = good.size() - (1 + 1 + 3 + 4 + 4);  // the one record's status byte
  struct Case {
    const char *what;
    std::string bytes;
    const char *fragment;
  };
  std::vector<Case> cases;
  {
    pk::Builder b = base();
    b.records[0].cells[2] = pk::I32(40000);
    cases.push_back({"a value outside a 16-bit field", b.bytes(), "field 'dtsd'"});
    b = base();
    b.fields[1] = pk::str("soql", 10);
    b.records[0].cells[1] = pk::S("12");
    cases.push_back({"a string where a number is declared", b.bytes(), "field 'soql'"});
    b = base();
    b.fields[0].name = "Hand";
    cases.push_back({"another table's file", b.bytes(), "another table"});
    b = base();
    b.fields[2] = pk::field("dtsd", 4, pk::Date);
    cases.push_back({"a date where a number is declared", b.bytes(), "field 'dtsd'"});
    b = base();
    b.fields[1].type |= pk::kVarying;  // a number of varying length
    b.records[0].cells[1] = pk::S("");
    cases.push_back({"a number of varying length", b.bytes(), "field 'soql'"});
    b = base();
    b.changeLog = {1, 0, 4, 2, 0, 4};
    cases.push_back({"a change log naming a record it lacks", b.bytes(), "change log"});
    b = base();
    b.records.push_back(b.records[0]);
    b.records.push_back(b.records[0]);
    b.changeLog = {2, 3, 8, 3, 2, 8};
    cases.push_back({"a change log forming a loop", b.bytes(), "loop"});
  }
  cases.push_back({"no field", patched(12, pk::le(0, 2)), "no field"});
  cases.push_back({"65535 fields", patched(12, pk::le(65535, 2)), ""});
  cases.push_back({"more records than bytes", patched(14, pk::le(1u << 30, 4)), "more records"});
  cases.push_back({"a field name of length 0", patched(fields, pk::le(0, 1)), "without a name"});
  cases.push_back({"an unknown kind", patched(fields + 1 + 4 + 2, pk::le(0x3F, 2)), "unknown kind"});
  cases.push_back({"records not where the header says", patched(22, pk::le(first - 1, 2)), "where the header says"});
  cases.push_back({"a length past the end", patched(first + 2, pk::le(200, 1)), "cut short"});
  cases.push_back({"not a packet", "Acad\tsoql\r\n1A\t10001\r\n", "not a table file"});
  for (size_t n = 0; n < good.size(); n += 7)
    cases.push_back({"cut", good.substr(0, n), ""});
  cases.push_back({"cut one byte short", good.substr(0, good.size() - 1), "cut short"});

  for (const Case &c : cases) {
    SCOPED_TRACE(c.what + (" (" + std::to_string(c.bytes.size()) + " bytes)"));
    const std::string file = d.put("bad.cds", c.bytes);
    Parcels t;
    t.appendRecord({"9Z", 90009, 1, "ab"});
    t.appendRecord({"8Y", 80008, 2});
    ASSERT_TRUE(t.setFilter("soql > 80008"));
    t.setFiltered(true);
    t.first();
    const std::vector<std::string> before = rows(t);
    t.first();
    for (LoadFields mode : {LoadFields::ByName, LoadFields::FromFile}) {
      std::string err;
      const bool loaded = t.loadFromFile(file, &err, mode, "Acad");
      if (mode == LoadFields::FromFile && loaded) continue;  // without a table's own fields some cases are fine
      EXPECT_FALSE(loaded);
      EXPECT_NE(err.find(file), std::string::npos) << err;
      EXPECT_NE(err.find(c.fragment), std::string::npos) << err;
      EXPECT_EQ(t.asString("Acad"), "9Z");
      EXPECT_EQ(t.indexName(), "IDsoql");
      EXPECT_EQ(rows(t), before);
      t.first();
    }
  }
}

// Kinds the engine has no type of its own for become the nearest one when a
// table takes the packet's fields; the table files' own kinds round trip.
TEST(Packets, OtherIntegerKindsBecomeTheNearestType) {
  Dir d;
  pk::Builder b;
  b.fields = {pk::field("i8", 1, pk::Int), pk::field("u8", 1, pk::UInt), pk::field("u16", 2, pk::UInt),
              pk::field("u32", 4, pk::UInt), pk::field("i64", 8, pk::Int), pk::memo("note")};
  b.records = {{0, {pk::le(0x80, 1), pk::le(0xFF, 1), pk::le(0xFFFF, 2), pk::le(0xFFFFFFFFu, 4),
                    pk::le(uint64_t(1) << 40, 8), pk::M(std::string(70000, 'x'))}}};
  Table t("t");
  std::string err;
  ASSERT_TRUE(t.loadFromFile(d.put("kinds.cds", b.bytes()), &err)) << err;
  EXPECT_EQ(rows(t), (std::vector<std::string>{"-128|255|65535|4294967295|1099511627776|" + std::string(70000, 'x')}));
  EXPECT_EQ(t.fieldDef(0).type, FieldType::Int16);
  EXPECT_EQ(t.fieldDef(2).type, FieldType::Int32);
  EXPECT_EQ(t.fieldDef(3).type, FieldType::Double);
  EXPECT_EQ(t.fieldDef(5).type, FieldType::Memo);
}
