// Ftdgh_ exports: the limit windows.
#include "landreg/survey.h"
#include "survey/common.h"
#include "survey/TFtdgh.h"

using land::frame::arg;
using land::frame::guard;
using land::frame::guardVoid;
using land::survey::tdghForm;
using land::survey::tdghFormIfAny;

LAND_BEGIN_DECLS

LANDAPI void LANDCALL Ftdgh_show(int show, const char *file) {
  guardVoid([&] {
    auto &f = tdghForm(arg(file));
    if (show != 0) f.showModal();
  });
}

LANDAPI void LANDCALL Ftdgh_add(double x1, double y1, double x2, double y2, const char *note) {
  guardVoid([&] { tdghForm({}).add(x1, y1, x2, y2, arg(note)); });
}

// No form yet means no rectangle yet; the query creates nothing, so a later
// Ftdgh_show still names the file.
LANDAPI int LANDCALL Ftdgh_kt(double x, double y) {
  return guard(0, [&] {
    auto *f = tdghFormIfAny();
    return f && f->contains(x, y) ? 1 : 0;
  });
}

LAND_END_DECLS
