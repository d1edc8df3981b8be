// The catalog dialogs the window front end shows (land types and text
// styles, symbols, hatches, map frames, the record-A frame) have layouts
// that place each of their controls once and name no control they lack.
#include <gtest/gtest.h>

#include "catalogs/TFHatch.h"
#include "catalogs/TFKhungHSA.h"
#include "catalogs/TFKhungbd.h"
#include "catalogs/TFloaird.h"
#include "catalogs/TFsymbol.h"
#include "support/layout_places.h"
#include "ui/images.h"

namespace land::catalogs {
namespace {

TEST(CatalogLayouts, PlaceEveryControlOfTheirFormOnce) {
  landtest::expectLayoutsOf<TFKhungHSA, TFsymbol, TFHatch, TFloaird, TFKhungbd>();
}

// The picture lists the symbol and hatch lists name are registered for their
// forms: a picture for each item, each the item's drawing in one opaque ink.
template <class F>
void expectPicturesOfEachItem(const std::vector<Picture> &drawings) {
  F form;
  SCOPED_TRACE(form.className());
  ui::ImageList list = ui::findImageList(form.className(), form.lv1.imageList);
  ASSERT_EQ(list.pictures.size(), form.lv1.items.size());
  ASSERT_EQ(drawings.size(), list.pictures.size());
  for (std::size_t i = 0; i < form.lv1.items.size(); ++i) {
    EXPECT_EQ(form.lv1.items[i].imageIndex, static_cast<int>(i));
    const std::vector<std::uint32_t> &px = list.pictures[i];
    ASSERT_EQ(px.size(), static_cast<std::size_t>(list.width * list.height));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        std::uint32_t p = px[static_cast<std::size_t>(y * 16 + x)];
        EXPECT_EQ(p >> 24, drawings[i].at(x, y) ? 0xFFu : 0u) << "picture " << i << " at " << x << "," << y;
      }
  }
}

TEST(CatalogPictureLists, EachItemOfTheSymbolAndHatchListsHasItsDrawing) {
  expectPicturesOfEachItem<TFsymbol>(symbolPictures());
  expectPicturesOfEachItem<TFHatch>(hatchPictures());
}

}  // namespace
}  // namespace land::catalogs
