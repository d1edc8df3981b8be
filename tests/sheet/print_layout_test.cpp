// Printing a sheet: the page setup and row heights in the written file (read
// back by an independent reader), and the layout that sizes rows, columns and
// pages for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "base/vntext.h"
#include "sheet/print_layout.h"
#include "support/scratch.h"
#include "support/xlsx_reader.h"

using namespace land::sheet;
namespace fs = std::filesystem;

TEST(SheetPrint, PageSetupAndHeightsReadBack) {
  landtest::TempDir dir("land_sheet_print");
  const std::string path = dir.path("p.xlsx");

  Workbook wb("Book1");
  for (int r = 1; r <= 40; ++r) wb.setInt(r, 1, r);
  wb.setRowHeight(3, 44.25);
  PageSetup p;
  p.landscape = true;
  p.paper = Paper::A4;
  p.left = 0.6;
  p.right = 0.4;
  p.top = p.bottom = 0.5;
  p.centerHorizontally = true;
  p.titleFirst = 2;
  p.titleLast = 3;
  p.printArea = {1, 1, 40, 4};
  p.scale = 95;
  p.breaks = {21, 35};
  wb.setPageSetup(p);
  EXPECT_EQ(wb.pageSetup(), p);
  // A setup naming a row past the sheet's end is refused.
  PageSetup tooLong = p;
  tooLong.breaks = {2000000};
  EXPECT_THROW(wb.setPageSetup(tooLong), Error);
  EXPECT_EQ(wb.pageSetup(), p);
  wb.writeTo(path);

  if (!landtest::xlsxReaderRuns()) GTEST_SKIP() << landtest::kNoXlsxReader;
  landtest::XlsxSheet x = landtest::readXlsx(path);
  EXPECT_EQ(x.heights, (std::map<int, double>{{3, 44.25}}));
  const landtest::XlsxPage &got = x.page;
  EXPECT_EQ(got.orientation, "landscape");
  EXPECT_EQ(got.paper, "9");
  EXPECT_EQ(got.scale, "95");
  EXPECT_FALSE(got.fitToPage);
  EXPECT_DOUBLE_EQ(got.left, 0.6);
  EXPECT_DOUBLE_EQ(got.right, 0.4);
  EXPECT_DOUBLE_EQ(got.top, 0.5);
  EXPECT_DOUBLE_EQ(got.bottom, 0.5);
  EXPECT_TRUE(got.centered);
  EXPECT_EQ(got.titles, "2:3");
  EXPECT_EQ(got.printArea, "A1:D40");
  EXPECT_EQ(got.breaks, (std::vector<int>{21, 35}));

  // Fitted to one page across: the file holds the fit, not the breaks.
  p.fitWide = 1;
  p.fitTall = 0;
  wb.setPageSetup(p);
  wb.writeTo(path);
  x = landtest::readXlsx(path);
  EXPECT_TRUE(x.page.fitToPage);
  EXPECT_EQ(x.page.fitHeight, "0");
  EXPECT_TRUE(x.page.breaks.empty());
}

TEST(SheetPrint, TextWidthsAndShownNumbers) {
  // The substitute draws digits wider than the Times design of .VnTime; the
  // widest metrics take the wider glyph of each character.
  const double named = textPoints("12345.6", ".VnTime", 10, true, Metrics::Named);
  const double substitute = textPoints("12345.6", ".VnTime", 10, true, Metrics::Substitute);
  EXPECT_NEAR(named, 10 * (6 * 0.5 + 0.25), 0.05);
  EXPECT_GT(substitute, named);
  EXPECT_DOUBLE_EQ(textPoints("12345.6", ".VnTime", 10, true, Metrics::Widest), substitute);
  // The capitals face is wider than the text face for the same bytes.
  EXPECT_GT(textPoints("abc", ".VnTimeH", 10, false, Metrics::Named),
            textPoints("abc", ".VnTime", 10, false, Metrics::Named));

  struct Case {
    Kind kind;
    double number;
    const char *format, *shown;
  } cases[] = {{Kind::Number, 71490.66, "0.0", "71490.7"}, {Kind::Number, 12, "0.0", "12.0"},
               {Kind::Number, 0.125, "", "0.125"},      {Kind::Integer, 77, "", "77"},
               {Kind::Number, 2.5, "0", "3"},           {Kind::Number, 7.25, "0.00", "7.25"}};
  for (const Case &c : cases) {
    Cell cell;
    cell.kind = c.kind;
    cell.number = c.number;
    Style s;
    s.numberFormat = c.format;
    EXPECT_EQ(shownText(cell, s), c.shown) << c.number << " " << c.format;
  }
}

