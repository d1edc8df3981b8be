// Parcel book text files: the area book, the legal-area import and the
// table export.
#include "base/file_failure.h"
#include "base/file_io.h"
#include "base/numtext.h"
#include "base/split.h"
#include "base/strings.h"
#include "base/vntext.h"
#include "frame/file_failure.h"
#include "parcel_book/TFQlThuaB1.h"
#include "parcel_book/book_common.h"
#include "ui/service/dialogs.h"

namespace land::parcel_book {

using namespace land::table;

namespace {

const char kTextFilter[] = "Text file (*.txt)|*.txt|All file (*.*)|*.*";

// Looks only behind the last slash of either kind, so a dot in a folder name does not count:
// "a.b/book" gives false and gets .txt, "a/book.csv" gives true and stays as typed.
bool hasDotInName(const std::string &path) {
  size_t slash = path.find_last_of("/\\");
  return path.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
}

}  // namespace

void TFQlThuaB1::areaBook() {
  if (cds_qlthuaB.isEmpty()) return;
  ui::FileDialog dlg;
  dlg.title = std::string(TV3("Save ra file text, phần mở rộng (txt)"));
  dlg.filter = kTextFilter;
  dlg.overwritePrompt = true;
  if (!ui::saveDialog(dlg)) return;
  std::string path = dlg.fileName;
  if (!hasDotInName(path)) path += ".txt";
  // Padding changes the stored numbers before the book is written. As text "10" sorts before "2",
  // while "002" sorts before "010". writeAreaBook strips the zeros again, so in the file only the
  // order shows the difference.
  if (ui::messageBox(TV3("Bạn có muốn thêm số 0 vào trước số cũ để tiện việc sắp xếp không?"), {}, ui::MB_YESNO) ==
      ui::ID_YES)
    zeroPadding();
  std::string error;
  if (!writeAreaBook(path, &error)) frame::showFileFailure(base::FileAccess::Write, path, error);
}

// Walks the view in zone, commune, sheet and number order and writes a heading whenever one of the
// first three changes. The grouping relies on that index: in another order the same heading would
// come up repeatedly.
bool TFQlThuaB1::writeAreaBook(const std::string &path, std::string *error) {
  Table &t = cds_qlthuaB;
  table::ControlsDetached detach(t);
  t.setIndexName("IDKhuPxToSocuSopc");
  std::string out;
  const std::string sheetWord(TV3("Tờ số "));
  bool started = false, sheetStart = true;
  int khu = 0, soto = 0;
  std::string px, lastSocu;
  auto sheetLine = [&] {
    out += sheetWord + base::formatInt(soto) + " " + px + "\r\n";
    sheetStart = true;
  };
  for (t.first(); !t.eof(); t.next()) {
    int kind = t.asInt(hsb::Loaidt);
    if (kind <= 0) continue;
    int k = t.asInt(hsb::Khu), s = t.asInt(hsb::Soto);
    std::string_view p = t.text(hsb::PX);
    // A new zone writes its sheet heading as well, even when the sheet number and commune are the
    // same as in the zone before.
    if (!started || k != khu) {
      started = true;
      khu = k;
      soto = s;
      px = std::string(p);
      out += "Khu " + base::formatInt(khu) + "\r\n";
      sheetLine();
    } else if (s != soto || p != px) {
      soto = s;
      px = std::string(p);
      sheetLine();
    }
    // Kinds 2 and 3 get no line, but they have already passed the heading step, so a sheet holding
    // only such parcels still shows its heading.
    if (kind != 1 && kind != 4) continue;
    // The old number shows once per parcel: on the first line of a sheet and
    // when it differs from the number of the line above.
    std::string_view socu = t.text(hsb::socu);
    // The comparison uses the stored text and only the output is stripped: two rows "012" print 12
    // and then a blank, while "12" followed by "012" prints 12 twice.
    std::string line = (sheetStart || socu != lastSocu) ? base::stripLeading(socu, '0') : std::string();
    line += '\t';
    if (int sopc = t.asInt(hsb::Sopc); sopc > 0) line += base::formatInt(sopc);
    line += '\t';
    line += t.text(hsb::Lrd);
    line += '\t';
    // The extra tab moves the area one column to the right: kind 1 has it in the fourth column,
    // kind 4 in the fifth.
    if (kind == 4) line += '\t';
    line += base::formatFixed(effectiveArea(t.asDouble(hsb::Dtpl), t.asDouble(hsb::Dtmoi)), 1);
    out += line + "\r\n";
    lastSocu = std::string(socu);
    sheetStart = false;
  }
  return base::writeFileAtomic(path, out, error);
}

void TFQlThuaB1::importLegalAreas() {
  if (cds_qlthuaB.isEmpty()) {
    ui::messageBox(TV3("Không có dữ liệu"));
    return;
  }
  ui::messageBox(TV3("Chức năng này bổ sung diện tích theo thửa của chỉ 1 tờ bản đồ"));
  ui::FileDialog dlg;
  dlg.title = std::string(TVNI("Mở file text"));
  dlg.textCode = ui::TextCode::vni;
  dlg.filter = kTextFilter;
  if (!ui::openDialog(dlg)) return;
  std::string error;
  if (!readLegalAreas(dlg.fileName, &error)) frame::showFileFailure(base::FileAccess::Read, dlg.fileName, error);
}

bool TFQlThuaB1::readLegalAreas(const std::string &path, std::string *error) {
  std::vector<std::string> lines;
  if (!readLines(path, lines, error)) return false;
  Table &t = cds_qlthuaB;
  table::ControlsDetached detach(t);
  // findKey below passes a single value, so the index on the old number alone must be active.
  // Sheet and commune play no part in the match, which is why the user is told that the file
  // covers one sheet.
  t.setIndexName("IDsocu");
  for (const std::string &line : lines) {
    if (base::splitShortLine(line, base::SepTab) == 0) continue;
    std::string socu(base::shortField(0));
    double area = base::numberOr(base::shortField(1), 0);
    // A number without a record is passed over and the remaining lines are still read.
    if (!t.findKey({Value(socu)})) continue;
    t.edit();
    t.setDouble(hsb::Dtpl, area);
    // Set explicitly because save() marks the record only while the editing flag is on, and this
    // method can also run without the dialog.
    t.setInt(hsb::Kt, 1);
    save();
  }
  return true;
}

void TFQlThuaB1::exportTable() {
  ui::FileDialog dlg;
  dlg.title = std::string(TV3("Save ra file text, phần mở rộng (txt)"));
  dlg.filter = kTextFilter;
  if (!ui::saveDialog(dlg)) return;
  // Replaces whatever extension was chosen, so "book.csv" is written as "book.txt"; areaBook keeps
  // a typed extension.
  std::string path = base::replaceExtension(dlg.fileName, "txt");
  std::string error;
  if (!writeTable(path, &error)) frame::showFileFailure(base::FileAccess::Write, path, error);
}

bool TFQlThuaB1::writeTable(const std::string &path, std::string *error) {
  // Column order of the file, which differs from the table: loaibd comes right after Lrd, and the
  // change mark Kt is left out. Readers of the file depend on these 15 positions.
  static const int order[] = {hsb::Acad, hsb::Soql, hsb::Khu,    hsb::Soto,   hsb::socu,
                              hsb::Sopc, hsb::Soct, hsb::Dtpl,   hsb::Dtmoi,  hsb::Loaidt,
                              hsb::Lrd,  hsb::loaibd, hsb::PX,   hsb::QH,     hsb::TT};
  Table &t = cds_qlthuaB;
  table::ControlsDetached detach(t);
  Bookmark here = t.bookmark();
  std::string out;
  for (t.first(); !t.eof(); t.next()) {
    bool firstField = true;
    for (int f : order) {
      if (!firstField) out += '\t';
      firstField = false;
      appendField(out, t, f);
    }
    out += "\r\n";
  }
  // The walk ends behind the last record, so the cursor goes back to where the user was, before
  // writing and thus also when the write fails. An empty table has no valid bookmark.
  if (here.valid()) t.gotoBookmark(here);
  return base::writeFileAtomic(path, out, error);
}

}  // namespace land::parcel_book
