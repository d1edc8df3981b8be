// The error list TFtbloi of the library frame, where the host collects lines
// to show the user.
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

// The library-wide reference (slot tbloi of FreeFormBd1).
FormRef<TFtbloi> &errorList();

// AddTbloi: creates the list when needed; clear = 0 empties it first; then
// appends text as one line.
void addTbloi(int clear, std::string_view text);
// ShowFtbloi: creates the list when needed and shows it modally; the lines stay.
int showFtbloi();

}  // namespace land::frame
