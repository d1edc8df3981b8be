// Parcel book changes the drawing host asks for: replacing zone or area kind,
// putting every zone into zone 1, and balancing a zone's allocated area.
#include <cmath>
#include <limits>

#include "base/numtext.h"
#include "parcel_book/TFQlThuaB1.h"
#include "parcel_book/book_common.h"

namespace land::parcel_book {

using namespace land::table;

// Gives every record in the current view the same khu or loaidt, then moves to the first record.
// The new value may take a record out of an active filter, so the walk uses bookmarks collected
// beforehand and skips one that can no longer be reached.
void TFQlThuaB1::replaceFromHost(std::string_view fieldName, std::string_view value) {
  Table &t = cds_qlthuaB;
  t.setIndexName("");
  // The names are matched exactly, in lower case. Any other name gives -1 and is refused below,
  // though the index is already cleared by then.
  int field = fieldName == "khu" ? hsb::Khu : fieldName == "loaidt" ? hsb::Loaidt : -1;
  int v = 0;
  // Only a decimal integer that fits the 16-bit field is stored; any other
  // value changes no record.
  if (field < 0 || !base::readInteger(value, v) || v < std::numeric_limits<int16_t>::min() ||
      v > std::numeric_limits<int16_t>::max())
    return;
  table::ControlsDetached detach(t);
  for (const Bookmark &b : viewBookmarks(t, CursorAfterWalk::Restored)) {
    if (!t.gotoBookmark(b)) continue;
    t.edit();
    t.setInt(field, v);
    save();
  }
  t.first();
}

void TFQlThuaB1::zoneToOne() {
  Table &t = cds_qlthuaB;
  table::ControlsDetached detach(t);
  t.setFilter("khu>1");
  t.setFiltered(true);
  // Setting Khu to 1 drops the record from the khu>1 view at once, so a plain first/next walk
  // would lose its place.
  for (const Bookmark &b : viewBookmarks(t, CursorAfterWalk::Restored)) {
    if (!t.gotoBookmark(b)) continue;
    t.edit();
    t.setInt(hsb::Kt, 1);
    t.setInt(hsb::Khu, 1);
    save();
  }
  // The view ends on records with kt>0: those moved here and those already marked.
  t.setFilter("kt>0");
  t.setFiltered(true);
  t.first();
}

// Returns "0" when the zone already matches, an empty text when the gap reaches the tolerance or
// no record can take it, otherwise the changed record's line. With target 1000, sum 998.5 and
// tolerance 5, d is 1.5 and a largest area of 200 becomes 201.5. Whichever way it ends, the book
// stays filtered to the zone.
std::string TFQlThuaB1::balanceArea(int khu, double target, double tolerance) {
  Table &t = cds_qlthuaB;
  table::ControlsDetached detach(t);
  const std::string zoneFilter = "khu=" + base::formatInt(khu);
  t.setFilter(zoneFilter);
  t.setFiltered(true);
  double sum = sumView(t, [](Table &r) {
    return r.asInt(hsb::Loaidt) == 1 ? effectiveArea(r.asDouble(hsb::Dtpl), r.asDouble(hsb::Dtmoi)) : 0.0;
  });
  double d = target - sum;
  if (d == 0) return "0";
  if (std::abs(d) >= tolerance) return {};

  t.setFilter(zoneFilter + " and (lrd='GT_' or lrd='TL_')");
  Bookmark best;
  double bestArea = 0;
  for (t.first(); !t.eof(); t.next()) {
    double a = t.asDouble(hsb::Dtmoi);
    // The strict comparison keeps the first of equal areas and passes over records whose area is
    // zero or negative.
    if (a > bestArea) {
      bestArea = a;
      best = t.bookmark();
    }
  }
  std::string line;
  if (best.valid() && t.gotoBookmark(best)) {
    t.edit();
    t.setDouble(hsb::Dtmoi, base::roundTo(d + bestArea, 1));
    save();
    line = recordLine(false);
  }
  t.setFilter(zoneFilter);
  t.setFiltered(true);
  return line;
}

}  // namespace land::parcel_book
