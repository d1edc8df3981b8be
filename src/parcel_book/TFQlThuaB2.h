// The parcel book's replace-and-filter dialog: a filter text, and a field of
// the filtered records to replace with a new value.
#pragma once

#include "ui/ui.h"

namespace land::parcel_book {

class TFQlThuaB2 : public ui::Form {
 public:
  TFQlThuaB2();

  ui::CheckBox CBLoc{*this, "CBLoc"};
  ui::Label Label1{*this, "Label1"};
  ui::Edit Eloc{*this, "Eloc"};
  ui::CheckBox CBThaythe{*this, "CBThaythe"};
  ui::RadioGroup RGField{*this, "RGField"};
  ui::Label Label2{*this, "Label2"};
  ui::Edit Emoi{*this, "Emoi"};
  ui::Label Label3{*this, "Label3"};
  ui::ListBox LBField{*this, "LBField"};
  ui::Button BOK{*this, "BOK"};
  ui::Button BCancel{*this, "BCancel"};

  // The field names of RGField's items, in item order.
  static constexpr const char *kFields[] = {"khu",    "soto", "socu", "sopc", "soct", "dtpl",  "dtmoi",
                                            "loaidt", "lrd",  "px",   "qh",   "tt",   "loaibd"};
  // The chosen field's name, or null.
  const char *chosenField() const;
};

}  // namespace land::parcel_book
