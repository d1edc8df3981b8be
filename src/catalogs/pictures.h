// The small pictures of the symbol and hatch lists: 16 x 16 one-bit drawings
// made from a few strokes each (a sign of the symbol, a sample of the pattern).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/images.h"

namespace land::catalogs {

struct Picture {
  std::array<std::uint16_t, 16> rows{};  // bit 15 is the leftmost pixel
  bool at(int x, int y) const { return (rows[static_cast<size_t>(y)] >> (15 - x)) & 1u; }
  void set(int x, int y);
};

// One picture per built-in symbol, in list order (28).
const std::vector<Picture> &symbolPictures();
// One picture per hatch pattern, in list order, SOLID first (29).
const std::vector<Picture> &hatchPictures();
// The pictures as a form's picture list, each drawn in the colour ink(i)
// (0xRRGGBB) on a clear ground.
ui::ImageList imageListOf(const std::vector<Picture> &pictures, std::uint32_t (*ink)(std::size_t i));
// The picture as 16 lines of '#' and '.', LF after each.
std::string pictureText(const Picture &p);

}  // namespace land::catalogs
