// TFqlcaodo1: the height table and its dialog.
#include "survey/TFqlcaodo1.h"

#include "base/vntext.h"
#include "frame/forms.h"
#include "ui/layout.h"

namespace land::survey {

using namespace land::table;

namespace {
frame::FormRef<TFqlcaodo1> g_form(frame::Slot::qlcaodo1, 0, [](TFqlcaodo1 &f) { f.cds_caodo.emptyTable(); });
}  // namespace

TFqlcaodo1 &caodoForm() { return g_form.ensure(); }

// The field lists must keep the order of the enum in the header, since records are read and
// written by field number: h is the fourth entry here and fH is 3. The tool buttons can name
// ToolBar1 as their parent because it is declared, and so constructed, before them.
TFqlcaodo1::TFqlcaodo1()
    : Form("TFqlcaodo1", "Fqlcaodo1"),
      cds_caodo("cds_caodo", {stringField("hand", 8), doubleField("x"), doubleField("y"), doubleField("h"),
                              doubleField("kcd"), doubleField("tl"), boolField("xoa")}),
      ToolButton1(*this, "ToolButton1", TV3(" SX cao độ "), &ToolBar1),
      ToolButton2(*this, "ToolButton2", TV3("SX tỷ lệ %"), &ToolBar1),
      ToolButton3(*this, "ToolButton3", TV3("Tỷ lệ %"), &ToolBar1),
      TB_Toacad(*this, "TB_Toacad", "To Acad", &ToolBar1),
      Label1(*this, "Label1", TV3("Khoảng chia :")) {
  addTable("cds_caodo", cds_caodo);
  cds_caodo.addIndex("IDtyle", "tl");
  cds_caodo.setIndexName("IDtyle");
  cds_caodo.addIndex("IDcaodo", "h");
  // Selected after IDtyle, so the table starts out in height order and not by class share.
  cds_caodo.setIndexName("IDcaodo");

  DBG_caodo.setDataSource(&DS_caodo);
  for (const char *f : {"x", "y", "h"}) {
    ui::GridColumn &c = DBG_caodo.addColumn(f);
    c.displayFormat = "0.000";
    // The test reads the first letter of the field name: h gets 64, x and y get 85.
    c.width = *f == 'h' ? 64 : 85;
  }
  DBG_caodo.addColumn("kcd");
  DBG_caodo.addColumn("tl", "%").displayFormat = "0.00";
  DBG_caodo.addColumn("xoa");
  DBG_caodo.onDblClick = [this] { closeWith(1); };
  DBG_caodo.onKeyDown = [this](int &key, ui::ShiftState) {
    // Enter closes with result 1 only while TB_Toacad is down; a double click does so in either
    // state.
    if (key == ui::VK_RETURN && TB_Toacad.down()) closeWith(1);
  };

  E_kc.setText("1");
  ToolButton1.onClick = [this] { cds_caodo.setIndexName("IDcaodo"); };
  ToolButton2.onClick = [this] { cds_caodo.setIndexName("IDtyle"); };
  ToolButton3.onClick = [this] { computeClasses(); };
  TB_Toacad.style = ui::ToolButtonStyle::Check;
  Button1.onClick = [this] { closeWith(1); };
  Button2.onClick = [this] { closeWith(0); };
}

void TFqlcaodo1::closeWith(int r) {
  result = r;
  setModalResult(r == 1 ? ui::mrOk : ui::mrCancel);
}

// The first coordinate goes to fY and the second to fX: a call with 10, 20, 5 stores y = 10, x =
// 20 and h = 5. The fields kcd and tl are not set here; computeClasses fills them for the whole
// table.
int TFqlcaodo1::addPoint(double first, double second, double height, std::string_view handle) {
  Table &t = cds_caodo;
  t.append();
  t.setDouble(fY, first);
  t.setDouble(fX, second);
  t.setDouble(fH, height);
  t.setString(fHand, handle);
  t.post();
  return t.recNo();
}

namespace {
// The orders and the class computation on the tool bar; the heights fill the
// window; under them the class width at the left (after the grid in the tab
// order, as on the screen) and the commit buttons at the right.
using namespace ui::layout;
Node formLayout() {
  Node root =
      col(box("ToolBar1", row(ctl("ToolButton1"), ctl("ToolButton2"), ctl("ToolButton3"), ctl("TB_Toacad")).spaced(2)),
          ctl("DBG_caodo", 300, 150).grows().fills(),
          row(row(ctl("Label1"), ctl("E_kc", 30)).spaced(3), space().grows(), ctl("Button1"), ctl("Button2")));
  return root;
}
// The constant exists for its initializer, which registers the layout during static initialization
// under the class name that the constructor also hands to Form.
[[maybe_unused]] const bool g_layout = registerLayout("TFqlcaodo1", formLayout(), true);
}  // namespace

}  // namespace land::survey
