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

double roundUpToPixel(double points) { return std::ceil(points / kPointsPerPixel - 1e-9) * kPointsPerPixel; }

int columnPixels(const Workbook &wb, int col) {
  double w = wb.columnWidth(col);
  if (w < 0) w = kDefaultWidth;
  return static_cast<int>(w * 7 + 0.5) + 5;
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
    case Kind::Text: return cell.text;
    case Kind::Integer:
    case Kind::Number: {
      const std::string &f = style.numberFormat;
      if (f == "0") return base::formatFixed(cell.number, 0);
      if (f.size() > 2 && f.compare(0, 2, "0.") == 0 && f.find_first_not_of('0', 2) == std::string::npos)
        return base::formatFixed(cell.number, static_cast<int>(f.size() - 2));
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
  const double space = textPoints(" ", font, size, bold, Metrics::Widest);
  int lines = 1;
  double line = -1;  // width of the current line; -1 while it is empty
  std::size_t pos = 0;
  while (pos <= bytes.size()) {
    std::size_t end = std::min(bytes.find_first_of(" \n", pos), bytes.size());
    double w = textPoints(bytes.substr(pos, end - pos), font, size, bold, Metrics::Widest);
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
    if (end < bytes.size() && bytes[end] == '\n') {
      ++lines;
      line = -1;
    }
    pos = end + 1;
  }
  return lines;
}

namespace {

// Widens each column of the block to the widest measure(cell, style) of its
// cells outside merged blocks (0 for a cell that does not count).
template <class Measure>
void widenTo(Workbook &wb, const Area &a, Measure measure) {
  for (int c = a.col1; c <= a.col2; ++c) {
    double widest = 0;
    for (int r = a.row1; r <= a.row2; ++r) {
      const Cell *cell = wb.cell(r, c);
      if (cell && !wb.mergeAt(r, c)) widest = std::max(widest, measure(*cell, wb.style(cell->style)));
    }
    if (widest > columnRoom(wb, c)) wb.setColumnWidth(c, widthForRoom(widest));
  }
}

}  // namespace

void widenForNumbers(Workbook &wb, const Area &a) {
  widenTo(wb, a, [](const Cell &cell, const Style &s) {
    if (cell.kind != Kind::Integer && cell.kind != Kind::Number) return 0.0;
    return textPoints(shownText(cell, s), s.font, s.size, true, Metrics::Widest);
  });
}

void widenForTexts(Workbook &wb, const Area &a, Metrics m) {
  widenTo(wb, a, [m](const Cell &cell, const Style &s) {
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
  for (int r = row1; r <= row2; ++r) {
    double need = 0;
    for (int c = 1; c <= wb.columnCount(r); ++c) {
      const Cell *cell = wb.cell(r, c);
      const Area *m = wb.mergeAt(r, c);
      if (!cell || (m && (m->row1 != r || m->col1 != c))) continue;  // a covered cell of a merge
      const Style &s = wb.style(cell->style);
      int lines = 1;
      if (s.wrap && cell->kind == Kind::Text) {
        double room = 0;
        for (int k = m ? m->col1 : c; k <= (m ? m->col2 : c); ++k) room += columnRoom(wb, k);
        lines = wrappedLines(cell->text, room, s.font, s.size, s.bold);
      }
      double h = linesHeight(lines, s.size);
      if (m && m->row2 > m->row1) {
        tall.push_back({*m, h});
        h = linesHeight(1, s.size);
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

std::vector<int> pageBreaks(const Workbook &wb, const PageSetup &p, int keepFrom, int lead) {
  const Area a = p.printArea.row1 > 0 ? p.printArea : wb.usedArea();
  const double room = pageHeight(p) * kPageFill * 100 / (p.scale > 0 ? p.scale : 100);
  double titles = 0;
  if (p.titleFirst > 0)
    for (int r = p.titleFirst; r <= p.titleLast; ++r) titles += rowPoints(wb, r);
  // A page that starts after the title rows prints them first.
  auto head = [&](int start) { return p.titleFirst > 0 && start > p.titleLast ? titles : 0.0; };

  std::vector<int> breaks;
  auto lay = [&](int from) {
    double used = head(from);
    bool empty = true;
    for (int r = from; r <= a.row2; ++r) {
      double h = rowPoints(wb, r);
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

int fewestPagesScale(const Workbook &wb, PageSetup p, int keepFrom, int lead, int least) {
  const int top = p.scale > 0 ? p.scale : 100;
  int best = top;
  std::size_t fewest = pageBreaks(wb, p, keepFrom, lead).size();
  for (int s = top - 1; s >= least && fewest > 0; --s) {
    p.scale = s;
    std::size_t n = pageBreaks(wb, p, keepFrom, lead).size();
    if (n < fewest) {
      fewest = n;
      best = s;
    }
  }
  return best;
}

}  // namespace land::sheet
