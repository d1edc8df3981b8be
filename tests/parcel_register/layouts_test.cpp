// Every form the window front end shows from the register, its reports and
// the frame has a layout that places each of its controls once and names no
// control the form lacks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

using Maker = std::function<std::unique_ptr<ui::Form>()>;

template <class F>
Maker make() {
  return [] { return std::unique_ptr<ui::Form>(std::make_unique<F>()); };
}

TEST(FormLayouts, PlaceEveryControlOfTheirFormOnce) {
  const Maker makers[] = {make<parcel_register::TFqlThua>(),  make<parcel_register::TFQlThua2>(),
                          make<parcel_register::TFthaythechuoi>(), make<parcel_register::TFcachcandoidt>(),
                          make<reports::TFbgbieu>(),          make<reports::TFQlThuaA2>(),
                          make<frame::TFtbloi>(),             make<frame::TFabt>()};
  for (const Maker &m : makers) {
    auto form = m();
    landtest::expectEveryControlPlacedOnce(*form);
  }
}

}  // namespace
}  // namespace land
