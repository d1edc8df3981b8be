// The drawing catalogs: land types and text styles, symbols, hatches, the
// map frames and the record-A frame, each with the data a surveyor's drawing
// hands it.
#include "support/lib.h"
#include "win32/catalogs.h"
#include "win32/show_forms.h"

#include <windows.h>

namespace win32test {
namespace {

landtest::Landreg &lib() { return landtest::landreg(); }

[[maybe_unused]] const bool g_forms[] = {
    registerShowForm("TFKhungbd", [](Driver &, int) {
      addFrameObjects();
      FrameSettings s;
      showFrames(s);
    }),
    registerShowForm("TFKhungHSA", [](Driver &d, int) {
      driven(d, [&](Driver &d) {
        HWND f = d.form("TFKhungHSA");
        typeRecordAFrame(d, f);
        d.gone(f, 24 * 3600 * 1000);
      }, [] { return lib().ShowFormKhHSA(); });
    }),
    registerShowForm("TFloaird", [](Driver &, int) {
      int mode = 0, zero = 0;
      double height = 2.5;
      lib().ShowFormLrd(&mode, &zero, &height, kTextStyles.c_str());
    }),
    registerShowForm("TFsymbol", [](Driver &, int) {
      int mode = 0, scale = 1000;
      double factor = 1;
      lib().ShowFsymbol(&mode, &scale, &factor);
    }),
    registerShowForm("TFHatch", [](Driver &, int) {
      int source = 0, scale = 1000;
      prefilled(fillHatchTable, [&] { return lib().ShowFHatch(&source, &scale); });
    }),
};

}  // namespace
}  // namespace win32test