// A bold five-digit total in a column of 7.5 characters: wide enough in the
// annex font, not in the substitute, so the column is widened to hold it;
// a column whose numbers fit keeps its width.
TEST(SheetPrint, ColumnsHoldTheirNumbersInBold) {
  Workbook wb("Book1");
  wb.setColumnWidth(1, 7.5);
  wb.setColumnWidth(2, 7.5);
  wb.setNumber(1, 1, 82398.1);
  wb.setNumber(1, 2, 398.1);
  wb.range("A1", "B1").fontName(".VnTime").fontSize(10).numberFormat("0.0");
  ASSERT_LT(textPoints("82398.1", ".VnTime", 10, true, Metrics::Named), columnRoom(wb, 1));
  widenForNumbers(wb, {1, 1, 1, 2});
  EXPECT_GT(wb.columnWidth(1), 7.5);
  EXPECT_GE(columnRoom(wb, 1), textPoints("82398.1", ".VnTime", 10, true, Metrics::Widest));
  EXPECT_EQ(wb.columnWidth(2), 7.5);
}

// A column is widened to hold exactly its widest number as shown: whole
// numbers, fixed formats whose rounding adds a digit (9.96 as "10.0"),
// negative numbers and one that rounds to zero, general numbers, and a
// value past 15 digits, each the widest of its column wherever it stands.
TEST(SheetPrint, ColumnsHoldExactlyTheirWidestNumber) {
  struct Cell {
    double number;
    bool whole;
  };
  struct Column {
    const char *format;
    std::vector<Cell> cells;
  } columns[] = {
      {"0.0", {{9.94, false}, {9.96, false}, {1.25, false}}},
      {"0.0", {{99999.95, false}, {12345.6, false}}},
      {"0.00", {{-0.004, false}, {-12.345, false}, {5, true}}},
      {"0", {{2.5, false}, {999.5, false}, {-7, true}}},
      {"", {{123456, true}, {-99999, true}, {7, true}}},
      {"", {{0.125, false}, {1234.5678, false}}},
      {"0.0", {{123456789012345678.0, false}, {1, false}}},
  };
  Workbook wb("Book1");
  int col = 1;
  for (const Column &c : columns) {
    wb.setColumnWidth(col, 1);
    int row = 1;
    for (const Cell &v : c.cells) {
      if (v.whole)
        wb.setInt(row, col, static_cast<long long>(v.number));
      else
        wb.setNumber(row, col, v.number);
      ++row;
    }
    wb.range(1, col, row - 1, col).fontName(".VnTime").fontSize(10).numberFormat(c.format);
    ++col;
  }
  widenForNumbers(wb, {1, 1, 3, col - 1});
  for (int c = 1; c < col; ++c) {
    double widest = 0;
    for (int r = 1; r <= wb.columnCount(c) || r <= 3; ++r) {
      const land::sheet::Cell *cell = wb.cell(r, c);
      if (!cell || cell->kind == Kind::Empty) continue;
      const Style &s = wb.style(cell->style);
      widest = std::max(widest, textPoints(shownText(*cell, s), s.font, s.size, true, Metrics::Widest));
    }
    EXPECT_EQ(wb.columnWidth(c), widthForRoom(widest)) << "column " << c;
  }
}

