// Qlsldo_ exports: the survey measurement data.
#include "landreg/survey.h"
#include "survey/common.h"
#include "survey/TFsolieu.h"

using land::frame::arg;
using land::frame::guard;
using land::frame::guardVoid;
using land::survey::solieuForm;
using land::survey::TFsolieu;

LAND_BEGIN_DECLS

LANDAPI int LANDCALL Qlsldo_Showform(int show) {
  return guard(0, [&] {
    TFsolieu &f = solieuForm();
    // Zero empties both tables and returns without showing the dialog.
    if (show == 0) {
      f.emptyTables();
      return 0;
    }
    f.showModal();
    // Cleared once the modal call has returned, whatever result the dialog ended with.
    f.showing = false;
    return f.result;
  });
}

LANDAPI void LANDCALL Qlsldo_Docsldo(const char *handle, const char *line) {
  // A line with too few fields is skipped silently; the caller gets no sign of it.
  guardVoid([&] { solieuForm().readMeasurement(arg(handle), arg(line)); });
}

LANDAPI void LANDCALL Qlsldo_Docgoccanhphan(const char *handle, double angle, double side) {
  // Calling again with the same handle replaces its angle and side.
  guardVoid([&] { solieuForm().storeComputed(arg(handle), angle, side); });
}

LANDAPI const char *LANDCALL Qlsldo_travehand(int n) {
  return land::survey::textExport([&] { return land::frame::result(solieuForm().walkHandle(n)); });
}

LAND_END_DECLS
