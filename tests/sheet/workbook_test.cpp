// The spreadsheet layer: addresses, range formatting, the .xlsx writer (read
// back by an independent reader) and the application's workbooks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "base/vntext.h"
#include "sheet/workbook.h"
#include "support/scratch.h"
#include "support/xlsx_reader.h"

using namespace land::sheet;
namespace fs = std::filesystem;

namespace {

// The width a file stores for a column width in characters (7-pixel digits,
// 5 pixels of padding, 1/256 steps), which is what a reader sees.
double storedWidth(double w) {
  int pixels = static_cast<int>(w * 7 + 0.5) + 5;
  return std::floor(pixels / 7.0 * 256) / 256;
}

}  // namespace

TEST(SheetAddress, NamesAndParsing) {
  struct Case {
    int row, col;
    const char *name;
  } cases[] = {{1, 1, "A1"}, {7, 2, "B7"}, {1, 26, "Z1"}, {1, 27, "AA1"}, {10, 702, "ZZ10"},
               {3, 703, "AAA3"}, {1048576, 16384, "XFD1048576"}};
  for (const Case &c : cases) {
    EXPECT_EQ(cellName(c.row, c.col), c.name);
    int r = 0, col = 0;
    ASSERT_TRUE(parseCell(c.name, r, col)) << c.name;
    EXPECT_EQ(r, c.row);
    EXPECT_EQ(col, c.col);
  }
  int r = 0, c = 0;
  ASSERT_TRUE(parseCell("j63", r, c));
  EXPECT_EQ(r, 63);
  EXPECT_EQ(c, 10);
  for (const char *bad : {"", "A", "7", "A0", "A01", "XFE1", "A1048577", "A1B", "1A", "A-1"})
    EXPECT_FALSE(parseCell(bad, r, c)) << bad;

  Area a = area("c9", "a2");  // corners in either order
  EXPECT_EQ(areaName(a), "A2:C9");
  EXPECT_EQ(areaName(area("B3", "B3")), "B3");
  EXPECT_THROW(area("A1", "nonsense"), Error);
}

TEST(SheetRange, FormatsAndMerges) {
  Workbook wb("Book1");
  wb.setText(2, 1, "title");
  wb.range("A2", "F2").merge().fontName(".VnTimeH").fontSize(12).bold().center().wrap();
  wb.range("C10", "C12").numberFormat("0.0");
  const Style &s = wb.styleAt(2, 4);
  EXPECT_EQ(s.font, ".VnTimeH");
  EXPECT_EQ(s.size, 12);
  EXPECT_TRUE(s.bold);
  EXPECT_EQ(s.hAlign, HAlign::Center);
  EXPECT_EQ(s.vAlign, VAlign::Center);
  EXPECT_TRUE(s.wrap);
  EXPECT_EQ(wb.styleAt(11, 3).numberFormat, "0.0");
  EXPECT_EQ(wb.styleAt(1, 1).font, kDefaultFont);  // untouched cell

  ASSERT_NE(wb.mergeAt(2, 6), nullptr);
  EXPECT_EQ(areaName(*wb.mergeAt(2, 6)), "A2:F2");
  EXPECT_EQ(wb.mergeAt(3, 1), nullptr);
  // A merge that overlaps an earlier one undoes it; a one-cell merge is nothing.
  wb.range("E2", "G3").merge();
  wb.range("A5", "A5").merge();
  ASSERT_EQ(wb.merges().size(), 1u);
  EXPECT_EQ(areaName(wb.merges()[0]), "E2:G3");

  // Cells sharing a format share one style.
  wb.range("A20", "Z200").fontName(".VnTime").fontSize(10);
  EXPECT_LT(wb.styleCount(), 10u);
  EXPECT_EQ(wb.usedArea(), (Area{1, 1, 200, 26}));
}

