// The new-map parcel table through the built landtool.
#include "base/vntext.h"
#include "batch_tools/tool_api.h"

namespace {

using tooltest::api;
using tooltest::str;

// Acad, Soql, Khu, Soto, Socu, Sopc, Soct, Dtpl, Dtmoi, Loaidt, Lrd, Mahoten, Madvhc, Kt
std::string line(const std::string &acad, const std::string &soql, const std::string &rest = "1\t2\t5\t0\t5\t100\t0\t1\tT\t7\t8\t0") {
  return acad + "\t" + soql + "\t" + rest + "\t";
}

TEST(NewMapTable, CounterGivesTheNextNumber) {
  auto &a = api();
  ASSERT_EQ(a.QlBMoi_CreateForm(), 0);
  EXPECT_EQ(str(a.QlBMoi_DpToAcad()), "");
  a.QlBMoi_AcadToDp(line("H1", "5").c_str());
  a.QlBMoi_AcadToDp(line("H1", "0").c_str());
  EXPECT_EQ(a.lib.get("TFhsbMoi.cds_bmoi.RecordCount"), "1");
  EXPECT_EQ(a.lib.get("TFhsbMoi.cds_bmoi.Soql"), "6");
  struct Case {
    const char *acad, *soql, *expected;
  } cases[] = {{"H2", "", "7"}, {"H3", "12.5", "8"}, {"H4", "20", "20"}, {"H5", "3", "3"}, {"H6", "abc", "21"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.acad);
    EXPECT_EQ(a.QlBMoi_AcadToDp(line(c.acad, c.soql).c_str()), 0);
    EXPECT_EQ(a.lib.get("TFhsbMoi.cds_bmoi.Soql"), c.expected);
  }
  // A new CreateForm starts the counter again and empties the table.
  a.QlBMoi_CreateForm();
  EXPECT_EQ(str(a.QlBMoi_DpToAcad()), "");
  a.QlBMoi_AcadToDp(line("H1", "").c_str());
  EXPECT_EQ(a.lib.get("TFhsbMoi.cds_bmoi.Soql"), "1");
}

TEST(NewMapTable, RecordLineInAndOut) {
  auto &a = api();
  a.QlBMoi_CreateForm();
  a.QlBMoi_AcadToDp("ACADHANDLE99\t7\t2\t15\tSOCU-LONGER-THAN\t3\tCT12\t1250.50\tabc\t70000\tLUC\t42\t9001\t-1\t");
  // Texts cut to their fields, Mahoten and Madvhc before Kt, numbers that
  // are not numbers (or do not fit a short field) as 0, Kt as given.
  EXPECT_EQ(str(a.QlBMoi_DpToAcad()), "ACADHAND\t7\t2\t15\tSOCU-LONGE\t3\tCT12\t1250.5\t0\t0\tLUC\t42\t9001\t-1\t");
  EXPECT_EQ(a.lib.get("TFhsbMoi.cds_bmoi.Kt"), "-1");
  EXPECT_EQ(a.lib.get("TFhsbMoi.cds_bmoi.Mahoten"), "42");
  // The same handle updates its record.
  a.QlBMoi_AcadToDp("ACADHANDxx\t7\t2\t15\tS\t3\tCT12\t0.1\t12.25\t1\tT\t1\t2\t0\t");
  EXPECT_EQ(str(a.QlBMoi_DpToAcad()), "ACADHAND\t7\t2\t15\tS\t3\tCT12\t0.1\t12.25\t1\tT\t1\t2\t0\t");
  EXPECT_EQ(a.lib.get("TFhsbMoi.cds_bmoi.RecordCount"), "1");
}

TEST(NewMapTable, NullAndBlankLinesStoreNothing) {
  auto &a = api();
  a.QlBMoi_CreateForm();
  a.QlBMoi_AcadToDp(line("H1", "4").c_str());
  std::string before = str(a.QlBMoi_DpToAcad());
  EXPECT_EQ(a.QlBMoi_AcadToDp(nullptr), 0);
  // A blank line leaves the previous line's fields in the splitter: they are
  // not stored again.
  EXPECT_EQ(a.QlBMoi_AcadToDp("   "), 0);
  EXPECT_EQ(a.lib.get("TFhsbMoi.cds_bmoi.RecordCount"), "1");
  EXPECT_EQ(str(a.QlBMoi_DpToAcad()), before);
  a.QlBMoi_AcadToDp(line("H2", "").c_str());
  EXPECT_EQ(a.lib.get("TFhsbMoi.cds_bmoi.Soql"), "5");
}

TEST(NewMapTable, DialogShowsTheTable) {
  auto &a = api();
  a.QlBMoi_CreateForm();
  a.QlBMoi_AcadToDp(line("H1", "9").c_str());
  landtest::Recorder rec(a.lib);
  std::string columns, rows;
  rec.onForm["TFhsbMoi"] = [&](landtest::Lib &lib) {
    columns = lib.get("TFhsbMoi.DBG_Bmoi.Columns");
    rows = lib.get("TFhsbMoi.DBG_Bmoi.Rows");
    EXPECT_EQ(lib.get("TFhsbMoi.mnSapxepMaso.Enabled"), "0");
    EXPECT_EQ(lib.act("TFhsbMoi.BOK", "click"), 1);
  };
  EXPECT_EQ(a.QlBMoi_ShowForm(), 0);
  EXPECT_EQ(a.lib.get("TFhsbMoi"), "FhsbMoi");
  using land::base::tcvn3ToUtf8;
  EXPECT_EQ(tcvn3ToUtf8(columns),
            "Soql\nKhu\nSố tờ\nSố cũ\nSố pc\nSố ct\nDT pháp lý\nDT mới\nLoại DT\nLoại rđ\nMã họ tên\nMã Đvhc\n<x>");
  EXPECT_EQ(rows, "9\t1\t2\t5\t0\t5\t100\t0\t1\tT\t7\t8\t0\t");
}

}  // namespace
