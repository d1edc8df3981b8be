// The symbol and pattern pictures: one per list item, each a drawing of its own.
#include <gtest/gtest.h>

#include <set>

#include "catalogs/pictures.h"

namespace {

using land::catalogs::Picture;

int inked(const Picture &p) {
  int n = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) n += p.at(x, y);
  return n;
}

TEST(Pictures, OneDistinctDrawingPerItem) {
  struct List {
    const std::vector<Picture> &pics;
    std::size_t count;
  } lists[] = {{land::catalogs::symbolPictures(), 28}, {land::catalogs::hatchPictures(), 29}};
  for (const List &l : lists) {
    ASSERT_EQ(l.pics.size(), l.count);
    std::set<std::string> seen;
    for (const Picture &p : l.pics) {
      EXPECT_GT(inked(p), 8) << land::catalogs::pictureText(p);
      EXPECT_TRUE(seen.insert(land::catalogs::pictureText(p)).second) << land::catalogs::pictureText(p);
    }
  }
  EXPECT_EQ(inked(land::catalogs::hatchPictures()[0]), 256);  // SOLID
}

}  // namespace
