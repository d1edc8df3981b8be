// The survey forms: the point store, the line store, the point reload with
// its error list, the height points, the measurements and the limit windows,
// each with the example survey work.
#include <filesystem>

#include "support/lib.h"
#include "win32/show_forms.h"
#include "win32/survey_data.h"

#include <windows.h>

namespace win32test {
namespace {

landtest::Landreg &lib() { return landtest::landreg(); }

[[maybe_unused]] const bool g_forms[] = {
    registerShowForm("TFQlPoint", [](Driver &, int) {
      pushPoints();
      lib().QlPoint_KhuPointtrung();
      lib().QlPoint_ShowForm();
    }),
    registerShowForm("TFQlLine", [](Driver &, int) {
      pushLines();
      lib().QlLine_ShowForm();
    }),
    // The grids show once "Hiển thị dữ liệu" is ticked; the point errors computed.
    registerShowForm("TFQlDiem", [](Driver &d, int) {
      pushReload(1);
      driven(d, [&](Driver &d) {
        HWND f = d.form("TFQlDiem");
        d.click(d.control(f, "cb1"));
        d.menu(f, "Tinhsaisodiem1");
        d.gone(f, 24 * 3600 * 1000);
      }, [] { return lib().QlDiem_ShowForm(1); });
    }),
    registerShowForm("TFqlcaodo1", [](Driver &d, int) {
      pushHeights();
      driven(d, [&](Driver &d) {
        HWND f = d.form("TFqlcaodo1");
        d.click(d.control(f, "ToolButton3"));
        d.gone(f, 24 * 3600 * 1000);
      }, [] { return lib().Qlcaodo1_ShowForm(); });
    }),
    registerShowForm("TFsolieu", [](Driver &, int) {
      pushMeasurements();
      lib().Qlsldo_Showform(1);
    }),
    registerShowForm("TFtdgh", [](Driver &, int) {
      std::string file = (std::filesystem::temp_directory_path() / "show_dialog_limits.tdg").string();
      pushLimits(file);
      lib().Ftdgh_show(1, file.c_str());
    }),
};

}  // namespace
}  // namespace win32test
