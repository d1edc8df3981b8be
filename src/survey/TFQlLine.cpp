// TFQlLine: tables with their indexes, the dialog and its buttons.
#include "survey/TFQlLine.h"

#include "base/numtext.h"
#include "base/vntext.h"
#include "frame/forms.h"
#include "survey/common.h"
#include "ui/layout.h"
#include "ui/service/dialogs.h"

namespace land::survey {

using namespace land::table;

namespace {
// Sets up the line store's form: the vertex, line and region side tables with their indexes, grids
// over the first two, and the buttons that search, load and empty them. Lines hold vertex numbers
// instead of coordinates, so both tables are indexed by those numbers. The vertex counter is kept
// outside the form, so emptying the tables does not set it back, while a load can only raise it.
frame::FormRef<TFQlLine> g_form(frame::Slot::QlLine, 0, [](TFQlLine &f) {
  f.CDS_QlDinh.emptyTable();
  f.CDS_QlLine.emptyTable();
});
}  // namespace

TFQlLine &qlLineForm() { return g_form.ensure(); }
TFQlLine *qlLineFormIfAny() { return g_form.get(); }

int &vertexCounter() {
  // findOrAddVertex increments before use, so the first vertex gets 1. That leaves 0 free to mean
  // "no vertex" in newVerticesFit.
  static int counter = 0;
  return counter;
}

TFQlLine::TFQlLine()
    : Form("TFQlLine", TV3("Quản lý line tính diện tích")),
      CDS_QlDinh("CDS_QlDinh", {int32Field("Vitri"), doubleField("X"), doubleField("Y")},
                 {{"IDPointX", "X;Y"}, {"IDPointY", "Y;X"}, {"IDVitri", "Vitri"}}),
      CDS_QlLine("CDS_QlLine", {int32Field("Vt1"), stringField("hand", kHandSize), int32Field("Vt2")},
                 {{"IDHand", "Hand"}, {"IDVt1", "Vt1"}, {"IDVt2", "Vt2"}}),
      cds_taovung1("cds_taovung1", {stringField("Acad", kHandSize), int16Field("dem")},
                   {{"IDHand", "Acad"}, {"IDDem", "Dem"}}),
      Button1(*this, "Button1", TV3("Xóa và thoát")),
      Button2(*this, "Button2", TV3("Tìm Hand")),
      Button3(*this, "Button3", TV3("Tìm Vị trí")),
      Button4(*this, "Button4", "Open") {
  addTable("CDS_QlDinh", CDS_QlDinh);
  addTable("CDS_QlLine", CDS_QlLine);
  addTable("cds_taovung1", cds_taovung1);
  buildDialog();
}

void TFQlLine::buildDialog() {
  DBG_QlPoint.setDataSource(&DS_QlDinh);
  DBG_QlPoint.addColumn("Vitri");
  DBG_QlPoint.addColumn("X").width = 90;
  DBG_QlPoint.addColumn("Y").width = 90;
  DBG_QlLine.setDataSource(&DS_QlLine);
  DBG_QlLine.addColumn("Vt1");
  DBG_QlLine.addColumn("hand");
  DBG_QlLine.addColumn("Vt2");

  // The search selects IDHand and moves the cursor of the table behind the grid. Its result is
  // dropped, so an unknown handle brings no message.
  Button2.onClick = [this] { findLine(ed.text()); };
  Button3.onClick = [this] {
    int vertex = 0;
    if (!base::readInteger(ed.text(), vertex)) {
      std::string text = "'" + ed.text() + "' is not a valid integer value";
      ui::messageBox(text, TV3("Thông báo"), ui::MB_OK);
      return;
    }
    findVertex(vertex);
  };
  Button4.onClick = [this] { openFiles(); };
  Button1.onClick = [this] {
    emptyStore();
    setModalResult(2);
  };
}

void TFQlLine::openFiles() {
  ui::FileDialog lines;
  lines.filter = "*.lne;*.pnt|*.lne;*.pnt";
  bool loaded = false;
  // Cancelling this dialog still opens the next one, so either table can be loaded alone; one
  // success is enough to set loaded.
  if (ui::openDialog(lines)) loaded |= loadTableFile(CDS_QlLine, lines.fileName, kLineKey);
  ui::FileDialog vertices;
  vertices.filter = lines.filter;
  if (ui::openDialog(vertices)) loaded |= loadTableFile(CDS_QlDinh, vertices.fileName, kVertexKey);
  // With the counter at 10 and a loaded vertex numbered 11, the next new vertex would otherwise
  // take 11 a second time.
  if (loaded) counterAfterLoad();
}

namespace {
// The vertices and the lines side by side, filling the window; the search
// box with its commands under them, the closing command at the right.
using namespace ui::layout;
Node formLayout() {
  Node root =
      col(row(ctl("DBG_QlPoint", 170, 160).grows().fills(), ctl("DBG_QlLine", 150, 160).grows().fills()).grows(),
          row(row(text(TV3("Hand, vị trí")), ctl("ed", 60)).spaced(3), ctl("Button2"), ctl("Button3"), ctl("Button4"),
              space().grows(), ctl("Button1")));
  return root;
}
// Registration happens while this constant is initialised; nothing reads the value, hence
// maybe_unused.
[[maybe_unused]] const bool g_layout = registerLayout("TFQlLine", formLayout(), true);
}  // namespace

}  // namespace land::survey
