// Region sides on the line store's form and the limit windows with their
// file, through the built library.
#include "base/vntext.h"
#include "survey/survey_api.h"

namespace surveytest {
namespace {

using RegionSides = SurveyTest;

TEST_F(RegionSides, AddCombinesSideBits) {
  struct Case {
    std::vector<int> sides;
    int dem;
  } cases[] = {
      {{1, 2, 1}, 3},  // a used side is not added twice
      {{0}, 0},        // registered, nothing used
      {{0, 2}, 2},     // 0 takes the side as it is
      {{2, 2}, 2},
      {{3, 1}, 3},     // overlapping bits leave it
      {{3, 4}, 7},
  };
  a.Taovung1_set();
  int n = 0;
  for (const Case &c : cases) {
    std::string h = "H" + std::to_string(n++);
    for (int side : c.sides) a.Taovung1_Add(h.c_str(), side);
    EXPECT_EQ(a.Taovung1_HandToDem(h.c_str()), c.dem) << h;
  }
  EXPECT_EQ(a.Taovung1_HandToDem("never"), -1);
  a.Taovung1_Add("big", 70000);  // does not fit the 16-bit count: nothing stored
  EXPECT_EQ(a.Taovung1_HandToDem("big"), -1);
}

TEST_F(RegionSides, LowestDemPicksAnUnusedLine) {
  int dem = 5;
  a.Taovung1_set();
  EXPECT_EQ(str(a.Taovung1_ResultDem0(&dem)), "");
  EXPECT_EQ(dem, -1);
  for (const char *h : {"A", "B", "C"}) a.Taovung1_Add(h, 0);
  a.Taovung1_Add("B", 1);
  std::string h = str(a.Taovung1_ResultDem0(&dem));
  EXPECT_TRUE(h == "A" || h == "C") << h;
  EXPECT_EQ(dem, 0);
  a.Taovung1_set();
  EXPECT_EQ(a.Taovung1_HandToDem("A"), -1);
}

class LimitWindows : public SurveyTest {};

TEST_F(LimitWindows, InsideIncludesTheEdges) {
  auto file = (tempDir("tdgh_edges") / "gh.cds").string();
  a.Ftdgh_show(0, file.c_str());
  EXPECT_EQ(a.Ftdgh_kt(1, 1), 0) << "empty table";
  a.Ftdgh_add(10, 20, 30, 40, "first");
  a.Ftdgh_add(100, 100, 110, 110, "second");
  struct Case {
    double x, y;
    int inside;
  } cases[] = {{10, 20, 1},    {30, 40, 1},    {10, 30, 1},     {20, 40, 1},    {105, 100, 1},
               {9.999, 30, 0}, {30.001, 30, 0}, {20, 19.999, 0}, {20, 40.001, 0}, {50, 50, 0}};
  for (const Case &c : cases) EXPECT_EQ(a.Ftdgh_kt(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST_F(LimitWindows, TableIsKeptInItsFile) {
  auto dir = tempDir("tdgh_file");
  auto file = (dir / "gh.cds").string();
  EXPECT_EQ(a.Ftdgh_kt(15, 25), 0) << "no form yet";
  a.Ftdgh_show(0, file.c_str());  // missing file: empty table, created by the first add
  a.Ftdgh_add(10, 20, 30, 40, "note");
  ASSERT_TRUE(std::filesystem::exists(file));

  a.FreeFormBd1();
  a.Ftdgh_show(0, file.c_str());
  EXPECT_EQ(a.Ftdgh_kt(15, 25), 1);
  EXPECT_EQ(lib.get("TFtdgh.cds_tdgh.gc"), "note");
  // Another name later does not change the remembered file.
  auto other = (dir / "other.cds").string();
  a.Ftdgh_show(0, other.c_str());
  a.Ftdgh_add(0, 0, 1, 1, "");
  EXPECT_FALSE(std::filesystem::exists(other));

  // Closing the dialog saves: a note edited there is in the file.
  landtest::Recorder rec(lib);
  rec.onForm["TFtdgh"] = [](Lib &l) {
    ASSERT_EQ(l.act("TFtdgh.dbg_tdgh", "first"), 1);
    ASSERT_EQ(l.set("TFtdgh.dbg_tdgh.SelectedField", "gc"), 1);
    ASSERT_EQ(l.set("TFtdgh.dbg_tdgh.Text", "edited"), 1);
  };
  a.Ftdgh_show(1, nullptr);
  a.FreeFormBd1();
  a.Ftdgh_show(0, file.c_str());
  EXPECT_EQ(lib.get("TFtdgh.cds_tdgh.RecordCount"), "2");
  EXPECT_EQ(lib.get("TFtdgh.cds_tdgh.gc"), "edited");
}

TEST_F(LimitWindows, WithoutAFileAdditionsStayInMemory) {
  a.Ftdgh_show(0, nullptr);
  a.Ftdgh_add(0, 0, 1, 1, "x");
  EXPECT_EQ(a.Ftdgh_kt(0.5, 0.5), 1);
}

TEST_F(LimitWindows, UnreadableFileIsReportedAndNeverOverwritten) {
  auto file = (tempDir("tdgh_bad") / "gh.cds").string();
  writeAll(file, "something else");
  landtest::Recorder rec(lib);
  a.Ftdgh_show(0, file.c_str());
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(land::base::tcvn3ToUtf8(rec.messages()[0]).rfind("Không đọc được file ", 0), 0u);
  a.Ftdgh_add(0, 0, 1, 1, "x");
  EXPECT_EQ(a.Ftdgh_kt(0.5, 0.5), 1);
  EXPECT_EQ(readAll(file), "something else");
}

}  // namespace
}  // namespace surveytest
