// The spreadsheet layer: workbooks with one active sheet, written as Office
// Open XML files (.xlsx). Reports create workbooks through the application
// object, write values into cells by row and column (1-based), and format
// blocks of cells given as A1 ranges or by their corner cells. Cell texts are
// the 8-bit bytes the tables hold; the writer stores each byte as its
// Windows-1252 character, so an 8-bit Vietnamese font shows them as meant
// (or, in a workbook set to Unicode output, the texts converted to Unicode).
//
//   auto &wb = sheet::excel().add();
//   wb.setText(2, 1, title);
//   wb.range("A2", "F2").merge().fontName(".VnTimeH").fontSize(12);
//   wb.range("C10", "C20").numberFormat("0.0");
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace land::sheet {

// A failure of the spreadsheet layer (a file that cannot be written, a bad
// address). The report that gets it ends with its text as the message.
struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ---- addresses -------------------------------------------------------------

// A block of cells, 1-based and inclusive.
struct Area {
  int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
  bool contains(int r, int c) const { return r >= row1 && r <= row2 && c >= col1 && c <= col2; }
  bool operator==(const Area &) const = default;
};

// "A" for 1, "Z" for 26, "AA" for 27.
std::string columnName(int col);
// "B7" for row 7, column 2.
std::string cellName(int row, int col);
// "A2:F2"; a single cell gives just its name.
std::string areaName(const Area &a);
// Parses "b7" / "B7" (letters in either case, then the row). False on anything else.
bool parseCell(std::string_view a1, int &row, int &col);
// Parses a column given by its letters ("A", "ag"). False on anything else.
bool parseColumn(std::string_view letters, int &col);
// The block between two cells given in A1 form, in either corner order.
// Throws Error on a bad address.
Area area(std::string_view first, std::string_view last);

// ---- cell formats ------------------------------------------------------------

// Classic alignment codes of the spreadsheet's object model.
enum class HAlign : std::uint8_t { General = 1, Left = 2, Center = 3, Right = 4 };
enum class VAlign : std::uint8_t { Top = 1, Center = 2, Bottom = 3 };
// Border line styles in use (thin weight): 1 continuous, 2 dashed.
enum class Line : std::uint8_t { None = 0, Continuous = 1, Dash = 2 };

struct Edge {
  Line line = Line::None;
  std::uint32_t color = 0;  // the spreadsheet's colour value, 0xBBGGRR
  bool operator==(const Edge &) const = default;
};

// The font every cell has until it is given another one.
inline constexpr std::string_view kDefaultFont = "Calibri";
inline constexpr double kDefaultFontSize = 11;

struct Style {
  std::string font{kDefaultFont};
  double size = kDefaultFontSize;
  bool bold = false;
  HAlign hAlign = HAlign::General;
  VAlign vAlign = VAlign::Bottom;
  bool wrap = false;
  std::string numberFormat;  // empty: General
  Edge left, top, right, bottom;
  bool operator==(const Style &) const = default;
};

// ---- cells -----------------------------------------------------------------

enum class Kind : std::uint8_t { Empty, Text, Integer, Number };

struct Cell {
  Kind kind = Kind::Empty;
  std::uint32_t style = 0;  // index into Workbook::style(); 0 is the default
  double number = 0;        // Integer and Number values
  std::string_view text;    // Text values, 8-bit bytes, kept by the workbook while it is open
};

// ---- printing ----------------------------------------------------------------

// Paper sizes by the spreadsheet's paper codes.
enum class Paper : std::uint8_t { Default = 0, A3 = 8, A4 = 9 };

// How the sheet prints. Rows are 1-based; 0 leaves a setting to the program.
struct PageSetup {
  bool landscape = false;
  Paper paper = Paper::Default;
  // Margins in inches; negative: the program's default.
  double left = -1, right = -1, top = -1, bottom = -1;
  bool centerHorizontally = false;
  // Rows printed again at the top of every page.
  int titleFirst = 0, titleLast = 0;
  // Scale in percent (0: 100), or the number of pages the print area is
  // fitted to across and down (0 down: as many as it takes). A fitted sheet
  // ignores its page breaks and scale.
  int scale = 0;
  int fitWide = 0, fitTall = 0;
  // The block printed (row1 0: the cells in use).
  Area printArea{0, 0, 0, 0};
  // A page starts at each of these rows, in ascending order.
  std::vector<int> breaks;
  bool operator==(const PageSetup &) const = default;
};

class Workbook;

// A block of cells of a workbook; each call formats every cell of the block
// and returns the range, so calls chain.
class Range {
 public:
  Range(Workbook &wb, Area a) : wb_(&wb), a_(a) {}
  const Area &area() const { return a_; }

  Range &fontName(std::string_view name);
  Range &fontSize(double size);
  Range &bold(bool on = true);
  Range &hAlign(HAlign h);
  Range &vAlign(VAlign v);
  // Centres horizontally and vertically.
  Range &center();
  Range &wrap(bool on = true);
  Range &numberFormat(std::string_view format);
  // Merges the block into one cell (a one-cell block stays as it is). Merged
  // blocks that overlap it are undone first.
  Range &merge();
  // The colour of every border of every cell; a border without a line gets a
  // continuous one.
  Range &bordersColor(std::uint32_t color);
  // The line style of every border of every cell, inner ones included.
  Range &bordersLine(Line line);
  // A thin outline around the block.
  Range &borderAround(Line line, std::uint32_t color);
  // The left border of every cell of the block.
  Range &leftRule(Line line, std::uint32_t color);

 private:
  Workbook *wb_;
  Area a_;
};

// One workbook with its single (active) sheet.
class Workbook {
 public:
  explicit Workbook(std::string name);
  ~Workbook();
  Workbook(const Workbook &) = delete;
  Workbook &operator=(const Workbook &) = delete;

  // "Book1" while unsaved, the file's name ("x_pl14.xlsx") once saved as.
  const std::string &name() const { return name_; }
  // The full path of the workbook's file; empty until it has one.
  const std::string &path() const { return path_; }
  // True when saved as a named file by the report (not a temporary copy).
  bool named() const { return named_; }

  // Unicode output, for machines without the 8-bit Vietnamese fonts: the
  // file holds each text converted to Unicode from the encoding its font
  // tells (TCVN3 for ".VnTime" and ".VnTimeH", VNI for "VNI-Times", TCVN3,
  // the register's encoding, in any other font), the texts of a capital font
  // in real capitals, and a Unicode font in place of the 8-bit one. The
  // workbook keeps the bytes and fonts it was given, so its layout is that
  // of the default output.
  void setUnicode(bool on);
  bool unicode() const { return unicode_; }
  // A cell's text and a style's font name as the file holds them (UTF-8).
  std::string writtenText(const Cell &c) const;
  std::string writtenFont(const Style &s) const;
  // Appends writtenText(c) to out.
  void appendWrittenText(std::string &out, const Cell &c) const;

  // Values. Rows and columns are 1-based; a value replaces the cell's value
  // and keeps its format. A number that is not finite (an overflowed sum)
  // leaves the cell empty, as spreadsheet readers refuse one, and is counted.
  void setText(int row, int col, std::string_view bytes);
  void setInt(int row, int col, long long value);
  void setNumber(int row, int col, double value);
  // How many numbers that were not finite were set since the last call.
  int takeNonFinite();

  Range range(std::string_view first, std::string_view last) { return Range(*this, area(first, last)); }
  Range range(int row1, int col1, int row2, int col2);
  Range cells(int row, int col) { return range(row, col, row, col); }

  // Width of a column in characters; negative: the default width.
  void setColumnWidth(int col, double width);
  double columnWidth(int col) const;
  // Height of a row in points; negative: the program's own height.
  void setRowHeight(int row, double points);
  double rowHeight(int row) const;
  const std::vector<double> &rowHeights() const { return heights_; }

  void setPageSetup(PageSetup setup);
  const PageSetup &pageSetup() const { return page_; }

  // Reading back. cell() is null for a cell never written or formatted.
  const Cell *cell(int row, int col) const;
  const Style &style(std::uint32_t id) const { return styles_[id]; }
  const Style &styleAt(int row, int col) const;
  std::size_t styleCount() const { return styles_.size(); }
  // The merged block that holds the cell, or null.
  const Area *mergeAt(int row, int col) const;
  const std::vector<Area> &merges() const { return merges_; }
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // Number of columns with a cell in the row (1-based row).
  int columnCount(int row) const;
  // The block from A1 to the last row and column that hold a cell (A1:A1 when empty).
  Area usedArea() const;
  const std::vector<double> &columnWidths() const { return widths_; }

  // Values and formats changed since the workbook was last written.
  bool dirty() const { return dirty_; }

  // Writes the workbook to path atomically (temporary file, then rename).
  // Throws Error when it cannot.
  void writeTo(const std::string &path);

 private:
  friend class Range;
  friend class Application;
  Cell &at(int row, int col);
  std::uint32_t intern(const Style &s);
  // Replaces the style of every cell of a, through f(style, variant), where
  // variant(r, c) (below 16) tells cells apart that change differently.
  template <class Variant, class F>
  void restyle(const Area &a, Variant variant, F f, bool create = true);
  void mirrorEdges(const Area &a, unsigned sides, const Edge &e, bool onlyLines);

  std::string name_, path_;
  bool named_ = false;
  bool unicode_ = false;
  bool dirty_ = true;
  int nonFinite_ = 0;
  // A row's cells, a run of cells in one of the workbook's cell blocks: the
  // rows lie one after the other in memory as they are written, and closing
  // the workbook frees a few blocks.
  struct Row {
    Cell *cells = nullptr;
    std::uint32_t count = 0, room = 0;
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    Cell &operator[](std::size_t i) { return cells[i]; }
    const Cell &operator[](std::size_t i) const { return cells[i]; }
  };
  // Makes the row reach column col (its new cells empty).
  void widenRow(Row &row, int col);
  std::vector<Row> rows_;
  struct FreeBlock {
    void operator()(void *p) const { ::operator delete(p); }
  };
  std::vector<std::unique_ptr<Cell, FreeBlock>> cellBlocks_;
  Cell *cellFree_ = nullptr;
  std::size_t cellLeft_ = 0;
  std::uint32_t widestRow_ = 0;
  // The cells' texts, in blocks that stay in place while the workbook lives
  // (a text replaced keeps its bytes until then).
  std::vector<std::unique_ptr<char[]>> textBlocks_;
  char *textFree_ = nullptr;
  std::size_t textLeft_ = 0;
  std::string_view keepText(std::string_view bytes);
  std::vector<Style> styles_;
  struct StyleIndex;
  std::unique_ptr<StyleIndex> index_;
  std::vector<Area> merges_;
  std::vector<double> widths_;   // by column - 1; negative: default
  std::vector<double> heights_;  // by row - 1; negative: default
  PageSetup page_;
};

inline const Cell *Workbook::cell(int row, int col) const {
  if (row < 1 || col < 1 || row > static_cast<int>(rows_.size())) return nullptr;
  const Row &r = rows_[row - 1];
  if (col > static_cast<int>(r.size())) return nullptr;
  return &r[col - 1];
}

inline int Workbook::columnCount(int row) const {
  if (row < 1 || row > static_cast<int>(rows_.size())) return 0;
  return static_cast<int>(rows_[row - 1].size());
}

// The spreadsheet application: the workbooks open in this library. Reports
// add workbooks, save them under names, and at the end of each command call
// finishCommand(), which writes every changed workbook: named ones to their
// files, the others to the temporary folder as "BookN.xlsx" (a workbook whose
// file there already exists, and is not its own, takes the next free N).
class Application {
 public:
  // Workbooks.Add: a new empty workbook named "BookN" (N counts from 1 since
  // the application started).
  Workbook &add();
  // SaveAs: the workbook's file becomes base + ".xlsx" and is written at once.
  void saveAs(Workbook &wb, const std::string &base);
  // The workbook's file becomes base + ".xlsx", written by the next
  // writeTo or finishCommand: a workbook filled after it is named reaches its
  // file once, whole.
  void nameAs(Workbook &wb, const std::string &base);
  // Undoes nameAs for a workbook whose file could not be written: it is
  // the unnamed workbook name again (finishCommand writes it to the
  // temporary folder).
  void unname(Workbook &wb, const std::string &name);
  // SaveWorkspace: base + ".xlw", a text list of files, one path a line (CR LF).
  void saveWorkspace(const std::string &base, const std::vector<std::string> &files);
  // Writes every changed workbook (see above). Tries all of them; throws the
  // first Error afterwards.
  void finishCommand();
  // Closes every workbook; numbering starts again from Book1.
  void quit();

  std::size_t count() const { return books_.size(); }
  // How many numbers that were not finite the workbooks were given since the
  // last call (each left its cell empty).
  int takeNonFiniteValues();
  // 1-based, as the spreadsheet counts; null when out of range.
  Workbook *workbook(std::size_t n) const;

 private:
  static std::string tempBookFile(const std::string &name);
  void takeFreeName(Workbook &wb);

  std::vector<std::unique_ptr<Workbook>> books_;
  int next_ = 1;
};

// The application object of this library.
Application &excel();

// The 8-bit bytes as UTF-8 of their Windows-1252 characters (the five bytes
// Windows-1252 leaves undefined become the control characters of the same
// number, as Windows converts them).
std::string cp1252ToUtf8(std::string_view bytes);
// Appends cp1252ToUtf8(bytes) to out.
void appendCp1252ToUtf8(std::string &out, std::string_view bytes);
// The reverse; characters outside Windows-1252 become "?".
std::string utf8ToCp1252(std::string_view utf8);

}  // namespace land::sheet