// The grid of a report table: every border of the heads in colour 1; in the
// body dashed inner lines, a thin outline and a continuous rule left of every
// cell. A line two cells share is the same on both sides.
TEST(SheetRange, TableGridBorders) {
  Workbook wb("Book1");
  wb.range("A9", "C12").bordersColor(1);
  wb.range("A10", "C12").bordersColor(1).bordersLine(Line::Dash).borderAround(Line::Continuous, 1).leftRule(Line::Continuous, 1);

  auto edges = [&](const char *a1) {
    int r, c;
    parseCell(a1, r, c);
    const Style &s = wb.styleAt(r, c);
    auto n = [](const Edge &e) { return e.line == Line::None ? 'n' : e.line == Line::Dash ? 'd' : 'c'; };
    return std::string{n(s.left), n(s.top), n(s.right), n(s.bottom)};
  };
  EXPECT_EQ(edges("B9"), "cccc");   // heads: continuous all round
  EXPECT_EQ(edges("A10"), "cccd");  // outline left and top, rule on the right (B10's left)
  EXPECT_EQ(edges("B11"), "cdcd");  // inner row: dashed across, ruled down
  EXPECT_EQ(edges("C11"), "cdcd");  // right edge is the outline
  EXPECT_EQ(edges("B12"), "cdcc");  // bottom is the outline
  EXPECT_EQ(wb.styleAt(11, 2).left.color, 1u);
  EXPECT_EQ(wb.cell(13, 2), nullptr);  // the outline makes no cell below the table
}

TEST(SheetText, Windows1252RoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
  EXPECT_EQ(cp1252ToUtf8("\x80"), "\xE2\x82\xAC");   // euro sign
  EXPECT_EQ(cp1252ToUtf8("\xB8"), "\xC2\xB8");       // a TCVN3 letter byte as its Latin-1 character
  EXPECT_EQ(cp1252ToUtf8("\x81"), "\xC2\x81");       // undefined byte: the control character
}

// What the writer puts in the file, as an independent reader sees it.
TEST(SheetWriter, FileReadBackIndependently) {
  landtest::TempDir dir("land_sheet_writer");
  Workbook wb("Book1");
  std::string high;
  for (int b = 0x80; b < 0x100; ++b) high += static_cast<char>(b);
  wb.setText(1, 1, high);
  wb.setText(1, 2, "  two  spaces ");
  wb.setInt(2, 1, 42);
  wb.setNumber(2, 2, 1234.5);
  wb.setText(3, 1, "012");
  wb.setColumnWidth(1, 3.5);
  wb.setColumnWidth(2, 30);
  wb.setColumnWidth(6, 9.8);
  wb.range("A5", "F5").merge();
  wb.setText(5, 1, "merged");
  wb.range("A5", "F5").fontName(".VnTimeH").fontSize(12).bold().center();
  wb.range("B2", "B2").numberFormat("0.0").hAlign(HAlign::Right).wrap();
  wb.range("A8", "B9").bordersColor(1).bordersLine(Line::Dash).borderAround(Line::Continuous, 1);

  const std::string path = dir.path("book.xlsx");
  wb.writeTo(path);
  EXPECT_EQ(wb.path(), path);
  EXPECT_FALSE(wb.dirty());

  if (!landtest::xlsxReaderRuns()) GTEST_SKIP() << landtest::kNoXlsxReader;
  landtest::XlsxSheet x = landtest::readXlsx(path);
  EXPECT_EQ(x.value("A1"), high);
  EXPECT_EQ(x.value("B1"), "  two  spaces ");
  EXPECT_EQ(x.value("A2"), "42");
  EXPECT_EQ(x.value("B2"), "1234.5");
  EXPECT_EQ(x.cell("A3").kind, "text");
  EXPECT_EQ(x.value("A3"), "012");
  EXPECT_EQ(x.cell("A5").font, ".VnTimeH");
  EXPECT_EQ(x.cell("A5").size, "12");
  EXPECT_EQ(x.cell("A5").bold, "1");
  EXPECT_EQ(x.cell("A5").halign, "center");
  EXPECT_EQ(x.cell("A5").valign, "center");
  EXPECT_EQ(x.cell("B2").numberFormat, "0.0");
  EXPECT_EQ(x.cell("B2").halign, "right");
  EXPECT_EQ(x.cell("B2").wrap, "1");
  EXPECT_EQ(x.cell("A1").font, std::string(kDefaultFont));
  EXPECT_EQ(x.merges, (std::set<std::string>{"A5:F5"}));
  EXPECT_DOUBLE_EQ(x.widths.at("A"), storedWidth(3.5));
  EXPECT_DOUBLE_EQ(x.widths.at("B"), storedWidth(30));
  EXPECT_DOUBLE_EQ(x.widths.at("F"), storedWidth(9.8));
  EXPECT_EQ(x.widths.count("C"), 0u);
  const landtest::XlsxCell &a8 = x.cell("A8"), &b9 = x.cell("B9");
  EXPECT_EQ(a8.left + a8.top + a8.right + a8.bottom, "thinthindasheddashed");
  EXPECT_EQ(b9.left + b9.top + b9.right + b9.bottom, "dasheddashedthinthin");
}

