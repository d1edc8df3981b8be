/*
 * Builds the dialog that collects the choices for a relative replace and turns the chosen column
 * into a table field. The constructor fills the controls and enables only the inputs the chosen
 * way uses. No record changes here: relativeReplace shows the dialog, reads the controls after OK
 * and hands the choices to replaceInView or addressIntoDc.
 */
#include "parcel_register/TFthaythechuoi.h"

#include <iterator>

#include "base/vntext.h"
#include "frame/forms.h"
#include "parcel_register/parcel_table.h"
#include "ui/layout.h"

namespace land::parcel_register {

namespace {

// The fields of RGtruong's items, in item order.
constexpr int kColumns[] = {fLkt, fHolot, fTen, fSn, fDg, fTo, fKp, fDc, fGc};

// A function-local static is built on first use, so callers during static initialisation also find
// it ready.
frame::FormRef<TFthaythechuoi> &formRef() {
  static frame::FormRef<TFthaythechuoi> ref(frame::Slot::thaythechuoi);
  return ref;
}
[[maybe_unused]] auto &g_registered = formRef();

}  // namespace

// Item 3 gives fSn; -1 (nothing chosen) or 9 gives -1, on which relativeReplace stops.
int replaceColumnOf(int item) {
  if (item < 0 || item >= static_cast<int>(std::size(kColumns))) return -1;
  return kColumns[item];
}

TFthaythechuoi &thaythechuoiForm() { return formRef().ensure(); }

TFthaythechuoi::TFthaythechuoi() : Form("TFthaythechuoi", TV3("Thay thế chuỗi tương đối")) {
  RGtruong.setCaption(TV3(" Chọn cột dữ liệu cần thay thế "));
  // Captions must keep the order of kColumns, since only the item index links them.
  RGtruong.items().assign({TV3("Lọai kt"), TV3("Họ lót"), TV3("Tên"), TV3("Số nhà"), TV3("Đường"), TV3("Tổ"),
                           TV3("Khu phố"), TV3("Địa chỉ"), TV3("Ghi chú")});
  // Item 7 is the address, fDc.
  RGtruong.setItemIndex(7);
  Label1.setCaption(TV3("Chuỗi cần tìm"));
  Label2.setCaption(TV3("Chuỗi thay thế"));

  RGCachthaythe.setCaption(TV3(" Chọn cách thay thế "));
  // The order must match enum Way: the item index is passed on as the way.
  RGCachthaythe.items().assign({
      TV3("Thay thế chuỗi cần tìm bằng chuỗi thay thế "),
      TV3("Thay thế chuỗi từ vị trí chuỗi cần tìm bằng chuỗi thay thế "),
      TV3("Gán vị trí khu đất (sn, đg, kp) vào địa chỉ thửa có lrđ \"T, T.V, XD\""),
      TV3("Cộng chuỗi thay thế vào tất cả các dòng trên bảng hay dòng có chuỗi tìm"),
  });
  CBXoavt.setCaption(TV3("Xóa nội dung vị trí khu đất"));
  // The address way takes no column and no texts; only it may clear the
  // location fields.
  RGCachthaythe.onClick = [this] {
    bool address = RGCachthaythe.itemIndex() == wAddress;
    RGtruong.setEnabled(!address);
    Estcu.setEnabled(!address);
    Estmoi.setEnabled(!address);
    // Disabling keeps the tick, but relativeReplace reads it only for wAddress.
    CBXoavt.setEnabled(address);
  };
  RGCachthaythe.setItemIndex(wReplace);
  CBXoavt.setEnabled(false);

  BOK.setCaption("OK");
  BOK.modalResult = ui::mrOk;
  BOK.isDefault = true;
  BCancel.setCaption("Cancel");
  BCancel.modalResult = ui::mrCancel;
  BCancel.cancel = true;
}

namespace {
// The columns at the left; the texts, the ways and the location switch at the
// right; the commit buttons below.
using namespace ui::layout;
Node formLayout() {
  Node root = col(row(ctl("RGtruong").fills(), col(col(ctl("Label1"), ctl("Estcu", 200).fills()).spaced(3),
                                                   col(ctl("Label2"), ctl("Estmoi", 200).fills()).spaced(3),
                                                   ctl("RGCachthaythe").fills(), ctl("CBXoavt"))
                                                   .grows())
                      .spaced(kGroupGap),
                  buttons(ctl("BOK"), ctl("BCancel")));
  return root;
}
// Uses the same form name as the constructor.
[[maybe_unused]] const bool g_layout = registerLayout("TFthaythechuoi", formLayout());
}  // namespace

}  // namespace land::parcel_register
