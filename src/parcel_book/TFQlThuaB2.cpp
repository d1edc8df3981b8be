#include "parcel_book/TFQlThuaB2.h"

#include "base/vntext.h"
#include "ui/service/dialogs.h"

namespace land::parcel_book {

TFQlThuaB2::TFQlThuaB2() : Form("TFQlThuaB2", TV3("Thay thế và lọc dữ liệu HSB")) {
  font = {"VK Sans Serif", 8, false};
  CBLoc.setCaption(TV3("Lọc dữ liệu"));
  CBLoc.setChecked(true);
  Label1.setCaption(TV3("Cú pháp lọc dữ liệu"));
  CBThaythe.setCaption(TV3("Thay thế"));
  RGField.setCaption(TV3(" Chọn loại dữ liệu cần thay thế "));
  RGField.items().assign({"Khu", TV3("Số tờ"), TV3("Số cũ"), TV3("Số phân chiết"), TV3("Số chính thức"),
                          TV3("D.tích pháp lý"), TV3("D.tích mới"), TV3("Loại diện tích"), TV3("Loại rđ"),
                          TV3("Phường Xã"), TV3("Quận-Huyện"), TV3("Tỉnh-TP"), TV3("Loại bđ")});
  Label2.setCaption(TV3("Dữ liệu thay thế"));
  Label3.setCaption(TV3("Chú thích tên field"));
  LBField.items().assign({TV3("Số quản lý (soql)"), "Khu (khu)", TV3("Số tờ (soto)"), TV3("Số cũ (socu)"),
                          TV3("Số phân chiết (sopc)"), TV3("Số chính thức (soct)"), TV3("D.tích pháp lý (dtpl)"),
                          TV3("D.tích mới (dtmoi)"), TV3("Loại diện tích (loaidt)"), TV3("Loại ruộng đất (lrd)"),
                          TV3("Phường-Xã (px)"), TV3("Quận-Huyện (qh)"), TV3("Tỉnh-Thành phố (tt)"),
                          TV3("Loại bđ (loaibd)")});
  BOK.setCaption("OK");
  BOK.modalResult = ui::mrOk;
  BOK.isDefault = true;
  BCancel.setCaption("Cancel");
  BCancel.modalResult = ui::mrCancel;
  BCancel.cancel = true;
  // Every showing starts without a replacement.
  onShow = [this] {
    CBThaythe.setChecked(false);
    RGField.setItemIndex(-1);
  };
  onCloseQuery = [this](bool &canClose) {
    if (CBThaythe.checked() && RGField.itemIndex() < 0) {
      ui::messageBox(TV3("Bạn chưa chọn field cần thay thế"));
      canClose = false;
    }
  };
}

const char *TFQlThuaB2::chosenField() const {
  int i = RGField.itemIndex();
  return i >= 0 && i < static_cast<int>(std::size(kFields)) ? kFields[i] : nullptr;
}

}  // namespace land::parcel_book
