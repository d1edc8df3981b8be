// Every form of the parcel book family has a layout that places each of its
// controls once and names no control the form lacks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "parcel_book/TFQlThuaB1.h"
#include "parcel_book/TFQlThuaB2.h"
#include "parcel_book/TFQlThuaB3.h"
#include "parcel_book/TFQlThuaBNho.h"
#include "parcel_book/TFqhsdd.h"
#include "support/layout_places.h"

namespace land {
namespace {

using Maker = std::function<std::unique_ptr<ui::Form>()>;

template <class F>
Maker make() {
  return [] { return std::unique_ptr<ui::Form>(std::make_unique<F>()); };
}

TEST(BookLayouts, PlaceEveryControlOfTheirFormOnce) {
  const Maker makers[] = {make<parcel_book::TFQlThuaB1>(), make<parcel_book::TFQlThuaB2>(),
                          make<parcel_book::TFQlThuaB3>(), make<parcel_book::TFQlThuaBNho>(),
                          make<parcel_book::TFqhsdd>()};
  for (const Maker &m : makers) {
    auto form = m();
    landtest::expectEveryControlPlacedOnce(*form);
  }
}

}  // namespace
}  // namespace land
