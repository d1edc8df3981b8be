/*
 * Keeps the error list and the splash window each behind a function-local static reference, so
 * whichever call first needs a window creates it through ensure(). Lines gathered by addTbloi stay
 * in the list that showFtbloi later shows modally. closeFormAbt goes through get() instead, so
 * closing a splash that was not created does nothing.
 */
#include "frame/frame_windows.h"

#include "base/vntext.h"

namespace land::frame {

TFtbloi::TFtbloi() : Form("TFtbloi", TV3("Thông báo lỗi")) {
  REtbloi.readOnly = true;
  REtbloi.plainText = true;
}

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

FormRef<TFtbloi> &errorList() {
  static FormRef<TFtbloi> ref(Slot::tbloi);
  return ref;
}

FormRef<TFabt> &splash() {
  static FormRef<TFabt> ref(Slot::abt);
  return ref;
}

namespace {
// Both references register their release slots when the library loads.
[[maybe_unused]] const bool g_registered = (errorList(), splash(), true);
}  // namespace

void addTbloi(int clear, std::string_view text) {
  TFtbloi &f = errorList().ensure();
  if (clear == 0) f.REtbloi.lines().clear();
  f.REtbloi.lines().add(text);
}

int showFtbloi() { return errorList().ensure().showModal(); }

void showFormAbt() {
  TFabt &f = splash().ensure();
  // Off and then on, so a splash that is already counting down starts its interval again.
  f.Timer1.setEnabled(false);
  f.Timer1.setEnabled(true);
  f.show();
}

void closeFormAbt() {
  if (TFabt *f = splash().get()) f->close();
}

}  // namespace land::frame
