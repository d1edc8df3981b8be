/*
 * Lets the user type a filter text and, if wanted, pick one field and a new value for it. The
 * constructor sets the fixed texts and two handlers: one clears the replacement choice at each
 * showing, the other keeps the dialog open while replacement is ticked without a field. No table
 * is touched here; the choices stay in the controls, and chosenField turns the picked item into a
 * field name.
 */
#include "parcel_book/TFQlThuaB2.h"

#include "base/vntext.h"
#include "ui/service/dialogs.h"
#include "ui/layout.h"

namespace land::parcel_book {

TFQlThuaB2::TFQlThuaB2() : Form("TFQlThuaB2", TV3("Thay thế và lọc dữ liệu HSB")) {
  font = {"VK Sans Serif", 8, false};
  CBLoc.setCaption(TV3("Lọc dữ liệu"));
  CBLoc.setChecked(true);
  Label1.setCaption(TV3("Cú pháp lọc dữ liệu"));
  CBThaythe.setCaption(TV3("Thay thế"));
  RGField.setCaption(TV3(" Chọn loại dữ liệu cần thay thế "));
  // The order must stay that of kFields, because chosenField looks up by position: item 3, counted
  // from 0, is the split number and gives "sopc".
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
    // Only the replacement choice is cleared; CBLoc, Eloc and Emoi keep what they held at the last
    // showing.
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
  // No choice is index -1 and gives null, so test the result before using it as text.
  return i >= 0 && i < static_cast<int>(std::size(kFields)) ? kFields[i] : nullptr;
}

namespace {
// The filter and the replacement, each under its check box, the field name
// reference beside them, the commit buttons.
using namespace ui::layout;
Node formLayout() {
  Node root = col(
      row(col(ctl("CBLoc"), row(space(10), col(ctl("Label1"), ctl("Eloc", 230).fills()).spaced(3).grows()), space(0, 3),
              ctl("CBThaythe"),
              row(space(10), col(ctl("RGField").fills(), ctl("Label2"), ctl("Emoi", 150).fills()).spaced(3).grows())),
          col(ctl("Label3"), ctl("LBField", 120, 100).grows().fills()).spaced(3).fills())
          .spaced(kGroupGap)
          .grows(),
      buttons(ctl("BOK"), ctl("BCancel")));
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFQlThuaB2", formLayout(), true);
}  // namespace

}  // namespace land::parcel_book
