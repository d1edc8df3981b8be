// The QlThuaB_ exports: the drawing host's access to the parcel book.
#include "base/strings.h"
#include "frame/export.h"
#include "frame/result.h"
#include "landreg/parcel_book.h"
#include "parcel_book/TFQlThuaB1.h"
#include "parcel_book/book_common.h"
#include "parcel_book/book_forms.h"

namespace pb = land::parcel_book;
using land::frame::arg;
using land::table::Value;

namespace {

// Runs body on the existing parcel book form; fallback without one. A
// failure inside drops a half-done record edit before it ends as fallback.
template <class R, class F>
R onBook(R fallback, F &&body) {
  // The form lookup and the inner try both sit inside guard. The catch needs f to reach the table,
  // and its rethrow hands the failure on to guard, which ends the call with the fallback.
  return land::frame::guard(fallback, [&]() -> R {
    pb::TFQlThuaB1 *f = pb::bookForm();
    if (!f) return fallback;
    try {
      return body(*f);
    } catch (...) {
      if (f->cds_qlthuaB.state() != land::table::State::Browse) f->cds_qlthuaB.cancel();
      throw;
    }
  });
}

// Empty text leaves through the same emptyResult() that the callers use as fallback, so the host
// sees no difference between an empty answer, a missing form and a failed call.
const char *textResult(const std::string &s) {
  return s.empty() ? land::frame::emptyResult() : land::frame::result(s);
}

}  // namespace

LAND_BEGIN_DECLS

LANDAPI int LANDCALL QlThuaB_CreateForm(void) {
  return land::frame::guard(0, [] {
    // ensureBookForms returns the existing form on a repeated call, so creating twice does not
    // make a second book; reset() then runs on the one that is there.
    pb::ensureBookForms().reset();
    return 0;
  });
}

// Makes the forms itself when they are missing, so the host may call this without
// QlThuaB_CreateForm. A 0 can come from the dialog or from a failure, as 0 is also the guard's
// fallback.
LANDAPI int LANDCALL QlThuaB_ShowForm(void) {
  return land::frame::guard(0, [] {
    pb::TFQlThuaB1 &f = pb::ensureBookForms();
    return f.showDialog();
  });
}

// Returns 0 on each path, so the host cannot tell from the value whether the line reached a form.
// The null test has to come before arg.
LANDAPI int LANDCALL QlThuaB_AcadToDp(const char *line) {
  if (!line) return 0;
  std::string text = arg(line);
  return onBook(0, [&](pb::TFQlThuaB1 &f) {
    f.pushLine(text);
    return 0;
  });
}

LANDAPI const char *LANDCALL QlThuaB_DpToAcad(void) {
  land::frame::emptyResult();
  return onBook(land::frame::emptyResult(), [](pb::TFQlThuaB1 &f) { return textResult(f.recordLine(false)); });
}

// Differs from QlThuaB_DpToAcad just in the true given to recordLine. The int is part of the
// signature the host calls with; its value is ignored.
LANDAPI const char *LANDCALL QlThuaB_LayDlThua(int) {
  land::frame::emptyResult();
  return onBook(land::frame::emptyResult(), [](pb::TFQlThuaB1 &f) { return textResult(f.recordLine(true)); });
}

LANDAPI const char *LANDCALL QlThuaB_TimNhan(int soql) {
  land::frame::emptyResult();
  return onBook(land::frame::emptyResult(), [&](pb::TFQlThuaB1 &f) {
    auto &t = f.cds_qlthuaB;
    // findKey matches its values against the current index, so IDsoql must be set first. Nothing
    // here sets the earlier index back, so the table stays in this order after the call.
    t.setIndexName("IDsoql");
    if (!t.findKey({Value(soql)})) return land::frame::emptyResult();
    return textResult(std::string(t.text(pb::hsb::Acad)));
  });
}

LANDAPI int LANDCALL QlThuaB_IndexFirst(const char *indexName, const char *filter) {
  std::string index = arg(indexName), text = arg(filter);
  return onBook(-1, [&](pb::TFQlThuaB1 &f) {
    auto &t = f.cds_qlthuaB;
    // Both checks run before anything is changed: an unknown index or a filter that does not parse
    // gives -1 and leaves filter and order as they were. An empty index name passes the check. A
    // missing form or a failure also gives -1, which keeps these cases apart from 0, a valid
    // filter with no records.
    if ((!index.empty() && !t.hasIndex(index)) || !t.checkFilter(text)) return -1;
    t.setFilter(text);
    t.setFiltered(true);
    f.zeroPadding();
    // Set after zeroPadding, so that the order asked for is the one in force when first() picks
    // the record.
    t.setIndexName(index);
    t.first();
    return t.recordCount();
  });
}

