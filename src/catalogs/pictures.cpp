/*
 * Draws 16 x 16 one-bit pictures from integer lines, rectangles and circles. A symbol is a shape
 * plus a mark, and a hatch sample is a stroke plus an optional wave; two tables name the
 * combinations, and each list is built once, on first use. All drawing ends in Picture::set, which
 * clips at the edges and only ever turns pixels on, so strokes may overlap or run past the square.
 * The finished pictures are then turned into coloured pixels or into text.
 */
#include "catalogs/pictures.h"

#include <cmath>
#include <cstdlib>

namespace land::catalogs {

// Points outside the square are ignored, and the stroke code depends on that. Column 0 is the top
// bit, so x = 0 sets 0x8000 and x = 15 sets 0x0001. at() makes no such check, so its callers must
// stay within 0 to 15.
void Picture::set(int x, int y) {
  if (x < 0 || x > 15 || y < 0 || y > 15) return;
  rows[static_cast<size_t>(y)] |= static_cast<std::uint16_t>(1u << (15 - x));
}

namespace {

// Bresenham's line for any direction, with both end points drawn; equal end points give one pixel.
// dy is kept negative so that a single error term serves both axes. From (7,2) to (1,13), dx = 6,
// dy = -11 and err = -5, and the first two steps lead to (6,3) and (6,4).
void line(Picture &p, int x0, int y0, int x1, int y1) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
  for (;;) {
    p.set(x0, y0);
    if (x0 == x1 && y0 == y1) break;
    // Taken once before either step, because the first test changes err and the second must still
    // judge the old value. When both tests hold, the step is diagonal.
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

// Both corners are included. They must be given as top left and bottom right; with x0 > x1 or y0 >
// y1 the loops draw nothing.
void rect(Picture &p, int x0, int y0, int x1, int y1, bool filled = false) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (filled || y == y0 || y == y1 || x == x0 || x == x1) p.set(x, y);
}

void circle(Picture &p, int cx, int cy, int r, bool filled = false) {
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x) {
      double d = std::hypot(x - cx, y - cy);
      // An outline takes the pixels less than half a pixel from the radius. With r = 1 that
      // includes the diagonal neighbours (1.41 away), so the result is a 3 x 3 ring with an empty
      // centre. A disc allows 0.3 beyond the radius: with r = 2 it takes the pixels at 2.24 but
      // not the corners at 2.83, 21 pixels in all.
      if (filled ? d <= r + 0.3 : std::fabs(d - r) < 0.5) p.set(x, y);
    }
}

// The square has an even width, so its middle lies between columns 7 and 8. The two sides start at
// those columns and mirror each other (7 + 8 = 15, 1 + 14 = 15).
void triangle(Picture &p) {
  line(p, 7, 2, 1, 13);
  line(p, 8, 2, 14, 13);
  line(p, 1, 13, 14, 13);
}

// The outlines the symbols are drawn from.
enum class Shape { Star, Triangle, Square, Circle, SmallCircle, Cross, Mark, Tower, Statue, Tomb, House,
                   Flag, Chimney, Bolt, Antenna, Phone, Drop, Tank };
enum class Mark { None, Dot, Cross, Fill, Bar, Wave };

struct SymbolDrawing {
  Shape shape;
  Mark mark;
};

// Adds the outline to what p already holds. There is no default case, so a new Shape needs its own
// case here or it draws nothing.
void drawShape(Picture &p, Shape s) {
  switch (s) {
    case Shape::Star:
      line(p, 7, 1, 7, 14); line(p, 1, 7, 14, 7); line(p, 3, 3, 12, 12); line(p, 12, 3, 3, 12);
      break;
    case Shape::Triangle: triangle(p); break;
    case Shape::Square: rect(p, 2, 2, 13, 13); break;
    case Shape::Circle: circle(p, 7, 7, 6); break;
    case Shape::SmallCircle: circle(p, 7, 7, 4); break;
    // This shape already includes its circle; Mark::Cross is a separate, smaller plus sign without
    // one.
    case Shape::Cross: line(p, 7, 2, 7, 13); line(p, 2, 7, 13, 7); circle(p, 7, 7, 6); break;
    case Shape::Mark: rect(p, 5, 5, 10, 10, true); break;
    case Shape::Tower: line(p, 7, 1, 4, 8); line(p, 8, 1, 11, 8); rect(p, 4, 8, 11, 14); break;
    case Shape::Statue: rect(p, 6, 2, 9, 10); rect(p, 3, 11, 12, 14); break;
    case Shape::Tomb: rect(p, 3, 4, 12, 13); line(p, 3, 4, 7, 1); line(p, 12, 4, 8, 1); break;
    case Shape::House: line(p, 7, 1, 1, 7); line(p, 8, 1, 14, 7); rect(p, 2, 7, 13, 14); break;
    case Shape::Flag: line(p, 3, 1, 3, 14); rect(p, 4, 1, 12, 6); break;
    case Shape::Chimney: rect(p, 6, 1, 9, 14); rect(p, 2, 9, 13, 14); break;
    case Shape::Bolt: line(p, 10, 1, 5, 8); line(p, 5, 8, 10, 8); line(p, 10, 8, 5, 14); break;
    case Shape::Antenna: line(p, 7, 3, 3, 14); line(p, 8, 3, 12, 14); circle(p, 7, 2, 1); break;
    case Shape::Phone: rect(p, 3, 3, 12, 12); circle(p, 7, 8, 2); line(p, 3, 5, 12, 5); break;
    case Shape::Drop: circle(p, 7, 9, 4); line(p, 7, 1, 4, 6); line(p, 8, 1, 11, 6); break;
    case Shape::Tank: rect(p, 2, 5, 13, 13); line(p, 2, 5, 7, 2); line(p, 13, 5, 8, 2); break;
  }
}

void drawMark(Picture &p, Mark m) {
  switch (m) {
    case Mark::None: break;
    // The 2 x 2 block covers the exact middle of the square, whereas circles are centred on the
    // single pixel (7,7).
    case Mark::Dot: rect(p, 7, 7, 8, 8, true); break;
    case Mark::Cross: line(p, 5, 7, 10, 7); line(p, 7, 5, 7, 10); break;
    case Mark::Fill: circle(p, 7, 7, 2, true); break;
    // Row 12 lies just above the bottom edge of the Tomb and Tank outlines (row 13), so the bar
    // stays inside them.
    case Mark::Bar: line(p, 4, 12, 11, 12); break;
    case Mark::Wave:
      // Pairs of columns alternate between the two lowest rows: x = 2 and 3 go to row 14, x = 4
      // and 5 to row 15.
      for (int x = 2; x <= 13; ++x) p.set(x, (x / 2) % 2 ? 14 : 15);
      break;
  }
}

// Hatch samples: strokes repeated over the square.
enum class Stroke { Solid, Horizontal, Vertical, Slash, Backslash, Grid, Dots, Circles, Tufts, Reeds, Trees,
                    Palms, Bushes, Vines, Grass, Rice, Rows, Leaves, Flowers, Lotus, Graves };

// Several strokes start or end outside the square so that the pattern reaches its edges; set()
// cuts off the excess.
void drawStroke(Picture &p, Stroke s) {
  switch (s) {
    case Stroke::Solid: rect(p, 0, 0, 15, 15, true); break;
    case Stroke::Horizontal: for (int y = 1; y < 16; y += 4) line(p, 0, y, 15, y); break;
    case Stroke::Vertical: for (int x = 1; x < 16; x += 4) line(p, x, 0, x, 15); break;
    // Starting at -12 fills the upper left corner: that line runs from (-12,15) to (3,0), and only
    // the part from (0,3) to (3,0) is visible. The last one, k = 12, does the same for the lower
    // right corner.
    case Stroke::Slash: for (int k = -12; k < 16; k += 4) line(p, k, 15, k + 15, 0); break;
    case Stroke::Backslash: for (int k = -12; k < 16; k += 4) line(p, k, 0, k + 15, 15); break;
    case Stroke::Grid:
      for (int k = 1; k < 16; k += 5) { line(p, 0, k, 15, k); line(p, k, 0, k, 15); }
      break;
    // The rows are 1, 4, 7, 10 and 13. Their parity alternates, so y % 2 shifts every other row by
    // one pixel.
    case Stroke::Dots: for (int y = 1; y < 16; y += 3) for (int x = (y % 2); x < 16; x += 3) p.set(x, y); break;
    case Stroke::Circles: circle(p, 4, 4, 2); circle(p, 11, 4, 2); circle(p, 4, 11, 2); circle(p, 11, 11, 2); break;
    case Stroke::Tufts:
      for (int c = 2; c < 16; c += 6) { line(p, c, 6, c - 2, 2); line(p, c, 6, c + 2, 2); line(p, c, 6, c, 1); }
      // The lower tufts are shifted by half the period of 6, so they stand between the upper ones.
      for (int c = 5; c < 16; c += 6) { line(p, c, 13, c - 2, 9); line(p, c, 13, c + 2, 9); }
      break;
    case Stroke::Reeds: for (int x = 2; x < 16; x += 3) { line(p, x, 14, x, 3); p.set(x - 1, 3); } break;
    case Stroke::Trees: circle(p, 4, 4, 3); line(p, 4, 7, 4, 10); circle(p, 11, 9, 3); line(p, 11, 12, 11, 15); break;
    case Stroke::Palms:
      for (int c : {4, 11}) { line(p, c, 4, c, 14); line(p, c, 4, c - 3, 7); line(p, c, 4, c + 3, 7); line(p, c, 4, c - 2, 1); line(p, c, 4, c + 2, 1); }
      break;
    case Stroke::Bushes: circle(p, 4, 5, 3); circle(p, 11, 5, 3); circle(p, 7, 11, 3); break;
    // Two wavy lines in opposite phase: columns 0 and 1 use rows 4 and 12, columns 2 and 3 use
    // rows 5 and 11.
    case Stroke::Vines: for (int x = 0; x < 16; ++x) { p.set(x, 4 + (x % 4 < 2 ? 0 : 1)); p.set(x, 11 + (x % 4 < 2 ? 1 : 0)); } break;
    case Stroke::Grass: for (int x = 1; x < 16; x += 4) { line(p, x, 6, x + 1, 3); line(p, x + 2, 13, x + 3, 10); } break;
    case Stroke::Rice: for (int x = 2; x < 16; x += 4) { line(p, x, 7, x, 3); line(p, x, 3, x + 2, 1); line(p, x, 14, x, 10); } break;
    case Stroke::Rows: for (int y = 2; y < 16; y += 4) for (int x = 1; x < 16; x += 3) p.set(x, y); break;
    case Stroke::Leaves: for (int c : {4, 11}) { circle(p, c, 5, 2); circle(p, c, 12, 2); line(p, c, 7, c, 10); } break;
    case Stroke::Flowers: for (int c : {4, 11}) { circle(p, c, 4, 2); circle(p, c + 0, 11, 2); p.set(c, 4); p.set(c, 11); } break;
    case Stroke::Lotus: circle(p, 7, 7, 5); line(p, 2, 7, 13, 7); line(p, 7, 2, 7, 12); break;
    case Stroke::Graves: for (int c : {3, 11}) { rect(p, c - 2, 3, c + 2, 7); rect(p, c - 2, 10, c + 2, 14); } break;
  }
}

struct HatchDrawing {
  Stroke stroke;
  bool water;  // "b" patterns: under or by water, a wave at the bottom
};

}  // namespace

