// The QlThuaBNho_ exports: the drawing host's access to the small parcel book.
#include "frame/export.h"
#include "frame/result.h"
#include "landreg/parcel_book.h"
#include "parcel_book/TFQlThuaBNho.h"
#include "parcel_book/book_common.h"

namespace pb = land::parcel_book;
using land::frame::arg;
using land::table::Value;

namespace {

// Runs body on the existing small book form; fallback without one. A
// failure inside drops a half-done record edit before it ends as fallback.
template <class R, class F>
R onSmallBook(R fallback, F &&body) {
  // The catch stays inside guard because it needs f to cancel the edit; the rethrow leaves it to
  // guard to produce the fallback.
  return land::frame::guard(fallback, [&]() -> R {
    pb::TFQlThuaBNho *f = pb::smallBookForm();
    if (!f) return fallback;
    try {
      return body(*f);
    } catch (...) {
      if (f->cds_qlThuaBNho.state() != land::table::State::Browse) f->cds_qlThuaBNho.cancel();
      throw;
    }
  });
}

// An empty answer and the fallback share emptyResult(), so the host cannot tell an empty text from
// a missing form.
const char *textResult(const std::string &s) {
  return s.empty() ? land::frame::emptyResult() : land::frame::result(s);
}

}  // namespace

LAND_BEGIN_DECLS

LANDAPI int LANDCALL QlThuaBNho_CreateForm(void) {
  return land::frame::guard(0, [] {
    // A repeated call resets the form as well, which takes the small book back without a separate
    // export for it.
    pb::ensureSmallBookForm().reset();
    return 0;
  });
}

LANDAPI int LANDCALL QlThuaBNho_ShowForm(void) {
  // Works without an earlier create call, since the form is ensured here; 0 doubles as the value
  // for a failure.
  return land::frame::guard(0, [] { return pb::ensureSmallBookForm().showDialog(); });
}

// The value is 0 whether or not the line reached a form; the null test keeps a null pointer away
// from arg.
LANDAPI int LANDCALL QlThuaBNho_AcadToDp(const char *line) {
  if (!line) return 0;
  std::string text = arg(line);
  return onSmallBook(0, [&](pb::TFQlThuaBNho &f) {
    f.pushLine(text);
    return 0;
  });
}

LANDAPI const char *LANDCALL QlThuaBNho_DpToAcad(void) {
  land::frame::emptyResult();
  return onSmallBook(land::frame::emptyResult(), [](pb::TFQlThuaBNho &f) { return textResult(f.recordLine(false)); });
}

// The unnamed int is accepted and ignored. The true given to recordLine is what sets this call
// apart from QlThuaBNho_DpToAcad.
LANDAPI const char *LANDCALL QlThuaBNho_LayDlThua(int) {
  land::frame::emptyResult();
  return onSmallBook(land::frame::emptyResult(), [](pb::TFQlThuaBNho &f) { return textResult(f.recordLine(true)); });
}

LANDAPI const char *LANDCALL QlThuaBNho_TimNhan(int soql) {
  land::frame::emptyResult();
  return onSmallBook(land::frame::emptyResult(), [&](pb::TFQlThuaBNho &f) {
    auto &t = f.cds_qlThuaBNho;
    // The lookup goes through the current index, so this has to come before findKey; the earlier
    // order is not restored.
    t.setIndexName("IDsoql");
    if (!t.findKey({Value(soql)})) return land::frame::emptyResult();
    return textResult(std::string(t.text(pb::hsbn::Acad)));
  });
}

LANDAPI const char *LANDCALL QlThuaBNho_HandVaNext(int mode, int direction) {
  land::frame::emptyResult();
  return onSmallBook(land::frame::emptyResult(), [&](pb::TFQlThuaBNho &f) {
    return textResult(pb::handAndNext(f.cds_qlThuaBNho, pb::hsbn::Acad, mode, direction, false));
  });
}

LANDAPI int LANDCALL QlThuaBNho_SopcGtTlMax(const char *lrd) {
  std::string code = arg(lrd);
  return onSmallBook(0, [&](pb::TFQlThuaBNho &f) {
    // The land type field is called Loaird in this table, where the parcel book's filter uses lrd;
    // the two filter texts are not interchangeable.
    return pb::highestSplit(f.cds_qlThuaBNho, "Loaird=" + pb::quoted(code), "IDsopc", pb::hsbn::Sopc);
  });
}

// The table has no commune: the highest split number of the parcel with
// that sheet and old number, whatever the commune given.
LANDAPI int LANDCALL QlThuaBNho_SopcMax(int soto, const char *, const char *socu) {
  std::string old = arg(socu);
  return onSmallBook(0, [&](pb::TFQlThuaBNho &f) {
    // The sheet is written as a bare number and the old number as quoted text, so soto 7 gives
    // soto=7 followed by the socu condition.
    std::string filter = "soto=" + std::to_string(soto) + " and socu=" + pb::quoted(old);
    return pb::highestSplit(f.cds_qlThuaBNho, filter, "IDToSocuSopc", pb::hsbn::Sopc);
  });
}

LANDAPI const char *LANDCALL QlThuaBNho_CnSDL(int soto, const char *socu, double dtpl, const char *lrd) {
  land::frame::emptyResult();
  std::string old = arg(socu), code = arg(lrd);
  return onSmallBook(land::frame::emptyResult(), [&](pb::TFQlThuaBNho &f) {
    auto &t = f.cds_qlThuaBNho;
    t.setIndexName("IDToSocu");
    // The key has two parts here, sheet then old number, in the order of the index; the parcel
    // book's version also needs commune and khu.
    if (!t.findKey({Value(soto), Value(old)})) return land::frame::emptyResult();
    // Read before the edit begins, so the returned text is fixed to the found record before post()
    // runs.
    std::string acad(t.text(pb::hsbn::Acad));
    t.edit();
    t.setDouble(pb::hsbn::dtpl, dtpl);
    t.setString(pb::hsbn::Loaird, code);
    // Ends the edit directly on the table, where the parcel book goes through the form's save(). A
    // throw before this point leaves the edit open for onSmallBook to cancel.
    t.post();
    return textResult(acad);
  });
}

LANDAPI const char *LANDCALL QlThuaBNho_KtCapnhatThua(int first, int *count) {
  land::frame::emptyResult();
  // Gives the host a defined count of 0 when no form exists or the call fails early; count may be
  // null.
  if (count) *count = 0;
  return onSmallBook(land::frame::emptyResult(), [&](pb::TFQlThuaBNho &f) {
    return textResult(f.changedWalk.next(f.changesPending, first, count));
  });
}

LAND_END_DECLS
