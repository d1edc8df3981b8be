// The new-map parcel table, its record line and its dialog.
#include "batch_tools/TFhsbMoi.h"

#include "batch_tools/form_font.h"

#include "base/numtext.h"
#include "base/split.h"
#include "base/vntext.h"
#include "frame/forms.h"
#include "ui/layout.h"

namespace land::batch_tools {

using namespace land::table;

namespace {

// Keeps one record per parcel of a new map, keyed by the Acad text, and exchanges records as
// TAB-separated lines. pushLine splits a line, updates or adds the record and settles its Soql
// number, while recordLine writes the current record back in the same field order. Both work on
// cds_bmoi, which the dialog's main grid also shows. reset empties that table and restarts the
// numbering held in counter.
land::frame::FormRef<TFhsbMoi> g_hsbMoi(land::frame::Slot::Unreleased);

// An integer field of the line: not a whole number counts as 0 (a short
// field reads with base::fieldInt16, which also gives 0 outside 16 bits).
int lineInt(int i) { return base::fieldInt(i); }

}  // namespace

TFhsbMoi *hsbMoiForm() { return g_hsbMoi.get(); }
TFhsbMoi &ensureHsbMoiForm() { return g_hsbMoi.ensure(); }

// The fields of cds_bmoi must stay in the order of the bmoi enum, because pushLine and recordLine
// address them by those positions.
TFhsbMoi::TFhsbMoi()
    : Form("TFhsbMoi", "FhsbMoi"),
      cds_bmoi("cds_bmoi", {stringField("Acad", 8), int32Field("Soql"), int16Field("Khu"), int16Field("Soto"),
                            stringField("Socu", 10), int16Field("Sopc"), stringField("Soct", 10),
                            doubleField("Dtpl"), doubleField("Dtmoi"), int16Field("Loaidt"),
                            stringField("Lrd", 10), int32Field("Kt"), int32Field("Mahoten"),
                            int32Field("Madvhc")}),
      cds_Hoten("cds_Hoten", {int32Field("Maht"), stringField("Hoten", 150), stringField("diachi", 150)}),
      cds_Dvhc("cds_Dvhc", {int32Field("MaDvhc"), stringField("Px", 50), stringField("Qh", 50), stringField("Tt", 50)}),
      cds_Dtto("cds_Dtto", {int32Field("Madvhc"), int16Field("Khu"), int16Field("soto"), doubleField("dtcong"),
                            doubleField("dtbao"), doubleField("Hieu")}) {
  useTcvn3Font(*this);
  addTable("cds_bmoi", cds_bmoi);
  addTable("cds_Hoten", cds_Hoten);
  addTable("cds_Dvhc", cds_Dvhc);
  addTable("cds_Dtto", cds_Dtto);
  // pushLine relies on IDacad to find a record by its key. IDsocusopc sorts by socu first and by
  // sopc among equal values.
  cds_bmoi.addIndexes({
      {"IDacad", "acad"},
      {"IDsoql", "soql"},
      {"IDsocu", "socu"},
      {"IDsocusopc", "socu;sopc"},
      {"IDsopc", "sopc"},
      {"IDsoct", "soct"},
      {"IDLrd", "lrd"},
  });
  buildDialog();
}

TFhsbMoi::~TFhsbMoi() = default;

void TFhsbMoi::buildDialog() {
  DBG_Bmoi.setDataSource(&DS_Bmoi);
  // The key column is hidden from the user but remains in the table, where pushLine looks records
  // up by it.
  DBG_Bmoi.addColumn("Acad").visible = false;
  DBG_Bmoi.addColumn("Soql");
  DBG_Bmoi.addColumn("Khu");
  DBG_Bmoi.addColumn("Soto", TV3("Số tờ"));
  DBG_Bmoi.addColumn("Socu", TV3("Số cũ"));
  DBG_Bmoi.addColumn("Sopc", TV3("Số pc"));
  DBG_Bmoi.addColumn("Soct", TV3("Số ct"));
  DBG_Bmoi.addColumn("Dtpl", TV3("DT pháp lý"));
  DBG_Bmoi.addColumn("Dtmoi", TV3("DT mới"));
  DBG_Bmoi.addColumn("Loaidt", TV3("Loại DT"));
  DBG_Bmoi.addColumn("Lrd", TV3("Loại rđ"));
  DBG_Bmoi.addColumn("Mahoten", TV3("Mã họ tên"));
  DBG_Bmoi.addColumn("Madvhc", TV3("Mã Đvhc"));
  DBG_Bmoi.addColumn("Kt", "<x>").textColor = ui::clRed;
  DBG_Hoten.setDataSource(&DS_Hoten);
  DBG_Dvhc.setDataSource(&DS_Dvhc);
  DBG_Dtto.setDataSource(&DS_Dtto);
  BOK.modalResult = ui::mrOk;
  BCancel.modalResult = ui::mrCancel;
  BCancel.cancel = true;
  // The owner file and its orders have no behaviour: the items are shown disabled.
  menu_.push_back(std::make_unique<ui::MenuItem>(*this, "mnFile", "File"));
  // The raw pointer survives the push_back calls below: a growing vector moves the unique_ptr
  // objects, not the menu items they own.
  ui::MenuItem *file = menu_.back().get();
  for (auto [name, caption] : {std::pair{"mnMofileHoten", TV3("Mở file họ tên")},
                               std::pair{"mnSapxepMaso", TV3("Sắp xếp theo mã số")},
                               std::pair{"mnSapxepHoten", TV3("Sắp xếp theo họ tên")}}) {
    menu_.push_back(std::make_unique<ui::MenuItem>(*this, name, caption, file));
    menu_.back()->enabled = false;
  }
}

// An edit still open is cancelled first, so no half-entered record is pending when the table is
// emptied. With counter back at 0, the next line without a number gets Soql 1.
void TFhsbMoi::reset() {
  if (cds_bmoi.state() != State::Browse) cds_bmoi.cancel();
  cds_bmoi.emptyTable();
  cds_bmoi.setFiltered(false);
  counter = 0;
}

// The fields live in the splitter's shared state, not in this object, so no other line may be
// split before the last field has been read.
void TFhsbMoi::pushLine(std::string_view line) {
  // A blank line yields no fields (the splitter keeps the previous line's):
  // nothing is stored.
  if (base::splitLine(line, base::SepTab) == 0) return;
  Table &t = cds_bmoi;
  // A record hidden by a filter would not be found, and its Acad would be added a second time.
  t.setFiltered(false);
  // The search below runs on the active index. This order stays active after the call.
  t.setIndexName("IDacad");
  const std::string_view acad = base::field(0);
  // Pushing a known Acad again overwrites its other fields, so a repeated line does not create a
  // second record.
  if (t.findKey({Value(acad)})) {
    t.edit();
  } else {
    t.append();
    t.setString(bmoi::Acad, acad);
  }
  // Zero, a missing number or unreadable text asks for the next free number. From counter 0, lines
  // with 5, 0 and 3 store 5, 6 and 3 and leave counter at 6. Pushing an existing record again with
  // 0 gives it a new number.
  int soql = lineInt(1);
  if (soql != 0) {
    if (soql > counter) counter = soql;
  } else {
    soql = ++counter;
  }
  t.setInt(bmoi::Soql, soql);
  t.setInt(bmoi::Khu, base::fieldInt16(2));
  t.setInt(bmoi::Soto, base::fieldInt16(3));
  t.setString(bmoi::Socu, base::field(4));
  t.setInt(bmoi::Sopc, base::fieldInt16(5));
  t.setString(bmoi::Soct, base::field(6));
  t.setDouble(bmoi::Dtpl, base::fieldNumber(7));
  t.setDouble(bmoi::Dtmoi, base::fieldNumber(8));
  t.setInt(bmoi::Loaidt, base::fieldInt16(9));
  t.setString(bmoi::Lrd, base::field(10));
  // From here the line position and the table position differ: Kt is the last item of the line but
  // stands before Mahoten in the table.
  t.setInt(bmoi::Mahoten, lineInt(11));
  t.setInt(bmoi::Madvhc, lineInt(12));
  t.setInt(bmoi::Kt, lineInt(13));
  t.post();
}

// Reads whichever record is current and does not move it; an empty table gives an empty text.
std::string TFhsbMoi::recordLine() const {
  const Table &t = cds_bmoi;
  if (t.isEmpty()) return {};
  std::string line;
  auto text = [&](int f) { line.append(t.text(f)); };
  auto integer = [&](int f) { base::appendInt(line, t.asInt(f)); };
  auto area = [&](int f) { base::appendGeneral(line, t.asDouble(f)); };
  // Line order: the table's, with Mahoten and Madvhc before Kt.
  for (int f : {bmoi::Acad, bmoi::Soql, bmoi::Khu, bmoi::Soto, bmoi::Socu, bmoi::Sopc, bmoi::Soct, bmoi::Dtpl,
                bmoi::Dtmoi, bmoi::Loaidt, bmoi::Lrd, bmoi::Mahoten, bmoi::Madvhc, bmoi::Kt}) {
    // The declared field type picks the format, so the list above settles only the order. Both
    // integer widths take the default branch.
    switch (t.fieldDef(f).type) {
      case FieldType::String: text(f); break;
      case FieldType::Double: area(f); break;
      default: integer(f); break;
    }
    // The TAB follows every field, the last one included, so a line carries 14 TABs for its 14
    // fields.
    line += '\t';
  }
  return line;
}

}  // namespace land::batch_tools

namespace land::batch_tools {
namespace {
// The three companion grids side by side on top, the new-map table under
// them taking most of the room, and the commit buttons at the bottom right.
using namespace ui::layout;
Node formLayout() {
  Node root = col(row(ctl("DBG_Hoten", 145, 70).grows().fills(), ctl("DBG_Dvhc", 185, 70).grows().fills(),
                      ctl("DBG_Dtto", 270, 70).grows().fills())
                      .grows(),
                  ctl("DBG_Bmoi", 600, 150).fills().grows(3), buttons(ctl("BOK"), ctl("BCancel")));
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFhsbMoi", formLayout(), true);
}  // namespace
}  // namespace land::batch_tools
