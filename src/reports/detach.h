// Small helpers of every report command.
#pragma once

#include "table/controls_detached.h"

namespace land::reports {

// A report walks the register with its bound controls (the editor's grid)
// detached.
using Detached = table::ControlsDetached;

// Ends a command that made workbooks: every changed workbook is written (the
// unsaved ones to the temporary folder); a failure is shown as a message.
void finishSpreadsheets();

}  // namespace land::reports
