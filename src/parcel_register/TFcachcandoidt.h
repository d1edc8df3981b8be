// The choice dialog of the sheet balancing: how each sheet's area difference
// is put onto its parcels. Only the first way acts; the other two are kept
// as choices and change nothing.
#pragma once

#include "ui/ui.h"

namespace land::parcel_register {

class TFcachcandoidt : public ui::Form {
 public:
  TFcachcandoidt();

  ui::RadioGroup RGcachcandoidt{*this, "RGcachcandoidt"};
  ui::Button BOK{*this, "BOK"};
  ui::Button BCancel{*this, "BCancel"};
};

// The dialog; created on first use, it lives until the library is unloaded.
TFcachcandoidt &cachcandoidtForm();

}  // namespace land::parcel_register
