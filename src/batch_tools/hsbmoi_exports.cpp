// QlBMoi_ exports: the new-map parcel table.
#include "batch_tools/TFhsbMoi.h"
#include "frame/export.h"
#include "frame/result.h"
#include "landtool/batch_tools.h"

namespace bt = land::batch_tools;
using land::frame::arg;
using land::frame::guard;

LAND_BEGIN_DECLS

LANDAPI int LANDCALL QlBMoi_CreateForm(void) {
  // reset() runs on each call, so calling this again clears a table that is already in use.
  return guard(0, [] {
    bt::ensureHsbMoiForm().reset();
    return 0;
  });
}

LANDAPI int LANDCALL QlBMoi_AcadToDp(const char *line) {
  // A null line and an absent form both give 0, the same as success, so the result tells the
  // caller nothing.
  if (!line) return 0;
  std::string text = arg(line);
  return guard(0, [&] {
    bt::TFhsbMoi *f = bt::hsbMoiForm();
    if (!f) return 0;
    try {
      f->pushLine(text);
    } catch (...) {
      // pushLine may fail with a record half edited. Cancelling returns the table to Browse, and
      // the rethrow lets guard supply the 0.
      if (f->cds_bmoi.state() != land::table::State::Browse) f->cds_bmoi.cancel();
      throw;
    }
    return 0;
  });
}

LANDAPI const char *LANDCALL QlBMoi_DpToAcad(void) {
  land::frame::emptyResult();
  return guard(land::frame::emptyResult(), [] {
    bt::TFhsbMoi *f = bt::hsbMoiForm();
    std::string line = f ? f->recordLine() : std::string();
    return line.empty() ? land::frame::emptyResult() : land::frame::result(line);
  });
}

LANDAPI int LANDCALL QlBMoi_ShowForm(void) {
  return guard(0, [] {
    bt::ensureHsbMoiForm().showModal();
    return 0;
  });
}

LAND_END_DECLS
