// The area check commands of the parcel editor: sheet totals, table total
// and sheet balancing with its choice dialog.
#include "parcel_register/area_checks.h"

#include <cstdint>

#include "base/numtext.h"
#include "base/vntext.h"
#include "parcel_register/TFcachcandoidt.h"
#include "parcel_register/TFqlThua.h"
#include "parcel_register/companions.h"
#include "parcel_register/register_walk.h"

namespace land::parcel_register {

using table::Value;

namespace {

bool fitsSheetRow(int ts) { return ts >= INT16_MIN && ts <= INT16_MAX; }

// Hieu of every sheet row above 0 from its DtBao and DtCong, and the total
// row (appended when missing) with the sums, each rounded to one decimal.
void finishTotals(table::Table &s) {
  double cong = 0, bao = 0, hieu = 0;
  if (!s.isEmpty()) {
    for (s.first(); !s.eof(); s.next()) {
      if (s.asInt(fToso) <= 0) continue;
      s.edit();
      s.setDouble(fHieu, base::roundTo(s.asDouble(fDtBao) - s.asDouble(fDtCong), 1));
      s.post();
      cong += s.asDouble(fDtCong);
      bao += s.asDouble(fDtBao);
      hieu += s.asDouble(fHieu);
    }
  }
  if (s.findKey({Value(-1)})) {
    s.edit();
  } else {
    s.append();
    s.setInt(fToso, -1);
  }
  s.setDouble(fDtCong, base::roundTo(cong, 1));
  s.setDouble(fDtBao, base::roundTo(bao, 1));
  s.setDouble(fHieu, base::roundTo(hieu, 1));
  s.post();
}

// Adds sum to DtCong of the sheet's row, appending the row when missing.
void addToSheetRow(table::Table &s, int sheet, double sum) {
  if (!fitsSheetRow(sheet)) return;  // no row can hold such a sheet number
  if (s.findKey({Value(sheet)})) {
    s.edit();
    s.setDouble(fDtCong, s.asDouble(fDtCong) + sum);
  } else {
    s.append();
    s.setInt(fToso, sheet);
    s.setDouble(fDtCong, sum);
  }
  s.post();
}

}  // namespace

void sheetTotals(TFqlThua &f) {
  f.CB1.setChecked(true);
  f.showSheetGrid(true, 372);
  auto &t = f.cds1;
  auto &s = f.cds_dtto;
  t.setIndexName("IDts");
  s.setIndexName("IDtoso");
  DetachedGrid detached(f);

  if (!s.isEmpty()) {
    for (s.first(); !s.eof(); s.next()) {
      s.edit();
      s.setDouble(fDtCong, 0);
      s.setDouble(fHieu, 0);
      s.post();
    }
  }
  if (!t.isEmpty()) {
    t.first();
    int sheet = t.asInt(fTs);
    double sum = 0;
    for (; !t.eof(); t.next()) {
      int ts = t.asInt(fTs);
      if (ts != sheet) {
        addToSheetRow(s, sheet, sum);
        sheet = ts;
        sum = 0;
      }
      sum += t.asDouble(fDt);
    }
    addToSheetRow(s, sheet, sum);
  }
  finishTotals(s);
}

std::string tableTotalText(TFqlThua &f) {
  auto &t = f.cds1;
  DetachedGrid detached(f);
  double sum = 0;
  if (!t.isEmpty()) {
    const table::Bookmark here = t.bookmark();
    for (t.first(); !t.eof(); t.next()) sum += t.asDouble(fDt);
    t.gotoBookmark(here);
  }
  std::string text(TV3("Tổng DT = "));
  base::appendFixed(text, sum, 1);
  return text;
}

int balanceSheets(TFqlThua &f) {
  auto &t = f.cds1;
  auto &s = f.cds_dtto;
  DetachedGrid detached(f);
  t.setIndexName("IDtothua");
  s.setIndexName("IDtoso");
  if (s.isEmpty()) return 0;
  int changed = 0;
  bool rowsChanged = false;
  for (s.first(); !s.eof(); s.next()) {
    const int sheet = s.asInt(fToso);
    if (sheet <= 0) continue;  // the total row and records without a sheet
    const double h = s.asDouble(fHieu);
    if (!t.findKey({Value(sheet)}) || t.asInt(fSoct) >= 0) continue;
    // The sheet's auxiliary labels come first in sheet and parcel order.
    table::Bookmark best = t.bookmark();
    double bestDt = t.asDouble(fDt);
    for (t.next(); !t.eof() && t.asInt(fTs) == sheet && t.asInt(fSoct) < 0; t.next()) {
      if (t.asDouble(fDt) > bestDt) {
        bestDt = t.asDouble(fDt);
        best = t.bookmark();
      }
    }
    if (!t.gotoBookmark(best)) continue;
    t.edit();
    t.setDouble(fDt, bestDt + h);
    t.setInt(fKt, 1);
    t.post();
    f.changesPending = true;
    ++changed;
    // The difference now lies on the label: the sheet's row shows it added.
    s.edit();
    s.setDouble(fDtCong, s.asDouble(fDtCong) + h);
    s.post();
    rowsChanged = true;
  }
  if (rowsChanged) finishTotals(s);
  return changed;
}

namespace {

void wireAreaChecks(TFqlThua &f) {
  cachcandoidtForm();
  f.Dintcht1.onClick = [&f] { sheetTotals(f); };
  f.TinhtongDTcotrenbang.onClick = [&f] { f.showNote(tableTotalText(f)); };
  f.candoidttheoto.onClick = [&f] {
    if (f.cds_dtto.recordCount() < 2) {
      ui::messageBox(TV3("Bạn chưa tính tổng và chênh lẹch diện tích tờ"));
      return;
    }
    TFcachcandoidt &dlg = cachcandoidtForm();
    if (dlg.showModal() != ui::mrOk) return;
    if (dlg.RGcachcandoidt.itemIndex() != 0) return;  // the other ways change nothing
    balanceSheets(f);
  };
}

[[maybe_unused]] const int g_areaChecks = addCompanion(&wireAreaChecks);

}  // namespace

}  // namespace land::parcel_register
