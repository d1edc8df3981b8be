// Grid columns with display formats, through the built library: the cells
// and the automation's cell reads show the formatted text, the table keeps
// the full value, and typing into a formatted cell sets the value typed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/recorder.h"
#include "support/scratch.h"

namespace {

using landtest::Lib;

// Runs user on form while the export in open shows it.
void onShow(Lib &lib, const char *form, std::function<void(Lib &)> user, const std::function<void()> &open) {
  landtest::Recorder rec(lib);
  bool seen = false;
  rec.onForm[form] = [&](Lib &l) {
    seen = true;
    user(l);
  };
  open();
  EXPECT_TRUE(seen) << form;
}

TEST(DisplayFormats, HeightPointsShowThreeDecimalsAndSharesTwo) {
  auto &reg = landtest::landreg();
  reg.Qlcaodo1_CreateForm(0);
  reg.Qlcaodo1_Vao1diem(1000.12345, 2000.5, 10.2, "H1");
  reg.Qlcaodo1_Vao1diem(1001, 2001, 11.0, "H2");
  reg.Qlcaodo1_Vao1diem(1002, 2002, 12.5, "H3");
  onShow(reg, "TFqlcaodo1", [](Lib &l) {
    ASSERT_EQ(l.set("TFqlcaodo1.E_kc.Text", "1"), 1);
    ASSERT_EQ(l.act("TFqlcaodo1.ToolButton3", "click"), 1);  // the classes and their shares
    ASSERT_EQ(l.act("TFqlcaodo1.DBG_caodo", "first"), 1);
    // x y h kcd % xoa: the share of a class of two points out of three.
    std::string rows = l.get("TFqlcaodo1.DBG_caodo.Rows");
    EXPECT_EQ(rows.substr(0, rows.find('\n')), "2000.500\t1000.123\t10.200\t11\t66.67\t\t");
    EXPECT_EQ(l.get("TFqlcaodo1.DBG_caodo.Cell[tl]"), "66.67");
    EXPECT_EQ(l.get("TFqlcaodo1.cds_caodo.tl"), "66.6666666666667") << "the table keeps the value";
    EXPECT_EQ(l.get("TFqlcaodo1.cds_caodo.y"), "1000.12345");
    ASSERT_EQ(l.set("TFqlcaodo1.DBG_caodo.SelectedField", "h"), 1);
    EXPECT_EQ(l.get("TFqlcaodo1.DBG_caodo.Text"), "10.200");
  }, [&] { reg.Qlcaodo1_ShowForm(); });
}

TEST(DisplayFormats, TypingIntoAFormattedCellSetsTheValueTyped) {
  auto &reg = landtest::landreg();
  landtest::TempDir dir("tdgh");
  reg.Ftdgh_add(1234.5, 10.25, 2000, 20, "a");
  onShow(reg, "TFtdgh", [](Lib &l) {
    EXPECT_EQ(l.get("TFtdgh.dbg_tdgh.Rows"), "1234.500\t10.25\t2000\t20\ta\t") << "x1 alone with three decimals";
    ASSERT_EQ(l.set("TFtdgh.dbg_tdgh.SelectedField", "x1"), 1);
    ASSERT_EQ(l.set("TFtdgh.dbg_tdgh.Text", "12.34567"), 1);
    EXPECT_EQ(l.get("TFtdgh.cds_tdgh.x1"), "12.34567");
    EXPECT_EQ(l.get("TFtdgh.dbg_tdgh.Text"), "12.346");
    ASSERT_EQ(l.set("TFtdgh.dbg_tdgh.Text", "-0.0001"), 1);
    EXPECT_EQ(l.get("TFtdgh.dbg_tdgh.Text"), "0.000") << "no sign on a value that shows as zero";
    EXPECT_EQ(l.get("TFtdgh.cds_tdgh.x1"), "-0.0001");
  }, [&] { reg.Ftdgh_show(1, dir.path("tdgh.dat").c_str()); });
}

TEST(DisplayFormats, PlanningAreasAndSheetAreasShowOneDecimal) {
  auto &reg = landtest::landreg();
  reg.Qhsdd_CreateForm();
  reg.Qhsdd_AcadToDp("A1\t1\t20.34\tLUC\tLUK\t2020\t");
  onShow(reg, "TFqhsdd", [](Lib &l) {
    EXPECT_EQ(l.get("TFqhsdd.DBGrid1.Cell[dt]"), "20.3");
    EXPECT_EQ(l.get("TFqhsdd.cds_Qhsdd1.dt"), "20.34");
  }, [&] { reg.Qhsdd_ShowForm(); });

  reg.QlThua_CreateForm("P", "Q", "T");
  for (const char *line : {"A1\t0\t\t1\t1\t10.11\t", "A2\t0\t\t1\t2\t20.22\t", "A3\t0\t\t1\t3\t0.001\t"})
    reg.QlThua_DocDl1Thua(0, line);
  int count = 0;
  onShow(reg, "TFqlThua", [](Lib &l) {
    ASSERT_EQ(l.act("TFqlThua.Dintcht1", "click"), 1);  // the sheet totals
    ASSERT_EQ(l.set("TFqlThua.cds_dtto.RecNo", "2"), 1);
    EXPECT_EQ(l.get("TFqlThua.cds_dtto.DtCong"), "30.331");
    EXPECT_EQ(l.get("TFqlThua.DBGrid2.Cell[DtCong]"), "30.3");
  }, [&] { reg.QlThua_ShowForm("", 0, &count); });
}

}  // namespace
