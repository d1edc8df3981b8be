// The layer dialog, the certificate content, the conversion tables, the
// notes and the drawing output options, with example data.
#include "support/lib.h"
#include "win32/catalog_tables.h"
#include "win32/show_forms.h"

#include <commctrl.h>

namespace win32test {
namespace {

landtest::Landreg &lib() { return landtest::landreg(); }

[[maybe_unused]] const bool g_forms[] = {
    registerShowForm("TFltla38", [](Driver &, int) {
      int mask = 1 | 2 | 512, layer = 0, group = 0, which = 0;
      lib().ShowFormLtLa38(&mask, &layer, &group, &which);
    }),
    // Its first page, the existing house, with the floor and mezzanine bars.
    registerShowForm("TFltla38.house", [](Driver &d, int) {
      int mask = 1 | 2 | 512, layer = 0, group = 0, which = 0;
      driven(d, [&](Driver &d) {
        HWND f = d.form("TFltla38");
        HWND tabs = d.control(f, "PageControl1");
        RECT r{};
        SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
        d.clickAt(tabs, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        d.gone(f, 24 * 3600 * 1000);
      }, [&] { return lib().ShowFormLtLa38(&mask, &layer, &group, &which); });
    }),
    registerShowForm("TFnoidung38", [](Driver &, int) {
      int flags = 1, district = 7;
      std::string fields = certificateFields();
      lib().ShowFormM38(fields.c_str(), &flags, &district);
    }),
    registerShowForm("TFAcadToMF", [](Driver &, int) {
      loadConversionTables();
      int cm = 0, pl = 0, famis = 0;
      lib().AcadToMF_ShowForm(&cm, &pl, &famis);
    }),
    registerShowForm("TFAddfiletext", [](Driver &, int) {
      loadNotes();
      lib().Addfiletext_Xem();
    }),
    registerShowForm("TFFile", [](Driver &, int) {
      optionsDrawingsFolder();
      lib().ShowFfile();
    }),
};

}  // namespace
}  // namespace win32test
