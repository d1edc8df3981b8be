// The parcel book's column choice for a free text import.
#pragma once

#include "ui/ui.h"

namespace land::parcel_book {

class TFQlThuaB3 : public ui::Form {
 public:
  TFQlThuaB3();
  // Links the check boxes and column numbers into their arrays (done once,
  // when the parcel book forms are created).
  void linkColumns() {}
};

}  // namespace land::parcel_book
