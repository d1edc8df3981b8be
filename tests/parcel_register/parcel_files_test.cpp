// Parcel files through the built landreg: the text pair, the binary pair and
// opening a binary parcel file, with the save and open dialogs answered by
// the test.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "parcel_register/commands_fixture.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;
using namespace land::parcel_register;
using regtest::Line;
using regtest::tv3;

class ParcelFiles : public regtest::Commands {
 protected:
  void SetUp() override {
    Commands::SetUp();
    dir = landtest::makeTempDir("landreg_parcel_files");
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string path(const char *name) const { return (dir / name).string(); }
  static std::string read(const std::string &p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void write(const std::string &p, const std::string &data) { std::ofstream(p, std::ios::binary) << data; }
  // The first dialog of a kind the library showed.
  const landtest::Asked *asked(int kind) const {
    for (const auto &a : rec.asked)
      if (a.kind == kind) return &a;
    return nullptr;
  }
  // Chooses a menu command whose file dialog the user answers with name.
  void withFile(const char *item, const std::string &name) {
    rec.files = {name};
    command(item);
  }

  fs::path dir;
};

const char *kHeader = "sotam\ttoso\tsothua\tdientich\tloaird\tloaikt\tholot\tten\tsonha\tduong\tto\tkhupho\tdiachi\tghichu\r\n";

TEST_F(ParcelFiles, TextPairOfAFilteredRegister) {
  api.QlThua_AddDtTo(0, 2, 500, 300.5);
  api.QlThua_AddDtTo(1, 1, 200, 100);
  Line a = parcel("A", 2, 3, "100.25");
  a.sotam = "7";
  a.holot = tv3("Nguyễn Văn");
  a.ten = "An";
  a.sn = "12";
  a.dg = tv3("Lê Lợi");
  push(a);
  Line b = parcel("B", 1, 1, "50");
  b.lrd = "LN.k";
  b.gc = "x";
  push(b);
  push(parcel("C", 2, 1, "0.30000000000000004"));  // general format: 15 digits
  push(parcel("D", 2, -1, "9"));                  // filtered out below
  api.QlThua_length(1);

  withFile("Saveftext", path("to12.txt"));
  const landtest::Asked *dialog = asked(LANDUI_SAVE);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->subject, tv3("Save ra file text, phần mở rộng (tx)"));
  EXPECT_EQ(dialog->text, "Text file (*.txt)|*.txt");
  const std::string parcels = std::string(kHeader) +
                              "0\t1\t1\t50\tLN.k\t\t\t\t\t\t\t\t\tx\r\n"
                              "0\t2\t1\t0.3\tT\t\t\t\t\t\t\t\t\t\r\n"
                              "7\t2\t3\t100.25\tT\t\t" + tv3("Nguyễn Văn") + "\tAn\t12\t" + tv3("Lê Lợi") +
                              "\t\t\t\t\r\n";
  const std::string sheets = "1\t100\t\t\r\n2\t300.5\t\t\r\n";  // totals not computed yet: nothing
  EXPECT_EQ(read(path("to12.tx1")), parcels);
  EXPECT_EQ(read(path("to12.tx2")), sheets);
  EXPECT_FALSE(fs::exists(path("to12.txt")));

  // A name without an extension gives the same pair.
  withFile("Saveftext", path("to13"));
  EXPECT_EQ(read(path("to13.tx1")), parcels);
  EXPECT_EQ(read(path("to13.tx2")), sheets);

  // Cancelled: nothing is written.
  rec.files.clear();
  command("Saveftext");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);

  // An empty table: no header, no lines; the sheet rows all the same.
  api.QlThua_CreateForm("P1", "Q1", "T1");
  api.QlThua_AddDtTo(0, 5, 500, 12.5);
  withFile("Saveftext", path("empty.txt"));
  EXPECT_TRUE(fs::exists(path("empty.tx1")));
  EXPECT_EQ(read(path("empty.tx1")), "");
  EXPECT_EQ(read(path("empty.tx2")), "5\t12.5\t\t\r\n");
}

TEST_F(ParcelFiles, BinaryPairRoundTrip) {
  Line full;
  full.acad = "7F3A";
  full.soql = "0";
  full.sotam = "12";
  full.ts = "3";
  full.soct = "45";
  full.dt = "123.456";
  full.lrd = "XD";
  full.lkt = "b2";
  full.holot = tv3("Trần Thị");
  full.ten = tv3("Hoa");
  full.sn = "5";
  full.dg = tv3("Hùng Vương");
  full.to = "4";
  full.kp = "P2";
  full.dc = "nt";
  full.gc = tv3("Trạm xá");
  full.kt = "-1";
  full.hsoct = "H1";
  full.hdt = "H2";
  full.hlrd = "H3";
  full.hsdl = "H4";
  full.dtsd = "3";
  full.xdtl = "5";
  push(full);
  push(parcel("B", 1, 2, "7.5"));
  inEditor([&](landtest::Lib &) {
    act("DBGrid1", "last");  // 7F3A, sheet 3
    EXPECT_TRUE(act("BChon", "click"));
  });
  api.QlThua_AddDtTo(0, 3, 500, 1000);
  api.QlThua_length(0);
  auto saved = view();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1][fChon], "True");
  EXPECT_EQ(saved[1][fXdtl], "5");

  withFile("Savefnhiphan", path("reg.txt"));
  ASSERT_TRUE(asked(LANDUI_SAVE));
  EXPECT_EQ(asked(LANDUI_SAVE)->subject, tv3("Save vào file nhị phân, phần mở rộng (cd)"));
  ASSERT_TRUE(fs::exists(path("reg.cd1")));
  ASSERT_TRUE(fs::exists(path("reg.cd2")));

  // Another register, then the saved one opened over it.
  api.QlThua_CreateForm("P1", "Q1", "T1");
  push(parcel("X", 9, 9));
  api.QlThua_AddDtTo(0, 9, 500, 77);
  rec.asked.clear();
  withFile("Openfnhiphan", path("reg.cd1"));
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_EQ(get("cds1.IndexName"), "IDtothua");
  auto opened = view();
  ASSERT_EQ(opened.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(opened[i].f, saved[i].f) << i;
  EXPECT_EQ(get("cds_dtto.RecordCount"), "1");  // the sheet table keeps what it had
  EXPECT_EQ(get("cds_dtto.Toso"), "9");
  EXPECT_STREQ(api.QlThua_TimNhanthua(30045, 0, 0), "7F3A");  // its indexes work on the loaded records
}

