// Parcel book area operations: totals by area kind, the split-area check and
// the totals by zone and sheet into cds_tgdt.
#include <cmath>

#include "base/numtext.h"
#include "base/vntext.h"
#include "parcel_book/TFQlThuaB1.h"
#include "parcel_book/book_common.h"
#include "ui/service/dialogs.h"

namespace land::parcel_book {

using namespace land::table;

double TFQlThuaB1::areaTotal(Total which) {
  Table &t = cds_qlthuaB;
  table::ControlsDetached detach(t);
  double sum = sumView(t, [which](Table &r) {
    int kind = r.asInt(hsb::Loaidt);
    bool counted = which == Total::All || (which == Total::Allocated && (kind == 1 || kind == 3)) ||
                   (which == Total::TakenBack && (kind == 2 || kind == 3)) ||
                   (which == Total::Remaining && kind == 4);
    return counted ? effectiveArea(r.asDouble(hsb::Dtpl), r.asDouble(hsb::Dtmoi)) : 0.0;
  });
  std::string_view prefix = which == Total::Allocated   ? TV3("[S:Giao, sd] = ")
                            : which == Total::TakenBack ? TV3("[S:thu] = ")
                            : which == Total::Remaining ? TV3("[S:còn lại] = ")
                                                        : TV3("[S:trên bảng] = ");
  Lghichu.setCaption(std::string(prefix) + base::formatFixed(sum, 1));
  return sum;
}

void TFQlThuaB1::checkSplitAreas() {
  Table &t = cds_qlthuaB;
  table::ControlsDetached detach(t);
  t.setFilter("sopc>0 and dtpl>0.0");
  t.setFiltered(true);
  t.setIndexName("IDPxToSocuSopc");
  std::string report;
  // One parcel's parts: the same commune, sheet and old number (an old
  // number alone repeats on other sheets and in other communes).
  std::string socu, commune;
  int sheet = 0;
  double legal = 0, parts = 0;
  bool open = false;
  auto close = [&] {
    // Differences of a tenth of a square metre pass; the margin keeps the
    // binary sum of the parts from reading 0.1 as just above it.
    if (open && std::abs(parts - legal) > 0.1 + 1e-9)
      report += "thua " + socu + ", to " + base::formatInt(sheet) + ", xa " + commune + " sai tong DTPC voi DTPL\r";
  };
  for (t.first(); !t.eof(); t.next()) {
    if (!open || t.text(hsb::socu) != socu || t.asInt(hsb::Soto) != sheet || t.text(hsb::PX) != commune) {
      close();
      open = true;
      socu = std::string(t.text(hsb::socu));
      sheet = t.asInt(hsb::Soto);
      commune = std::string(t.text(hsb::PX));
      legal = t.asDouble(hsb::Dtpl);
      parts = 0;
    }
    parts += t.asDouble(hsb::Dtmoi);
  }
  close();
  if (!report.empty()) ui::messageBox(report);
}

void TFQlThuaB1::totalsByZoneAndSheet() {
  Table &t = cds_qlthuaB;
  Table &g = cds_tgdt;
  table::ControlsDetached detach(t);
  table::ControlsDetached detachTotals(g);
  t.setIndexName("IDKhuPxToSocuSopc");
  g.setIndexName("IDKhuTo");
  t.first();
  if (ui::messageBox("Ban muon giu lai dien tich bao, khong can cap nhat lai?", {}, ui::MB_YESNO) == ui::ID_YES) {
    dttruRule_ = false;
    for (const Bookmark &b : viewBookmarks(g, CursorAfterWalk::Restored)) {
      if (!g.gotoBookmark(b)) continue;
      g.edit();
      g.setDouble(tgdt::dtcong, 0);
      g.setDouble(tgdt::dttru, 0);
      g.post();
    }
    dttruRule_ = true;
  } else {
    g.emptyTable();
  }

  auto store = [&](int khu, int soto, double sum) {
    double dtcong = base::roundTo(sum, 1);
    if (g.findKey({Value(khu), Value(soto)})) {
      g.edit();
    } else {
      g.append();
      g.setInt(tgdt::Khu, khu);
      g.setInt(tgdt::soto, soto);
    }
    g.setDouble(tgdt::dtcong, dtcong);
    g.post();
  };

  bool open = false;
  std::string px;
  int khu = 0, soto = 0;
  double sum = 0;
  for (t.first(); !t.eof(); t.next()) {
    int k = t.asInt(hsb::Khu), s = t.asInt(hsb::Soto);
    if (!open || k != khu || s != soto || t.text(hsb::PX) != px) {
      if (open) store(khu, soto, sum);
      open = true;
      khu = k;
      soto = s;
      px = std::string(t.text(hsb::PX));
      sum = 0;
    }
    sum += effectiveArea(t.asDouble(hsb::Dtpl), t.asDouble(hsb::Dtmoi));
  }
  if (open) store(khu, soto, sum);

  double total = sumView(g, [](Table &r) { return r.asDouble(tgdt::dtcong); });
  if (total > 0) {
    // The total row of the last group's zone, sheet -1 (first in IDKhuTo order).
    if (g.findKey({Value(khu), Value(-1)})) {
      g.edit();
    } else {
      g.first();
      g.insert();
      g.setInt(tgdt::Khu, khu);
      g.setInt(tgdt::soto, -1);
    }
    g.setDouble(tgdt::dtcong, base::roundTo(total, 1));
    g.post();
  }
  g.first();
}

}  // namespace land::parcel_book
