// The data grid and navigator of the catalog dialogs: the dialog layer's
// controls plus the navigator's editing buttons (insert, delete, edit, post,
// cancel) and typing into a new row of an empty table.
#pragma once

#include <string_view>

#include "ui/ui.h"

namespace land::catalogs {

class Grid : public ui::DBGrid {
 public:
  using DBGrid::DBGrid;
  bool userText(std::string_view text) override;

 protected:
  // Insert starts a new row, Ctrl+Del deletes the current one (asks first).
  void keyDefault(int key, ui::ShiftState shift) override;
};

class Navigator : public ui::DBNavigator {
 public:
  using DBNavigator::DBNavigator;
  // The user presses insert, delete (asks first), edit, post or cancel.
  bool userButton(std::string_view button);
  bool act(std::string_view action, std::string_view arg) override;
};

}  // namespace land::catalogs