TEST_F(ParcelFiles, AFailedOpenLeavesTheRegisterAsItWas) {
  push(parcel("A", 1, 1));
  api.QlThua_AddDtTo(0, 1, 500, 10);
  withFile("Savefnhiphan", path("good"));
  write(path("garbage.cd1"), "this is not a table file");
  std::string good = read(path("good.cd1"));
  write(path("cut.cd1"), good.substr(0, good.size() / 2));

  // A register with a filtered view, another index, a cursor inside and a
  // pending change: none of them may be lost by a file that is not read.
  push(parcel("B", 2, 2));
  push(parcel("N", 2, -1));
  push(parcel("C", 3, 3));
  api.QlThua_CapnhatSDL(20002, 4, "G", "");
  api.QlThua_length(1);
  struct Case {
    const char *file, *why;
  } cases[] = {
      {"garbage.cd1", "not a table file"},
      {"cut.cd1", ""},
      {"good.cd2", "another table"},
      {"missing.cd1", "does not exist"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    rec.asked.clear();
    std::string before, after;
    EXPECT_STREQ(api.QlThua_TimNhanthua(20002, 0, 0), "B");  // by management number
    inEditor([&](landtest::Lib &) {
      auto state = [&] {
        return get("cds1.Filter") + "|" + get("cds1.Filtered") + "|" + get("cds1.IndexName") + "|" +
               get("cds1.RecNo") + "|" + get("cds1.Acad") + "|" + get("cds1.TotalCount");
      };
      before = state();
      rec.files = {path(c.file)};
      EXPECT_TRUE(act("Openfnhiphan", "click"));
      after = state();
    });
    EXPECT_EQ(after, before);
    EXPECT_EQ(before, "soct>0|1|IDsoql|2|B|4");
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].rfind(tv3("Không đọc được file ") + path(c.file), 0), 0u) << rec.messages()[0];
    EXPECT_NE(rec.messages()[0].find(c.why), std::string::npos) << rec.messages()[0];
    const std::string m = rec.messages()[0];
    EXPECT_EQ(m.find(path(c.file), m.find(path(c.file)) + 1), std::string::npos) << "the path twice: " << m;
  }
  EXPECT_EQ(changedByUpdateWalk(), 1);  // the pending change is still there to write back
  EXPECT_EQ(push(parcel("D", 4, 4)), 40004);
  EXPECT_STREQ(api.QlThua_TimNhanthua(40004, 0, 0), "D");

}

// A pair is saved as one change: when either file of it cannot be written
// the earlier pair stays as it was (no new file beside an old one, and no
// first file made when there was none), and the message names the file.
TEST_F(ParcelFiles, AFailedPairSaveLeavesTheEarlierPair) {
  push(parcel("A", 1, 1));
  api.QlThua_AddDtTo(0, 1, 500, 10);
  struct Case {
    const char *command, *first, *second;
  } pairs[] = {{"Saveftext", "tx1", "tx2"}, {"Savefnhiphan", "cd1", "cd2"}};
  for (const Case &c : pairs) {
    for (int blocked : {1, 2}) {
      for (bool earlier : {true, false}) {
        SCOPED_TRACE(std::string(c.command) + " blocked " + std::to_string(blocked) + (earlier ? " over a pair" : ""));
        fs::path folder = dir / (std::string(c.first) + std::to_string(blocked) + (earlier ? "e" : "n"));
        fs::create_directory(folder);
        const std::string first = (folder / "p.").string() + c.first, second = (folder / "p.").string() + c.second;
        // A folder of the file's name: nothing can replace it.
        const std::string &folderOne = blocked == 1 ? first : second, &other = blocked == 1 ? second : first;
        fs::create_directory(folderOne);
        if (earlier) write(other, "old");
        rec.asked.clear();
        withFile(c.command, (folder / "p").string());
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_NE(rec.messages()[0].find(folderOne), std::string::npos) << rec.messages()[0];
        EXPECT_TRUE(fs::is_directory(folderOne));
        if (earlier) EXPECT_TRUE(read(other) == "old") << "the earlier file was replaced";
        else EXPECT_FALSE(fs::exists(other));
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), earlier ? 2 : 1)
            << "no temporary file left";
      }
    }
  }
  // Both files written: the new pair.
  withFile("Savefnhiphan", path("ok"));
  withFile("Saveftext", path("ok"));
  for (const char *ext : {"cd1", "cd2", "tx1", "tx2"}) EXPECT_TRUE(fs::is_regular_file(path((std::string("ok.") + ext).c_str())));
}

}  // namespace
