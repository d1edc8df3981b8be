// ShowFormLrd, ResultLrd, ResultTstyle.
#include "base/numtext.h"
#include "catalogs/common.h"
#include "catalogs/TFloaird.h"
#include "frame/export.h"
#include "frame/forms.h"
#include "frame/result.h"
#include "landreg/catalogs.h"

namespace land::catalogs {
namespace {
// Registers its release under slot loaird when the library loads, but creates no form until
// ShowFormLrd calls ensure().
frame::FormRef<TFloaird> g_floaird(frame::Slot::loaird);
}  // namespace
}  // namespace land::catalogs

using land::catalogs::g_floaird;

LAND_BEGIN_DECLS

LANDAPI int LANDCALL ShowFormLrd(int *mode, int *zeroRotation, double *height, const char *styles) {
  return land::frame::guard(0, [&] {
    // The form outlives the dialog, so ResultLrd and ResultTstyle can read it after this call has
    // returned.
    auto &f = g_floaird.ensure();
    double incoming = height ? *height : 0.0;
    f.CBCao.setText(land::base::formatGeneral(incoming));
    f.setStyles(land::frame::arg(styles));
    int r = f.showModal();
    // A negative index means that no item is chosen, and the host then gets 0.
    land::frame::put(mode, f.RGchonkieu.itemIndex() < 0 ? 0 : f.RGchonkieu.itemIndex());
    land::frame::put(zeroRotation, f.ChBdatgoc0.checked() ? 1 : 0);
    // An empty or zero height becomes 1.0; a text that is no number keeps
    // the height the host gave.
    double h = incoming;
    const std::string &text = f.CBCao.text();
    if (text.empty()) {
      h = 1.0;
    } else if (land::base::isNumber(text, h)) {
      if (h == 0) h = 1.0;
    } else {
      // Drops whatever the failed parse may have left in h: with a host height of 2.5, the text
      // "abc" gives 2.5 back, while "0" gives 1.0.
      h = incoming;
    }
    // The outputs are written after a cancel too; only the return value, 1 or 2, tells the host
    // how the dialog ended, and 0 reports an exception.
    land::frame::put(height, h);
    return r == land::ui::mrOk ? 1 : 2;
  });
}

LANDAPI const char *LANDCALL ResultLrd(void) {
  return land::frame::guard(land::frame::emptyResult(), [] {
    // Before the first ShowFormLrd, or once the forms are released, there is no form to read.
    if (!g_floaird) return land::frame::emptyResult();
    return land::frame::result(g_floaird->resultText());
  });
}

LANDAPI const char *LANDCALL ResultTstyle(void) {
  return land::frame::guard(land::frame::emptyResult(), [] {
    if (!g_floaird) return land::frame::emptyResult();
    return land::frame::result(g_floaird->Ltstyle.caption());
  });
}

LAND_END_DECLS
