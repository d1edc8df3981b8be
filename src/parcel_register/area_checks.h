// Area checks of the parcel register: the parcel areas of each sheet against
// the area enclosed by the sheet's boundary (cds_dtto), the total area of
// the records in view, and the balancing of each sheet's difference onto its
// largest auxiliary label.
#pragma once

#include <string>

namespace land::parcel_register {

class TFqlThua;

// Sums the areas of the records in view per sheet into DtCong (rows are
// added for sheets that have none), sets each sheet's Hieu to DtBao - DtCong
// rounded to one decimal and fills the total row (sheet -1) with the sums.
// Shows the sheet area grid.
void sheetTotals(TFqlThua &f);

// "Tổng DT = <sum of dt in view, one decimal>".
std::string tableTotalText(TFqlThua &f);

// Puts the Hieu of each sheet above 0 onto the auxiliary label of that sheet
// with the largest area (in view; sheets without one are left alone), marks
// it changed, and takes the difference off the sheet's row (DtCong grows by
// it, Hieu and the total row follow), so that balancing again adds nothing.
// Returns the number of records changed.
int balanceSheets(TFqlThua &f);

}  // namespace land::parcel_register
