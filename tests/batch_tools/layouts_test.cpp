// Every form of landtool has a layout that places each of its controls once
// and names no control the form lacks.
#include <gtest/gtest.h>

#include "batch_tools/TFQltoado.h"
#include "batch_tools/TFTaidiem.h"
#include "batch_tools/TFdslenh.h"
#include "batch_tools/TFhsbMoi.h"
#include "batch_tools/TFlistfile.h"
#include "support/layout_places.h"

namespace land {
namespace {

TEST(ToolLayouts, PlaceEveryControlOfTheirFormOnce) {
  landtest::expectLayoutsOf<batch_tools::TFQltoado, batch_tools::TFlistfile, batch_tools::TFTaidiem,
                            batch_tools::TFdslenh, batch_tools::TFhsbMoi>();
}

}  // namespace
}  // namespace land
