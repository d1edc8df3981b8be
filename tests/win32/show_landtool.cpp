// landtool's forms: the segment dialog, the file list and batch dialog, the
// point loading dialog, the command catalogue and the new-map table.
#include "win32/show_forms.h"
#include "win32/tool_data.h"

namespace win32test {
namespace {

[[maybe_unused]] const bool g_forms[] = {
    registerShowForm("TFQltoado", [](Driver &, int) { loadSegments(), tool().Qltoado2_ShowForm(); }),
    registerShowForm("TFlistfile", [](Driver &, int) {
      int v[10] = {};
      std::string path = drawingsFolder() + "\\*.dwg";
      tool().ShowFormXulynhieufile1(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], path.c_str());
    }),
    registerShowForm("TFTaidiem", [](Driver &, int) {
      int scope = 0, detail = 0, constructed = 0;
      tool().ShowFormTaidiem(&scope, &detail, &constructed, coordinatesFolder().c_str());
    }),
    registerShowForm("TFdslenh", [](Driver &, int) { tool().DslenhShowform(writeCatalogue().c_str()); }),
    registerShowForm("TFhsbMoi", [](Driver &, int) { loadNewMap(), tool().QlBMoi_ShowForm(); }),
};

}  // namespace
}  // namespace win32test
