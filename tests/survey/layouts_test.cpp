// Every survey form has a layout that places each of its controls once and
// names no control the form lacks.
#include <gtest/gtest.h>

#include "support/layout_places.h"
#include "survey/TFQlDiem.h"
#include "survey/TFQlLine.h"
#include "survey/TFQlPoint.h"
#include "survey/TFqlcaodo1.h"
#include "survey/TFsolieu.h"
#include "survey/TFtdgh.h"

namespace land::survey {
namespace {

TEST(SurveyLayouts, PlaceEveryControlOfTheirFormOnce) {
  TFQlPoint point;
  TFQlLine line;
  TFQlDiem reload;
  TFqlcaodo1 heights;
  TFsolieu measurements;
  TFtdgh limits;
  for (ui::Form *f : std::initializer_list<ui::Form *>{&point, &line, &reload, &heights, &measurements, &limits})
    landtest::expectEveryControlPlacedOnce(*f);
}

}  // namespace
}  // namespace land::survey
