// The segment index's diagnostic dialog through the automation interface.
#include "base/vntext.h"
#include "batch_tools/tool_api.h"

namespace {

using landtest::Lib;
using tooltest::api;
using tooltest::str;

// S1 is added twice, the second time with its ends swapped, so one handle touches (1000,1000) with
// a first end and with a second end. S2 and S3 meet there too, which gives the searches ties and a
// repeated handle.
void loadDrawing() {
  auto &a = api();
  a.Qltoado2_CreateForm(0);
  a.Qltoado2_add("S1", 1000, 1000, 2000, 1000, 0, 0);
  a.Qltoado2_add("S2", 3000, 3000, 1000, 1000, 0, 0);
  a.Qltoado2_add("S3", 1000, 1000, 1000, 5000, 0, 0);
  a.Qltoado2_add("S1", 2000, 1000, 1000, 1000, 0, 0);
  a.Qltoado2_add("S4", 8000, 8000, 9000, 9000, 0, 0);
  a.Qltoado2_AddIndex(1);
  a.Qltoado_add("P1", 1150, 1000, 1);
  a.Qltoado_add("P2", 4000, 4000, 0);
}

TEST(SegmentIndexDialog, FindPointsListEndsAndMove) {
  auto &a = api();
  loadDrawing();
  landtest::Recorder rec(a.lib);
  // The handler drives the dialog while Qltoado2_ShowForm is running, so it has to be registered
  // before that call.
  rec.onForm["TFQltoado"] = [](Lib &lib) {
    EXPECT_EQ(land::base::tcvn3ToUtf8(lib.get("TFQltoado")), "Quản lý tọa độ");
    EXPECT_EQ(lib.get("TFQltoado.DBGrid2.RecordCount"), "5");
    EXPECT_EQ(lib.get("TFQltoado.DBGrid1.Columns"), "hand\nX\nY\nK");
    // "Find" widens the window 50 by 50 up to 200 around (ex, ey).
    lib.set("TFQltoado.ex", "1000");
    lib.set("TFQltoado.ey", "1000");
    ASSERT_EQ(lib.act("TFQltoado.Button1", "click"), 1);
    EXPECT_EQ(lib.get("TFQltoado.lb1.Caption"), "1");
    // P1 lies 150 away in x: the windows of 50 and 100 miss it and the third one, 850 to 1150,
    // includes it on its edge.
    EXPECT_EQ(lib.get("TFQltoado.cds_qltoado.Filter"), "x <= 1150 and x >= 850 and y <= 1150 and y >= 850");
    EXPECT_EQ(lib.get("TFQltoado.DBGrid1.Rows"), "P1\t1150\t1000\tTrue\t");
    lib.set("TFQltoado.ex", "6000");
    lib.act("TFQltoado.Button1", "click");
    // Even the widest window, 5800 to 6200 in x, holds no point, so the filter is switched off and
    // both points show again.
    EXPECT_EQ(lib.get("TFQltoado.lb1.Caption"), "0");
    EXPECT_EQ(lib.get("TFQltoado.cds_qltoado.Filtered"), "0");
    EXPECT_EQ(lib.get("TFQltoado.cds_qltoado.RecordCount"), "2");
    // "Button2": first ends, then second ends exactly on the point, each once.
    lib.set("TFQltoado.ex", "1000");
    lib.act("TFQltoado.Button2", "click");
    // The second S1 also ends on the point but its handle is already listed, so only S2 is added
    // by the second ends.
    EXPECT_EQ(lib.get("TFQltoado.lb1.Caption"), "S1;S3;S2;");
    lib.set("TFQltoado.ex", "1");
    lib.act("TFQltoado.Button2", "click");
    EXPECT_EQ(lib.get("TFQltoado.lb1.Caption"), "0");
    // The orders and "Recno".
    lib.act("TFQltoado.ToolButton1", "click");
    EXPECT_EQ(lib.get("TFQltoado.cds_qltd2.IndexName"), "ID2Hand");
    // The ex box now serves as a record number. In hand order the records are S1, S1, S2, S3, S4,
    // so the third is S2.
    lib.set("TFQltoado.ex", "3");
    lib.act("TFQltoado.Button3", "click");
    EXPECT_EQ(lib.get("TFQltoado.cds_qltd2.hand"), "S2");
    lib.act("TFQltoado.ToolButton3", "click");
    EXPECT_EQ(lib.get("TFQltoado.cds_qltd2.IndexName"), "ID2X2Y2");
    lib.set("TFQltoado.ex", "x");
    lib.act("TFQltoado.Button3", "click");  // no record 0: the cursor stays
    EXPECT_EQ(lib.get("TFQltoado.cds_qltd2.hand"), "S2");
  };
  EXPECT_EQ(a.Qltoado2_ShowForm(), 2);
  // The segment grid is detached again; the last order chosen stays selected.
  EXPECT_EQ(a.lib.get("TFQltoado.DBGrid2.RecordCount"), "0");
  int x1, y1, x2, y2;
  // By second ends, S2 and the reversed S1 tie at (1000,1000), and S2 comes first because it was
  // added first. Passing 0 starts at the top and 1 moves on.
  EXPECT_EQ(str(a.Qltoado2_TraveHandvaTDtheothutu(0, &x1, &y1, &x2, &y2)), "S2");
  EXPECT_EQ(str(a.Qltoado2_TraveHandvaTDtheothutu(1, &x1, &y1, &x2, &y2)), "S1");
  EXPECT_EQ(std::vector<int>({x1, y1, x2, y2}), std::vector<int>({2000, 1000, 1000, 1000}));
}

TEST(SegmentIndexDialog, SegmentsEditedInTheGridAreSearched) {
  auto &a = api();
  loadDrawing();
  landtest::Recorder rec(a.lib);
  rec.onForm["TFQltoado"] = [](Lib &lib) {
    lib.act("TFQltoado.ToolButton1", "click");  // hand order
    lib.act("TFQltoado.DBGrid2", "last");       // S4
    ASSERT_EQ(lib.get("TFQltoado.cds_qltd2.hand"), "S4");
    lib.set("TFQltoado.DBGrid2.SelectedField", "x1");
    ASSERT_EQ(lib.set("TFQltoado.DBGrid2.Text", "7777"), 1);
    // Moving to another record leaves the edited one; the search at (7777,8000) below relies on
    // the new x1 having been stored by then.
    lib.act("TFQltoado.DBGrid2", "first");
    ASSERT_EQ(lib.act("TFQltoado.DBNavigator1", "delete"), 1);  // S1 (1000,1000)-(2000,1000)
  };
  // The question comes up inside the dialog, so its answer has to be queued before the form is
  // shown.
  rec.answers.push_back(1);  // "Delete record?"
  a.Qltoado2_ShowForm();
  EXPECT_EQ(a.lib.get("TFQltoado.cds_qltd2.RecordCount"), "4");
  int r = 1;
  EXPECT_EQ(a.handles(a.Qltoado2_timdtgannhat(7777, 8000, &r)), (std::vector<std::string>{"S4"}));
  // S1 is still found, through the reversed segment's second end, and therefore comes after S3 and
  // S2 instead of first.
  EXPECT_EQ(a.handles(a.Qltoado2_timdtgannhat(1000, 1000, &r)), (std::vector<std::string>{"S3", "S2", "S1"}));
}

}  // namespace
