// TFsolieu: the measurement tables and the dialog "Xem số liệu đo".
#include "survey/TFsolieu.h"

#include "base/vntext.h"
#include "frame/forms.h"
#include "survey/common.h"
#include "ui/layout.h"

namespace land::survey {

using namespace land::table;

namespace {
frame::FormRef<TFsolieu> g_form(frame::Slot::solieu, 0);
}  // namespace

TFsolieu &solieuForm() { return g_form.ensure(); }

// Both field lists must keep the order of the two enums in the header, because all access is by
// field number. The acad field comes first in both tables and links them: a computed record
// belongs to the measurement with the same acad.
TFsolieu::TFsolieu()
    : Form("TFsolieu", TV3("Xem số liệu đo")),
      cds_sl("cds_sl", {stringField("acad", 8), stringField("hg", 15), stringField("tr", 15), int32Field("d"),
                        stringField("goc", 9), stringField("canh", 8)}),
      cds_gcphan("cds_gcphan", {stringField("acad", 8), stringField("goc", 9), stringField("canh", 8),
                                stringField("gocsai", 9), stringField("canhsai", 8)}),
      File1(*this, "File1", "File"),
      Savedulieudo1(*this, "Savedulieudo1", TV3("Save dữ liệu đo vào file"), &File1),
      Savecahai1(*this, "Savecahai1", TV3("Save cả hai dữ liệu vào file"), &File1),
      Timdiem1(*this, "Timdiem1", TV3("Tìm điểm trên Acad")),
      Timgoccanh1(*this, "Timgoccanh1", TV3("Tìm góc, cạnh phản tđ")),
      Tinhdolech1(*this, "Tinhdolech1", TV3("Tính độ lệch góc, cạnh")),
      Thoat1(*this, "Thoat1", TV3("Thoát")) {
  addTable("cds_sl", cds_sl);
  addTable("cds_gcphan", cds_gcphan);
  // Sorts by observed point first, then station, then direction. D is an integer field, so point 9
  // comes before point 10.
  cds_sl.addIndex("IDSHD", "D;TR;HG");
  cds_sl.setIndexName("IDSHD");
  cds_gcphan.addIndex("IDacad", "acad");
  cds_gcphan.setIndexName("IDacad");

  DBGrid1.setDataSource(&ds_sl);
  DBGrid1.readOnly = true;
  DBGrid1.addColumn("hg", TV3("Hướng"));
  DBGrid1.addColumn("tr", TV3("Trạm"));
  DBGrid1.addColumn("d", TV3("Điểm đo"));
  DBGrid1.addColumn("goc", TV3("Góc"));
  DBGrid1.addColumn("canh", TV3("Cạnh"));
  DBGrid2.setDataSource(&ds_gcphan);
  DBGrid2.readOnly = true;
  DBGrid2.addColumn("goc", TV3("Góc"));
  DBGrid2.addColumn("canh", TV3("Cạnh"));
  DBGrid2.addColumn("gocsai", "G sai");
  DBGrid2.addColumn("canhsai", "C sai");
  // Ties the two grids together; the file and deviation walks switch ds_sl off while they step
  // through the table.
  ds_sl.onDataChange = [this] { syncComputed(); };

  Savedulieudo1.onClick = [this] { saveMeasurements(); };
  Savecahai1.onClick = [this] { saveCombined(); };
  // This item and the next end the dialog with result 1 or 2 and do no work here; the code that
  // showed the dialog can read the choice from result.
  Timdiem1.onClick = [this] { closeWith(1); };
  Timgoccanh1.onClick = [this] { closeWith(2); };
  Tinhdolech1.onClick = [this] { computeDeviations(); };
  Thoat1.onClick = [this] { closeWith(0); };
  onShow = [this] { showing = true; };
  onClose = [this](ui::CloseAction &) { showing = false; };
}

// The result member keeps the plain number, while the modal result differs for 0, which becomes
// mrCancel; 1 and 2 pass through unchanged.
void TFsolieu::closeWith(int r) {
  result = r;
  setModalResult(r == 0 ? ui::mrCancel : r);
}

// The computed grid follows the measurement grid: the record of the same
// handle, or past its last record when there is none.
void TFsolieu::syncComputed() {
  // The showing flag is set by onShow and cleared by onClose, so moves in cds_sl outside that span
  // leave the position of cds_gcphan alone.
  if (!showing || cds_sl.isEmpty()) return;
  std::string acad(cds_sl.text(fAcad));
  // find1 searches on the current index, so the handle index has to be selected before the search.
  cds_gcphan.setIndexName("IDacad");
  if (!find1(cds_gcphan, acad)) {
    cds_gcphan.last();
    cds_gcphan.next();
  }
}

namespace {
// The measurements and, beside them, the angles and sides computed from the
// drawing, both filling the window under the menu.
using namespace ui::layout;
Node formLayout() {
  Node root = col(row(ctl("DBGrid1", 250, 180).grows(5).fills(), ctl("DBGrid2", 190, 180).grows(4).fills()).grows());
  return root;
}
// Registered during static initialization; the name has to match the one given to Form in the
// constructor.
[[maybe_unused]] const bool g_layout = registerLayout("TFsolieu", formLayout(), true);
}  // namespace

}  // namespace land::survey
