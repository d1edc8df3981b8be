// The segment index's form: its tables and the diagnostic dialog.
#include "batch_tools/TFQltoado.h"

#include "batch_tools/form_font.h"

#include <set>

#include "base/numtext.h"
#include "base/vntext.h"
#include "frame/forms.h"
#include "ui/layout.h"

namespace land::batch_tools {

using namespace land::table;

namespace {
land::frame::FormRef<TFQltoado> g_qltoado(land::frame::Slot::Unreleased);
}  // namespace

TFQltoado *qltoadoForm() { return g_qltoado.get(); }
TFQltoado &ensureQltoadoForm() { return g_qltoado.ensure(); }

TFQltoado::TFQltoado()
    : Form("TFQltoado", TV3("Quản lý tọa độ")),
      cds_qltd2("cds_qltd2", {stringField("hand", 10), int32Field("x1"), int32Field("y1"), int32Field("x2"),
                              int32Field("y2"), int16Field("layer"), boolField("dtphu")}),
      cds_qltoado("cds_qltoado", {stringField("hand", 10), int32Field("X"), int32Field("Y"), boolField("K")}) {
  useTcvn3Font(*this);
  addTable("cds_qltd2", cds_qltd2);
  addTable("cds_qltoado", cds_qltoado);
  buildDialog();
}

TFQltoado::~TFQltoado() = default;

void TFQltoado::buildDialog() {
  DBGrid1.setDataSource(&DataSource1);
  // Widths in pixels: a handle, coordinates of the drawing, a flag.
  for (const char *f : {"hand", "X", "Y", "K"}) DBGrid1.addColumn(f).width = std::string_view(f) == "hand" ? 60 : 50;
  // The segment table is attached to its grid only while the dialog is open.
  DBGrid2.setDataSource(&DataSource2);
  for (const char *f : {"hand", "x1", "y1", "x2", "y2", "layer", "dtphu"}) DBGrid2.addColumn(f).width = std::string_view(f).size() > 2 ? 60 : 50;
  DBNavigator1.setDataSource(&DataSource2);
  Button1.onClick = [this] { findPoints(); };
  Button2.onClick = [this] { listExact(); };
  Button3.onClick = [this] { cds_qltd2.setRecNo(editInt(ex)); };
  auto order = [this](const char *index) {
    if (cds_qltd2.hasIndex(index)) cds_qltd2.setIndexName(index);
  };
  ToolButton1.onClick = [order] { order(kIdHand); };
  ToolButton2.onClick = [order] { order(kIdX1Y1); };
  ToolButton3.onClick = [order] { order(kIdX2Y2); };
}

int TFQltoado::editInt(const ui::Edit &e) const { return base::integerOf(e.text()); }

int TFQltoado::showDialog() {
  settle();
  Table &t = cds_qltd2;
  DataSource2.setTable(&t);
  int posts = 0;
  const int hook = t.addAfterPost([&posts](Table &) { ++posts; });
  const int before = t.totalCount();
  int result = ui::mrCancel;
  try {
    result = showModal();
  } catch (...) {
    t.removeHook(hook);
    DataSource2.setTable(nullptr);
    throw;
  }
  if (t.state() != State::Browse) {
    if (t.modified()) {
      std::string error;
      if (!t.tryPost(&error)) t.cancel();
    } else {
      t.cancel();
    }
  }
  t.removeHook(hook);
  DataSource2.setTable(nullptr);
  // Records the user changed in the grid take part in the searches.
  if (posts > 0 || t.totalCount() != before) syncFromTable();
  return result;
}

void TFQltoado::findPoints() {
  const int64_t x = editInt(ex), y = editInt(ey);
  Table &t = cds_qltoado;
  DataSource1.setEnabled(false);
  t.setFiltered(true);
  bool found = false;
  for (int64_t d : {50, 100, 150, 200}) {
    std::string f = "x <= " + base::formatInt(x + d) + " and x >= " + base::formatInt(x - d) +
                    " and y <= " + base::formatInt(y + d) + " and y >= " + base::formatInt(y - d);
    t.setFilter(f);
    if (!t.isEmpty()) {
      found = true;
      break;
    }
  }
  if (!found) t.setFiltered(false);
  lb1.setCaption(found ? "1" : "0");
  DataSource1.setEnabled(true);
}

void TFQltoado::listExact() {
  const int x = editInt(ex), y = editInt(ey);
  Table &t = cds_qltd2;
  std::string text;
  std::set<std::string, std::less<>> seen;
  auto take = [&](int fx, int fy) {
    if (t.asInt(fx) != x || t.asInt(fy) != y) return false;
    std::string h(t.text(seg::hand));
    if (seen.insert(h).second) text += h + ";";
    return true;
  };
  for (End e : {FirstEnd, SecondEnd}) {
    const int fx = e == FirstEnd ? seg::x1 : seg::x2, fy = e == FirstEnd ? seg::y1 : seg::y2;
    if (t.hasIndex(indexOfEnd(e))) {
      t.setIndexName(indexOfEnd(e));
      if (t.findKey({Value(x), Value(y)}))
        while (!t.eof() && take(fx, fy)) t.next();
    } else {
      // Without the indexes (before Qltoado2_AddIndex) every record is looked at.
      for (t.first(); !t.eof(); t.next()) take(fx, fy);
    }
  }
  lb1.setCaption(text.empty() ? "0" : text);
}

}  // namespace land::batch_tools

namespace land::batch_tools {
namespace {
// The order buttons on top, the point list beside the segment list (both
// growing with the window), the navigator under the segments, and the search
// fields with their buttons and the answer at the bottom.
using namespace ui::layout;
Node formLayout() {
  Node root =
      col(box("ToolBar1", row(ctl("ToolButton1", 40), ctl("ToolButton2", 40), ctl("ToolButton3", 40)).spaced(2)),
          row(ctl("DBGrid1", 160, 150).grows().fills(),
              col(ctl("DBGrid2", 270, 150).grows().fills(), ctl("DBNavigator1")).grows(2).fills())
              .grows(),
          row(row(text("X"), ctl("ex", 50)).spaced(3), row(text("Y"), ctl("ey", 50)).spaced(3), ctl("Button1"),
              ctl("Button2"), ctl("Button3"), ctl("lb1", 120).grows())
              .spaced(kGroupGap));
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFQltoado", formLayout(), true);
}  // namespace
}  // namespace land::batch_tools
