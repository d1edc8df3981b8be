#include "parcel_book/TFQlThuaB2.h"

#include "base/vntext.h"

namespace land::parcel_book {

TFQlThuaB2::TFQlThuaB2() : Form("TFQlThuaB2", TV3("Thay thế và lọc dữ liệu HSB")) {}

}  // namespace land::parcel_book
