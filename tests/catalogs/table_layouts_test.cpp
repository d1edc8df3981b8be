// The layouts of the layer dialog, the certificate content, the conversion
// tables, the notes and the drawing output options place each control of
// their form once and name no control the form lacks.
#include <gtest/gtest.h>

#include "catalogs/TFAcadToMF.h"
#include "catalogs/TFAddfiletext.h"
#include "catalogs/TFFile.h"
#include "catalogs/TFltla38.h"
#include "catalogs/TFnoidung38.h"
#include "support/layout_places.h"

namespace land {
namespace {

TEST(CatalogTableLayouts, PlaceEveryControlOfTheirFormOnce) {
  landtest::expectLayoutsOf<catalogs::TFltla38, catalogs::TFnoidung38, catalogs::TFAcadToMF, catalogs::TFAddfiletext,
                            catalogs::TFFile>();
}

}  // namespace
}  // namespace land
