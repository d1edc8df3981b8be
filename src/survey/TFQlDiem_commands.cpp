// TFQlDiem: the dialog's commands over the point table: displacements,
// rounding to centimetres, the table file and the text export.
#include <cmath>

#include "base/file_failure.h"
#include "base/file_io.h"
#include "base/numtext.h"
#include "base/vntext.h"
#include "frame/file_failure.h"
#include "survey/common.h"
#include "survey/TFQlDiem.h"
#include "ui/service/dialogs.h"

namespace land::survey {

using namespace land::table;

// Runs the commands that act on the whole point table and moves it to and from files. Loops over
// the records go through withPointGridDetached, which takes ds4 off the table while the body runs
// and puts it back only when cb1 is checked, also when the body throws. The file commands come in
// pairs: reloadTableFrom and writeText do the work and return a reason, while reloadTable and
// exportText ask for the name and show that reason. The walks move the table's own cursor and
// share its current index.
template <class F>
void TFQlDiem::withPointGridDetached(F &&body) {
  ds4.setTable(nullptr);
  try {
    body();
  } catch (...) {
    if (cb1.checked()) ds4.setTable(&CDS_Diem);
    throw;
  }
  if (cb1.checked()) ds4.setTable(&CDS_Diem);
}

void TFQlDiem::computeDisplacements() {
  Table &t = CDS_Diem;
  withPointGridDetached([&] {
    t.setIndexName("IDloai");
    for (t.first(); !t.isEmpty() && !t.eof(); t.next()) {
      // addPoint stores 0 for a new point without an old one and -1 for an old point without a new
      // one. Neither has two positions to compare, so fDxy is left alone.
      if (t.asInt(fLoai) <= 0) continue;
      double dx = t.asDouble(fX1) - t.asDouble(fX2), dy = t.asDouble(fY1) - t.asDouble(fY2);
      t.edit();
      t.setDouble(fDxy, base::roundTo(std::sqrt(dx * dx + dy * dy), 2));
      t.post();
    }
    t.first();
  });
  // Attaches the table even with cb1 unchecked, when the helper has left ds4 detached.
  ds4.setTable(&CDS_Diem);
}

// Coordinates that were never given stay empty.
void TFQlDiem::roundToCentimetres() {
  Table &t = CDS_Diem;
  withPointGridDetached([&] {
    // findNumber searches this index by number, so rewriting coordinates does not move a record
    // under the walk.
    t.setIndexName("IDSH1");
    for (t.first(); !t.isEmpty() && !t.eof(); t.next()) {
      t.edit();
      for (int f : {fX1, fY1, fX2, fY2})
        if (!t.isNull(f)) t.setDouble(f, base::roundTo(t.asDouble(f), 2));
      t.post();
    }
  });
}

void TFQlDiem::saveTable() {
  SaveDialog1.fileName.clear();
  if (!ui::saveDialog(SaveDialog1)) return;
  saveTableFile(CDS_Diem, SaveDialog1.fileName);
}

bool TFQlDiem::reloadTableFrom(const std::string &file, std::string *error) {
  // A refused file (another table's, or damaged) leaves the table, its
  // records and its index as they were; a loaded one gets its indexes again.
  if (!CDS_Diem.loadFromFile(file, error, LoadFields::ByName, "sh1")) return false;
  definePointIndexes();
  return true;
}

void TFQlDiem::reloadTable() {
  OpenDialog1.fileName.clear();
  if (!ui::openDialog(OpenDialog1)) return;
  std::string error;
  if (!reloadTableFrom(OpenDialog1.fileName, &error)) {
    frame::showFileFailure(base::FileAccess::Read, OpenDialog1.fileName, error);
    return;
  }
  ds4.setTable(&CDS_Diem);
}

bool TFQlDiem::writeText(const std::string &file, std::string *error) {
  Table &t = CDS_Diem;
  std::string out;
  // The walk ends past the last record, so the position is taken first and restored before the
  // grid is attached again.
  Bookmark here = t.bookmark();
  withPointGridDetached([&] {
    // No index is chosen here: the lines come out in the order of whichever index was selected
    // last.
    for (t.first(); !t.isEmpty() && !t.eof(); t.next()) {
      out += t.text(fSh1);
      for (int f : {fX1, fY1, fX2, fY2, fDxy}) {
        out += '\t';
        base::appendFixed(out, t.asDouble(f), 3);
      }
      out += '\t';
      base::appendInt(out, t.asInt(fLoai));
      out += "\r\n";
    }
    if (here.valid()) t.gotoBookmark(here);
  });
  return base::writeFileAtomic(file, out, error);
}

void TFQlDiem::exportText() {
  SaveDialog1.title = "Ten file";
  SaveDialog1.defaultExt = "TXT";
  SaveDialog1.fileName.clear();
  if (!ui::saveDialog(SaveDialog1)) return;
  std::string error;
  if (!writeText(SaveDialog1.fileName, &error)) frame::showFileFailure(base::FileAccess::Write, SaveDialog1.fileName, error);
}

}  // namespace land::survey
