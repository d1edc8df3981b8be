#include "parcel_register/TFcachcandoidt.h"

#include "base/vntext.h"
#include "frame/forms.h"
#include "ui/layout.h"

namespace land::parcel_register {

TFcachcandoidt::TFcachcandoidt() : Form("TFcachcandoidt", TV3("Cách cân đối diện tích")) {
  RGcachcandoidt.setCaption(TV3(" Chọn cách cân đối diện tích theo tờ "));
  RGcachcandoidt.items().assign({
      TV3("Cho vào 1 thửa âm (GT, TL ...) có diện tích lớn nhất. Nếu không phân phối vào các thửa khác"),
      TV3("Phân phối vào tất cả các thửa âm (GT, TL ...). Nếu không phân phối vào các thửa khác"),
      TV3("Phân phối cho toàn bộ các thửa âm (GT, TL...) và tất cả các thửa khác"),
  });
  // Preselects the first way, so OK without a click already gives a valid index, 0, and not -1.
  RGcachcandoidt.setItemIndex(0);
  BOK.setCaption("OK");
  BOK.modalResult = ui::mrOk;
  BOK.isDefault = true;
  BCancel.setCaption("Cancel");
  BCancel.modalResult = ui::mrCancel;
  BCancel.cancel = true;
}

TFcachcandoidt &cachcandoidtForm() {
  // No load-time registration here, unlike the dialogs that FreeFormBd1 releases: the Unreleased
  // slot leaves the instance out of that, so the reference can wait for the first call.
  static frame::FormRef<TFcachcandoidt> ref(frame::Slot::Unreleased);
  return ref.ensure();
}

namespace {
// The ways as a column of choices, the commit buttons below.
ui::layout::Node formLayout() {
  ui::layout::Node root = ui::layout::col(ui::layout::ctl("RGcachcandoidt").fills(),
                                          ui::layout::buttons(ui::layout::ctl("BOK"), ui::layout::ctl("BCancel")));
  return root;
}
[[maybe_unused]] const bool g_layout = ui::layout::registerLayout("TFcachcandoidt", formLayout());
}  // namespace

}  // namespace land::parcel_register
