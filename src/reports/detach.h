// Small helpers of every report command.
#pragma once

#include "table/table.h"

namespace land::reports {

// Detaches the table's bound controls (the editor's grid) while a report
// walks it; they are attached again, and refreshed, when this ends.
class Detached {
 public:
  explicit Detached(table::Table &t) : t_(t) { t_.disableControls(); }
  ~Detached() { t_.enableControls(); }
  Detached(const Detached &) = delete;
  Detached &operator=(const Detached &) = delete;

 private:
  table::Table &t_;
};

// Ends a command that made workbooks: every changed workbook is written (the
// unsaved ones to the temporary folder); a failure is shown as a message.
void finishSpreadsheets();

}  // namespace land::reports
