// TFQlPoint: the point table's operations, the duplicate scan and the grid
// position table.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/numtext.h"
#include "survey/common.h"
#include "survey/TFQlPoint.h"

namespace land::survey {

using namespace land::table;

namespace {
// Carries out the work on the point table: filling, indexing, exact searches, deletion marks and
// the duplicate scan, plus a separate table of grid positions. The point searches go through
// selectIndex, so each one also changes the order in which the table is walked. The scan depends
// on that order, since equal numbers or positions become neighbours and one pass over each index
// finds them. The grid table has its own index and is prepared by gridStart.
const IndexDef kIdX0Y0("IDX0Y0", "X;Y");
// Descending order puts marked records before unmarked ones, so firstMarked needs to look at one
// record only.
const IndexDef kIdXoa("IDXOA", "XOA", ixDescending);
const IndexDef kIdHand("IDHAND", "HAND");
const IndexDef kIdSh0("IDSH0", "SOHIEU");
const IndexDef kIdXY("IDXY", "X;Y");

// Covers the indexes of CDS_Point only; kIdXY belongs to the grid table. An unknown name gives
// null, and selectIndex then leaves the order as it is.
const IndexDef *indexDef(std::string_view name) {
  for (const IndexDef *d : {&kIdX0Y0, &kIdXoa, &kIdHand, &kIdSh0})
    if (d->name == name) return d;
  return nullptr;
}
}  // namespace

void TFQlPoint::clearDuplicateLists() {
  CBTrungSH.items().clear();
  CBTrungSH.setText({});
  CBTrungTD.items().clear();
  CBTrungTD.setText({});
}

// The lists are cleared too, since their entries refer to points that are gone.
void TFQlPoint::khoidong() {
  CDS_Point.emptyTable();
  clearDuplicateLists();
}

// Repeated numbers and positions are accepted here; scanDuplicates reports them later. A new point
// starts with Cap 1 and unmarked.
void TFQlPoint::addPoint(std::string_view number, std::string_view handle, double x, double y) {
  Table &t = CDS_Point;
  t.append();
  t.setString(fSohieu, number);
  t.setString(fHand, handle);
  t.setDouble(fX, x);
  t.setDouble(fY, y);
  t.setInt(fCap, 1);
  t.setBool(fXoa, false);
  t.post();
}

void TFQlPoint::buildIndexes() {
  // The last name in the list stays selected, so the table ends up in number order.
  for (const IndexDef *d : {&kIdX0Y0, &kIdXoa, &kIdHand, &kIdSh0}) {
    CDS_Point.addIndex(*d);  // an existing index of the name is replaced
    CDS_Point.setIndexName(d->name);
  }
}

void TFQlPoint::dropIndexesAndEmpty() {
  for (const IndexDef *d : {&kIdX0Y0, &kIdXoa, &kIdHand, &kIdSh0}) CDS_Point.deleteIndex(d->name);
  CDS_Point.emptyTable();
  clearDuplicateLists();
}

void TFQlPoint::selectIndex(std::string_view name) {
  if (const IndexDef *d = indexDef(name)) useIndex(CDS_Point, *d);
}

// Keys are compared in full: a text longer than the field can never match
// the stored (cut) value.
bool TFQlPoint::findNumber(std::string_view number) {
  // Selected before the length test, so the table changes to number order even when the text is
  // refused.
  selectIndex("IDSH0");
  if (number.size() > kSohieuSize) return false;
  return find1(CDS_Point, number);
}

bool TFQlPoint::findHandle(std::string_view handle) {
  selectIndex("IDHAND");
  if (handle.size() > kHandSize) return false;
  return find1(CDS_Point, handle);
}

bool TFQlPoint::findPosition(double x, double y) {
  selectIndex("IDX0Y0");
  return find2(CDS_Point, x, y);
}

bool TFQlPoint::firstMarked() {
  selectIndex("IDXOA");
  CDS_Point.first();
  return !CDS_Point.isEmpty() && CDS_Point.asBool(fXoa);
}

void TFQlPoint::clearMarks() {
  // Clearing a mark moves the record behind the marked ones in this index, so the loop starts
  // again from the first record instead of stepping on. It ends when the first record is unmarked.
  while (firstMarked()) {
    CDS_Point.edit();
    CDS_Point.setBool(fXoa, false);
    CDS_Point.post();
  }
}

void TFQlPoint::toggleMark() {
  Table &t = CDS_Point;
  // An empty table has no current record to edit.
  if (t.isEmpty()) return;
  t.edit();
  t.setBool(fXoa, !t.asBool(fXoa));
  t.post();
}

bool TFQlPoint::scanDuplicates() {
  Table &t = CDS_Point;
  clearDuplicateLists();
  // The lists are filled once at the end (one change notice each).
  std::vector<std::string> numbers, positions;
  // Both switches must be turned back on along every way out, which is why the catch block repeats
  // the calls before it rethrows.
  t.disableControls();
  t.disableConstraints();
  try {
    // Repeated numbers: a record whose number equals the one before it.
    selectIndex("IDSH0");
    t.first();
    if (!t.isEmpty()) {
      std::string prev(t.text(fSohieu));
      for (t.next(); !t.eof(); t.next()) {
        std::string_view cur = t.text(fSohieu);
        if (cur == prev) {
          // A number held by n records is listed n - 1 times: A, A, A, B gives A, A.
          numbers.emplace_back(cur);
        } else {
          prev.assign(cur);
        }
      }
    }
    // Repeated positions: every record at the position of its run's first.
    selectIndex("IDX0Y0");
    t.first();
    if (!t.isEmpty()) {
      std::string prevNumber(t.text(fSohieu));
      double px = t.asDouble(fX), py = t.asDouble(fY);
      std::string item;
      for (t.next(); !t.eof(); t.next()) {
        double x = t.asDouble(fX), y = t.asDouble(fY);
        // The comparison is exact and against the first of the run. P1, P2 and P3 at (5, 7) give
        // "5,7;P1,P2" and "5,7;P1,P3", the form that onRepeatedPositionChosen takes apart.
        if (x == px && y == py) {
          item.clear();
          base::appendGeneral(item, x);
          item += ',';
          base::appendGeneral(item, y);
          item += ';';
          item += prevNumber;
          item += ',';
          item += t.text(fSohieu);
          positions.push_back(item);
        } else {
          prevNumber.assign(t.text(fSohieu));
          px = x;
          py = y;
        }
      }
    }
    // Back to number order before the controls are switched on again.
    selectIndex("IDSH0");
  } catch (...) {
    t.enableConstraints();
    t.enableControls();
    throw;
  }
  t.enableConstraints();
  t.enableControls();
  CBTrungSH.items().assign(numbers);
  CBTrungTD.items().assign(positions);
  return !numbers.empty() || !positions.empty();
}

// ---- grid positions ----

void TFQlPoint::gridStart() {
  cds_qltoadobatky.emptyTable();
  cds_qltoadobatky.addIndex(kIdXY);
  cds_qltoadobatky.setIndexName(kIdXY.name);
}

// Returns 0 when nothing is near, 1 for the position itself and 2 to 9 for a neighbour exactly one
// step away. With step 10 and (100, 90) stored, a search for (100, 100) hits offset (0, -1) and
// returns 2.
int TFQlPoint::gridFind(int x, int y, int step) {
  useIndex(cds_qltoadobatky, kIdXY);
  static constexpr int kOffsets[9][2] = {{0, 0},  {0, -1},  {0, 1},  {-1, 0}, {-1, -1},
                                         {-1, 1}, {1, 0},   {1, -1}, {1, 1}};
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  for (int i = 0; i < 9; ++i) {
    // Worked out in 64 bits, because a position near the end of the int range plus a step would
    // overflow.
    int64_t sx = int64_t(x) + int64_t(kOffsets[i][0]) * step;
    int64_t sy = int64_t(y) + int64_t(kOffsets[i][1]) * step;
    if (sx < lo || sx > hi || sy < lo || sy > hi) continue;  // no stored value can be there
    if (find2(cds_qltoadobatky, int(sx), int(sy))) return i + 1;
  }
  return 0;
}

// Stores the position only when neither it nor a neighbour is present, so a result of 0 means that
// it was added.
int TFQlPoint::gridAdd(int x, int y, int step) {
  int r = gridFind(x, y, step);
  if (r == 0) cds_qltoadobatky.appendRecord({x, y});
  return r;
}

}  // namespace land::survey
