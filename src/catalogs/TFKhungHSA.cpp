// TFKhungHSA and its exports ShowFormKhHSA, ResultKhHSA.
#include "catalogs/TFKhungHSA.h"

#include "base/vntext.h"
#include "frame/export.h"
#include "frame/forms.h"
#include "frame/result.h"
#include "landreg/catalogs.h"

namespace land::catalogs {

TFKhungHSA::TFKhungHSA() : Form("TFKhungHSA", "Khung Ho so A") {
  struct Box {
    ui::Edit &edit;
    std::string_view caption;
    const char *text;
    const char *hint;
  } boxes[] = {
      {Etyle, TV3("Tỷ lệ"), "500", ""},
      {EToso, TV3("Tờ số"), "", ""},
      {Esoto, TV3("Tổng"), "", ""},
      {EPhX, TV3("Phường"), "", ""},
      {EQuH, TV3("Quận"), "", ""},
      {Exoay, TV3("Khung quay 0 độ hoặc 90 độ"), "0", "0 do hoac 90 do"},
      {EY, TV3("Kích thước khung trong"), "720", ""},
      {EX, "X", "630", ""},
      {Ehtd, TV3("Hệ tọa độ"), "VN2000", "VN2000 hoac HN1972"},
      {Emuichieu, TV3("Múi chiếu"), "3", "3 do hoac 6 do"},
      {Eso, TV3("Sở Q. lý"), "", ""},
      {Edvdd, TV3("ĐVĐĐ"), "", "Don vi do dac"},
      {Edvkt, TV3("ĐVKT"), "", "Don vi kiem tra"},
  };
  for (Box &b : boxes) {
    b.edit.setText(b.text);
    b.edit.hint = b.hint;
    captionLabels.push_back(std::make_unique<ui::Label>(*this, "L" + b.edit.name(), b.caption));
  }
  CBMaABC.setCaption(TV3("Mã ABC"));
  CBMaABC.setChecked(true);
  ui::bindDisplayFont(CBMaABC, {{"VK Sans Serif", 10}, {"VNI-Times", 11}}, {&Eso, &Edvdd, &Edvkt, &EPhX, &EQuH});
  OK.modalResult = ui::mrOk;
  OK.isDefault = true;
  Cancel.modalResult = ui::mrCancel;
  Cancel.cancel = true;
}

std::string TFKhungHSA::fields() const {
  const ui::Edit *order[] = {&Etyle, &EToso, &Esoto, &EPhX, &EQuH, &Exoay, &EY,
                             &EX,    &Ehtd,  &Emuichieu, &Eso, &Edvdd, &Edvkt};
  std::string r = order[0]->text();
  for (std::size_t i = 1; i < std::size(order); ++i) r += ';' + order[i]->text();
  return r;
}

namespace {
frame::FormRef<TFKhungHSA> g_fkhungHSA(frame::Slot::KhungHSA);
}  // namespace

}  // namespace land::catalogs

using land::catalogs::g_fkhungHSA;

LAND_BEGIN_DECLS

LANDAPI int LANDCALL ShowFormKhHSA(void) {
  return land::frame::guard(0, [] {
    auto &f = g_fkhungHSA.ensure();
    f.lastResult = f.showModal() == land::ui::mrOk ? 1 : 2;
    return f.lastResult;
  });
}

LANDAPI const char *LANDCALL ResultKhHSA(void) {
  return land::frame::guard(land::frame::emptyResult(), [] {
    if (!g_fkhungHSA || g_fkhungHSA->lastResult != 1) return land::frame::emptyResult();
    return land::frame::result(g_fkhungHSA->fields());
  });
}

LAND_END_DECLS
