// Qlcaodo1_ exports: the height points.
#include "landreg/survey.h"
#include "survey/TFqlcaodo1.h"
#include "survey/common.h"

using land::frame::arg;
using land::frame::guard;
using land::frame::guardVoid;
using land::survey::caodoForm;
using land::survey::TFqlcaodo1;

LAND_BEGIN_DECLS

LANDAPI void LANDCALL Qlcaodo1_CreateForm(int keep) {
  guardVoid([&] {
    TFqlcaodo1 &f = caodoForm();
    // Only zero clears the table; any other value keeps the points of earlier calls.
    if (keep == 0) f.cds_caodo.emptyTable();
  });
}

LANDAPI int LANDCALL Qlcaodo1_Vao1diem(double first, double second, double height, const char *handle) {
  return guard(0, [&] { return caodoForm().addPoint(first, second, height, arg(handle)); });
}

LANDAPI int LANDCALL Qlcaodo1_ShowForm(void) {
  return guard(0, [] {
    TFqlcaodo1 &f = caodoForm();
    // The modal call returns when the dialog has closed, so result is read after it.
    f.showModal();
    return f.result;
  });
}

LANDAPI const char *LANDCALL Qlcaodo1_TraveHand(void) {
  return land::survey::textExport([] {
    auto &t = caodoForm().cds_caodo;
    // Gives the handle of the table's current record, so the answer follows the cursor; an empty
    // table gives empty text.
    return land::frame::result(t.isEmpty() ? std::string_view() : t.text(TFqlcaodo1::fHand));
  });
}

LAND_END_DECLS