// The workbook keeps its cells' values and texts: a row that grows wider
// than any before it keeps what it held, a text of any length reads back
// whole, and a text set from another cell's text, or replacing a cell's
// text, is the one set; in the file too.
TEST(SheetCells, ValuesStayAsRowsGrowAndTextsChange) {
  landtest::TempDir dir("land_sheet_cells");
  Workbook wb("Book1");
  const std::string longText(20000, 'x');  // a text with a block of its own
  wb.setText(1, 1, "first");
  wb.setInt(1, 2, 7);
  wb.setNumber(2, 1, 2.5);
  wb.setText(2, 3, longText);
  wb.setText(2, 40, "far");  // wider than any row so far
  wb.setText(3, 1, wb.cell(1, 1)->text);
  wb.setText(1, 1, "replaced by a longer text");
  wb.setText(2, 1, "number replaced");
  wb.setInt(3, 1, 3);
  wb.setText(3, 1, "text again");
  wb.range("B1", "AZ3").bold();  // every row reaches column 52
  wb.setText(1, 60, "wider still");

  EXPECT_EQ(wb.cell(1, 1)->text, "replaced by a longer text");
  EXPECT_EQ(wb.cell(1, 2)->kind, Kind::Integer);
  EXPECT_EQ(wb.cell(1, 2)->number, 7);
  EXPECT_EQ(wb.cell(2, 1)->kind, Kind::Text);
  EXPECT_EQ(wb.cell(2, 1)->text, "number replaced");
  EXPECT_EQ(wb.cell(2, 3)->text, longText);
  EXPECT_EQ(wb.cell(2, 40)->text, "far");
  EXPECT_EQ(wb.cell(3, 1)->text, "text again");
  EXPECT_EQ(wb.cell(2, 39)->kind, Kind::Empty);
  EXPECT_TRUE(wb.styleAt(2, 40).bold);
  EXPECT_FALSE(wb.styleAt(1, 1).bold);
  EXPECT_EQ(wb.columnCount(1), 60);
  EXPECT_EQ(wb.columnCount(3), 52);
  EXPECT_EQ(wb.cell(3, 53), nullptr);

  const std::string path = dir.path("cells.xlsx");
  wb.writeTo(path);
  if (!landtest::xlsxReaderRuns()) GTEST_SKIP() << landtest::kNoXlsxReader;
  landtest::XlsxSheet x = landtest::readXlsx(path);
  EXPECT_EQ(x.value("A1"), "replaced by a longer text");
  EXPECT_EQ(x.value("B1"), "7");
  EXPECT_EQ(x.value("C2"), longText);
  EXPECT_EQ(x.value("AN2"), "far");
  EXPECT_EQ(x.value("A3"), "text again");
  EXPECT_EQ(x.value("BH1"), "wider still");
  EXPECT_EQ(x.cell("AN2").bold, "1");
}

