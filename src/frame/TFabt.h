// The splash window TFabt of the library frame, which hides and releases
// itself 2000 ms after it was shown.
#pragma once

#include "frame/forms.h"
#include "ui/ui.h"

namespace land::frame {

class TFabt : public ui::Form {
 public:
  TFabt();
  ui::Image Image1{*this, "Image1"};
  ui::Timer Timer1{*this, "Timer1", 2000};

 private:
  void Timer1Timer();
};

// The library-wide reference (slot abt of FreeFormBd1).
FormRef<TFabt> &splash();

// ShowFormAbt: creates the splash when needed, on top, shown without waiting;
// its timer starts.
void showFormAbt();
// CloseFormAbt: hides the splash when it exists.
void closeFormAbt();

}  // namespace land::frame
