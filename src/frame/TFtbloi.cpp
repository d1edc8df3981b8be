#include "frame/TFtbloi.h"

#include "base/vntext.h"
#include "ui/layout.h"

namespace land::frame {

TFtbloi::TFtbloi() : Form("TFtbloi", TV3("Thông báo lỗi")) {
  REtbloi.readOnly = true;
  REtbloi.plainText = true;
}

FormRef<TFtbloi> &errorList() {
  static FormRef<TFtbloi> ref(Slot::tbloi);
  return ref;
}

namespace {
// The reference registers its release slot when the library loads.
[[maybe_unused]] const bool g_registered = (errorList(), true);
}  // namespace

void addTbloi(int clear, std::string_view text) {
  TFtbloi &f = errorList().ensure();
  if (clear == 0) f.REtbloi.lines().clear();
  f.REtbloi.lines().add(text);
}

int showFtbloi() { return errorList().ensure().showModal(); }

namespace {
// The list fills the window.
ui::layout::Node formLayout() {
  ui::layout::Node root = ui::layout::col(ui::layout::ctl("REtbloi", 320, 160).grows().fills());
  return root;
}
[[maybe_unused]] const bool g_layout = ui::layout::registerLayout("TFtbloi", formLayout(), true);
}  // namespace

}  // namespace land::frame
