// The library-wide references of the parcel book's companion forms.
#pragma once

#include "parcel_book/TFQlThuaB1.h"
#include "parcel_book/TFQlThuaB2.h"
#include "parcel_book/TFQlThuaB3.h"

namespace land::parcel_book {

TFQlThuaB2 *replaceForm();  // null before the parcel book forms exist
TFQlThuaB3 *importForm();

}  // namespace land::parcel_book
