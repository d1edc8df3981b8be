// The Qhsdd_ exports: the drawing host's access to the land-use planning table.
#include "frame/export.h"
#include "frame/result.h"
#include "landreg/parcel_book.h"
#include "parcel_book/TFqhsdd.h"

namespace pb = land::parcel_book;
using land::frame::arg;
using land::table::Value;

namespace {

// Runs body on the existing planning form and gives fallback when there is none. A failure inside
// cancels a record edit still open on cds_Qhsdd1, then is rethrown so that guard turns it into the
// fallback.
template <class R, class F>
R onPlanning(R fallback, F &&body) {
  return land::frame::guard(fallback, [&]() -> R {
    pb::TFqhsdd *f = pb::planningForm();
    if (!f) return fallback;
    try {
      return body(*f);
    } catch (...) {
      if (f->cds_Qhsdd1.state() != land::table::State::Browse) f->cds_Qhsdd1.cancel();
      throw;
    }
  });
}

// Maps empty text to emptyResult(), the value the callers also use as fallback, so both look alike
// to the host.
const char *textResult(const std::string &s) {
  return s.empty() ? land::frame::emptyResult() : land::frame::result(s);
}

}  // namespace

LAND_BEGIN_DECLS

LANDAPI int LANDCALL Qhsdd_CreateForm(void) {
  return land::frame::guard(0, [] {
    // Passes true where Qhsdd_ShowForm passes false, and resets the form on each call, also when
    // it already existed.
    pb::ensurePlanningForm(true).reset();
    return 0;
  });
}

LANDAPI int LANDCALL Qhsdd_AcadToDp(const char *line) {
  if (!line) return 0;
  std::string text = arg(line);
  return onPlanning(0, [&](pb::TFqhsdd &f) {
    f.pushLine(text);
    return 0;
  });
}

LANDAPI int LANDCALL Qhsdd_ShowForm(void) {
  return land::frame::guard(0, [] {
    // Ensures the form first, so showing it does not depend on an earlier Qhsdd_CreateForm.
    pb::TFqhsdd &f = pb::ensurePlanningForm(false);
    f.showModal();
    // The answer is the form's own returnCode, read after the modal dialog has closed; the result
    // of showModal is not used.
    return f.returnCode;
  });
}

LANDAPI const char *LANDCALL Qhsdd_DpToAcad(void) {
  land::frame::emptyResult();
  return onPlanning(land::frame::emptyResult(), [](pb::TFqhsdd &f) { return textResult(f.recordLine()); });
}

LANDAPI const char *LANDCALL Qhsdd_TimNhan(int soql) {
  land::frame::emptyResult();
  return onPlanning(land::frame::emptyResult(), [&](pb::TFqhsdd &f) {
    auto &t = f.cds_Qhsdd1;
    // Must precede findKey, which looks the number up in the current index; the table keeps this
    // order after the call.
    t.setIndexName("IDsoql");
    if (!t.findKey({Value(soql)})) return land::frame::emptyResult();
    return textResult(std::string(t.text(pb::qh::Acad)));
  });
}

LAND_END_DECLS
