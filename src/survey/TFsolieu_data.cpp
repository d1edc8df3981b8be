// TFsolieu: reading measurement lines, storing computed values, the walk.
#include "base/numtext.h"
#include "base/parse.h"
#include "base/split.h"
#include "survey/common.h"
#include "survey/TFsolieu.h"

namespace land::survey {

using namespace land::table;

void TFsolieu::emptyTables() {
  cds_sl.emptyTable();
  cds_gcphan.emptyTable();
}

// Fields, TAB separated: direction, station, point observed, angle[, side];
// a "//" comment is cut off first.
void TFsolieu::readMeasurement(std::string_view handle, std::string_view line) {
  // A line that splits into fewer than four fields is dropped without a record. The fifth field,
  // the side, is optional.
  if (base::splitShortLine(line, base::SepTab) < 4) return;
  Table &t = cds_sl;
  t.append();
  t.setString(fAcad, handle);
  t.setString(fHg, base::shortField(0));
  t.setString(fTr, base::shortField(1));
  t.setInt(fD, base::integerOf(base::shortField(2)));
  t.setString(fGoc, base::shortField(3));
  t.setString(fCanh, base::shortField(4));
  t.post();
}

void TFsolieu::storeComputed(std::string_view handle, double angle, double side) {
  Table &t = cds_gcphan;
  t.setIndexName("IDacad");
  // The search runs on the current index, so IDacad must be selected first. A handle that is
  // stored again has its record overwritten instead of gaining a second one.
  if (find1(t, handle)) {
    t.edit();
  } else {
    t.append();
    t.setString(fCAcad, handle);
  }
  t.setString(fCGoc, base::formatAngle(0, ".", angle));
  t.setString(fCCanh, base::formatGeneral(base::roundTo(side, 3)));
  t.post();
}

std::string TFsolieu::walkHandle(int n) {
  Table &t = cds_sl;
  if (t.isEmpty()) return {};
  // Zero restarts at the first record and steps on, a positive n reads the current record and
  // steps on, and a negative n reads it and stays. The place is the table's own cursor, so
  // whatever moves that cursor moves this walk.
  if (n == 0) t.first();
  if (t.eof()) return {};
  std::string r(t.text(fAcad));
  if (n >= 0) t.next();
  return r;
}

}  // namespace land::survey
