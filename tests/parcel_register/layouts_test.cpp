// Every form the window front end shows from the register, its reports and
// the frame has a layout that places each of its controls once and names no
// control the form lacks.
#include <gtest/gtest.h>

#include "frame/TFabt.h"
#include "frame/TFtbloi.h"
#include "parcel_register/TFQlThua2.h"
#include "parcel_register/TFcachcandoidt.h"
#include "parcel_register/TFqlThua.h"
#include "parcel_register/TFthaythechuoi.h"
#include "reports/TFQlThuaA2.h"
#include "reports/TFbgbieu.h"
#include "support/layout_places.h"

namespace land {
namespace {

TEST(FormLayouts, PlaceEveryControlOfTheirFormOnce) {
  landtest::expectLayoutsOf<parcel_register::TFqlThua, parcel_register::TFQlThua2, parcel_register::TFthaythechuoi,
                            parcel_register::TFcachcandoidt, reports::TFbgbieu, reports::TFQlThuaA2, frame::TFtbloi,
                            frame::TFabt>();
}

}  // namespace
}  // namespace land
