// TFsolieu: the measurement file, the combined file and the deviations.
#include <cmath>

#include "base/file_failure.h"
#include "base/file_io.h"
#include "base/numtext.h"
#include "base/parse.h"
#include "base/vntext.h"
#include "frame/file_failure.h"
#include "survey/common.h"
#include "survey/TFsolieu.h"
#include "ui/service/dialogs.h"

namespace land::survey {

using namespace land::table;

namespace {

// Walks t in its current order with both grids detached; the current record
// is restored afterwards.
template <class F>
void walkDetached(TFsolieu &f, F &&each) {
  Table &t = f.cds_sl;
  Bookmark here = t.bookmark();
  f.ds_sl.setEnabled(false);
  f.ds_gcphan.setEnabled(false);
  try {
    for (t.first(); !t.isEmpty() && !t.eof(); t.next()) each(t);
  } catch (...) {
    f.ds_sl.setEnabled(true);
    f.ds_gcphan.setEnabled(true);
    throw;
  }
  if (here.valid()) t.gotoBookmark(here);
  f.ds_sl.setEnabled(true);
  f.ds_gcphan.setEnabled(true);
}

}  // namespace

// A group line (TAB, station, TAB, direction) opens every run of one station
// and direction; each measurement is a line of point, TAB, angle, TAB, side.
std::string TFsolieu::measurementText() {
  std::string out, tr, hg;
  bool first = true;
  walkDetached(*this, [&](Table &t) {
    if (first || t.text(fTr) != tr || t.text(fHg) != hg) {
      tr.assign(t.text(fTr));
      hg.assign(t.text(fHg));
      out += '\t';
      out += tr;
      out += '\t';
      out += hg;
      out += "\r\n";
      first = false;
    }
    base::appendInt(out, t.asInt(fD));
    out += '\t';
    out += t.text(fGoc);
    out += '\t';
    out += t.text(fCanh);
    out += "\r\n";
  });
  return out;
}

std::string TFsolieu::combinedText() {
  std::string out;
  cds_gcphan.setIndexName("IDacad");
  walkDetached(*this, [&](Table &t) {
    out += t.text(fHg);
    out += '\t';
    out += t.text(fTr);
    out += '\t';
    base::appendInt(out, t.asInt(fD));
    out += '\t';
    out += t.text(fGoc);
    out += '\t';
    out += t.text(fCanh);
    if (find1(cds_gcphan, t.text(fAcad))) {
      for (int f : {fCGoc, fCCanh, fGocsai, fCanhsai}) {
        out += '\t';
        out += cds_gcphan.text(f);
      }
    }
    out += "\r\n";
  });
  return out;
}

std::string TFsolieu::askFile() {
  ui::FileDialog dlg;
  dlg.filter = "File dang DTA (*.dta)|*.dta";
  dlg.defaultExt = "DTA";
  dlg.overwritePrompt = true;
  return ui::saveDialog(dlg) ? dlg.fileName : std::string();
}

void TFsolieu::saveMeasurements() {
  std::string file = askFile();
  if (!file.empty()) writeFile(file, measurementText());
}

void TFsolieu::saveCombined() {
  std::string file = askFile();
  if (!file.empty()) writeFile(file, combinedText());
}

void TFsolieu::writeFile(const std::string &file, const std::string &text) {
  std::string error;
  if (!base::writeFileAtomic(file, text, &error)) frame::showFileFailure(base::FileAccess::Write, file, error);
}

// For every measurement with a computed record of its handle: the absolute
// differences of the angles and of the sides. A side that is not a number
// leaves that record's deviations as they were and is reported.
void TFsolieu::computeDeviations() {
  if (cds_sl.isEmpty() || cds_gcphan.isEmpty()) {
    ui::messageBox(TV3("Chưa có đủ dữ liệu"), TV3("Thông báo"), ui::MB_OK);
    return;
  }
  std::string badSides;
  cds_gcphan.setIndexName("IDacad");
  walkDetached(*this, [&](Table &t) {
    Table &c = cds_gcphan;
    if (!find1(c, t.text(fAcad))) return;
    double measured = 0, computed = 0;
    if (!base::isNumber(t.text(fCanh), measured) || !base::isNumber(c.text(fCCanh), computed)) {
      if (!badSides.empty()) badSides += ", ";
      badSides += t.text(fAcad);
      return;
    }
    // Each angle text that is not an angle is told once.
    auto angle = [](std::string_view text) {
      int error = 0;
      double a = base::parseAngle(text, error);
      if (error) ui::messageBox(base::angleFormatMessage());
      return a;
    };
    double a1 = angle(t.text(fGoc));
    double a2 = angle(c.text(fCGoc));
    c.edit();
    c.setString(fCanhsai, base::formatGeneral(base::roundTo(std::fabs(measured - computed), 3)));
    c.setString(fGocsai, base::formatAngle(0, ".", std::fabs(a1 - a2)));
    c.post();
  });
  if (!badSides.empty())
    ui::messageBox(std::string(TV3("Cạnh không phải là số: ")) + badSides, TV3("Thông báo"), ui::MB_OK);
}

}  // namespace land::survey
