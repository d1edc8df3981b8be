// The layouts of the layer dialog, the certificate content, the conversion
// tables, the notes and the drawing output options place each control of
// their form once and name no control the form lacks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "catalogs/TFAcadToMF.h"
#include "catalogs/TFAddfiletext.h"
#include "catalogs/TFFile.h"
#include "catalogs/TFltla38.h"
#include "catalogs/TFnoidung38.h"
#include "support/layout_places.h"

namespace land {
namespace {

using Maker = std::function<std::unique_ptr<ui::Form>()>;

template <class F>
Maker make() {
  return [] { return std::unique_ptr<ui::Form>(std::make_unique<F>()); };
}

TEST(CatalogTableLayouts, PlaceEveryControlOfTheirFormOnce) {
  const Maker makers[] = {make<catalogs::TFltla38>(), make<catalogs::TFnoidung38>(), make<catalogs::TFAcadToMF>(),
                          make<catalogs::TFAddfiletext>(), make<catalogs::TFFile>()};
  for (const Maker &m : makers) {
    auto form = m();
    landtest::expectEveryControlPlacedOnce(*form);
  }
}

}  // namespace
}  // namespace land
