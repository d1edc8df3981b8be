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

// After a command wrote the register's areas into workbooks: when numbers
// that were not finite were left as empty cells, one message names the
// records whose areas are not finite or too large to be summed with the
// others (above the largest double divided by the records in view).
void reportNonFiniteAreas(table::Table &cds1);

}  // namespace land::reports
