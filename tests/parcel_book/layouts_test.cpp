// Every form of the parcel book family has a layout that places each of its
// controls once and names no control the form lacks.
#include <gtest/gtest.h>

#include "parcel_book/TFQlThuaB1.h"
#include "parcel_book/TFQlThuaB2.h"
#include "parcel_book/TFQlThuaB3.h"
#include "parcel_book/TFQlThuaBNho.h"
#include "parcel_book/TFqhsdd.h"
#include "support/layout_places.h"

namespace land {
namespace {

TEST(BookLayouts, PlaceEveryControlOfTheirFormOnce) {
  landtest::expectLayoutsOf<parcel_book::TFQlThuaB1, parcel_book::TFQlThuaB2, parcel_book::TFQlThuaB3,
                            parcel_book::TFQlThuaBNho, parcel_book::TFqhsdd>();
}

}  // namespace
}  // namespace land
