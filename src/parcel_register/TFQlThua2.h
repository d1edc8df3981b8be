// The dialog "Lọc và thay thế dữ liệu": a filter condition for the parcel
// table and, optionally, one field of the filtered records to set to a value.
#pragma once

#include <string_view>

#include "ui/ui.h"

namespace land::parcel_register {

class TFQlThua2 : public ui::Form {
 public:
  TFQlThua2();

  ui::GroupBox GroupBox1{*this, "GroupBox1"};
  ui::CheckBox CBLoc{*this, "CBLoc"};
  ui::CheckBox CBThaythe{*this, "CBThaythe"};
  ui::Label Label1{*this, "Label1"};
  ui::Label Label2{*this, "Label2"};
  ui::Label Label3{*this, "Label3"};
  ui::Label Label4{*this, "Label4"};
  ui::Label Label5{*this, "Label5"};
  ui::Edit Eloc{*this, "Eloc"};
  ui::Label Label6{*this, "Label6"};
  ui::ListBox ListBox1{*this, "ListBox1"};
  ui::RadioGroup RGField{*this, "RGField"};
  ui::Label Label7{*this, "Label7"};
  ui::Edit Emoi{*this, "Emoi"};
  ui::Button BOK{*this, "BOK"};
  ui::Button BCancel{*this, "BCancel"};
};

// The parcel table field (a ParcelField) that item i of RGField sets; -1
// for no item.
int replaceFieldOf(int item);

// The dialog; created with the register, released by FreeFormBd1.
TFQlThua2 &qlThua2Form();

}  // namespace land::parcel_register
