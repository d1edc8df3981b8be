// Filter and replace over the parcel table: the operations behind the
// dialogs TFQlThua2 and TFthaythechuoi, without the dialogs. Each edits every
// record of the view it starts from exactly once, also when the change moves
// the record out of the view or to another place in the current order.
#pragma once

#include <string>
#include <string_view>

namespace land::parcel_register {

class TFqlThua;

// Sets field (a ParcelField) of every record in the current view to value
// (texts as given and cut to the field; integer fields its integer, 0 when
// it is none); a new ts or soct recomputes soql; kt becomes 1 after the
// field. Returns the number of records changed.
int setFieldInView(TFqlThua &f, int field, std::string_view value);

// The relative replace in field over the current view, way 0 (replace the
// first occurrence of find), 1 (cut from it and append with) or 3 (append a
// space and with, to every record when find is empty). Returns the number of
// records changed.
int replaceInView(TFqlThua &f, int field, int way, std::string_view find, std::string_view with);

// Copies the composed address into dc for every record in view that has
// one; with clearLocation also empties sn, dg, to and kp of the records whose
// address was composed from them. Returns the number of records changed.
int addressIntoDc(TFqlThua &f, bool clearLocation);

}  // namespace land::parcel_register
