// Every store's table files through the built libraries: what each writes is
// the platform's plain packet with the fields the store declares, read back
// by the tests' own reader; packets as the platform leaves them (changes
// pending, other field orders, missing and extra fields) open; foreign, cut
// and hostile ones are told once and leave the store as it was; the files of
// version 1.0 open.
#include <filesystem>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/vntext.h"
#include "support/packets.h"
#include "support/recorder.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;
namespace pk = landtest::packets;
using landtest::Lib;

landtest::Landreg &reg() { return landtest::landreg(); }

// The fields a store declares, in a short form: s<width>, i16, i32, dbl,
// bool, autoinc, memo, picture.
std::vector<std::string> declared(const std::vector<std::pair<std::string, std::string>> &fields) {
  std::vector<std::string> out;
  for (const auto &[name, t] : fields) {
    pk::Field f = t == "i16" ? pk::i16(name) : t == "i32" ? pk::i32(name) : t == "dbl" ? pk::dbl(name)
                : t == "bool" ? pk::boolean(name) : t == "memo" ? pk::memo(name) : t == "picture" ? pk::picture(name)
                : t == "autoinc" ? pk::field(name, 4, pk::Int, {pk::subtype("Autoinc")})
                                 : pk::str(name, static_cast<uint32_t>(std::stoi(t.substr(1))));
    if (t == "autoinc") f.attributes = 2;
    out.push_back(pk::describe(f));
  }
  return out;
}

std::vector<std::string> declaredIn(const pk::Read &r) {
  std::vector<std::string> out;
  for (const pk::Field &f : r.fields) out.push_back(pk::describe(f));
  return out;
}

// A record's cells as texts: strings as they are, numbers as integers or
// doubles by their size, null as "-".
std::string cellsOf(const pk::Read &r, size_t n) {
  std::string s;
  const pk::Record &rec = r.records.at(n);
  for (size_t f = 0; f < rec.cells.size(); ++f) {
    if (f) s += '|';
    if (!rec.cells[f]) {
      s += '-';
      continue;
    }
    const pk::Field &fd = r.fields[f];
    const std::string &c = *rec.cells[f];
    if ((fd.type & 0x3F) == pk::Float) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", pk::asDouble(c));
      s += buf;
    } else if ((fd.type & 0x3F) == pk::Int || (fd.type & 0x3F) == pk::Bool) {
      s += std::to_string(pk::asInt(c));
    } else {
      s += c;
    }
  }
  return s;
}

pk::Read readPacket(const std::string &path) {
  std::string bytes;
  EXPECT_TRUE(land::base::readFile(path, bytes)) << path;
  pk::Read r = pk::read(bytes);
  EXPECT_TRUE(r.props.empty() || r.props[0].name == "AUTOINCVALUE") << "no change log in a written file";
  for (const pk::Record &x : r.records) EXPECT_EQ(x.status, 0);
  return r;
}

const std::vector<std::pair<std::string, std::string>> kParcelFields = {
    {"Acad", "s8"},  {"soql", "i32"}, {"sotam", "i32"}, {"ts", "i32"},   {"soct", "i32"},  {"dt", "dbl"},
    {"lrd", "s10"},  {"lkt", "s10"},  {"holot", "s50"}, {"ten", "s80"},  {"sn", "s30"},    {"dg", "s50"},
    {"to", "s30"},   {"kp", "s50"},   {"dc", "s50"},    {"gc", "s30"},   {"kt", "i32"},    {"hsoct", "s8"},
    {"hdt", "s8"},   {"hlrd", "s8"},  {"hsdl", "s8"},   {"dtsd", "i16"}, {"xdtl", "i16"},  {"chon", "bool"}};

