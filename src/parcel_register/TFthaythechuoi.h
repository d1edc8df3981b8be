// The dialog "Thay thế chuỗi tương đối": a text to find in one text field of
// the parcel table and what to do where it is found, or the copy of the
// composed location into the address field.
#pragma once

#include "ui/ui.h"

namespace land::parcel_register {

class TFthaythechuoi : public ui::Form {
 public:
  TFthaythechuoi();

  ui::RadioGroup RGtruong{*this, "RGtruong"};
  ui::Label Label1{*this, "Label1"};
  ui::Edit Estcu{*this, "Estcu"};
  ui::Label Label2{*this, "Label2"};
  ui::Edit Estmoi{*this, "Estmoi"};
  ui::RadioGroup RGCachthaythe{*this, "RGCachthaythe"};
  ui::CheckBox CBXoavt{*this, "CBXoavt"};
  ui::Button BOK{*this, "BOK"};
  ui::Button BCancel{*this, "BCancel"};

  // Ways of RGCachthaythe.
  enum Way { wReplace = 0, wCutFrom = 1, wAddress = 2, wAppend = 3 };
};

// The parcel table field (a ParcelField) of item i of RGtruong; -1 for none.
int replaceColumnOf(int item);

// The dialog; created with the register, released by FreeFormBd1.
TFthaythechuoi &thaythechuoiForm();

}  // namespace land::parcel_register
