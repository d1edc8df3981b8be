// ShowFsymbol, ResultSymbol, ShowFHatch, ResultHatch.
#include "base/numtext.h"
#include "catalogs/common.h"
#include "catalogs/TFHatch.h"
#include "catalogs/TFsymbol.h"
#include "frame/export.h"
#include "frame/forms.h"
#include "frame/result.h"
#include "landreg/catalogs.h"

namespace land::catalogs {
namespace {
// The callbacks empty each form's table just before the form is destroyed; they do not run for a
// form that was never created.
frame::FormRef<TFsymbol> g_fsymbol(frame::Slot::symbol, 0, [](TFsymbol &f) { f.cds_Kh.emptyTable(); });
frame::FormRef<TFHatch> g_fhatch(frame::Slot::Hatch, 0, [](TFHatch &f) { f.cds_Hatch.emptyTable(); });
}  // namespace
}  // namespace land::catalogs

using land::catalogs::g_fhatch;
using land::catalogs::g_fsymbol;
using land::frame::put;

LAND_BEGIN_DECLS

LANDAPI int LANDCALL ShowFsymbol(int *mode, int *mapScale, double *heightFactor) {
  return land::frame::guard(0, [&] {
    auto &f = g_fsymbol.ensure();
    // A null scale pointer is shown as 0.
    f.Etlbd.setText(land::base::formatInt(mapScale ? *mapScale : 0));
    int r = f.showModal();
    // From here on the outputs are written whether the dialog ended with OK or not, so the host
    // has to look at the return value.
    put(mode, f.rgtlcao.itemIndex() < 0 ? 0 : f.rgtlcao.itemIndex());
    put(heightFactor, land::base::numberOr(f.Etlcao.text(), 0));
    put(mapScale, land::base::integerOf(f.Etlbd.text()));
    return r == land::ui::mrOk ? 1 : 2;
  });
}

LANDAPI const char *LANDCALL ResultSymbol(void) {
  return land::frame::guard(land::frame::emptyResult(), [] {
    std::string code, block;
    // The order of the tests matters: the form must exist before it is asked, and selectedCode
    // fills the code that blockOf then looks up. The first failure gives the empty result.
    if (!g_fsymbol || !g_fsymbol->selectedCode(code) || !g_fsymbol->blockOf(code, block))
      return land::frame::emptyResult();
    return land::frame::result(block);
  });
}

LANDAPI int LANDCALL ShowFHatch(int *landTypeSource, int *drawingScale) {
  return land::frame::guard(0, [&] {
    auto &f = g_fhatch.ensure();
    int scale = drawingScale ? *drawingScale : 0;
    // A null, zero or negative scale starts the dialog at 500; 1000 is shown as given.
    f.Etyle.setText(scale < 1 ? std::string("500") : land::base::formatInt(scale));
    int r = f.showModal();
    put(landTypeSource, f.rg1.itemIndex() < 0 ? 0 : f.rg1.itemIndex());
    int read = 0;
    // Text that cannot be read as an integer returns 500, the same value the dialog starts from
    // without a scale.
    put(drawingScale, land::base::readInteger(f.Etyle.text(), read) ? read : 500);
    return r == land::ui::mrOk ? 1 : 2;
  });
}

// Looks up the land type the host names, not the row selected in the dialog. When nothing is
// found, angle and scale are left untouched, so the host must test the returned text before using
// them.
LANDAPI const char *LANDCALL ResultHatch(const char *landType, int *angle, int *scale) {
  return land::frame::guard(land::frame::emptyResult(), [&] {
    if (!g_fhatch) return land::frame::emptyResult();
    land::table::Table &t = g_fhatch->cds_Hatch;
    // findKey receives only a value, so the index set here decides which field it is matched
    // against; it must be set first.
    t.setIndexName("IDloaidat");
    if (t.isEmpty() || !t.findKey({land::frame::arg(landType)})) return land::frame::emptyResult();
    // Negative values reach the host as 0: an Angle of -45 is reported as 0.
    int a = t.asInt("Angle"), s = t.asInt("scale");
    put(angle, a > 0 ? a : 0);
    put(scale, s > 0 ? s : 0);
    return land::frame::result(t.text("maso"));
  });
}

LAND_END_DECLS