const std::vector<Picture> &symbolPictures() {
  static const std::vector<Picture> pics = [] {
    // The position in this table is the symbol's index in the list, so inserting or moving a row
    // shifts the picture of every symbol after it.
    const SymbolDrawing d[] = {
        {Shape::Star, Mark::Dot},         {Shape::Triangle, Mark::Dot},   {Shape::Square, Mark::Dot},
        {Shape::Circle, Mark::Fill},      {Shape::Circle, Mark::Dot},     {Shape::Cross, Mark::None},
        {Shape::Mark, Mark::None},        {Shape::Tower, Mark::None},     {Shape::Statue, Mark::None},
        {Shape::Tomb, Mark::Cross},       {Shape::Tomb, Mark::None},      {Shape::Tomb, Mark::Bar},
        {Shape::Antenna, Mark::None},     {Shape::House, Mark::Cross},    {Shape::House, Mark::Bar},
        {Shape::House, Mark::Dot},        {Shape::Flag, Mark::None},      {Shape::Chimney, Mark::None},
        {Shape::Bolt, Mark::Wave},        {Shape::Bolt, Mark::None},      {Shape::Antenna, Mark::Dot},
        {Shape::Square, Mark::Cross},     {Shape::Phone, Mark::None},     {Shape::Drop, Mark::Wave},
        {Shape::SmallCircle, Mark::Fill}, {Shape::Drop, Mark::None},      {Shape::Tank, Mark::None},
        {Shape::Tank, Mark::Bar},
    };
    std::vector<Picture> v;
    for (const SymbolDrawing &s : d) {
      Picture p;
      drawShape(p, s.shape);
      drawMark(p, s.mark);
      v.push_back(p);
    }
    return v;
  }();
  return pics;
}

