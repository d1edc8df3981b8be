// Exports of the command catalogue.
#include "batch_tools/TFdslenh.h"
#include "frame/export.h"
#include "frame/result.h"
#include "landtool/batch_tools.h"

namespace bt = land::batch_tools;

LAND_BEGIN_DECLS

LANDAPI int LANDCALL DslenhShowform(const char *file) {
  return land::frame::guard(2, [&] {
    // Only the first call's file counts: the form keeps it until unload.
    bt::TFdslenh &f = bt::ensureDslenhForm(file);
    return f.showModal() == land::ui::mrOk ? 1 : 2;
  });
}

LANDAPI const char *LANDCALL DslenhTenlenh(void) {
  return land::frame::guard(land::frame::emptyResult(), [] {
    bt::TFdslenh *f = bt::dslenhForm();
    return f ? land::frame::result(f->currentCommand()) : land::frame::emptyResult();
  });
}

LAND_END_DECLS
