// The AcadToMF_ exports: filling the conversion tables, the dialog, and the
// lookups and walks the host makes while it converts.
#include <climits>

#include "catalogs/TFAcadToMF.h"
#include "catalogs/common.h"
#include "frame/export.h"
#include "frame/forms.h"
#include "frame/result.h"
#include "landreg/catalogs.h"

namespace land::catalogs {
namespace {

// Only AcadToMF_CreateForm creates the form, through ensure(). The other exports test this
// reference first and do nothing, or return their "none" value, while there is no form.
frame::FormRef<TFAcadToMF> g_facadToMF(frame::Slot::AcadToMF);

// The number field of the row whose name field equals name (exact, without
// moving the cursor, so a walk in progress goes on); -1 when none.
int numberOf(table::Table &t, const char *nameField, const std::string &name, const char *numberField) {
  // Asks for the name field itself first: a null there means no such row. The number is read only
  // once the row is known to exist, so -1 stands for a missing row.
  if (t.lookup(nameField, {table::Value(name)}, nameField).isNull()) return -1;
  return static_cast<int>(t.lookup(nameField, {table::Value(name)}, numberField).asInt());
}

}  // namespace
}  // namespace land::catalogs

using land::catalogs::g_facadToMF;
using land::frame::put;
using land::catalogs::TFAcadToMF;

LAND_BEGIN_DECLS

LANDAPI void LANDCALL AcadToMF_CreateForm(int keep) {
  land::frame::guardVoid([&] {
    auto &f = g_facadToMF.ensure();
    // A nonzero keep leaves the rows of an earlier conversion in place; zero empties the three
    // tables so that the host can fill them afresh.
    if (keep != 0) return;
    f.cdshdh.emptyTable();
    f.cdsfont.emptyTable();
    f.cdslayer.emptyTable();
  });
}

LANDAPI void LANDCALL AcadToMF_DocfontHdh(int number, const char *fontName, const char *fontFile) {
  land::frame::guardVoid([&] {
    // A font without a positive number or without a name is left out, so it can never be matched
    // later.
    if (!g_facadToMF || number <= 0 || !fontName || !*fontName) return;
    // The values are positional: name, file, number, in the order of the table's fields.
    g_facadToMF->cdshdh.appendRecord({std::string(fontName), land::frame::arg(fontFile), number});
  });
}

LANDAPI void LANDCALL AcadToMF_DocfontAcad(int number, const char *styleFont, const char *fontFile) {
  land::frame::guardVoid([&] {
    if (!g_facadToMF) return;
    TFAcadToMF &f = *g_facadToMF.get();
    std::string file = land::frame::arg(fontFile);
    // The number listed for the same font file replaces the caller's. If the file was listed with
    // 5 and the host passes 12, the row gets 5. The match sees only rows already present, so the
    // AcadToMF_DocfontHdh calls have to come before these.
    int listed = land::catalogs::numberOf(f.cdshdh, "fontfile", file, "fontfm");
    if (listed >= 0) number = listed;
    // Tested after the replacement, so it is the number to be stored that counts: 40000 for an
    // unlisted file adds no row, but the same 40000 does no harm when the file is listed with 5.
    if (number < SHRT_MIN || number > SHRT_MAX) return;  // no 16-bit font number: nothing to store
    f.cdsfont.appendRecord({land::frame::arg(styleFont), file, number});
  });
}

LANDAPI void LANDCALL AcadToMF_DocLayerAcad(int level, const char *layerName, const char *state) {
  land::frame::guardVoid([&] {
    if (!g_facadToMF) return;
    g_facadToMF->cdslayer.appendRecord({land::frame::arg(layerName), level, land::frame::arg(state)});
  });
}

LANDAPI int LANDCALL AcadToMF_ShowForm(int *moveToCm, int *redefinePolylines, int *famisStart) {
  return land::frame::guard(0, [&] {
    if (!g_facadToMF) return 0;
    TFAcadToMF &f = *g_facadToMF.get();
    // 1 means OK and 2 any other way of closing; 0 is left for the case where there is no form.
    int r = f.showModal() == land::ui::mrOk ? 1 : 2;
    // The three options are written however the dialog was closed, so the host has to look at the
    // result before using them.
    put(moveToCm, f.cb_chuyentd.checked() ? 1 : 0);
    put(redefinePolylines, f.cb_chuyenpl.checked() ? 1 : 0);
    put(famisStart, f.cb_taodlbandau.checked() ? 1 : 0);
    return r;
  });
}

LANDAPI int LANDCALL AcadToMF_LayLayerMF(const char *layerName) {
  return land::frame::guard(-1, [&] {
    if (!g_facadToMF) return -1;
    // -1 covers both a layer that is not in the table and the case of no form.
    return land::catalogs::numberOf(g_facadToMF->cdslayer, "layeracad", land::frame::arg(layerName), "layerfm");
  });
}

LANDAPI const char *LANDCALL AcadToMF_LaytrangthaiLayer(const char *layerName) {
  return land::frame::guard(land::frame::emptyResult(), [&] {
    if (!g_facadToMF) return land::frame::emptyResult();
    land::table::Value v =
        g_facadToMF->cdslayer.lookup("layeracad", {land::table::Value(land::frame::arg(layerName))}, "layerOFD");
    // A layer that is not listed and a listed one with a null state both come back as an empty
    // string.
    return land::frame::result(v.isNull() ? std::string() : v.asString());
  });
}

LANDAPI int LANDCALL AcadToMF_LayFontMF(const char *styleFont) {
  return land::frame::guard(-1, [&] {
    if (!g_facadToMF) return -1;
    return land::catalogs::numberOf(g_facadToMF->cdsfont, "FONT", land::frame::arg(styleFont), "FONTFM");
  });
}

LANDAPI const char *LANDCALL AcadToMF_LayerNext(int first, int *level) {
  return land::frame::guard(land::frame::emptyResult(), [&] {
    land::frame::emptyResult();
    if (!g_facadToMF) return land::frame::emptyResult();
    // walk receives true when the host passes 0 and false for any other value. It moves through
    // cdslayer by its cursor, which the lookups by name leave alone, so the host may mix them with
    // a walk.
    return land::frame::result(TFAcadToMF::walk(g_facadToMF->cdslayer, first == 0, "layeracad", "layerfm", level));
  });
}

LANDAPI const char *LANDCALL AcadToMF_FontNext(int first, int *number) {
  return land::frame::guard(land::frame::emptyResult(), [&] {
    land::frame::emptyResult();
    if (!g_facadToMF) return land::frame::emptyResult();
    // The same walk over the font table, with the number handed back through the pointer.
    return land::frame::result(TFAcadToMF::walk(g_facadToMF->cdsfont, first == 0, "FONT", "FONTFM", number));
  });
}

LAND_END_DECLS
