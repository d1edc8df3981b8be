#include "parcel_register/TFQlThua2.h"

#include <iterator>

#include "base/vntext.h"
#include "frame/forms.h"
#include "parcel_register/parcel_table.h"
#include "ui/layout.h"

namespace land::parcel_register {

namespace {

// The fields of RGField's items, in item order.
constexpr int kReplaceFields[] = {fSotam, fTs, fSoct, fLrd, fLkt, fHolot, fTen, fSn,
                                  fDg,    fTo, fKp,   fDc,  fDtsd, fXdtl, fGc, fKt};

// The function-local static is built on first use, so the reference is ready whichever load-time
// initialiser asks for it first.
frame::FormRef<TFQlThua2> &formRef() {
  static frame::FormRef<TFQlThua2> ref(frame::Slot::QlThua2);
  return ref;
}
// Calls formRef() at load for its effect: the slot is registered then, although the dialog itself
// is made later by ensure().
[[maybe_unused]] auto &g_registered = formRef();

}  // namespace

// Maps by position, for example item 3 (Loại ruộng đất) to fLrd. The array has 16 entries, so 16
// and above give -1, as does the -1 of a group with no choice.
int replaceFieldOf(int item) {
  if (item < 0 || item >= static_cast<int>(std::size(kReplaceFields))) return -1;
  return kReplaceFields[item];
}

TFQlThua2 &qlThua2Form() { return formRef().ensure(); }

TFQlThua2::TFQlThua2() : Form("TFQlThua2", TV3("Lọc và thay thế dữ liệu")) {
  GroupBox1.setCaption(TV3(" Lựa chọn "));
  CBLoc.setParent(&GroupBox1);
  CBThaythe.setParent(&GroupBox1);
  CBLoc.setCaption(TV3("Lọc dữ liệu"));
  CBLoc.setChecked(true);
  CBThaythe.setCaption(TV3("Thay thế"));

  Label1.setCaption(TV3("Cú pháp lọc dữ liệu (dữ liệu text cần có 2 dấu nháy đơn 2 bên)"));
  Label2.setCaption(TV3("Dùng ( >,<,=,and, or ) để lọc dữ liệu. Ví dụ :"));
  Label3.setCaption("lrd='T' and dt>200");
  Label4.setCaption(TV3("Nghĩa là : lọc các thửa có loại rđ = T và diện tích > 200m2"));
  Label5.setCaption(TV3("(kt>0:có thay đổi; kt=-1: lỗi do Acad báo về; kt=0: bình thường)"));

  Label6.setCaption(TV3("Chú thích tên field"));
  ListBox1.items().assign({
      TV3("Số ql = soql"), TV3("Số tạm = sotam"), TV3("Tờ số = ts"), TV3("Số ct = soct"),
      TV3("Diện tích = dt"), TV3("Loại ruộng đất = lrd"), TV3("Loại kiến trúc = lkt"), TV3("Họ lót = holot"),
      TV3("Tên = ten"), TV3("Số nhà = sn"), TV3("Đường = dg"), TV3("Khu phố(tổ cũ) = to"),
      TV3("Phường, xã(Kp cũ) = kp"), TV3("Địa chỉ = dc"), TV3("Ghi chú = gc"), TV3("Đối tượng sử dụng = dtsd"),
      TV3("Loại của XD và TL = xdtl"), TV3("Kiểm tra = kt"),
  });

  RGField.setCaption(TV3(" Chọn loại dữ liệu cần thay thế "));
  RGField.columns = 2;
  // These 16 items must keep the order of kReplaceFields; inserting or moving one in just one
  // place would make a replacement write to another field. The help list above has its own order
  // and also names soql and dt, which cannot be replaced here.
  RGField.items().assign({
      TV3("Số tạm"), TV3("Tờ"), TV3("Số chính thức"), TV3("Loại ruộng đất"), TV3("Loại kiến trúc"),
      TV3("Họ lót"), TV3("Tên"), TV3("Số nhà"), TV3("Đường"), TV3("Khu phố (tổ cũ)"), TV3("Phường, xã .."),
      TV3("Địa chỉ"), TV3("Đối tượng SD"), TV3("Loại đất XD,TL"), TV3("Ghi chú"), TV3("Kiểm tra"),
  });

  Label7.setCaption(TV3("Dữ liệu thay thế (không cần dấu nháy):"));

  BOK.setCaption("OK");
  BOK.modalResult = ui::mrOk;
  BOK.isDefault = true;
  BCancel.setCaption("Cancel");
  BCancel.modalResult = ui::mrCancel;
  BCancel.cancel = true;

  // A replacement needs its field, whichever way the dialog is left.
  onCloseQuery = [this](bool &canClose) {
    // Setting canClose to false keeps the dialog open for Cancel as well as OK. It closes once a
    // field is picked or CBThaythe is cleared.
    if (CBThaythe.checked() && RGField.itemIndex() < 0) {
      ui::messageBox(TV3("Bạn chưa chọn field cần thay thế"));
      canClose = false;
    }
  };
}

namespace {
// What to do, the filter with its help above it, the field names beside the
// fields to replace, the new value, and the commit buttons.
using namespace ui::layout;
Node formLayout() {
  Node root =
      col(row(box("GroupBox1", row(ctl("CBLoc"), ctl("CBThaythe")).spaced(kGroupGap))),
          col(ctl("Label1"), ctl("Label2"), ctl("Label3"), ctl("Label4"), ctl("Label5"), ctl("Eloc", 300).fills())
              .spaced(3),
          row(col(ctl("Label6"), ctl("ListBox1", 110, 50).grows().fills()).spaced(3), ctl("RGField").fills())
              .spaced(kGroupGap)
              .grows(),
          col(ctl("Label7"), ctl("Emoi", 200).fills()).spaced(3), buttons(ctl("BOK"), ctl("BCancel")));
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFQlThua2", formLayout(), true);
}  // namespace

}  // namespace land::parcel_register
