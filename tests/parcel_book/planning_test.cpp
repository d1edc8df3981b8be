// The land-use planning table through the built library: its exports and
// dialog. The form lives until the library is unloaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/vntext.h"
#include "parcel_book/TFqhsdd.h"
#include "support/lib.h"
#include "support/recorder.h"
#include "support/scratch.h"

namespace {

using land::base::toTcvn3;
using landtest::Lib;

// Drives the planning table through the exports and a scripted dialog. Tab-separated lines go in
// and come back as the current record's line, a lookup by number, a total or a text file. The form
// outlives a single test, so SetUp creates it anew and each test begins with an empty table.
// Dialog answers must be queued in rec before show(), because the handler runs inside that call.
class Planning : public ::testing::Test {
 protected:
  void SetUp() override { lib.Qhsdd_CreateForm(); }
  void push(const std::string &acad, int soql, const std::string &dt, const std::string &maht, const std::string &maqh,
            int kyqh) {
    // A tab follows each field, the last one too, which is the shape Qhsdd_DpToAcad returns.
    std::string l = acad + '\t' + std::to_string(soql) + '\t' + dt + '\t' + maht + '\t' + maqh + '\t' +
                    std::to_string(kyqh) + '\t';
    lib.Qhsdd_AcadToDp(l.c_str());
  }
  int show(std::function<void(Lib &)> user) {
    rec.onForm["TFqhsdd"] = [user](Lib &l) { user(l); };
    return lib.Qhsdd_ShowForm();
  }
  int asked(int kind) const {
    int n = 0;
    for (auto &a : rec.asked) n += a.kind == kind;
    return n;
  }
  static void click(Lib &l, const char *member) {
    EXPECT_EQ(l.act((std::string("TFqhsdd.") + member).c_str(), "click"), 1) << member;
  }

