/*
 * Builds the dialog where the user ticks the columns of a chosen-column list. The constructor sets
 * the captions and items, the layout registered under the form's name places the controls, and
 * qlThuaA2() hands out one shared instance. The confirmed choice is held outside the form in
 * g_choice, reached through keptColumnChoice().
 */
#include "reports/TFQlThuaA2.h"

#include "base/vntext.h"
#include "frame/forms.h"
#include "reports/reports.h"
#include "sheet/workbook.h"
#include "ui/layout.h"

namespace land::reports {

TFQlThuaA2::TFQlThuaA2() : Form("TFQlThuaA2", TV3("Bảng lựa chọn")) {
  Label1.setCaption(TV3("Bảng lựa chọn đối tượng lập danh sách in ra file"));
  clb1.columns = 2;
  // These are 19 captions, as many as kItems; adding or removing one means changing kItems too, or
  // the kept flags no longer match the list.
  for (std::string_view item :
       {TV3("Số tạm"), TV3("Số tờ"), TV3("Số thửa"), TV3("Diện tích"), TV3("Loại ruộng đất"),
        TV3("Loại kiến trúc"), TV3("Họ lót"), TV3("Tên"), TV3("Họ và Tên"), TV3("Số nhà"), TV3("Đường"),
        TV3("Tổ"), TV3("Khu phố"), TV3("Vị trí khu đất"), TV3("Địa chỉ"), TV3("Phân loại đất"),
        TV3("Đối tưượng sử dụng"), TV3("Ghi chú"), TV3("Số quản lý")})
    clb1.items().add(item);
  CheckBox1.setCaption(TV3("theo từng tờ"));
  cb_unicode.setCaption(kUnicodeCaption);
  Button1.setCaption("OK");
  Button1.modalResult = ui::mrOk;
  Button1.isDefault = true;
  Button2.setCaption("Cancel");
  Button2.modalResult = ui::mrCancel;
  Button2.cancel = true;
}

namespace {

frame::FormRef<TFQlThuaA2> g_qlThuaA2(frame::Slot::QlThuaA2);
std::array<bool, TFQlThuaA2::kItems> g_choice{};

// The register owns the spreadsheet connection and the kept column choice:
// both end when it is released.
const bool g_registerRelease = [] {
  // Runs while the constant is initialised at program start, so no caller has to register the
  // release.
  frame::registerRelease(frame::Slot::qlThua, 100, [] {
    g_choice.fill(false);
    sheet::excel().quit();
  });
  return true;
}();

}  // namespace

TFQlThuaA2 &qlThuaA2() { return g_qlThuaA2.ensure(); }
std::array<bool, TFQlThuaA2::kItems> &keptColumnChoice() { return g_choice; }

namespace {
// The list of columns fills the dialog; the sheet switch and the commit buttons below.
using namespace ui::layout;
Node formLayout() {
  Node root = col(ctl("Label1"), ctl("clb1", 200, 130).grows().fills(), ctl("CheckBox1"), ctl("cb_unicode"),
                  buttons(ctl("Button1"), ctl("Button2")));
  return root;
}
// The constant exists only for the registerLayout call that initialises it.
[[maybe_unused]] const bool g_layout = registerLayout("TFQlThuaA2", formLayout(), true);
}  // namespace

}  // namespace land::reports
