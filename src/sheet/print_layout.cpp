#include "sheet/print_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/numtext.h"

namespace land::sheet {
namespace {

#include "sheet/text_widths.inc"

constexpr double kPointsPerPixel = 0.75;  // 96 pixels an inch
constexpr double kDefaultWidth = 8.43;    // characters
// Lines of text (points per point of the font size; the fonts measured
// space their lines 1.15 to 1.164 em apart) and the room above and below.
constexpr double kLineSpacing = 1.17, kRowPadding = 1.5;
// Programs round widths, heights and scales their own way; pages are filled
// only this far, so that a program's own breaks come after ours.
constexpr double kPageFill = 0.98;

// The fonts whose named metrics are known: the TCVN3 fonts ".Vn…", whose
// names end in "H" for the capitals faces.
const std::uint16_t *namedTable(std::string_view font, bool bold) {
  if (font.size() < 3 || font.substr(0, 3) != ".Vn") return nullptr;
  bool caps = font.back() == 'H';
  if (bold) return caps ? kCapsBold : kTextBold;
  return caps ? kCapsRegular : kTextRegular;
}

// For each byte the wider of the named font's advance and the substitute's
// (Metrics::Widest), 0 for a control byte, with kBreak on the bytes a wrapped
// text breaks at (space, line feed); made once for each table.
constexpr std::uint16_t kBreak = 0x8000;
struct Advances {
  std::uint16_t w[256];
};
constexpr Advances widestOf(const std::uint16_t (&named)[224], const std::uint16_t (&substitute)[224]) {
  Advances t{};
  for (int b = 0x20; b < 256; ++b) t.w[b] = std::max(named[b - 0x20], substitute[b - 0x20]);
  t.w[static_cast<unsigned char>(' ')] |= kBreak;
  t.w[static_cast<unsigned char>('\n')] |= kBreak;
  return t;
}
constexpr Advances kWidest[] = {
    widestOf(kTextRegular, kSubstituteRegular),       widestOf(kCapsRegular, kSubstituteRegular),
    widestOf(kTextBold, kSubstituteBold),             widestOf(kCapsBold, kSubstituteBold),
    widestOf(kSubstituteRegular, kSubstituteRegular), widestOf(kSubstituteBold, kSubstituteBold)};

const std::uint16_t *widestTable(std::string_view font, bool bold) {
  const std::uint16_t *named = namedTable(font, bold);
  if (named == kTextRegular) return kWidest[0].w;
  if (named == kCapsRegular) return kWidest[1].w;
  if (named == kTextBold) return kWidest[2].w;
  if (named == kCapsBold) return kWidest[3].w;
  return kWidest[bold ? 5 : 4].w;  // unknown metrics: the substitute's
}

double roundUpToPixel(double points) { return std::ceil(points / kPointsPerPixel - 1e-9) * kPointsPerPixel; }

int columnPixels(const Workbook &wb, int col) {
  double w = wb.columnWidth(col);
  if (w < 0) w = kDefaultWidth;
  return static_cast<int>(w * 7 + 0.5) + 5;
}

// The decimals of a fixed number format ("0", "0.0", "0.00"...), or -1.
int fixedDecimals(const std::string &f) {
  if (f == "0") return 0;
  if (f.size() > 2 && f.compare(0, 2, "0.") == 0 && f.find_first_not_of('0', 2) == std::string::npos)
    return static_cast<int>(f.size() - 2);
  return -1;
}

}  // namespace

double textPoints(std::string_view bytes, std::string_view font, double size, bool bold, Metrics m) {
  const std::uint16_t *named = namedTable(font, bold);
  const std::uint16_t *substitute = bold ? kSubstituteBold : kSubstituteRegular;
  if (!named) named = substitute;  // a font of unknown metrics: as wide as the substitute
  long total = 0;
  for (unsigned char b : bytes) {
    if (b < 0x20) continue;
    int n = named[b - 0x20], s = substitute[b - 0x20];
    total += m == Metrics::Named ? n : m == Metrics::Substitute ? s : std::max(n, s);
  }
  return static_cast<double>(total) / 1000.0 * size;
}

std::string shownText(const Cell &cell, const Style &style) {
  switch (cell.kind) {
    case Kind::Text: return std::string(cell.text);
    case Kind::Integer:
    case Kind::Number: {
      const int decimals = fixedDecimals(style.numberFormat);
      if (decimals >= 0) return base::formatFixed(cell.number, decimals);
      if (cell.kind == Kind::Integer) return base::formatInt(static_cast<long long>(cell.number));
      return base::formatGeneral(cell.number);
    }
    default: return {};
  }
}

// Excel lays a column out in whole pixels of 7 a character; LibreOffice
// takes the same stored width in characters of the default font's digit
// (Calibri 11's, 5.575 points, 7.43 pixels), so it gives every column 6%
// more. Page widths are reckoned with the wider, rooms with the narrower.
double columnPoints(const Workbook &wb, int col) { return columnPixels(wb, col) / 7.0 * 5.575; }

double columnRoom(const Workbook &wb, int col) { return (columnPixels(wb, col) - 5) * kPointsPerPixel; }

double widthForRoom(double points) {
  // One pixel of air; the width in hundredths, rounded up.
  double pixels = std::ceil(points / kPointsPerPixel) + 1;
  return std::ceil(pixels / 7 * 100) / 100;
}

double linesHeight(int lines, double size) {
  return roundUpToPixel(std::max(lines, 1) * size * kLineSpacing + kRowPadding);
}

double rowPoints(const Workbook &wb, int row) {
  double h = wb.rowHeight(row);
  if (h >= 0) return h;
  double size = 0;
  for (int c = 1; c <= wb.columnCount(row); ++c)
    if (wb.cell(row, c)) size = std::max(size, wb.styleAt(row, c).size);
  return linesHeight(1, size > 0 ? size : kDefaultFontSize);
}

int wrappedLines(std::string_view bytes, double room, std::string_view font, double size, bool bold) {
  if (room <= 0) return 1;
  // One pass over the bytes: each word's advance summed in thousandths of an
  // em and scaled as textPoints() scales a text, so the widths are the same.
  const std::uint16_t *widest = widestTable(font, bold);
  auto points = [size](long total) { return static_cast<double>(total) / 1000.0 * size; };
  const double space = points(widest[static_cast<unsigned char>(' ')] & ~kBreak);
  int lines = 1;
  double line = -1;  // width of the current line; -1 while it is empty
  long word = 0;
  const char *p = bytes.data(), *const end = p + bytes.size();
  for (;; ++p) {
    const std::uint16_t advance = p < end ? widest[static_cast<unsigned char>(*p)] : kBreak;
    if (!(advance & kBreak)) {
      word += advance;
      continue;
    }
    const double w = points(word);
    word = 0;
    if (line >= 0 && line + space + w > room) {
      ++lines;
      line = -1;
    }
    line = line < 0 ? w : line + space + w;
    if (line > room) {  // a word wider than the room is broken where it reaches the edge
      int extra = static_cast<int>(std::ceil(line / room)) - 1;
      lines += extra;
      line -= extra * room;
    }
    if (p == end) break;
    if (*p == '\n') {
      ++lines;
      line = -1;
    }
  }
  return lines;
}

namespace {

// Widens each column of the block to the widest measure(cell, style, w) of
// its cells outside merged blocks (0 for a cell that does not count), where
// w is the widest so far: a measure may give any width up to w for a cell
// that is no wider. One pass over the rows, as the cells are stored.
template <class Measure>
void widenTo(Workbook &wb, const Area &a, Measure measure) {
  std::vector<double> widest(static_cast<std::size_t>(a.col2 - a.col1 + 1), 0.0);
  for (int r = a.row1; r <= a.row2; ++r) {
    const int last = std::min(a.col2, wb.columnCount(r));
    for (int c = a.col1; c <= last; ++c) {
      const Cell *cell = wb.cell(r, c);
      double &w = widest[static_cast<std::size_t>(c - a.col1)];
      const double m = measure(*cell, wb.style(cell->style), w);
      if (m > w && !wb.mergeAt(r, c)) w = m;
    }
  }
  for (int c = a.col1; c <= a.col2; ++c) {
    const double w = widest[static_cast<std::size_t>(c - a.col1)];
    if (w > columnRoom(wb, c)) wb.setColumnWidth(c, widthForRoom(w));
  }
}

// What bounds the shown width of a style's numbers: the decimals of its
// fixed format (-1: none) and the advances, bold and widest metrics, of its
// widest digit, of "." and of "-".
struct NumberBound {
  bool known = false;
  int decimals = -1;
  long digit = 0, dot = 0, minus = 0;
};

NumberBound numberBound(const Style &s) {
  NumberBound b;
  b.known = true;
  b.decimals = fixedDecimals(s.numberFormat);
  const std::uint16_t *table = widestTable(s.font, true);
  for (char ch = '0'; ch <= '9'; ++ch) b.digit = std::max<long>(b.digit, table[static_cast<unsigned char>(ch)]);
  b.dot = table[static_cast<unsigned char>('.')];
  b.minus = table[static_cast<unsigned char>('-')];
  return b;
}

// A number's shown width in bold, widest metrics. A whole number, or one in
// a fixed format, whose characters each as wide as the widest digit cannot
// pass atLeast is not formatted: it gives that bound instead.
double numberPoints(const Cell &cell, const Style &s, const NumberBound &b, double atLeast) {
  // A whole number in the general format shows no decimals either.
  const int decimals = b.decimals < 0 && cell.kind == Kind::Integer ? 0 : b.decimals;
  const double x = std::fabs(cell.number);
  if (decimals >= 0 && x < 1e15) {
    // Integer digits: those of the value with room for rounding up.
    int digits = 1;
    const double top = x * (1 + 1e-12) + 1;
    for (double t = 10; t <= top; t *= 10) ++digits;
    long bound = digits * b.digit + (cell.number < 0 ? b.minus : 0);
    if (decimals > 0) bound += b.dot + decimals * b.digit;
    const double points = static_cast<double>(bound) / 1000.0 * s.size;  // as textPoints() scales
    if (points <= atLeast) return points;
  }
  return textPoints(shownText(cell, s), s.font, s.size, true, Metrics::Widest);
}

}  // namespace

void widenForNumbers(Workbook &wb, const Area &a) {
  std::vector<NumberBound> bounds(wb.styleCount());
  widenTo(wb, a, [&bounds](const Cell &cell, const Style &s, double atLeast) {
    if (cell.kind != Kind::Integer && cell.kind != Kind::Number) return 0.0;
    NumberBound &b = bounds[cell.style];
    if (!b.known) b = numberBound(s);
    return numberPoints(cell, s, b, atLeast);
  });
}

void widenForTexts(Workbook &wb, const Area &a, Metrics m) {
  widenTo(wb, a, [m](const Cell &cell, const Style &s, double) {
    if (cell.kind != Kind::Text || s.wrap) return 0.0;
    return textPoints(cell.text, s.font, s.size, s.bold, m);
  });
}

void fitRowHeights(Workbook &wb, int row1, int row2) {
  struct Tall {
    Area block;
    double need;
  };
  std::vector<Tall> tall;
  // The merged blocks that reach the rows, and of them those in the row at
  // hand, in the workbook's order (the first that holds a cell is the one
  // mergeAt() finds).
  std::vector<const Area *> reach, inRow;
  for (const Area &m : wb.merges())
    if (m.row1 <= row2 && m.row2 >= row1) reach.push_back(&m);
  // The columns' rooms (the widths stay as they are here).
  std::vector<double> rooms;
  auto roomOf = [&](int col) {
    if (static_cast<int>(rooms.size()) < col)
      for (int k = static_cast<int>(rooms.size()) + 1; k <= col; ++k) rooms.push_back(columnRoom(wb, k));
    return rooms[static_cast<std::size_t>(col - 1)];
  };
  // The heights of a few lines of the font size last seen, as most cells
  // share a size.
  double known[8] = {}, knownSize = -1;
  auto height = [&](int lines, double size) {
    if (lines < 1 || lines > 8) return linesHeight(lines, size);
    if (size != knownSize) {
      knownSize = size;
      std::fill(std::begin(known), std::end(known), 0.0);
    }
    double &h = known[lines - 1];
    if (h == 0) h = linesHeight(lines, size);
    return h;
  };
  for (int r = row1; r <= row2; ++r) {
    inRow.clear();
    for (const Area *m : reach)
      if (m->row1 <= r && m->row2 >= r) inRow.push_back(m);
    double need = 0;
    const int cols = wb.columnCount(r);
    for (int c = 1; c <= cols; ++c) {
      const Cell *cell = wb.cell(r, c);
      const Area *m = nullptr;
      for (const Area *b : inRow)
        if (b->col1 <= c && b->col2 >= c) {
          m = b;
          break;
        }
      if (!cell || (m && (m->row1 != r || m->col1 != c))) continue;  // a covered cell of a merge
      const Style &s = wb.style(cell->style);
      int lines = 1;
      if (s.wrap && cell->kind == Kind::Text) {
        double room = 0;
        for (int k = m ? m->col1 : c; k <= (m ? m->col2 : c); ++k) room += roomOf(k);
        lines = wrappedLines(cell->text, room, s.font, s.size, s.bold);
      }
      double h = height(lines, s.size);
      if (m && m->row2 > m->row1) {
        tall.push_back({*m, h});
        h = height(1, s.size);
      }
      need = std::max(need, h);
    }
    wb.setRowHeight(r, need > 0 ? need : linesHeight(1, kDefaultFontSize));
  }
  for (const Tall &t : tall) {
    int first = std::max(t.block.row1, row1), last = std::min(t.block.row2, row2);
    double have = 0;
    for (int r = t.block.row1; r <= t.block.row2; ++r) have += rowPoints(wb, r);
    if (have >= t.need || last < first) continue;
    double more = roundUpToPixel((t.need - have) / (last - first + 1));
    for (int r = first; r <= last; ++r) wb.setRowHeight(r, wb.rowHeight(r) + more);
  }
}

namespace {

struct PaperSize {
  double width, height;  // inches, upright
};

PaperSize paperOf(const PageSetup &p) {
  if (p.paper == Paper::A3) return {11.69, 16.54};
  return {8.27, 11.69};
}

double margin(double m, double def) { return m >= 0 ? m : def; }

}  // namespace

double pageWidth(const PageSetup &p) {
  PaperSize paper = paperOf(p);
  double w = p.landscape ? paper.height : paper.width;
  return (w - margin(p.left, 0.7) - margin(p.right, 0.7)) * 72;
}

double pageHeight(const PageSetup &p) {
  PaperSize paper = paperOf(p);
  double h = p.landscape ? paper.width : paper.height;
  return (h - margin(p.top, 0.75) - margin(p.bottom, 0.75)) * 72;
}

int widthScale(const Workbook &wb, const PageSetup &p) {
  const Area a = p.printArea.row1 > 0 ? p.printArea : wb.usedArea();
  double width = 0;
  for (int c = a.col1; c <= a.col2; ++c) width += columnPoints(wb, c);
  const double room = pageWidth(p) * kPageFill;
  if (width <= room) return 100;
  return std::max(10, static_cast<int>(std::floor(100 * room / width)));
}

namespace {

// The heights of the rows a page setup prints and of its title rows, taken
// once for the layouts tried at several scales.
struct PrintRows {
  Area area;
  std::vector<double> heights;  // of area.row1 onwards
  double titles = 0;
  PrintRows(const Workbook &wb, const PageSetup &p) : area(p.printArea.row1 > 0 ? p.printArea : wb.usedArea()) {
    for (int r = area.row1; r <= area.row2; ++r) heights.push_back(rowPoints(wb, r));
    if (p.titleFirst > 0)
      for (int r = p.titleFirst; r <= p.titleLast; ++r) titles += rowPoints(wb, r);
  }
  double height(int row) const { return heights[static_cast<std::size_t>(row - area.row1)]; }
};

std::vector<int> breaksOf(const PrintRows &rows, const PageSetup &p, int keepFrom, int lead) {
  const Area &a = rows.area;
  const double room = pageHeight(p) * kPageFill * 100 / (p.scale > 0 ? p.scale : 100);
  // A page that starts after the title rows prints them first.
  auto head = [&](int start) { return p.titleFirst > 0 && start > p.titleLast ? rows.titles : 0.0; };

  std::vector<int> breaks;
  auto lay = [&](int from) {
    double used = head(from);
    bool empty = true;
    for (int r = from; r <= a.row2; ++r) {
      double h = rows.height(r);
      if (!empty && used + h > room) {
        breaks.push_back(r);
        used = head(r);
      }
      used += h;
      empty = false;
    }
  };
  lay(a.row1);

  // The kept rows and their lead: when a break falls among them, they start
  // a page of their own.
  const int start = std::max(a.row1, keepFrom - lead);
  if (keepFrom > a.row2 || start <= a.row1) return breaks;
  auto inside = std::find_if(breaks.begin(), breaks.end(), [&](int b) { return b > start; });
  if (inside == breaks.end()) return breaks;
  breaks.erase(inside, breaks.end());
  if (breaks.empty() || breaks.back() != start) breaks.push_back(start);
  lay(start);
  return breaks;
}

}  // namespace

std::vector<int> pageBreaks(const Workbook &wb, const PageSetup &p, int keepFrom, int lead) {
  return breaksOf(PrintRows(wb, p), p, keepFrom, lead);
}

int fewestPagesScale(const Workbook &wb, PageSetup p, int keepFrom, int lead, int least) {
  const PrintRows rows(wb, p);
  const int top = p.scale > 0 ? p.scale : 100;
  int best = top;
  std::size_t fewest = breaksOf(rows, p, keepFrom, lead).size();
  for (int s = top - 1; s >= least && fewest > 0; --s) {
    p.scale = s;
    std::size_t n = breaksOf(rows, p, keepFrom, lead).size();
    if (n < fewest) {
      fewest = n;
      best = s;
    }
  }
  return best;
}

}  // namespace land::sheet
