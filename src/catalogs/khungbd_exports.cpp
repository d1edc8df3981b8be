// Khungbd_ShowForm, Khungbd_LoaiNext, Khungbd_Add.
#include <algorithm>
#include <cstring>

#include "base/numtext.h"
#include "catalogs/common.h"
#include "catalogs/TFKhungbd.h"
#include "frame/export.h"
#include "frame/forms.h"
#include "frame/result.h"
#include "landreg/catalogs.h"

namespace land::catalogs {
namespace {

frame::FormRef<TFKhungbd> g_fkhungbd(frame::Slot::Khungbd, 0, [](TFKhungbd &f) {
  f.cdsMau.emptyTable();
  f.cds1.emptyTable();
});

int flag(const ui::CheckBox &b) { return b.checked() ? 1 : 0; }
// def is used when the field's text is not a number, so each caller below supplies the value that
// fits its field.
double number(const ui::Edit &e, double def) { return base::numberOr(e.text(), def); }

}  // namespace
}  // namespace land::catalogs

using land::catalogs::g_fkhungbd;
using land::frame::put;

LAND_BEGIN_DECLS

LANDAPI int LANDCALL Khungbd_ShowForm(int *position, int *deleteOld, int *drawGrid, int *innerFrame,
                                      int *outerFrame, int *xBelow, int *xAbove, int *yLeft, int *yRight,
                                      int *templateObjects, double *scale, double *gridSpacing,
                                      double *frameWidth, double *frameHeight, double *innerWidth,
                                      double *outerWidth, double *frameDistance, double *labelHeight,
                                      double *objectScale, unsigned char *styleOut, const char *textStyles,
                                      const char *lineTypes) {
  using land::catalogs::flag;
  using land::catalogs::number;
  // The lists are filled first, then the dialog runs, then each setting is copied to the host. The
  // copying does not depend on how the dialog was closed, so only the return value tells OK from
  // the rest.
  return land::frame::guard(0, [&] {
    auto &f = g_fkhungbd.ensure();
    f.lineTypes.setText(land::frame::arg(lineTypes));
    // The chosen style is taken before its list is replaced and put back afterwards, so that a new
    // list from the host does not cost the user the earlier choice.
    std::string style = f.LBTstyle.text();
    f.LBTstyle.items().setText(land::frame::arg(textStyles));
    f.LBTstyle.setText(style);
    int r = f.showModal();
    // itemIndex is -1 when no position is chosen; the host then gets 0, the first one.
    put(position, std::max(0, f.RG_Vitri.itemIndex()));
    put(deleteOld, flag(f.CB_xoadlcu));
    put(drawGrid, flag(f.CB_Veluoi));
    put(innerFrame, flag(f.CB_Vekhtrong));
    put(outerFrame, flag(f.CB_Vekhngoai));
    put(xBelow, flag(f.CB_VeXbenduoi));
    put(xAbove, flag(f.CB_veXbentren));
    put(yLeft, flag(f.CB_VeYbentrai));
    put(yRight, flag(f.CB_VeYbenphai));
    put(templateObjects, flag(f.CB_Taodtcb));
    // With "abc" in the field the host receives 1000; the calls below work alike with their own
    // defaults.
    put(scale, number(f.Emausotl, 1000));
    put(gridSpacing, number(f.Ekhoangcachluoi, 5));
    put(frameWidth, number(f.Ekhungngang, 720));
    put(frameHeight, number(f.Ekhungdoc, 630));
    put(innerWidth, number(f.Edodaykhtrong, 0));
    put(outerWidth, number(f.Edodaykhngoai, 1));
    put(frameDistance, number(f.Ekc2khung, 10));
    put(labelHeight, number(f.EDocaotextluoi, 1.6));
    put(objectScale, number(f.ETylevedt, 1));
    if (styleOut) {
      const std::string &s = f.LBTstyle.text();
      // The text is cut to 149 bytes, which together with the length byte means the host's buffer
      // must hold 150.
      std::size_t n = std::min<std::size_t>(s.size(), 149);
      // The length goes in front and no zero byte follows the text: "Arial" is written as 5 and
      // then its five letters. The host must read by the length.
      styleOut[0] = static_cast<unsigned char>(n);
      std::memcpy(styleOut + 1, s.data(), n);
    }
    return r == land::ui::mrOk ? 1 : 2;
  });
}

LANDAPI const char *LANDCALL Khungbd_LoaiNext(int first) {
  return land::frame::guard(land::frame::emptyResult(), [&] {
    if (!g_fkhungbd) {
      land::ui::messageBox("Ban chua khoi dong khung ban do", land::ui::applicationTitle(), land::ui::MB_OK);
      return land::frame::emptyResult();
    }
    // As in the other walks, the form is told true when the host passes 0 and false otherwise.
    return land::frame::result(g_fkhungbd->nextObject(first == 0));
  });
}

LANDAPI void LANDCALL Khungbd_Add(const char *line) {
  land::frame::guardVoid([&] {
    // The form is created even when line is null, so after this call Khungbd_LoaiNext no longer
    // shows its message.
    auto &f = g_fkhungbd.ensure();
    if (!line) return;
    f.addObject(line);
  });
}

LAND_END_DECLS
