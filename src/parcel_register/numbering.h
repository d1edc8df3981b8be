// Numbering of the parcel register: shifting the official numbers of a
// sheet, automatic renumbering of sheets with gaps or duplicates, the
// numbering check, the reset of the management numbers and the consecutive
// negative numbers of auxiliary labels. The operations below do the work
// without asking; the editor's commands (numbering_commands.cpp) add their
// confirmations and messages. Each operation marks the records it changes
// (kt > 0) and switches the changes-pending flag on.
//
// Only parcels with a sheet above 0 and an official number above 0 are
// numbered.
#pragma once

#include <string>

namespace land::parcel_register {

class TFqlThua;

// Adds d to the official number of the record of sheet ts and parcel soct
// (the first such record in sheet and parcel order; from soct <= 0 the first
// parcel above 0 of the sheet) and of every record of the sheet after it in
// that order; their management numbers follow the rule. Works on the whole
// table (the filter is removed): a sheet's numbers are shifted together.
// The changed records get change tags above the table's highest marker, in
// their old order, and the table is left on IDktcn. Returns the number of
// records changed (0: nothing to shift, or a shifted number would leave the
// 32-bit range, or its management number would not fit).
int shiftNumbers(TFqlThua &f, int ts, int soct, int d);

// Renumbers each sheet whose parcels (above 0, in sheet and parcel order)
// are not 1, 2, 3, ...: from the first record that breaks the sequence on,
// the sheet's records get the numbers that continue it. Works on the whole
// table (the filter is removed), so that no sheet is renumbered from a part
// of its parcels. The changed records get change tags above the table's
// highest marker (one count across sheets, in sheet and parcel order);
// management numbers are not recomputed. Leaves the table on IDtothua.
// Returns the number of records changed.
int autoRenumber(TFqlThua &f);

// The findings of the numbering check over the current view, each line
// preceded by a CR, with the closing advice; empty when nothing is wrong.
// Changes no record (and draws no automatic number).
std::string numberingReport(TFqlThua &f);

// The first duplicate sheet and parcel of the whole table (parcel other than
// 0), as the reset's refusal message; empty when there is none. Removes the
// filter and leaves the table on IDtothua.
std::string duplicateParcelMessage(TFqlThua &f);
// Gives every record its management number by the rule (records without a
// sheet or a parcel number draw automatic numbers, in sheet and parcel
// order) and marks it changed with kt = 1. Call duplicateParcelMessage first.
// A number that would not fit soql changes nothing: its refusal message is
// returned (empty when done).
std::string resetManagementNumbers(TFqlThua &f);

// Gives the records with a provisional number other than 0, in handle order,
// the official numbers -1, -2, ... and kt = 1; the filter is removed after.
void auxiliaryNumbers(TFqlThua &f);

}  // namespace land::parcel_register