TEST(SheetApplication, WorkbooksNamesAndFiles) {
  landtest::TempDir scratch("land_sheet_app");
  const fs::path &dir = scratch.dir();
  fs::path tmp = dir / "tmp";
  fs::create_directories(tmp);
  landtest::TempFolderAs temp(tmp.string());
  Application app;
  Workbook &b1 = app.add();
  Workbook &b2 = app.add();
  EXPECT_EQ(b1.name(), "Book1");
  EXPECT_EQ(b2.name(), "Book2");
  EXPECT_EQ(app.count(), 2u);
  EXPECT_EQ(app.workbook(2), &b2);
  EXPECT_EQ(app.workbook(0), nullptr);
  EXPECT_EQ(app.workbook(3), nullptr);

  // Saved as: the name gets ".xlsx" and the file exists at once.
  const std::string base = (dir / "xa1_pl14").string();
  app.saveAs(b1, base);
  EXPECT_EQ(b1.name(), "xa1_pl14.xlsx");
  EXPECT_EQ(b1.path(), base + ".xlsx");
  EXPECT_TRUE(fs::exists(base + ".xlsx"));

  b1.setText(1, 1, "named");
  b2.setText(1, 1, "unsaved");
  app.finishCommand();
  EXPECT_EQ(b2.path(), (tmp / "Book2.xlsx").string());
  if (landtest::xlsxReaderRuns()) {
    EXPECT_EQ(landtest::readXlsx(base + ".xlsx").value("A1"), "named");
    EXPECT_EQ(landtest::readXlsx(b2.path()).value("A1"), "unsaved");
  } else {
    EXPECT_TRUE(fs::exists(b2.path()));
  }
  EXPECT_EQ(b2.name(), "Book2");

  app.saveWorkspace((dir / "xa1").string(), {b1.path(), b2.path()});
  std::string ws;
  {
    FILE *f = std::fopen((dir / "xa1.xlw").string().c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[1024];
    ws.assign(buf, std::fread(buf, 1, sizeof buf, f));
    std::fclose(f);
  }
  EXPECT_EQ(ws, b1.path() + "\r\n" + b2.path() + "\r\n");

  // A file that cannot be written is an error with the file's name; no
  // temporary file is left, and the workbook keeps its name.
  Workbook &b3 = app.add();
  const std::string bad = (dir / "missing" / "x").string();
  try {
    app.saveAs(b3, bad);
    ADD_FAILURE() << "no error";
  } catch (const Error &e) {
    EXPECT_NE(std::string(e.what()).find(bad + ".xlsx"), std::string::npos) << e.what();
  }
  EXPECT_EQ(b3.name(), "Book3");
  EXPECT_FALSE(b3.named());

  app.quit();
  EXPECT_EQ(app.count(), 0u);
  EXPECT_EQ(app.add().name(), "Book1");
}

// A workbook set to Unicode output: each text converted from the encoding
// its font tells, capitals for the capital font, the Unicode font in place
// of the 8-bit ones; the workbook itself keeps what it was given.
TEST(SheetText, UnicodeOutputByFont) {
  Workbook wb("Book1");
  const struct {
    const char *font;
    std::string bytes;
    const char *text, *written;
  } cases[] = {
      {".VnTime", std::string(TV3("Hợp tác xã")), "Hợp tác xã", "Times New Roman"},
      {".VnTimeH", std::string(TV3("bảng tổng hợp")), "BẢNG TỔNG HỢP", "Times New Roman"},
      {"VNI-Times", std::string(TVNI("Việt Nam")), "Việt Nam", "Times New Roman"},
      // no font of its own: the register's TCVN3; a byte that is no letter stays
      {"Calibri", std::string(TV3("Tờ số ")) + "\x80", "Tờ số €", "Calibri"},
  };
  int row = 1;
  for (const auto &c : cases) {
    wb.setText(row, 1, c.bytes);
    wb.cells(row, 1).fontName(c.font);
    ++row;
  }
  for (bool on : {false, true}) {
    wb.setUnicode(on);
    EXPECT_EQ(wb.unicode(), on);
    row = 1;
    for (const auto &c : cases) {
      SCOPED_TRACE(c.font);
      const Cell *cell = wb.cell(row, 1);
      const Style &s = wb.style(cell->style);
      EXPECT_EQ(cell->text, c.bytes);
      EXPECT_EQ(s.font, c.font);
      EXPECT_EQ(wb.writtenText(*cell), on ? std::string(c.text) : cp1252ToUtf8(c.bytes));
      EXPECT_EQ(wb.writtenFont(s), on ? c.written : c.font);
      ++row;
    }
  }
}
