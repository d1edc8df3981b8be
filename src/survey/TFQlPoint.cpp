// TFQlPoint: tables, dialog controls and their handlers.
#include "survey/TFQlPoint.h"

#include "base/numtext.h"
#include "base/vntext.h"
#include "frame/forms.h"
#include "ui/layout.h"

namespace land::survey {

using namespace land::table;

namespace {
// Sets up the point dialog: a read-only grid over the points, tool bar commands to look for
// duplicates, toggle a mark and find a number, and two lists of repeated numbers and positions.
// Choosing an entry in either list searches for that point, by number or by the coordinates read
// from the entry's text. The closing buttons leave their outcome in result before they end the
// dialog.
frame::FormRef<TFQlPoint> g_form(frame::Slot::QlPoint, 0, [](TFQlPoint &f) { f.CDS_Point.emptyTable(); });
}  // namespace

TFQlPoint &qlPointForm() { return g_form.ensure(); }
TFQlPoint *qlPointFormIfAny() { return g_form.get(); }

TFQlPoint::TFQlPoint()
    : Form("TFQlPoint", TV3("Quản lý điểm")),
      CDS_Point("CDS_Point", {stringField("Sohieu", kSohieuSize), stringField("Hand", kHandSize),
                              doubleField("X"), doubleField("Y"), int32Field("Cap"), boolField("Xoa")}),
      cds_qltoadobatky("cds_qltoadobatky", {int32Field("x"), int32Field("y")}),
      TB_Kiemtra(*this, "TB_Kiemtra", TV3(" Kiểm tra điểm trùng "), &ToolBar1),
      ToolButton2(*this, "ToolButton2", TV3("Đánh dấu xóa"), &ToolBar1),
      TBTimSh(*this, "TBTimSh", TV3("Tìm số hiệu điểm ->"), &ToolBar1),
      Label1(*this, "Label1", TV3("Trùng số hiệu         Trùng tọa độ")),
      CBToAcad(*this, "CBToAcad", TV3("Tìm điểm trên Acad")),
      Button1(*this, "Button1", "OK"),
      Button2(*this, "Button2", "Cancel") {
  addTable("CDS_Point", CDS_Point);
  addTable("cds_qltoadobatky", cds_qltoadobatky);
  buildDialog();
}

void TFQlPoint::buildDialog() {
  DBGrid1.setDataSource(&DataSource1);
  // Points cannot be typed over in the grid; the mark is changed through ToolButton2.
  DBGrid1.readOnly = true;
  DBGrid1.addColumn("Sohieu", TV3("Số hiệu"));
  DBGrid1.addColumn("X", "X").width = 90;
  DBGrid1.addColumn("Y", "Y").width = 90;
  DBGrid1.addColumn("Cap", TV3("Cấp")).width = 40;
  DBGrid1.addColumn("Xoa", TV3("Xóa")).width = 40;

  TB_Kiemtra.onClick = [this] { scanDuplicates(); };
  ToolButton2.onClick = [this] { toggleMark(); };
  TBTimSh.onClick = [this] { findNumber(Etimsh.text()); };
  CBTrungSH.onChange = [this] { onRepeatedNumberChosen(); };
  CBTrungTD.onChange = [this] { onRepeatedPositionChosen(); };

  Button1.isDefault = true;
  Button1.onClick = [this] {
    // 2 tells the caller that CBToAcad was checked, 1 that it was not. Unlike Cancel, this path
    // does not call clearMarks.
    result = CBToAcad.checked() ? 2 : 1;
    setModalResult(ui::mrOk);
  };
  Button2.cancel = true;
  Button2.onClick = [this] {
    // Comes before closing, so marks made in the dialog do not outlast a Cancel; result is then 0.
    clearMarks();
    result = 0;
    setModalResult(ui::mrCancel);
  };
}

void TFQlPoint::onRepeatedNumberChosen() { findNumber(CBTrungSH.text()); }

// Item text "X,Y;first,repeat": X before the first ",", Y up to the first ";".
void TFQlPoint::onRepeatedPositionChosen() {
  std::string_view s = CBTrungTD.text();
  size_t comma = s.find(',');
  // Text without a comma, such as that of an empty box, holds no position, and the cursor stays
  // where it is.
  if (comma == std::string_view::npos) return;
  // Only the first comma separates X from Y, since the part after the ";" has a comma of its own.
  std::string_view rest = s.substr(comma + 1);
  double x = base::numberOr(s.substr(0, comma), 0);
  // For "12.5,30.25;A1,A7" the rest is "30.25;A1,A7", cut at the ";" to give 30.25. Without a ";"
  // find returns npos and substr takes the whole rest. A part that is not a number counts as 0.
  double y = base::numberOr(rest.substr(0, rest.find(';')), 0);
  findPosition(x, y);
}

namespace {
// The commands on the tool bar with the number to find beside it; the points
// fill the window, the two duplicate lists under their common label beside
// them; the commit buttons at the bottom right.
using namespace ui::layout;
// Controls are referred to by the name strings they were constructed with, so renaming one means
// changing it here too.
Node formLayout() {
  Node root =
      col(row(box("ToolBar1", row(ctl("TB_Kiemtra"), ctl("ToolButton2"), ctl("TBTimSh")).spaced(2)), ctl("Etimsh", 60)),
          row(ctl("DBGrid1", 280, 160).grows().fills(),
              col(ctl("Label1"), row(ctl("CBTrungSH", 64, 0).fills(), ctl("CBTrungTD", 100, 0).fills()).grows(),
                  ctl("CBToAcad"))
                  .spaced(3)
                  .fills())
              .spaced(kGroupGap)
              .grows(),
          buttons(ctl("Button1"), ctl("Button2")));
  return root;
}
// Initialising this constant registers the layout under the same name that the constructor passes
// to Form.
[[maybe_unused]] const bool g_layout = registerLayout("TFQlPoint", formLayout(), true);
}  // namespace

}  // namespace land::survey
