// The two windows of the library frame: the error list TFtbloi, where the
// host collects lines to show the user, and the splash window TFabt, which
// hides and releases itself 2000 ms after it was shown.
#pragma once

#include <string_view>

#include "frame/forms.h"
#include "ui/ui.h"

namespace land::frame {

class TFtbloi : public ui::Form {
 public:
  TFtbloi();
  // Whole client area: read-only plain text.
  ui::RichEdit REtbloi{*this, "REtbloi"};
};

class TFabt : public ui::Form {
 public:
  TFabt();
  ui::Image Image1{*this, "Image1"};
  ui::Timer Timer1{*this, "Timer1", 2000};

 private:
  void Timer1Timer();
};

// The library-wide references (slots tbloi and abt of FreeFormBd1).
FormRef<TFtbloi> &errorList();
FormRef<TFabt> &splash();

// AddTbloi: creates the list when needed; clear = 0 empties it first; then
// appends text as one line.
void addTbloi(int clear, std::string_view text);
// ShowFtbloi: creates the list when needed and shows it modally; the lines stay.
int showFtbloi();
// ShowFormAbt: creates the splash when needed, on top, shown without waiting;
// its timer starts.
void showFormAbt();
// CloseFormAbt: hides the splash when it exists.
void closeFormAbt();

}  // namespace land::frame
