// The Addfiletext_ exports and ShowFfile.
#include "catalogs/TFAddfiletext.h"
#include "catalogs/common.h"
#include "catalogs/TFFile.h"
#include "frame/export.h"
#include "frame/forms.h"
#include "frame/result.h"
#include "landreg/catalogs.h"

namespace land::catalogs {
namespace {
frame::FormRef<TFAddfiletext> g_faddfiletext(frame::Slot::Addfiletext);
frame::FormRef<TFFile> g_ffile(frame::Slot::File);
}  // namespace
}  // namespace land::catalogs

using land::catalogs::g_faddfiletext;
using land::catalogs::g_ffile;

LAND_BEGIN_DECLS

LANDAPI void LANDCALL Addfiletext_Xoa(void) {
  // ensure() creates the form if needed, so the host may clear, add or show in any order.
  land::frame::guardVoid([] { g_faddfiletext.ensure().clearAll(); });
}

LANDAPI void LANDCALL Addfiletext_Vao(const char *line) {
  land::frame::guardVoid([&] { g_faddfiletext.ensure().addLine(land::frame::arg(line)); });
}

LANDAPI int LANDCALL Addfiletext_Xem(void) {
  return land::frame::guard(0, [] {
    auto &f = g_faddfiletext.ensure();
    f.showModal();
    // The result is the form's saveDecision, not the modal result of showModal.
    return f.saveDecision;
  });
}

// A walk driven by the caller's counter. With three lines, passing 0, 1 and 2 returns them and
// leaves 1, 2 and 3 in the counter; the call with 3 sets it to -1 and returns an empty string. The
// -1 marks the end, because a line of the text may itself be empty.
LANDAPI const char *LANDCALL Addfiletext_Ra(int *lineNumber) {
  return land::frame::guard(land::frame::emptyResult(), [&] {
    if (!lineNumber) return land::frame::emptyResult();
    int n = *lineNumber;
    if (!g_faddfiletext || n < 0 || n >= g_faddfiletext->Memo1.lines().count()) {
      *lineNumber = -1;
      return land::frame::emptyResult();
    }
    *lineNumber = n + 1;
    return land::frame::result(g_faddfiletext->Memo1.lines()[n]);
  });
}

LANDAPI int LANDCALL ShowFfile(void) {
  // 1 means OK, 2 any other way of closing.
  return land::frame::guard(0, [] { return g_ffile.ensure().showModal() == land::ui::mrOk ? 1 : 2; });
}

LAND_END_DECLS