const std::vector<Picture> &hatchPictures() {
  static const std::vector<Picture> pics = [] {
    // The order must match the list of hatch patterns, with the solid one at index 0. Rows that
    // share a stroke, such as the two with Trees, differ only by the wave.
    const HatchDrawing d[] = {
        {Stroke::Solid, false},   {Stroke::Trees, false},   {Stroke::Trees, true},    {Stroke::Bushes, false},
        {Stroke::Bushes, true},   {Stroke::Dots, false},    {Stroke::Rows, false},    {Stroke::Grass, false},
        {Stroke::Grass, true},    {Stroke::Tufts, false},   {Stroke::Tufts, true},    {Stroke::Reeds, false},
        {Stroke::Reeds, true},    {Stroke::Slash, false},   {Stroke::Backslash, false}, {Stroke::Palms, false},
        {Stroke::Palms, true},    {Stroke::Circles, false}, {Stroke::Circles, true},  {Stroke::Vines, false},
        {Stroke::Horizontal, false}, {Stroke::Rice, false}, {Stroke::Rice, true},     {Stroke::Grid, false},
        {Stroke::Leaves, false},  {Stroke::Leaves, true},   {Stroke::Flowers, false}, {Stroke::Lotus, true},
        {Stroke::Graves, false},
    };
    std::vector<Picture> v;
    for (const HatchDrawing &h : d) {
      Picture p;
      drawStroke(p, h.stroke);
      // The same wave as Mark::Wave, but over the full width, starting in row 15 at x = 0.
      if (h.water)
        for (int x = 0; x < 16; ++x) p.set(x, (x / 2) % 2 ? 14 : 15);
      v.push_back(p);
    }
    return v;
  }();
  return pics;
}

// Each row gives 16 characters and an LF, so the text is always 272 characters long.
std::string pictureText(const Picture &p) {
  std::string s;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) s += p.at(x, y) ? '#' : '.';
    s += '\n';
  }
  return s;
}

// Keeps the order of the input, so picture i of the list belongs to pictures[i]. ink is called
// once per picture and must accept every index below pictures.size().
ui::ImageList imageListOf(const std::vector<Picture> &pictures, std::uint32_t (*ink)(std::size_t i)) {
  ui::ImageList list;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // Pixels start as 0, whose zero alpha leaves the ground clear. They are stored row by row:
    // (3,2) is element 2 * 16 + 3 = 35.
    std::vector<std::uint32_t> px(16 * 16, 0);
    // Forces the alpha byte to FF and drops anything ink returned above the low 24 bits, so
    // 0x00FF00 becomes 0xFF00FF00.
    std::uint32_t colour = 0xFF000000u | (ink(i) & 0xFFFFFFu);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (pictures[i].at(x, y)) px[static_cast<std::size_t>(y * 16 + x)] = colour;
    list.pictures.push_back(std::move(px));
  }
  return list;
}

}  // namespace land::catalogs
