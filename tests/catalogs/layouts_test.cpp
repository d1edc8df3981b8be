// The catalog dialogs the window front end shows (land types and text
// styles, symbols, hatches, map frames, the record-A frame) have layouts
// that place each of their controls once and name no control they lack.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "catalogs/TFHatch.h"
#include "catalogs/TFKhungHSA.h"
#include "catalogs/TFKhungbd.h"
#include "catalogs/TFloaird.h"
#include "catalogs/TFsymbol.h"
#include "support/layout_places.h"

namespace land::catalogs {
namespace {

using Maker = std::function<std::unique_ptr<ui::Form>()>;

template <class F>
Maker make() {
  return [] { return std::unique_ptr<ui::Form>(std::make_unique<F>()); };
}

TEST(CatalogLayouts, PlaceEveryControlOfTheirFormOnce) {
  const Maker makers[] = {make<TFKhungHSA>(), make<TFsymbol>(), make<TFHatch>(), make<TFloaird>(),
                          make<TFKhungbd>()};
  for (const Maker &m : makers) {
    auto form = m();
    landtest::expectEveryControlPlacedOnce(*form);
  }
}

}  // namespace
}  // namespace land::catalogs
