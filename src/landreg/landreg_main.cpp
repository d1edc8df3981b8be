// landreg's own exports, load and unload.
#include "frame/decimal_separator.h"
#include "frame/export.h"
#include "frame/forms.h"
#include "frame/result.h"
#include "frame/tolerances.h"
#include "landreg.h"

namespace {

// Runs while the library is being loaded, before the host can call an export. It sets the value
// g_distance already starts with, so its order against other load-time initialisers does not
// matter.
__attribute__((constructor)) void landregLoad() { land::frame::setDistanceTolerance(0.01); }
__attribute__((destructor)) void landregUnload() { land::frame::releaseResults(); }

}  // namespace

LAND_BEGIN_DECLS

LANDAPI int LANDCALL KtDecimalSeparator(void) {
  return land::frame::guard(0, [] { return land::frame::checkDecimalSeparator(); });
}

LANDAPI void LANDCALL FreeFormBd1(void) {
  land::frame::guardVoid([] { land::frame::releaseAllForms(); });
}

LAND_END_DECLS
