// TFtdgh: the limit window table, its file and its list dialog.
#include "survey/TFtdgh.h"

#include "base/file_io.h"
#include "frame/forms.h"
#include "survey/common.h"
#include "ui/layout.h"

namespace land::survey {

using namespace land::table;

namespace {
frame::FormRef<TFtdgh> g_form(frame::Slot::tdgh, 0, [](TFtdgh &f) { f.cds_tdgh.emptyTable(); });
}  // namespace

TFtdgh *tdghFormIfAny() { return g_form.get(); }

TFtdgh &tdghForm(const std::string &file) {
  if (TFtdgh *f = g_form.get()) return *f;
  TFtdgh &f = g_form.ensure();
  f.open(file);
  return f;
}

TFtdgh::TFtdgh()
    : Form("TFtdgh", "Ftdgh"),
      cds_tdgh("cds_tdgh", {doubleField("x1"), doubleField("y1"), doubleField("x2"), doubleField("y2"),
                            stringField("gc", 30)}) {
  addTable("cds_tdgh", cds_tdgh);
  dbg_tdgh.setDataSource(&ds_tdgh);
  for (const char *f : {"x1", "y1", "x2", "y2"}) dbg_tdgh.addColumn(f).width = 80;
  dbg_tdgh.addColumn("gc").width = 170;
  dbg_tdgh.columns[0].displayFormat = "0.000";
  DBNavigator1.setDataSource(&ds_tdgh);
  Button1.onClick = [this] { setModalResult(ui::mrOk); };
  // However the dialog closes, the table goes back to its file.
  onClose = [this](ui::CloseAction &) { save(); };
}

void TFtdgh::open(const std::string &file) {
  fileName.clear();
  if (file.empty()) return;
  if (base::fileExists(file) && !loadTableFile(cds_tdgh, file, kLimitWindowKey)) return;  // reported; keep it untouched
  fileName = file;
}

void TFtdgh::save() {
  if (!fileName.empty()) saveTableFile(cds_tdgh, fileName);
}

void TFtdgh::add(double x1, double y1, double x2, double y2, std::string_view note) {
  cds_tdgh.appendRecord({x1, y1, x2, y2, note});
  save();
}

bool TFtdgh::contains(double x, double y) {
  Table &t = cds_tdgh;
  for (t.first(); !t.isEmpty() && !t.eof(); t.next()) {
    if (t.asDouble(fX1) <= x && x <= t.asDouble(fX2) && t.asDouble(fY1) <= y && y <= t.asDouble(fY2))
      return true;
  }
  return false;
}

namespace {
// The rectangles fill the window; the navigator under them, Close at the right.
using namespace ui::layout;
Node formLayout() {
  Node root = col(ctl("dbg_tdgh", 330, 130).grows().fills(), row(ctl("DBNavigator1"), space().grows(), ctl("Button1")));
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFtdgh", formLayout(), true);
}  // namespace

}  // namespace land::survey
