// TFltla38 and its export ShowFormLtLa38.
#include "catalogs/TFltla38.h"

#include <string>

#include "base/vntext.h"
#include "catalogs/common.h"
#include "frame/export.h"
#include "frame/forms.h"
#include "landreg/catalogs.h"
#include "ui/layout.h"

namespace land::catalogs {

// Shows a modal dialog with two pages and exports it to the host as ShowFormLtLa38. One page picks
// a survey layer with its floors and mezzanines, the other a layer group, and each has its own
// commit buttons. The export creates the form when g_fltla38 holds none, so choices carry over to
// later calls. pressMask turns the host's bits into pressed buttons before the dialog opens, and
// mask turns the buttons back into bits after it closes.
TFltla38::TFltla38() : Form("TFltla38", "Layer") {
  TabSheet1.setCaption(TV3(" Hiện trạng nhà "));
  TabSheet2.setCaption(TV3(" Bản đồ A "));
  for (ui::Control *c : {static_cast<ui::Control *>(&rg1), static_cast<ui::Control *>(&TB1),
                         static_cast<ui::Control *>(&TB2), static_cast<ui::Control *>(&OK1),
                         static_cast<ui::Control *>(&CANCEL1)})
    c->setParent(&TabSheet1);
  for (ui::Control *c : {static_cast<ui::Control *>(&RG2), static_cast<ui::Control *>(&OK2),
                         static_cast<ui::Control *>(&CANCEL2)})
    c->setParent(&TabSheet2);

  rg1.setCaption(TV3(" Layer "));
  rg1.items().assign({TV3("Ranh thửa"), TV3("Kiến trúc"), TV3("ô văng"), TV3("Cửa"), TV3("Loại sàn"),
                      TV3("Số nhà"), TV3("Cự ly"), TV3("Đường"), TV3("Lộ giới"), TV3("Tim"), TV3("Số thửa"),
                      TV3("Diện tích"), TV3("Loại ruộng đất"), TV3("Tên đường"), TV3("Ghi chú"),
                      TV3("Ranh hiện trạng")});
  TB1.setCaption(TV3("Tầng "));
  TB2.setCaption(TV3("Gác   "));
  for (int i = 0; i < 9; ++i) {
    std::string digit(1, static_cast<char>('1' + i));
    // The loop index is one less than the digit: i = 4 makes b05 with hint T5 and b15 with hint
    // G5. The layout finds the buttons by these names, so both must change together.
    floors[static_cast<size_t>(i)] = std::make_unique<ui::ToolButton>(*this, "b0" + digit, digit, &TB1);
    mezzanines[static_cast<size_t>(i)] = std::make_unique<ui::ToolButton>(*this, "b1" + digit, digit, &TB2);
    floors[static_cast<size_t>(i)]->hint = "T" + digit;
    mezzanines[static_cast<size_t>(i)]->hint = "G" + digit;
    for (auto *b : {floors[static_cast<size_t>(i)].get(), mezzanines[static_cast<size_t>(i)].get()})
      b->style = ui::ToolButtonStyle::Check;
    floors[static_cast<size_t>(i)]->setParent(&TB1);
    mezzanines[static_cast<size_t>(i)]->setParent(&TB2);
  }
  cb1.setParent(&TB1);
  cb2.setParent(&TB2);

  RG2.setCaption(TV3(" Tạo Layer và linetype "));
  RG2.items().assign({TV3("Tạo tất cả các lyaer <...>"), TV3("Ranh thửa <Zranhthua>"),
                      TV3("Ranh thửa và đường <Zranhduong>"), TV3("Ranh thửa và rạch <Zranhrach>"),
                      TV3("Ranh thửa và tở <Zranhthuavato>"), TV3("Ranh thửa và Phường-Xã <Zranhthuavapx>"),
                      TV3("Ranh thửa và Quận-Huyện <Zranhthuavaqh>"), TV3("Ranh thửa và Tỉnh-TPhố <Zranhthuavatt>"),
                      TV3("Ranh tờ <Zranhto>"), TV3("Ranh Phường-Xã <Zranhpx>"), TV3("Ranh Quận-Huyện <Zranhqh>"),
                      TV3("Ranh Tỉnh-Thành phố <Zranhtt>"), TV3("Ranh phụ <Zranhphu>"),
                      TV3("Ranh bao diện tích <Zranhbaodientich>"), TV3("Ranh qui hoạch <Zranhquihoach>"),
                      TV3("Nhãn thửa <Nhanthua>"), TV3("Nhãn thửa phụ <Nhanthuaphu>"),
                      TV3("Tọa độ khống chế <Toadokc>"), TV3("Tọa độ điểm chi tiết <Toadodiem>"),
                      TV3("Tọa độ điểm dựng hình <Toadotao>"), TV3("Ranh qui hoạch <Ranhquihoach>"),
                      TV3("Lề đường <Leduong>"), TV3("Tim đường <Timduong>"), TV3("Lộ giới <Logioi>"),
                      TV3("Ao <Ao>"), TV3("Mộ <Mo>"), TV3("Kiến trúc <Kientruc>"),
                      TV3("Loại ranh (tường chung, riêng) <Loairanh>"), TV3("Tên đường <Tenduong>"),
                      TV3("Tên rạch <Tenrach>"), TV3("Loại kiến trúc <Loaikt>"),
                      TV3("Cự li, khoảng cách <culi>"), TV3("Ghi chú <Ghichu>"),
                      TV3("Nhóm SDL và SDL phụ <...>")});
  RG2.setItemIndex(0);
  RG2.columns = 2;
  PageControl1.setActivePageIndex(1);

  rg1.onClick = [this] { enableFloors(); };
  cb1.onClick = [this] {
    // The check box presses or releases the whole row at once.
    for (auto &b : floors) b->setDown(cb1.checked());
    // Clearing the box releases all nine and then presses the first again, so that one floor stays
    // chosen.
    if (!cb1.checked()) floors[0]->setDown(true);
  };
  cb2.onClick = [this] {
    for (auto &b : mezzanines) b->setDown(cb2.checked());
    // The same rule for the mezzanines: G1 stays down after the box is cleared.
    if (!cb2.checked()) mezzanines[0]->setDown(true);
  };
  OK1.modalResult = ui::mrOk;
  OK2.modalResult = ui::mrOk;
  CANCEL1.modalResult = ui::mrCancel;
  CANCEL2.modalResult = ui::mrCancel;
  // Both OK buttons end the dialog with mrOk, so this number is what tells the pages apart.
  OK1.onClick = [this] { whichOk = 1; };
  OK2.onClick = [this] { whichOk = 2; };
}

void TFltla38::enableFloors() {
  // Only the first six layers, 0 to 5, take floors and mezzanines. No selection, -1, also passes
  // this test. ShowFormLtLa38 uses the same limit twice, and the three places must agree.
  bool on = rg1.itemIndex() <= 5;
  TB1.setEnabled(on);
  TB2.setEnabled(on);
  for (auto *bar : {&floors, &mezzanines})
    for (auto &b : *bar) b->setEnabled(on);
  cb1.setEnabled(on);
  cb2.setEnabled(on);
}

int TFltla38::mask() const {
  int m = 0;
  for (int i = 0; i < 9; ++i) {
    // Floors take bits 0 to 8 and mezzanines bits 9 to 17. With T1, T3 and G1 down the result is 1
    // + 4 + 512 = 517.
    if (floors[static_cast<size_t>(i)]->down()) m |= 1 << i;
    if (mezzanines[static_cast<size_t>(i)]->down()) m |= 1 << (9 + i);
  }
  return m;
}

void TFltla38::pressMask(int m) {
  for (int i = 0; i < 9; ++i) {
    // The same bit layout as in mask(): 517 presses T1, T3 and G1. Bits above 17 are ignored. If
    // T1 is already down, a mask of 2 leaves both T1 and T2 down.
    if (m & (1 << i)) floors[static_cast<size_t>(i)]->setDown(true);
    if (m & (1 << (9 + i))) mezzanines[static_cast<size_t>(i)]->setDown(true);
  }
}

namespace {
frame::FormRef<TFltla38> g_fltla38(frame::Slot::ltla38);
}  // namespace

namespace {
// Two pages: the survey layer beside the floor and mezzanine bars, and the
// layer groups of the record-A map in two columns; each page's commit
// buttons at its bottom right.
using namespace ui::layout;
Node bar(const char *name, std::string_view label, const char *first, const char *all) {
  std::string p(first);
  return box(name, row(text(label, 22), ctl(p + "1"), ctl(p + "2"), ctl(p + "3"), ctl(p + "4"), ctl(p + "5"),
                       ctl(p + "6"), ctl(p + "7"), ctl(p + "8"), ctl(p + "9"), space(4), ctl(all))
                       .spaced(2));
}
Node formLayout() {
  Node root = col(
      pages(
          "PageControl1",
          box("TabSheet1",
              row(ctl("rg1"),
                  col(bar("TB1", TV3("Tầng"), "b0", "cb1").fills(), bar("TB2", TV3("Gác"), "b1", "cb2").fills()))
                  .spaced(kGroupGap),
              space().grows(), buttons(ctl("OK1"), ctl("CANCEL1")))
              .spaced(kGroupGap),
          box("TabSheet2", ctl("RG2").fills(), space().grows(), buttons(ctl("OK2"), ctl("CANCEL2"))).spaced(kGroupGap))
          .fills());
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFltla38", formLayout());
}  // namespace

}  // namespace land::catalogs

using land::catalogs::g_fltla38;
using land::frame::put;

LAND_BEGIN_DECLS

LANDAPI int LANDCALL ShowFormLtLa38(int *floorMask, int *layer, int *layerGroup, int *whichOk) {
  return land::frame::guard(0, [&] {
    // Must be read before ensure(), which fills the reference; afterwards a new form could not be
    // told from an old one.
    bool created = !g_fltla38;
    auto &f = g_fltla38.ensure();
    if (created) {
      f.rg1.setItemIndex(0);
      f.floors[0]->setDown(true);
      // On the first call the host's mask is replaced by 1 before pressMask reads it below, so the
      // dialog opens with T1 alone whatever the host passed in.
      put(floorMask, 1);
      put(layer, 0);
      put(layerGroup, 0);
    }
    f.rg1.setVisible(true);
    // A null mask counts as 0 and presses nothing. For a layer above 5 the mask is not applied,
    // and the buttons stay as they were.
    if (f.rg1.itemIndex() <= 5) f.pressMask(floorMask ? *floorMask : 0);
    // The host gets 1 for either OK button and 2 for any other way of closing.
    int r = f.showModal() == land::ui::mrOk ? 1 : 2;
    // The outputs are written after Cancel too, so the return value decides whether they count. No
    // selection, -1, is reported as 0.
    put(layer, std::max(0, f.rg1.itemIndex()));
    put(layerGroup, std::max(0, f.RG2.itemIndex()));
    put(whichOk, f.whichOk);
    // A layer above 5 reports 0 even while disabled buttons are still down.
    put(floorMask, f.rg1.itemIndex() <= 5 ? f.mask() : 0);
    return r;
  });
}

LAND_END_DECLS
