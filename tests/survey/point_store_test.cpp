// The point store through the built library: searches, the walk, the
// duplicate scan, deletion marks in the dialog and the grid positions.
#include "survey/survey_api.h"

namespace surveytest {
namespace {

class PointStore : public SurveyTest {
 protected:
  void load(std::initializer_list<std::tuple<const char *, const char *, double, double>> pts) {
    a.QlPoint_Khoidong();
    for (auto &[n, h, x, y] : pts) EXPECT_EQ(a.QlPoint_AddPoint(n, h, x, y), 0);
    a.QlPoint_TaoIndex();
  }
  std::vector<std::string> walk() {
    std::vector<std::string> out;
    double x = 0, y = 0;
    for (std::string s = str(a.QlPoint_Next(0, &x, &y)); !s.empty(); s = str(a.QlPoint_Next(1, &x, &y)))
      out.push_back(s + "@" + std::to_string(x) + "," + std::to_string(y));
    return out;
  }
};

TEST_F(PointStore, SearchesByNumberHandleAndExactPosition) {
  double x = -7, y = -7;
  a.QlPoint_Khoidong();
  EXPECT_EQ(a.QlPoint_ShToTd("1", &x, &y), -1);
  EXPECT_EQ(x, -7);
  load({{"12", "2A1", 1250.5, 870.25}, {"3", "2A2", 10, 20}, {"12345678901234567890", "ABCDEFGHI", 5, 5}});

  EXPECT_EQ(a.QlPoint_ShToTd("12", &x, &y), 1);
  EXPECT_EQ(x, 1250.5);
  EXPECT_EQ(y, 870.25);
  EXPECT_EQ(str(a.QlPoint_SohieuvaHand(2)), "2A1");
  EXPECT_EQ(a.QlPoint_ShToTd("99", &x, &y), 0);
  EXPECT_EQ(str(a.QlPoint_SohieuvaHand(1)), "12") << "a failed search leaves the current record";
  EXPECT_EQ(str(a.QlPoint_SohieuvaHand(3)), "");

  EXPECT_EQ(a.QlPoint_TimTd(10, 20), 1);
  EXPECT_EQ(str(a.QlPoint_SohieuvaHand(1)), "3");
  EXPECT_EQ(a.QlPoint_TimTd(10, 20.000000001), 0);

  // Texts are stored cut to the field; the full text no longer matches.
  EXPECT_EQ(a.QlPoint_TimSh("12345678901234567890"), 0);
  EXPECT_EQ(a.QlPoint_TimSh("123456789012345"), 1);
  EXPECT_EQ(str(a.QlPoint_SohieuvaHand(2)), "ABCDEFG");

  // The walk follows number order, and past the end writes nothing.
  EXPECT_EQ(walk(), (std::vector<std::string>{"12@1250.500000,870.250000", "123456789012345@5.000000,5.000000",
                                              "3@10.000000,20.000000"}));
  x = y = -1;
  EXPECT_EQ(str(a.QlPoint_Next(1, &x, &y)), "");
  EXPECT_EQ(x, -1);

  // Deletion by number, by handle; another "what" deletes nothing.
  EXPECT_EQ(a.QlPoint_XoaTheoShVaHand(3, "12"), 0);
  EXPECT_EQ(a.QlPoint_XoaTheoShVaHand(1, "12"), 1);
  EXPECT_EQ(a.QlPoint_XoaTheoShVaHand(1, "12"), 0);
  EXPECT_EQ(a.QlPoint_XoaTheoShVaHand(2, "2A2"), 1);
  EXPECT_EQ(walk().size(), 1u);
}

TEST_F(PointStore, DuplicateScanListsRepeatedNumbersAndPositions) {
  load({{"7", "A1", 1, 1}, {"7", "A2", 2, 2}, {"7", "A3", 3, 3}, {"8", "A4", 4, 4}});
  EXPECT_EQ(a.QlPoint_KhuPointtrung(), 1);
  EXPECT_EQ(lib.get("TFQlPoint.CBTrungSH.Items"), "7\n7");
  EXPECT_EQ(lib.get("TFQlPoint.CBTrungTD.Items"), "");

  load({{"12", "A1", 1250.5, 870.25}, {"15", "A2", 1250.5, 870.25}, {"16", "A3", 1250.5, 870.25},
        {"17", "A4", 1250.5, 870.2500000000001}, {"18", "A5", 1, 1}});
  EXPECT_EQ(a.QlPoint_KhuPointtrung(), 1);
  EXPECT_EQ(lib.get("TFQlPoint.CBTrungSH.Items"), "");
  EXPECT_EQ(lib.get("TFQlPoint.CBTrungTD.Items"), "1250.5,870.25;12,15\n1250.5,870.25;12,16");
  EXPECT_EQ(lib.get("TFQlPoint.CDS_Point.IndexName"), "IDSH0");

  load({{"1", "A1", 1, 1}, {"2", "A2", 2, 2}});
  EXPECT_EQ(a.QlPoint_KhuPointtrung(), 0);
  a.QlPoint_Khoidong();
  EXPECT_EQ(a.QlPoint_KhuPointtrung(), 0);
  EXPECT_EQ(lib.get("TFQlPoint.CDS_Point.IndexName"), "IDSH0") << "Khoidong keeps the indexes";
  a.QlPoint_XoahetPoint();
  EXPECT_EQ(lib.get("TFQlPoint.CDS_Point.IndexName"), "");
  load({{"5", "A1", 1, 1}});
  EXPECT_EQ(a.QlPoint_TimSh("5"), 1) << "indexes can be built again after XoahetPoint";
}

TEST_F(PointStore, DialogChoosesRepeatsMarksAndReturnsItsResult) {
  load({{"12", "A1", 1250.5, 870.25}, {"15", "A2", 1250.5, 870.25}, {"3", "A3", 7, 7}, {"3", "A4", 8, 8}});
  ASSERT_EQ(a.QlPoint_KhuPointtrung(), 1);
  landtest::Recorder rec(lib);

  // Choosing the repeated position goes to it, and the mark is toggled there.
  rec.onForm["TFQlPoint"] = [](Lib &l) {
    ASSERT_EQ(l.set("TFQlPoint.CBTrungTD.Text", "1250.5,870.25;12,15"), 1);
    EXPECT_EQ(l.get("TFQlPoint.CDS_Point.Sohieu"), "12");
    ASSERT_EQ(l.act("TFQlPoint.ToolButton2", "click"), 1);
    ASSERT_EQ(l.set("TFQlPoint.Etimsh.Text", "3"), 1);
    ASSERT_EQ(l.act("TFQlPoint.TBTimSh", "click"), 1);
    EXPECT_EQ(l.get("TFQlPoint.CDS_Point.Sohieu"), "3");
    ASSERT_EQ(l.act("TFQlPoint.ToolButton2", "click"), 1);
    ASSERT_EQ(l.act("TFQlPoint.Button1", "click"), 1);
  };
  EXPECT_EQ(a.QlPoint_ShowForm(), 1);

  // The host's deletion loop takes the marked points one by one.
  std::vector<std::string> erased;
  while (a.QlPoint_KiemtraXoa() == 1) {
    erased.push_back(str(a.QlPoint_SohieuvaHand(2)));
    a.QlPoint_XoaDiem();
  }
  std::sort(erased.begin(), erased.end());
  EXPECT_EQ(erased, (std::vector<std::string>{"A1", "A3"}));

  // Ticked "Tìm điểm trên Acad" gives 2; the close box keeps the last result.
  rec.onForm["TFQlPoint"] = [](Lib &l) {
    ASSERT_EQ(l.act("TFQlPoint.CBToAcad", "click"), 1);
    ASSERT_EQ(l.act("TFQlPoint.Button1", "click"), 1);
  };
  EXPECT_EQ(a.QlPoint_ShowForm(), 2);
  rec.onForm["TFQlPoint"] = [](Lib &) {};
  EXPECT_EQ(a.QlPoint_ShowForm(), 2);

  // Cancel clears every mark.
  rec.onForm["TFQlPoint"] = [](Lib &l) {
    ASSERT_EQ(l.act("TFQlPoint.DBGrid1", "first"), 1);
    ASSERT_EQ(l.act("TFQlPoint.ToolButton2", "click"), 1);
    ASSERT_EQ(l.act("TFQlPoint.DBGrid1", "last"), 1);
    ASSERT_EQ(l.act("TFQlPoint.ToolButton2", "click"), 1);
    ASSERT_EQ(l.act("TFQlPoint.Button2", "click"), 1);
  };
  EXPECT_EQ(a.QlPoint_ShowForm(), 0);
  EXPECT_EQ(a.QlPoint_KiemtraXoa(), 0);
}

TEST_F(PointStore, FirstCloseOfTheDialogReturnsZero) {
  load({{"1", "A1", 1, 1}});
  EXPECT_EQ(a.QlPoint_ShowForm(), 0);
}

TEST_F(PointStore, GridNeighbourhoodNumbersTheNinePositions) {
  struct Case {
    int dx, dy, expected;
  } cases[] = {{0, 0, 1}, {0, -1, 2}, {0, 1, 3}, {-1, 0, 4}, {-1, -1, 5},
               {-1, 1, 6}, {1, 0, 7}, {1, -1, 8}, {1, 1, 9}};
  const int step = 5;
  for (const Case &c : cases) {
    a.QlPoint_Qltdbatky_Khoidong();
    // The stored point lies at (dx, dy) steps from the searched one.
    EXPECT_EQ(a.QlPoint_Qltdbatky_Them(100 + c.dx * step, 200 + c.dy * step, step), 0);
    EXPECT_EQ(a.QlPoint_Qltdbatky_Tim(100, 200, step), c.expected) << c.dx << "," << c.dy;
  }
  // A point one step to the right of a stored one is not stored; two steps away it is.
  a.QlPoint_Qltdbatky_Khoidong();
  EXPECT_EQ(a.QlPoint_Qltdbatky_Them(100, 200, step), 0);
  EXPECT_EQ(a.QlPoint_Qltdbatky_Them(105, 200, step), 4);
  EXPECT_EQ(a.QlPoint_Qltdbatky_Them(110, 200, step), 0);
  EXPECT_EQ(lib.get("TFQlPoint.cds_qltoadobatky.RecordCount"), "2");
  // The first match in the table's order wins when several are stored.
  EXPECT_EQ(a.QlPoint_Qltdbatky_Tim(105, 200, step), 4);
  EXPECT_EQ(a.QlPoint_Qltdbatky_Tim(100, 200, step), 1);
  // Near the ends of the integer range nothing overflows.
  EXPECT_EQ(a.QlPoint_Qltdbatky_Them(2147483647, -2147483647 - 1, 1000), 0);
  EXPECT_EQ(a.QlPoint_Qltdbatky_Tim(2147483647, -2147483647 - 1, 1000), 1);
}

}  // namespace
}  // namespace surveytest
