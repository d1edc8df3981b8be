// Every form of landtool has a layout that places each of its controls once
// and names no control the form lacks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "batch_tools/TFQltoado.h"
#include "batch_tools/TFTaidiem.h"
#include "batch_tools/TFdslenh.h"
#include "batch_tools/TFhsbMoi.h"
#include "batch_tools/TFlistfile.h"
#include "support/layout_places.h"

namespace land {
namespace {

using Maker = std::function<std::unique_ptr<ui::Form>()>;

template <class F>
Maker make() {
  return [] { return std::unique_ptr<ui::Form>(std::make_unique<F>()); };
}

TEST(ToolLayouts, PlaceEveryControlOfTheirFormOnce) {
  const Maker makers[] = {make<batch_tools::TFQltoado>(), make<batch_tools::TFlistfile>(),
                          make<batch_tools::TFTaidiem>(), make<batch_tools::TFdslenh>(),
                          make<batch_tools::TFhsbMoi>()};
  for (const Maker &m : makers) {
    auto form = m();
    landtest::expectEveryControlPlacedOnce(*form);
  }
}

}  // namespace
}  // namespace land
