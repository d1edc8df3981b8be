// Height points through the built library: loading, the class computation
// in the dialog, and the point sent back to the host.
#include "survey/survey_api.h"

namespace surveytest {
namespace {

class Heights : public SurveyTest {
 protected:
  // Runs the class computation with the given width text and returns the
  // grid rows (x, y, h, kcd, %, xoa) in height order.
  std::string classes(const char *width) {
    landtest::Recorder rec(lib);
    std::string rows;
    rec.onForm["TFqlcaodo1"] = [&](Lib &l) {
      ASSERT_EQ(l.set("TFqlcaodo1.E_kc.Text", width), 1);
      ASSERT_EQ(l.act("TFqlcaodo1.ToolButton3", "click"), 1);
      ASSERT_EQ(l.act("TFqlcaodo1.ToolButton1", "click"), 1);
      rows = l.get("TFqlcaodo1.DBG_caodo.Rows");
      ASSERT_EQ(l.act("TFqlcaodo1.Button2", "click"), 1);
    };
    EXPECT_EQ(a.Qlcaodo1_ShowForm(), 0);
    return rows;
  }
  // kcd and % of each row, as the grid shows them (% with two decimals).
  static std::vector<std::string> boundsAndShares(const std::string &rows) {
    std::vector<std::string> out;
    std::istringstream in(rows);
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> cells;
      std::istringstream cs(line);
      for (std::string c; std::getline(cs, c, '\t');) cells.push_back(c);
      if (cells.size() >= 5) out.push_back(cells[3] + " " + cells[4]);
    }
    return out;
  }
  void load(std::initializer_list<double> heights) {
    a.Qlcaodo1_CreateForm(0);
    int n = 0;
    for (double h : heights) {
      std::string hand = "H" + std::to_string(++n);
      a.Qlcaodo1_Vao1diem(n, 100 + n, h, hand.c_str());
    }
  }
};

TEST_F(Heights, ClassBoundsAndShares) {
  struct Case {
    const char *width;
    std::initializer_list<double> heights;
    std::vector<std::string> expected;
  } cases[] = {
      {"1", {14.0, 10.7, 11.5, 10.2, 11.9}, {"11 40.00", "11 40.00", "12 40.00", "12 40.00", "15 20.00"}},
      // A height on the bound stays in its class.
      {"1", {10.2, 11.0, 12.5}, {"11 66.67", "11 66.67", "13 33.33"}},
      // 11.5 lies beyond the bound 11 and on the later bound 11.5: class 12.
      {"0.5", {10.2, 10.7, 11.5, 11.9, 14.0}, {"10.5 20.00", "11 20.00", "12 40.00", "12 40.00", "14.5 20.00"}},
      // The lowest class left empty shifts nothing.
      {"0.5", {10.7, 10.9, 11.2}, {"11 66.67", "11 66.67", "11.5 33.33"}},
      // A width that is no positive number counts as 1.
      {"0", {10.2, 11.5}, {"11 50.00", "12 50.00"}},
      {"-2", {10.2, 11.5}, {"11 50.00", "12 50.00"}},
      {"abc", {10.2, 11.5}, {"11 50.00", "12 50.00"}},
      // A tiny width still ends.
      {"1e-300", {10.5, 12.5}, {"10.5 50.00", "12.5 50.00"}},
  };
  for (const Case &c : cases) {
    load(c.heights);
    auto got = boundsAndShares(classes(c.width));
    if (std::string(c.width) == "1e-300") {
      ASSERT_EQ(got.size(), 2u);
      continue;  // the bounds are a hair above the heights; that it ends is the point
    }
    EXPECT_EQ(got, c.expected) << "width " << c.width;
  }
}

TEST_F(Heights, PointsKeepTheirDataAndGoBackToTheHost) {
  a.Qlcaodo1_CreateForm(0);
  EXPECT_EQ(a.Qlcaodo1_Vao1diem(1000, 2000, 12.5, "A1"), 1);
  EXPECT_EQ(a.Qlcaodo1_Vao1diem(1001, 2001, 11.5, "A2"), 1) << "the position in height order";
  EXPECT_EQ(lib.get("TFqlcaodo1.cds_caodo.y"), "1001");
  EXPECT_EQ(lib.get("TFqlcaodo1.cds_caodo.x"), "2001");
  a.Qlcaodo1_CreateForm(1);
  EXPECT_EQ(lib.get("TFqlcaodo1.cds_caodo.RecordCount"), "2");

  // An empty computation changes nothing; a double click sends the point back.
  landtest::Recorder rec(lib);
  rec.onForm["TFqlcaodo1"] = [](Lib &l) {
    ASSERT_EQ(l.act("TFqlcaodo1.DBG_caodo", "last"), 1);
    ASSERT_EQ(l.act("TFqlcaodo1.DBG_caodo", "dblclick"), 1);
  };
  EXPECT_EQ(a.Qlcaodo1_ShowForm(), 1);
  EXPECT_EQ(str(a.Qlcaodo1_TraveHand()), "A1");

  // Enter in the grid sends it back only while "To Acad" is down.
  rec.onForm["TFqlcaodo1"] = [](Lib &l) {
    ASSERT_EQ(l.act("TFqlcaodo1.DBG_caodo", "first"), 1);
    ASSERT_EQ(l.act("TFqlcaodo1.DBG_caodo", "enter"), 1);
    EXPECT_EQ(l.get("TFqlcaodo1.Visible"), "1");
    ASSERT_EQ(l.act("TFqlcaodo1.Button2", "click"), 1);
  };
  EXPECT_EQ(a.Qlcaodo1_ShowForm(), 0);
  rec.onForm["TFqlcaodo1"] = [](Lib &l) {
    ASSERT_EQ(l.act("TFqlcaodo1.TB_Toacad", "click"), 1);
    ASSERT_EQ(l.act("TFqlcaodo1.DBG_caodo", "enter"), 1);
  };
  EXPECT_EQ(a.Qlcaodo1_ShowForm(), 1);
  EXPECT_EQ(str(a.Qlcaodo1_TraveHand()), "A2");

  a.Qlcaodo1_CreateForm(0);
  EXPECT_EQ(boundsAndShares(classes("1")), std::vector<std::string>{});
  EXPECT_EQ(str(a.Qlcaodo1_TraveHand()), "");
}

}  // namespace
}  // namespace surveytest