  landtest::Landreg &lib = landtest::landreg();
  // Initialised from lib, so it has to be declared after it.
  landtest::Recorder rec{lib};
};

TEST_F(Planning, PushNumbersAndRecordLine) {
  EXPECT_STREQ(lib.Qhsdd_DpToAcad(), "");
  // A number of 0 asks for the highest so far plus one, so 0, 0, 7, 0 become 1, 2, 7, 8; the gap
  // below 7 is not filled.
  int given[] = {0, 0, 7, 0};
  for (int i = 0; i < 4; ++i) push("H" + std::to_string(i), given[i], "1", "LUC", "", 2010);
  for (auto [n, h] : {std::pair{1, "H0"}, {2, "H1"}, {7, "H2"}, {8, "H3"}}) EXPECT_STREQ(lib.Qhsdd_TimNhan(n), h);
  EXPECT_EQ(lib.get("TFqhsdd.cds_Qhsdd1.IndexName"), "IDsoql");
  // A known handle updates its record, so the count stays 4, but the 0 still draws a new number:
  // H1 moves from 2 to 9.
  push("H1", 0, "12.5", "ONTX", "ODT", 2020);  // codes hold 3 characters
  EXPECT_EQ(lib.get("TFqhsdd.cds_Qhsdd1.TotalCount"), "4");
  EXPECT_STREQ(lib.Qhsdd_TimNhan(9), "H1");
  EXPECT_EQ(lib.Qhsdd_DpToAcad(), std::string("H1\t9\t12.5\tONT\tODT\t2020\t"));
  // A field that is not wholly a number counts as 0: x then draws number 10, and 20x gives 0, not
  // 20.
  lib.Qhsdd_AcadToDp("H9\tx\tabc\tT\t\t20x\t");
  EXPECT_EQ(lib.Qhsdd_DpToAcad(), std::string("H9\t10\t0\tT\t\t0\t"));
  // FreeFormBd1 leaves this form alone.
  lib.FreeFormBd1();
  EXPECT_EQ(lib.Qhsdd_DpToAcad(), std::string("H9\t10\t0\tT\t\t0\t"));
}

TEST_F(Planning, TotalsRenumberingAndButtons) {
  push("C3", 0, "10", "LUC", "ONT", 2010);
  push("A1", 0, "20.34", "LUK", "", 0);
  push("B2", 0, "30", "ONT", "ODT", 2015);
  // Taken in turn by the number prompt: 0 and abc are refused and asked again, 100 is accepted,
  // hence three input dialogs.
  rec.inputs = {"0", "abc", "100"};
  int code = show([](Lib &l) {
    click(l, "mnTongDt");
    EXPECT_EQ(l.get("TFqhsdd.Lghichu"), "[dt] = 60.3");
    click(l, "mnTongChuaQh");
    // Only A1 has no planned code, so its 20.34 is the whole sum; the other two give 10 + 30.
    EXPECT_EQ(l.get("TFqhsdd.Lghichu"), "[dt 0 qh] = 20.3");
    click(l, "mnTongDaQh");
    EXPECT_EQ(l.get("TFqhsdd.Lghichu"), "[dt co qh] = 40.0");
    click(l, "mnTheoDt");
    EXPECT_EQ(l.get("TFqhsdd.cds_Qhsdd1.IndexName"), "IDdt");
    click(l, "mnDatlaiSoql");
    EXPECT_EQ(l.get("TFqhsdd.cds_Qhsdd1.IndexName"), "IDacad");
    EXPECT_EQ(l.get("TFqhsdd.ListBox1.Count"), "60");
    click(l, "BAcad");
  });
  EXPECT_EQ(code, 2);
  ASSERT_EQ(asked(LANDUI_INPUT), 3);
  EXPECT_EQ(rec.asked[1].subject, toTcvn3("Thay đổi số quản lý, cẩn thận"));
  // Handle order, whatever order the grid showed.
  EXPECT_STREQ(lib.Qhsdd_TimNhan(100), "A1");
  EXPECT_STREQ(lib.Qhsdd_TimNhan(101), "B2");
  EXPECT_STREQ(lib.Qhsdd_TimNhan(102), "C3");
  push("D4", 0, "1", "T", "", 0);
  EXPECT_STREQ(lib.Qhsdd_TimNhan(103), "D4");

  EXPECT_EQ(show([](Lib &l) { click(l, "BClose"); }), 1);
  EXPECT_EQ(show([](Lib &) {}), 1);  // closed by the frame: the last code stays

  lib.Qhsdd_CreateForm();
  rec.asked.clear();
  show([](Lib &l) { click(l, "mnDatlaiSoql"); });
  EXPECT_EQ(rec.messages(), std::vector<std::string>{toTcvn3("Không có dữ liệu")});
}

TEST_F(Planning, TextExportOfTheView) {
  push("A", 0, "10.25", "LUC", "ONT", 2010);
  push("B", 0, "3", "LUK", "", 0);
  landtest::TempDir dir("qhsdd");
  std::string path = dir.path("planning");
  rec.files = {path};
  show([](Lib &l) {
    click(l, "mnTheoMaht");
    click(l, "mnInText");
  });
  ASSERT_EQ(asked(LANDUI_SAVE), 1);
  EXPECT_EQ(rec.asked[1].subject, toTcvn3("Save ra file text, phần mở rộng (txt)"));
  EXPECT_EQ(rec.asked[1].text, "(File dang text *.txt)|*.txt");
  std::string data;
  ASSERT_TRUE(land::base::readFile(path + ".txt", data));
  // Land codes and area only, in CRLF lines; the area is rounded to one decimal with the half
  // going up, 10.25 to 10.3.
  EXPECT_EQ(data, "LUC\tONT\t10.3\r\nLUK\t\t3.0\r\n");
}

TEST(PlanningForm, IndexesInTheOrderOfTheCreatingExport) {
  land::parcel_book::TFqhsdd byCreate, byShow;
  byCreate.addIndexes(true);
  byShow.addIndexes(false);
  auto names = [](land::parcel_book::TFqhsdd &f) {
    std::string s;
    for (auto &d : f.cds_Qhsdd1.indexDefs()) s += d.name + " ";
    return s + "/ " + f.cds_Qhsdd1.indexName();
  };
  // The index added last is the one in force, so the place of IDsoql in the list decides how the
  // table is first sorted.
  EXPECT_EQ(names(byCreate), "IDacad IDmaht IDmaqh IDdt IDkyqh IDsoql / IDsoql");
  EXPECT_EQ(names(byShow), "IDacad IDsoql IDmaht IDmaqh IDdt IDkyqh / IDkyqh");
}

}  // namespace
