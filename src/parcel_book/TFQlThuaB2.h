// The parcel book's replace-and-filter dialog.
#pragma once

#include "ui/ui.h"

namespace land::parcel_book {

class TFQlThuaB2 : public ui::Form {
 public:
  TFQlThuaB2();
};

}  // namespace land::parcel_book
