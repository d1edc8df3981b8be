// QlPoint_ exports: the point store reached through its library-wide form.
#include "landreg/survey.h"
#include "survey/common.h"
#include "survey/TFQlPoint.h"

using land::frame::arg;
using land::frame::guard;
using land::frame::guardVoid;
using land::frame::put;
using land::survey::qlPointForm;
using land::survey::TFQlPoint;

LAND_BEGIN_DECLS

LANDAPI void LANDCALL QlPoint_Khoidong(void) {
  guardVoid([] { qlPointForm().khoidong(); });
}

LANDAPI int LANDCALL QlPoint_AddPoint(const char *number, const char *handle, double x, double y) {
  return guard(0, [&] {
    qlPointForm().addPoint(arg(number), arg(handle), x, y);
    // A fixed 0, which does not tell a stored point from a failed call.
    return 0;
  });
}

LANDAPI void LANDCALL QlPoint_TaoIndex(void) {
  guardVoid([] { qlPointForm().buildIndexes(); });
}

LANDAPI int LANDCALL QlPoint_KhuPointtrung(void) {
  return guard(0, [] { return qlPointForm().scanDuplicates() ? 1 : 0; });
}

LANDAPI int LANDCALL QlPoint_ShowForm(void) {
  return guard(0, [] {
    TFQlPoint &f = qlPointForm();
    f.showModal();
    return f.result;
  });
}

LANDAPI const char *LANDCALL QlPoint_Next(int restart, double *x, double *y) {
  return land::survey::textExport([&] {
    land::frame::emptyResult();
    TFQlPoint &f = qlPointForm();
    auto &t = f.CDS_Point;
    if (t.isEmpty()) return land::frame::emptyResult();
    // Zero restarts the walk; any other value goes on from the current record. With two points,
    // calls with 0, 1, 1 give the first, the second, then empty text. The cursor is the table's
    // own, so a search or a deletion between two calls changes where the walk goes on.
    if (restart == 0) t.first();
    const char *r = land::frame::emptyResult();
    // Past the last record x and y are left unwritten, so the caller should look at them only when
    // text came back.
    if (!t.eof()) {
      r = land::frame::result(t.text(TFQlPoint::fSohieu));
      put(x, t.asDouble(TFQlPoint::fX));
      put(y, t.asDouble(TFQlPoint::fY));
    }
    // Stepping after the read leaves the cursor on the record the next call will return.
    t.next();
    return r;
  });
}

LANDAPI int LANDCALL QlPoint_ShToTd(const char *number, double *x, double *y) {
  return guard(0, [&] {
    TFQlPoint &f = qlPointForm();
    // Three answers: -1 for an empty table, 0 for an unknown number, 1 for a hit. A failed call
    // also ends as 0.
    if (f.CDS_Point.isEmpty()) return -1;
    if (!f.findNumber(arg(number))) return 0;
    // A successful findNumber leaves the table on the point it found, and the coordinates are read
    // from that record.
    put(x, f.CDS_Point.asDouble(TFQlPoint::fX));
    put(y, f.CDS_Point.asDouble(TFQlPoint::fY));
    return 1;
  });
}

LANDAPI int LANDCALL QlPoint_TimTd(double x, double y) {
  return guard(0, [&] { return qlPointForm().findPosition(x, y) ? 1 : 0; });
}

LANDAPI int LANDCALL QlPoint_TimSh(const char *number) {
  return guard(0, [&] { return qlPointForm().findNumber(arg(number)) ? 1 : 0; });
}

LANDAPI const char *LANDCALL QlPoint_SohieuvaHand(int what) {
  return land::survey::textExport([&] {
    auto &t = qlPointForm().CDS_Point;
    // Describes the current record, so it is meant to follow a search or a walk step. 1 asks for
    // the number and 2 for the handle; any other value gives empty text.
    if (t.isEmpty() || (what != 1 && what != 2)) return land::frame::emptyResult();
    return land::frame::result(t.text(what == 1 ? TFQlPoint::fSohieu : TFQlPoint::fHand));
  });
}

LANDAPI int LANDCALL QlPoint_XoaTheoShVaHand(int what, const char *key) {
  return guard(0, [&] {
    TFQlPoint &f = qlPointForm();
    // 1 searches by number and 2 by handle. Any other value counts as not found, so nothing is
    // deleted.
    bool found = what == 1 ? f.findNumber(arg(key)) : what == 2 ? f.findHandle(arg(key)) : false;
    if (!found) return 0;
    // Removes just the record the search stopped on; another point with the same key stays.
    f.CDS_Point.deleteRecord();
    return 1;
  });
}

LANDAPI void LANDCALL QlPoint_XoaDiem(void) {
  guardVoid([] {
    auto &t = qlPointForm().CDS_Point;
    // Deletes whichever record is current, so the caller must have positioned the table first.
    if (!t.isEmpty()) t.deleteRecord();
  });
}

LANDAPI int LANDCALL QlPoint_KiemtraXoa(void) {
  return guard(0, [] { return qlPointForm().firstMarked() ? 1 : 0; });
}

LANDAPI void LANDCALL QlPoint_XoahetPoint(void) {
  guardVoid([] { qlPointForm().dropIndexesAndEmpty(); });
}

LANDAPI void LANDCALL QlPoint_Qltdbatky_Khoidong(void) {
  guardVoid([] { qlPointForm().gridStart(); });
}

LANDAPI int LANDCALL QlPoint_Qltdbatky_Tim(int x, int y, int step) {
  return guard(0, [&] { return qlPointForm().gridFind(x, y, step); });
}

LANDAPI int LANDCALL QlPoint_Qltdbatky_Them(int x, int y, int step) {
  return guard(0, [&] { return qlPointForm().gridAdd(x, y, step); });
}

LAND_END_DECLS