// Rows hold their wrapped texts: a two-line address, a head merged over two
// columns that fits their width on one line, a head merged over two rows
// that shares its height between them, and a row without a wrapped text at
// one line.
TEST(SheetPrint, RowsHoldTheirWrappedTexts) {
  Workbook wb("Book1");
  wb.setColumnWidth(1, 30);
  wb.setColumnWidth(2, 20);
  wb.setColumnWidth(3, 20);
  const std::string_view address = TV3("132 Trần Hưng Đạo. Kp Thôn 1, Hòa Bình");
  const std::string_view byUser = TV3("Phân theo đối tượng sử dụng");
  const std::string_view total = TV3("Tổng diện tích trong địa giới hành chính");
  wb.setText(1, 1, address);
  wb.setText(2, 2, byUser);
  wb.range("B2", "C2").merge();
  wb.setText(3, 2, total);
  wb.range("B3", "B4").merge();
  wb.setText(5, 1, address);
  wb.range("A1", "C5").fontName(".VnTime").fontSize(10);
  wb.range("A1", "C4").wrap();
  fitRowHeights(wb, 1, 5);

  const double one = linesHeight(1, 10);
  EXPECT_EQ(wrappedLines(address, columnRoom(wb, 1), ".VnTime", 10, false), 2);
  EXPECT_EQ(wb.rowHeight(1), linesHeight(2, 10));
  EXPECT_EQ(wrappedLines(byUser, columnRoom(wb, 2), ".VnTime", 10, false), 2);
  EXPECT_EQ(wb.rowHeight(2), one);
  const int lines = wrappedLines(total, columnRoom(wb, 2), ".VnTime", 10, false);
  EXPECT_GE(lines, 3);
  EXPECT_GE(wb.rowHeight(3) + wb.rowHeight(4), linesHeight(lines, 10));
  EXPECT_EQ(wb.rowHeight(3), wb.rowHeight(4));
  EXPECT_EQ(wb.rowHeight(5), one);  // not wrapped: one line, the text runs on

  // A word wider than the room is broken where it reaches the edge.
  const std::string word(40, 'W');
  const double room = columnRoom(wb, 2);
  EXPECT_EQ(wrappedLines(word, room, ".VnTime", 10, false),
            static_cast<int>(std::ceil(textPoints(word, ".VnTime", 10, false, Metrics::Widest) / room)));
  EXPECT_EQ(wrappedLines(word, textPoints(word, ".VnTime", 10, false, Metrics::Widest) / 2, ".VnTime", 10, false), 2);
  EXPECT_EQ(wrappedLines("a\nb", 100, ".VnTime", 10, false), 2);
}

// Pages: title rows again on every later page, a break before each row that
// would not fit, and the kept rows with their lead rows on one page.
TEST(SheetPrint, PageBreaksKeepTheLastRowsTogether) {
  Workbook wb("Book1");
  for (int r = 1; r <= 120; ++r) {
    wb.setInt(r, 1, r);
    wb.setRowHeight(r, 15);
  }
  PageSetup p;
  p.paper = Paper::A4;
  p.top = p.bottom = 0.6;
  p.printArea = {1, 1, 100, 1};
  const double room = pageHeight(p) * 0.98;  // about 740 points: 49 rows of 15
  const int perPage = static_cast<int>(room / 15);
  ASSERT_EQ(perPage, 49);

  EXPECT_EQ(pageBreaks(wb, p, 0, 0), (std::vector<int>{50, 99}));
  p.titleFirst = p.titleLast = 1;  // one row repeated: a page after the first holds 48 more
  EXPECT_EQ(pageBreaks(wb, p, 0, 0), (std::vector<int>{50, 98}));

  // Rows 96 to 100 (a signature block) would straddle the break at 98: they
  // go to the next page with the three rows before them.
  EXPECT_EQ(pageBreaks(wb, p, 96, 3), (std::vector<int>{50, 93}));
  // Kept rows that fit where they are move nothing.
  p.printArea = {1, 1, 90, 1};
  EXPECT_EQ(pageBreaks(wb, p, 85, 3), (std::vector<int>{50}));
  p.printArea = {1, 1, 100, 1};

  // At a smaller scale more rows fit a page; the fewest pages come at the
  // largest scale that gives them.
  p.titleFirst = p.titleLast = 0;
  p.scale = 100;
  const int best = fewestPagesScale(wb, p, 0, 0, 80);
  p.scale = best;
  EXPECT_EQ(pageBreaks(wb, p, 0, 0).size(), 1u);
  p.scale = best + 1;
  EXPECT_EQ(pageBreaks(wb, p, 0, 0).size(), 2u);
  EXPECT_EQ(fewestPagesScale(wb, p, 0, 0, 99), best + 1);  // nothing fewer within reach

  // The width: a print area wider than the page is scaled to fit it.
  for (int c = 1; c <= 12; ++c) wb.setColumnWidth(c, 12);
  p.printArea = {1, 1, 100, 12};
  const int scale = widthScale(wb, p);
  EXPECT_LT(scale, 100);
  double width = 0;
  for (int c = 1; c <= 12; ++c) width += columnPoints(wb, c);
  EXPECT_LE(width * scale / 100, pageWidth(p));
  p.printArea = {1, 1, 100, 3};
  EXPECT_EQ(widthScale(wb, p), 100);
}