// Shares handAndNext with the small book, which passes false as the last argument where this call
// passes true; mode and direction go through as given.
LANDAPI const char *LANDCALL QlThuaB_HandVaNext(int mode, int direction) {
  land::frame::emptyResult();
  return onBook(land::frame::emptyResult(), [&](pb::TFQlThuaB1 &f) {
    return textResult(pb::handAndNext(f.cds_qlthuaB, pb::hsb::Acad, mode, direction, true));
  });
}

LANDAPI int LANDCALL QlThuaB_SopcGtTlMax(const char *lrd) {
  std::string code = arg(lrd);
  return onBook(0, [&](pb::TFQlThuaB1 &f) {
    return pb::highestSplit(f.cds_qlthuaB, "lrd=" + pb::quoted(code), "IDsopc", pb::hsb::Sopc);
  });
}

LANDAPI int LANDCALL QlThuaB_SopcMax(int soto, const char *px, const char *socu) {
  std::string commune = arg(px), old = arg(socu);
  return onBook(0, [&](pb::TFQlThuaB1 &f) {
    // The two texts go through quoted while the sheet stays a bare number: for soto 12 the middle
    // condition reads soto=12.
    std::string filter = "px=" + pb::quoted(commune) + " and soto=" + std::to_string(soto) +
                         " and socu=" + pb::quoted(old);
    return pb::highestSplit(f.cds_qlthuaB, filter, "IDPxToSocuSopc", pb::hsb::Sopc);
  });
}

LANDAPI const char *LANDCALL QlThuaB_CnSDL(const char *px, int khu, int soto, const char *socu, double dtpl,
                                         const char *lrd) {
  land::frame::emptyResult();
  std::string commune = arg(px), old = arg(socu), code = arg(lrd);
  return onBook(land::frame::emptyResult(), [&](pb::TFQlThuaB1 &f) {
    auto &t = f.cds_qlthuaB;
    t.setIndexName("IDPxKhuToSocu");
    // The key values must stand in the order of the index fields: commune, khu, sheet, old number.
    // Without a match the call ends here, before any edit starts.
    if (!t.findKey({Value(commune), Value(khu), Value(soto), Value(old)})) return land::frame::emptyResult();
    // Taken into its own string before the edit, so the text returned belongs to the record found,
    // whatever save() does to the cursor.
    std::string acad(t.text(pb::hsb::Acad));
    // From here until the save the record is in edit state; if a setter throws, onBook sees a
    // state other than Browse and cancels the edit.
    t.edit();
    t.setDouble(pb::hsb::Dtpl, dtpl);
    t.setString(pb::hsb::Lrd, code);
    f.save();
    return textResult(acad);
  });
}

LANDAPI const char *LANDCALL QlThuaB_KtCapnhatThua(int first, int *count) {
  land::frame::emptyResult();
  // Zeroed before the form is looked up, so the host reads 0 and not an old count when there is no
  // form. A null count is allowed and is passed on to the walk as null.
  if (count) *count = 0;
  return onBook(land::frame::emptyResult(), [&](pb::TFQlThuaB1 &f) {
    // The position of the walk is kept in the form's changedWalk between calls, so the host
    // fetches the changed records through repeated calls and steers the walk with first.
    return textResult(f.changedWalk.next(f.changesPending, first, count));
  });
}

// Returns nothing, so a filter that was refused is not reported to the host; the 0 in the body
// just serves onBook's result type.
LANDAPI void LANDCALL QlThuaB_locdulieutuCAD(const char *filter) {
  std::string text = arg(filter);
  onBook(0, [&](pb::TFQlThuaB1 &f) {
    // A text that does not parse leaves the filter as it was.
    if (f.cds_qlthuaB.setFilter(text)) f.cds_qlthuaB.setFiltered(true);
    return 0;
  });
}

LANDAPI void LANDCALL QlThuaB_ThaythedltuCAD(const char *fieldName, const char *value) {
  std::string name = arg(fieldName), v = arg(value);
  onBook(0, [&](pb::TFQlThuaB1 &f) {
    f.replaceFromHost(name, v);
    return 0;
  });
}

// Yields 0 with or without a form, so the value carries no information about success.
LANDAPI int LANDCALL QlThuaB_khubang1(void) {
  return onBook(0, [](pb::TFQlThuaB1 &f) {
    f.zoneToOne();
    return 0;
  });
}

LANDAPI const char *LANDCALL QlThuaB_BinhsaiDientich(int khu, double target, double tolerance) {
  land::frame::emptyResult();
  return onBook(land::frame::emptyResult(),
                [&](pb::TFQlThuaB1 &f) { return textResult(f.balanceArea(khu, target, tolerance)); });
}

LAND_END_DECLS
