#include "frame/TFabt.h"

#include "ui/layout.h"

namespace land::frame {

TFabt::TFabt() : Form("TFabt", "About") {
  stayOnTop = true;
  Image1.picture = "splash";
  Timer1.onTimer = [this] { Timer1Timer(); };
}

void TFabt::Timer1Timer() {
  Timer1.setEnabled(false);
  hide();
  // Released once the timer's handler has returned.
  ui::post([] { splash().release(); });
}

FormRef<TFabt> &splash() {
  static FormRef<TFabt> ref(Slot::abt);
  return ref;
}

namespace {
// The reference registers its release slot when the library loads.
[[maybe_unused]] const bool g_registered = (splash(), true);
}  // namespace

void showFormAbt() {
  TFabt &f = splash().ensure();
  f.Timer1.setEnabled(false);
  f.Timer1.setEnabled(true);
  f.show();
}

void closeFormAbt() {
  if (TFabt *f = splash().get()) f->close();
}

namespace {
// The picture alone.
ui::layout::Node formLayout() {
  ui::layout::Node root = ui::layout::col(ui::layout::ctl("Image1", 220, 110));
  return root;
}
[[maybe_unused]] const bool g_layout = ui::layout::registerLayout("TFabt", formLayout());
}  // namespace

}  // namespace land::frame
