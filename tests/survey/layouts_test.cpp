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
  landtest::expectLayoutsOf<TFQlPoint, TFQlLine, TFQlDiem, TFqlcaodo1, TFsolieu, TFtdgh>();
}

}  // namespace
}  // namespace land::survey
