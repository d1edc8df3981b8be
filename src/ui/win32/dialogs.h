// The dialog service's windows: message boxes (MessageBoxW with the service's
// button sets and default buttons), the input box (a small form of the model,
// shown like any other) and the common open and save dialogs.
#pragma once

#include "ui/ui.h"

namespace land::ui::win32 {

class WindowDialogs : public DialogFrontEnd {
 public:
  int message(std::string_view text, std::string_view caption, int buttons, TextCode code) override;
  bool input(std::string_view title, std::string_view prompt, std::string &value) override;
  bool file(bool save, FileDialog &dlg) override;
};

// The input box's form.
class TInputBox : public Form {
 public:
  TInputBox();
  Label Prompt{*this, "Prompt"};
  Edit Value{*this, "Value"};
  Button OK{*this, "OK", "OK"};
  Button Cancel{*this, "Cancel", "Cancel"};
};

}  // namespace land::ui::win32
