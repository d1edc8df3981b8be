/*
 * Builds ten rows of a check box and a column number at run time, and lets OK close the dialog
 * only when the choices fit together. The constructor creates the row controls and owns them in
 * boxes_ and numbers_. linkColumns then copies their plain pointers into cbs and uds, which
 * choicesValid reads, so it has to run after construction and before OK can be pressed.
 */
#include "parcel_book/TFQlThuaB3.h"

#include <string>

#include "base/vntext.h"
#include "ui/service/dialogs.h"
#include "ui/layout.h"

namespace land::parcel_book {

TFQlThuaB3::TFQlThuaB3() : Form("TFQlThuaB3", TV3("Bổ sung dữ liệu từ file text")) {
  font = {"VK Sans Serif", 8, false};
  const std::string_view captions[kColumns] = {
      "Khu", TV3("Số tờ"), TV3("Số thửa cũ"), TV3("Số thửa phân chiết"), TV3("Số thửa chính thức"),
      TV3("Diện tích pháp lý"), TV3("Diện tích mới hoặc phân chiết"), TV3("Loại diện tích"), TV3("Loại ruộng đất"),
      TV3("Mã đơn vị hành chính")};
  // Names count from 1 while the arrays count from 0: i = 4 makes CheckBox5 and UpDown5, starting
  // at column 5. fieldRow builds the same names, so both must change together.
  for (int i = 0; i < kColumns; ++i) {
    std::string n = std::to_string(i + 1);
    boxes_[i] = std::make_unique<ui::CheckBox>(*this, "CheckBox" + n, captions[i]);
    numbers_[i] = std::make_unique<ui::SpinEdit>(*this, "UpDown" + n);
    numbers_[i]->setValue(i + 1);
  }
  RGTach.setCaption(TV3(" Ký tự ngăn cách "));
  RGTach.items().assign({TV3("Dấu cách"), "Tab", TV3("Dấu phẩy"), TV3("Dấu chấm phẩy")});
  RGTach.setItemIndex(1);
  RGLk.setCaption(TV3(" Cột liên kết "));
  RGLk.items().assign({TV3("Thửa cũ"), TV3("Thửa chính thức")});
  RGLk.setItemIndex(0);
  BOK.setCaption("OK");
  BOK.isDefault = true;
  // BOK has no modalResult of its own, so a failed check leaves the dialog open for correction.
  BOK.onClick = [this] {
    if (choicesValid()) setModalResult(ui::mrOk);
  };
  BCancel.setCaption("Cancel");
  BCancel.modalResult = ui::mrCancel;
  BCancel.cancel = true;
}

void TFQlThuaB3::linkColumns() {
  for (int i = 0; i < kColumns; ++i) {
    cbs[i] = boxes_[i].get();
    uds[i] = numbers_[i].get();
  }
}

bool TFQlThuaB3::choicesValid() {
  for (int i = 0; i < kColumns; ++i) {
    int c = uds[i]->value();
    // Unticked rows may hold any number. For ticked ones 1 and 15 pass, while 0 and 16 are refused
    // with the same message.
    if (cbs[i]->checked() && (c < 1 || c > 15)) {
      ui::messageBox(TVNI("Chương trình chưa xử lý trường hợp dữ liệu ở cột >15"), {}, ui::MB_OK, ui::TextCode::vni);
      return false;
    }
  }
  // The link column is the old number (box 3) or the official one (box 5).
  int link = RGLk.itemIndex() == 1 ? 4 : 2;
  // With nothing selected, link is 2 as well, so the index itself has to be tested before the box.
  if (RGLk.itemIndex() < 0 || !cbs[link]->checked()) {
    ui::messageBox(TV3("Chưa xác định được dữ liệu liên kết"));
    return false;
  }
  return true;
}

namespace {
// The ten fields with their column numbers under two headings, the separator
// and the link column beside them, the commit buttons.
using namespace ui::layout;
Node fieldRow(int i) {
  std::string n = std::to_string(i);
  return row(ctl("CheckBox" + n, 130).fills(), ctl("UpDown" + n, 30));
}
Node formLayout() {
  Node root = col(
      row(col(row(text(TV3("Dữ liệu trong file"), 130), text(TV3("Cột"), 30)), fieldRow(1), fieldRow(2), fieldRow(3),
              fieldRow(4), fieldRow(5), fieldRow(6), fieldRow(7), fieldRow(8), fieldRow(9), fieldRow(10))
              .spaced(2),
          col(ctl("RGTach").fills(), ctl("RGLk").fills()).spaced(kGroupGap))
          .spaced(kGroupGap),
      buttons(ctl("BOK"), ctl("BCancel")));
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFQlThuaB3", formLayout());
}  // namespace

}  // namespace land::parcel_book