class StoreFiles : public ::testing::Test {
 protected:
  void SetUp() override { reg().FreeFormBd1(); }
  void TearDown() override {
    reg().FreeFormBd1();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string path(const std::string &name) const { return (dir / name).string(); }
  std::string put(const std::string &name, const std::string &bytes) const {
    EXPECT_TRUE(land::base::writeFileAtomic(path(name), bytes));
    return path(name);
  }

  // The register with two parcels and one sheet.
  void twoParcels() {
    reg().QlThua_CreateForm("P1", "Q1", "T1");
    reg().QlThua_DocDl1Thua(1, "1A\t0\t7\t1\t5\t250.5\tXD\t\tNguy\xD6n\tAn\t12\t\t\t\t\t\t0\t\t\t\t\t3\t5\t\t");
    reg().QlThua_DocDl1Thua(1, "2B\t0\t\t2\t9\t99\tLUC\t\t\tB\xCCnh\t\t\t\t\t\t\t0\t\t\t\t\t\t\t\t");
    reg().QlThua_AddDtTo(0, 1, 500, 1000);
  }
  // Runs a command of the parcel editor; its file dialog answered with file.
  void editorCommand(const char *member, const std::string &file) {
    rec.files = {file};
    rec.onForm["TFqlThua"] = [member](Lib &l) { EXPECT_EQ(l.act((std::string("TFqlThua.") + member).c_str(), "click"), 1); };
    int n = 0;
    reg().QlThua_ShowForm("", 0, &n);
    rec.onForm.erase("TFqlThua");
  }
  // The register's records in the order of its current index, as "Acad=soql dt ten".
  std::vector<std::string> parcels() {
    std::vector<std::string> out;
    reg().act("TFqlThua.cds1", "first");
    for (int i = 0; i < 100 && reg().get("TFqlThua.cds1.IsEmpty") != "1"; ++i) {
      out.push_back(reg().get("TFqlThua.cds1.Acad") + "=" + reg().get("TFqlThua.cds1.soql") + " " +
                    reg().get("TFqlThua.cds1.dt") + " " + reg().get("TFqlThua.cds1.ten"));
      reg().act("TFqlThua.cds1", "next");
      if (reg().get("TFqlThua.cds1.Eof") == "1") break;
    }
    return out;
  }

  fs::path dir = landtest::makeTempDir("land_store_files");
  landtest::Recorder rec{reg()};
};

TEST_F(StoreFiles, EveryStoreWritesThePlatformsPlainPacket) {
  // the parcel register's binary pair
  twoParcels();
  editorCommand("Savefnhiphan", path("reg"));
  {
    pk::Read cd1 = readPacket(path("reg.cd1")), cd2 = readPacket(path("reg.cd2"));
    EXPECT_EQ(declaredIn(cd1), declared(kParcelFields));
    ASSERT_EQ(cd1.records.size(), 2u);
    EXPECT_EQ(cellsOf(cd1, 0), "1A|10005|7|1|5|250.5|XD|-|Nguy\xD6n|An|12|-|-|-|-|-|0|-|-|-|-|3|5|-");
    EXPECT_EQ(declaredIn(cd2), declared({{"Toso", "i16"}, {"DtBao", "dbl"}, {"DtCong", "dbl"}, {"Hieu", "dbl"}, {"Tyle", "i16"}}));
    ASSERT_EQ(cd2.records.size(), 1u);
    EXPECT_EQ(cellsOf(cd2, 0), "1|1000|-|-|500");
  }
  // the line store's pair
  reg().QlLine_AddLine2p(0, 0, 10, 0, "2A1");
  reg().QlLine_AddLine2p(10, 0, 10, 10, "2B7");
  reg().QlLine_SaveFile(path("lines.cds").c_str(), path("vertices.cds").c_str());
  {
    pk::Read lines = readPacket(path("lines.cds")), vertices = readPacket(path("vertices.cds"));
    EXPECT_EQ(declaredIn(lines), declared({{"Vt1", "i32"}, {"hand", "s8"}, {"Vt2", "i32"}}));
    EXPECT_EQ(cellsOf(lines, 1), "2|2B7|3");
    EXPECT_EQ(declaredIn(vertices), declared({{"Vitri", "i32"}, {"X", "dbl"}, {"Y", "dbl"}}));
    EXPECT_EQ(vertices.records.size(), 3u);
  }
  // a point table of the reload
  reg().QlDiem_CreateForm(0);
  reg().QlDiem_Vao1Diem(1, 2, "1", "P1", 0, 0);
  rec.files = {path("points.cds")};
  rec.onForm["TFQlDiem"] = [](Lib &l) { ASSERT_EQ(l.act("TFQlDiem.Savebangtoado1", "click"), 1); };
  reg().QlDiem_ShowForm(0);
  {
    pk::Read points = readPacket(path("points.cds"));
    EXPECT_EQ(declaredIn(points), declared({{"sh1", "s15"}, {"x1", "dbl"}, {"y1", "dbl"}, {"x2", "dbl"}, {"y2", "dbl"},
                                            {"dxy", "dbl"}, {"loai", "i32"}, {"hand", "s7"}}));
    ASSERT_EQ(points.records.size(), 1u);
    EXPECT_EQ(points.records[0].cells[0], "1");
  }
  // the limit windows
  reg().Ftdgh_show(0, path("limits.cds").c_str());
  reg().Ftdgh_add(10, 20, 30, 40, "note");
  {
    pk::Read limits = readPacket(path("limits.cds"));
    EXPECT_EQ(declaredIn(limits), declared({{"x1", "dbl"}, {"y1", "dbl"}, {"x2", "dbl"}, {"y2", "dbl"}, {"gc", "s30"}}));
    EXPECT_EQ(cellsOf(limits, 0), "10|20|30|40|note");
  }
  EXPECT_TRUE(rec.messages().empty());
}

TEST_F(StoreFiles, MapFrameTemplatesAndTheCommandCatalogueToo) {
  reg().Khungbd_Add("M1\t1A\tTEXT\t1\tx\tp2\tp3\tp4\tp5\tp6\tp7\tp8\tp9\tnote\t3\t1\t");
  int ints[10] = {};
  double reals[9] = {};
  unsigned char style[150] = {};
  rec.files = {path("frames.mau")};
  rec.onForm["TFKhungbd"] = [](Lib &l) { EXPECT_EQ(l.act("TFKhungbd.Tsave1", "click"), 1); };
  int *i = ints;
  double *d = reals;
  reg().Khungbd_ShowForm(i, i + 1, i + 2, i + 3, i + 4, i + 5, i + 6, i + 7, i + 8, i + 9, d, d + 1, d + 2, d + 3,
                         d + 4, d + 5, d + 6, d + 7, d + 8, style, "Standard", "CONTINUOUS");
  {
    pk::Read frames = readPacket(path("frames.mau"));
    std::vector<std::pair<std::string, std::string>> fields = {{"mau", "s20"}, {"Hand", "s10"}, {"loai", "s12"},
                                                               {"tc", "bool"}, {"stt", "autoinc"}};
    for (int k = 1; k <= 8; ++k) fields.push_back({"s" + std::to_string(k), "s50"});
    for (auto f : {std::pair<std::string, std::string>{"s9", "s250"}, {"Ghichu", "s30"}, {"kt", "i16"}, {"In", "bool"}})
      fields.push_back(f);
    EXPECT_EQ(declaredIn(frames), declared(fields));
    ASSERT_EQ(frames.records.size(), 1u);
    EXPECT_EQ(cellsOf(frames, 0), "M1|1A|TEXT|1|1|x|p2|p3|p4|p5|p6|p7|p8|p9|note|3|1");
    ASSERT_EQ(frames.props.size(), 1u);
    EXPECT_EQ(pk::asInt(frames.props[0].value), 2) << "the next creation number";
  }

  landtest::Landtool &tool = landtest::landtool();
  landtest::Recorder trec(tool);
  const std::string picture = "\x89PNG\r\n\x1a\n";
  trec.onForm["TFdslenh"] = [&](Lib &l) {
    EXPECT_TRUE(l.act("TFdslenh.DBNavigator1", "insert"));
    EXPECT_TRUE(l.set("TFdslenh.DBGrid1.SelectedField", "cmd"));
    EXPECT_TRUE(l.set("TFdslenh.DBGrid1.Text", "VEKHUNG"));
    EXPECT_TRUE(l.set("TFdslenh.DBGrid1.SelectedField", "hinh"));
    EXPECT_TRUE(l.set("TFdslenh.DBGrid1.Text", picture.c_str()));
    EXPECT_TRUE(l.set("TFdslenh.DBMemo1.Text", "two\r\nlines"));
    EXPECT_TRUE(l.act("TFdslenh.DBNavigator1", "post"));
    EXPECT_TRUE(l.act("TFdslenh.TBsave", "click"));
  };
  tool.DslenhShowform(path("lenh.cds").c_str());
  {
    pk::Read commands = readPacket(path("lenh.cds"));
    EXPECT_EQ(declaredIn(commands), declared({{"cmd", "s30"}, {"lop", "s10"}, {"ghichu", "memo"}, {"hinh", "picture"}}));
    ASSERT_EQ(commands.records.size(), 1u);
    EXPECT_EQ(cellsOf(commands, 0), "VEKHUNG|-|two\r\nlines|" + picture);
  }
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_TRUE(trec.messages().empty());
}

// The register opens packets as the platform leaves them: a change log with
// a changed, an inserted and a deleted record; fields in another order and
// case, some missing, some the register lacks.
TEST_F(StoreFiles, TheRegisterOpensPacketsAsThePlatformLeavesThem) {
  pk::Builder b;
  b.fields = {pk::dbl("DT"), pk::str("ACAD", 8), pk::str("extra", 20), pk::i32("Soql"), pk::str("ten", 200)};
  auto rec3 = [](uint8_t status, const char *acad, int soql, double dt, const std::string &ten) {
    return pk::Record{status, {pk::D(dt), pk::S(acad), pk::S("x"), pk::I32(soql), pk::S(ten)}};
  };
  b.records = {rec3(1, "1A", 10005, 250.5, "An"), rec3(0, "2B", 20009, 99, "Binh"), rec3(2, "3C", 30001, 5, "gone"),
               rec3(8, "1A", 10005, 260, "An Khang"), rec3(4, "4D", 40001, 7, std::string(100, 'z'))};
  b.changeLog = {4, 1, 8, 5, 0, 4, 3, 0, 2};
  twoParcels();
  editorCommand("Openfnhiphan", put("pending.cd1", b.bytes()));
  EXPECT_TRUE(rec.messages().empty()) << rec.messages()[0];
  EXPECT_EQ(reg().get("TFqlThua.cds1.IndexName"), "IDtothua");
  EXPECT_EQ(parcels(), (std::vector<std::string>{"1A=10005 260 An Khang", "2B=20009 99 Binh",
                                                 "4D=40001 7 " + std::string(80, 'z')}));
  EXPECT_STREQ(reg().QlThua_TimNhanthua(20009, 0, 0), "2B");  // its indexes hold the loaded records
}

TEST_F(StoreFiles, ForeignCutAndHostilePacketsAreToldOnceAndChangeNothing) {
  twoParcels();
  editorCommand("Savefnhiphan", path("good"));
  std::string good;
  ASSERT_TRUE(land::base::readFile(path("good.cd1"), good));
  std::string hostile = good;
  hostile[14] = '\x7F';  // a record count far beyond the bytes
  hostile[17] = '\x7F';
  std::string badKind = good;
  badKind[24 + 1 + 4 + 2] = '\x3F';  // the first field's kind
  struct Case {
    std::string file, why;
  } cases[] = {
      {path("good.cd2"), "another table"},
      {put("cut.cd1", good.substr(0, good.size() - 5)), "cut short"},
      {put("count.cd1", hostile), "more records"},
      {put("kind.cd1", badKind), "unknown kind"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    rec.asked.clear();
    std::string before, after;
    rec.onForm["TFqlThua"] = [&](Lib &l) {
      auto state = [&] {
        return l.get("TFqlThua.cds1.IndexName") + "|" + l.get("TFqlThua.cds1.RecNo") + "|" +
               l.get("TFqlThua.cds1.Acad") + "|" + l.get("TFqlThua.cds1.TotalCount");
      };
      EXPECT_EQ(l.act("TFqlThua.DBGrid1", "last"), 1);
      before = state();
      rec.files = {c.file};
      EXPECT_EQ(l.act("TFqlThua.Openfnhiphan", "click"), 1);
      after = state();
    };
    int n = 0;
    reg().QlThua_ShowForm("", 0, &n);
    EXPECT_EQ(after, before);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_NE(rec.messages()[0].find(c.file), std::string::npos) << rec.messages()[0];
    EXPECT_NE(rec.messages()[0].find(c.why), std::string::npos) << rec.messages()[0];
  }
}

// Files written by version 1.0 (tests/fixtures/v1_0_tables.tar.gz, made by
// its make.scn) open in the register and the line store.
TEST_F(StoreFiles, FilesOfVersionOneOpen) {
  const fs::path v1 = fs::path(LAND_FIXTURES_DIR) / "v1_0";
  twoParcels();
  reg().QlThua_DocDl1Thua(1, "9Z\t0\t\t9\t1\t1\t\t\t\t\t\t\t\t\t\t\t0\t\t\t\t\t\t\t\t");
  editorCommand("Openfnhiphan", (v1 / "reg.cd1").string());
  EXPECT_TRUE(rec.messages().empty()) << rec.messages()[0];
  EXPECT_EQ(parcels(), (std::vector<std::string>{"1A=10005 250.5 An", "2B=20009 99 B\xCCnh"}));

  reg().QlLine_AddLine2p(5, 5, 6, 6, "9X");
  reg().QlLine_LoadFile((v1 / "lines.cds").string().c_str(), (v1 / "vertices.cds").string().c_str());
  EXPECT_TRUE(rec.messages().empty()) << rec.messages()[0];
  EXPECT_EQ(reg().QlLine_GetSize(), 2);
  EXPECT_EQ(reg().QlLine_VtCoMayHand(2), 2);  // the vertex both lines meet at
}

}  // namespace
