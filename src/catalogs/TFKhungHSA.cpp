// TFKhungHSA and its exports ShowFormKhHSA, ResultKhHSA.
#include "catalogs/TFKhungHSA.h"

#include "base/vntext.h"
#include "frame/export.h"
#include "frame/forms.h"
#include "frame/result.h"
#include "landreg/catalogs.h"
#include "ui/layout.h"

namespace land::catalogs {

// One table drives the set-up of the 13 boxes: starting text, hint and caption.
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
    // The label's name is "L" plus the box's name, as in "LEtyle"; formLayout looks it up by that
    // name. captionLabels owns the labels for the life of the form.
    captionLabels.push_back(std::make_unique<ui::Label>(*this, "L" + b.edit.name(), b.caption));
  }
  CBMaABC.setCaption(TV3("Mã ABC"));
  CBMaABC.setChecked(true);
  // Five boxes, for the place names and the authorities, are tied to the font switch; the other
  // eight are not passed.
  ui::bindDisplayFont(CBMaABC, {{"VK Sans Serif", 10}, {"VNI-Times", 11}}, {&Eso, &Edvdd, &Edvkt, &EPhX, &EQuH});
  OK.modalResult = ui::mrOk;
  OK.isDefault = true;
  Cancel.modalResult = ui::mrCancel;
  Cancel.cancel = true;
}

// Fields are told apart by position alone, so an empty box still keeps its separator, and EY comes
// before EX. The starting values give "500;;;;;0;720;630;VN2000;3;;;".
std::string TFKhungHSA::fields() const {
  const ui::Edit *order[] = {&Etyle, &EToso, &Esoto, &EPhX, &EQuH, &Exoay, &EY,
                             &EX,    &Ehtd,  &Emuichieu, &Eso, &Edvdd, &Edvkt};
  std::string r = order[0]->text();
  for (std::size_t i = 1; i < std::size(order); ++i) r += ';' + order[i]->text();
  return r;
}

namespace {
frame::FormRef<TFKhungHSA> g_fkhungHSA(frame::Slot::KhungHSA);

// The sheet, the place, the frame and the authorities, each a group of rows
// with their labels in one column; the font switch beside the commit buttons.
using namespace ui::layout;
constexpr int kLabel = 96;
// Pairs a box with its label by name; the shared label width lines the boxes up in one column.
Node line(const char *edit, int width) { return row(ctl(std::string("L") + edit, kLabel), ctl(edit, width)).spaced(3); }
Node formLayout() {
  Node root = col(row(line("Etyle", 40), ctl("LEToso"), ctl("EToso", 30), ctl("LEsoto"), ctl("Esoto", 30)).spaced(3),
                  col(line("EPhX", 150), line("EQuH", 150)),
                  col(line("Exoay", 30), row(ctl("LEY", kLabel), ctl("EY", 40), ctl("LEX"), ctl("EX", 40)).spaced(3),
                      line("Ehtd", 60), line("Emuichieu", 30)),
                  col(line("Eso", 150), line("Edvdd", 150), line("Edvkt", 150)),
                  row(ctl("CBMaABC"), space().grows(), ctl("OK"), ctl("Cancel")))
                  .spaced(kGroupGap);
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFKhungHSA", formLayout());
}  // namespace

}  // namespace land::catalogs

using land::catalogs::g_fkhungHSA;

LAND_BEGIN_DECLS

LANDAPI int LANDCALL ShowFormKhHSA(void) {
  return land::frame::guard(0, [] {
    auto &f = g_fkhungHSA.ensure();
    // 1 means OK and 2 means the dialog was closed another way. The value is kept in the form
    // because ResultKhHSA depends on it.
    f.lastResult = f.showModal() == land::ui::mrOk ? 1 : 2;
    return f.lastResult;
  });
}

LANDAPI const char *LANDCALL ResultKhHSA(void) {
  return land::frame::guard(land::frame::emptyResult(), [] {
    // The form is tested first, since lastResult cannot be read before a form exists. Without an
    // OK in the last show the result is empty; otherwise the boxes are read at the time of this
    // call.
    if (!g_fkhungHSA || g_fkhungHSA->lastResult != 1) return land::frame::emptyResult();
    return land::frame::result(g_fkhungHSA->fields());
  });
}

LAND_END_DECLS
