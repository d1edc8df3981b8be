// Exports of the error list and splash windows (landreg).
#include "frame/export.h"
#include "frame/TFabt.h"
#include "frame/TFtbloi.h"
#include "landreg.h"

LAND_BEGIN_DECLS

LANDAPI void LANDCALL AddTbloi(int clear, const char *text) {
  // arg turns the host's C pointer into the view that addTbloi takes; it runs inside the lambda,
  // so guardVoid covers the conversion as well as the call.
  land::frame::guardVoid([&] { land::frame::addTbloi(clear, land::frame::arg(text)); });
}

LANDAPI int LANDCALL ShowFtbloi(void) {
  return land::frame::guard(0, [] { return land::frame::showFtbloi(); });
}

LANDAPI void LANDCALL ShowFormAbt(void) {
  land::frame::guardVoid([] { land::frame::showFormAbt(); });
}

LANDAPI void LANDCALL CloseFormAbt(void) {
  land::frame::guardVoid([] { land::frame::closeFormAbt(); });
}

LAND_END_DECLS
