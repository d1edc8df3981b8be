// A scope in which a table's bound controls are detached.
#pragma once

#include "table/table.h"

namespace land::table {

// Disables the bound controls of a table (a dialog's or the editor's grid)
// while a loop or a report walks it; they are attached again, and refreshed,
// when the guard ends. Guards nest: the controls come back with the last one.
class ControlsDetached {
 public:
  explicit ControlsDetached(Table &t) : t_(t) { t_.disableControls(); }
  ~ControlsDetached() { t_.enableControls(); }
  ControlsDetached(const ControlsDetached &) = delete;
  ControlsDetached &operator=(const ControlsDetached &) = delete;

 private:
  Table &t_;
};

}  // namespace land::table
