#include "parcel_book/TFQlThuaB3.h"

#include "base/vntext.h"

namespace land::parcel_book {

TFQlThuaB3::TFQlThuaB3() : Form("TFQlThuaB3", TV3("Bổ sung dữ liệu từ file text")) {}

}  // namespace land::parcel_book
