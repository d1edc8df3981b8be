/*
 * Keeps one sheet in memory and formats it: cells lie in rows carved from large blocks, texts in
 * blocks of their own, and a cell refers to its format by a number into a shared table of styles.
 * Writing a value goes through at(), which checks the address and grows the sheet as far as
 * needed. Formatting goes from a Range to restyle(), which copies a cell's style, changes the copy
 * and looks up or adds its number, so a stored style is not altered in place. Borders also update
 * the neighbouring cells that share the line. Changes to values, formats, sizes, merges and page
 * setup set dirty_.
 */
#include "sheet/workbook.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace land::sheet {

// ---- addresses -------------------------------------------------------------

std::string columnName(int col) {
  // The digits run from 1 to 26 with no zero, hence the col - 1 in both steps. For 28, 27 % 26 = 1
  // gives 'B', then 27 / 26 = 1 gives 'A'; the letters come out last first and are turned round
  // below, giving "AB". An int needs at most 7 letters; zero or less gives an empty string.
  char letters[8];
  int n = 0;
  while (col > 0 && n < 8) {
    letters[n++] = static_cast<char>('A' + (col - 1) % 26);
    col = (col - 1) / 26;
  }
  std::string s;
  while (n > 0) s += letters[--n];
  return s;
}

std::string cellName(int row, int col) { return columnName(col) + std::to_string(row); }

std::string areaName(const Area &a) {
  std::string s = cellName(a.row1, a.col1);
  if (a.row2 != a.row1 || a.col2 != a.col1) {
    s += ':';
    s += cellName(a.row2, a.col2);
  }
  return s;
}

// Spreadsheet limits: 1048576 rows, 16384 columns (XFD).
static constexpr int kMaxRow = 1048576, kMaxCol = 16384;

bool parseColumn(std::string_view letters, int &col) {
  // Three letters at most keep the sum small, yet "ZZZ" would still pass the sheet's edge, so the
  // limit is tested again below. "ag" gives 1 * 26 + 7 = 33, and "XFD" gives exactly 16384. col is
  // written only on success.
  if (letters.empty() || letters.size() > 3) return false;
  int c = 0;
  for (char ch : letters) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch < 'A' || ch > 'Z') return false;
    c = c * 26 + (ch - 'A' + 1);
  }
  if (c > kMaxCol) return false;
  col = c;
  return true;
}

bool parseCell(std::string_view a1, int &row, int &col) {
  std::size_t i = 0;
  while (i < a1.size() && ((a1[i] >= 'A' && a1[i] <= 'Z') || (a1[i] >= 'a' && a1[i] <= 'z'))) ++i;
  int c = 0;
  if (!parseColumn(a1.substr(0, i), c)) return false;
  // At least one digit must follow the letters, at most 7 (enough for 1048576, and too few to
  // overflow r), and no leading zero, so "B07" is refused. The outputs stay untouched until every
  // check has passed.
  if (i == a1.size() || a1.size() - i > 7 || a1[i] == '0') return false;
  long r = 0;
  for (std::size_t j = i; j < a1.size(); ++j) {
    if (a1[j] < '0' || a1[j] > '9') return false;
    r = r * 10 + (a1[j] - '0');
  }
  if (r < 1 || r > kMaxRow) return false;
  row = static_cast<int>(r);
  col = c;
  return true;
}

Area area(std::string_view first, std::string_view last) {
  Area a;
  if (!parseCell(first, a.row1, a.col1) || !parseCell(last, a.row2, a.col2))
    throw Error("Invalid cell address " + std::string(first) + ":" + std::string(last));
  // Rows and columns are ordered separately, so any two opposite corners will do: "F2" and "A5"
  // give A2:F5.
  if (a.row1 > a.row2) std::swap(a.row1, a.row2);
  if (a.col1 > a.col2) std::swap(a.col1, a.col2);
  return a;
}

// ---- styles ----------------------------------------------------------------

namespace {
// Must agree with Style's ==: equal styles have to hash alike. A field added to Style but not
// mixed in here only causes more collisions, since the map still compares whole styles.
struct StyleHash {
  std::size_t operator()(const Style &s) const noexcept {
    std::size_t h = std::hash<std::string>()(s.font);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<double>()(s.size));
    mix(std::hash<std::string>()(s.numberFormat));
    // Each field has bits of its own: bold bit 0, hAlign (up to 4) bits 1 to 3, vAlign from bit 4,
    // wrap bit 7.
    mix(static_cast<std::size_t>(s.bold) | static_cast<std::size_t>(s.hAlign) << 1 |
        static_cast<std::size_t>(s.vAlign) << 4 | static_cast<std::size_t>(s.wrap) << 7);
    for (const Edge *e : {&s.left, &s.top, &s.right, &s.bottom})
      mix(static_cast<std::size_t>(e->line) | static_cast<std::size_t>(e->color) << 4);
    return h;
  }
};
}  // namespace

struct Workbook::StyleIndex {
  std::unordered_map<Style, std::uint32_t, StyleHash> ids;
};

Workbook::Workbook(std::string name) : name_(std::move(name)), index_(std::make_unique<StyleIndex>()) {
  // Style 0 has to be the default style, because a new Cell has style 0 and styleAt() answers 0
  // for a cell that does not exist.
  styles_.emplace_back();
  index_->ids.emplace(styles_[0], 0);
}

// Defined here and not in the header because destroying index_ needs the complete StyleIndex.
Workbook::~Workbook() = default;

std::uint32_t Workbook::intern(const Style &s) {
  // The next free number is offered with the style; if an equal style is known, emplace keeps the
  // old entry and its number is returned. The map and styles_ must grow together, as a number is a
  // position in styles_. Adding a style may move the table, so references into styles_ do not
  // outlast this call.
  auto [it, added] = index_->ids.emplace(s, static_cast<std::uint32_t>(styles_.size()));
  if (added) styles_.push_back(s);
  return it->second;
}

// ---- cells -----------------------------------------------------------------

static void checkCell(int row, int col) {
  if (row < 1 || row > kMaxRow || col < 1 || col > kMaxCol)
    throw Error("Cell out of range: row " + std::to_string(row) + ", column " + std::to_string(col));
}

static_assert(std::is_trivially_copyable_v<Cell> && std::is_trivially_destructible_v<Cell>,
              "cells are moved as bytes and their blocks freed without destroying them");

void Workbook::widenRow(Row &row, int col) {
  const auto need = static_cast<std::uint32_t>(col);
  if (need <= row.count) return;
  if (need > row.room) {
    // Room for the widest row so far (a sheet's rows are mostly as wide as
    // each other) up to a table's width, or twice the row's own; a row that
    // moves leaves its old run unused until the workbook closes.
    constexpr std::uint32_t kTableWidth = 64;
    // With rows 12 cells wide so far, a new row asked for column 1 gets max(1, 12, 0) = 12 cells,
    // and its next eleven columns need no move.
    const std::uint32_t room = std::max({need, std::min(widestRow_, kTableWidth), row.room * 2});
    constexpr std::size_t kBlock = 1024;  // cells
    Cell *to;
    // A run of more than 256 cells gets its own block and leaves the shared one as it is. A
    // smaller run that no longer fits starts a new shared block, giving up at most 255 cells at
    // the end of the old one.
    if (room > kBlock / 4) {
      cellBlocks_.emplace_back(static_cast<Cell *>(::operator new(room * sizeof(Cell))));
      to = cellBlocks_.back().get();
    } else {
      if (room > cellLeft_) {
        cellBlocks_.emplace_back(static_cast<Cell *>(::operator new(kBlock * sizeof(Cell))));
        cellFree_ = cellBlocks_.back().get();
        cellLeft_ = kBlock;
      }
      to = cellFree_;
      cellFree_ += room;
      cellLeft_ -= room;
    }
    if (row.count > 0) std::memcpy(static_cast<void *>(to), row.cells, row.count * sizeof(Cell));
    row.cells = to;
    row.room = room;
  }
  // The room beyond count is raw memory, so cells are constructed here before anyone reads them.
  // This holds as well when the row had room enough and did not move.
  std::uninitialized_value_construct_n(row.cells + row.count, need - row.count);
  row.count = need;
  widestRow_ = std::max(widestRow_, need);
}

// The reference points into the row's run of cells: it survives rows being added, but not this row
// being widened, which may move the cells and leave the reference on the old copy.
Cell &Workbook::at(int row, int col) {
  checkCell(row, col);
  dirty_ = true;
  if (static_cast<int>(rows_.size()) < row) rows_.resize(row);
  auto &r = rows_[row - 1];
  if (static_cast<int>(r.size()) < col) widenRow(r, col);
  return r[col - 1];
}

const Style &Workbook::styleAt(int row, int col) const {
  const Cell *c = cell(row, col);
  return styles_[c ? c->style : 0];
}

Area Workbook::usedArea() const {
  Area a;
  for (std::size_t r = 0; r < rows_.size(); ++r)
    if (!rows_[r].empty()) {
      // Rows are visited in order, so the last one with cells sets row2. A row's size counts cells
      // made by formatting alone too, so formatting an empty block enlarges the used area.
      a.row2 = static_cast<int>(r + 1);
      a.col2 = std::max(a.col2, static_cast<int>(rows_[r].size()));
    }
  return a;
}

std::string_view Workbook::keepText(std::string_view bytes) {
  if (bytes.empty()) return {};
  constexpr std::size_t kBlock = 64 * 1024;
  char *to;
  // Above 16 KB a text is stored alone, so a shared block that is replaced loses less than 16 KB
  // at its end.
  if (bytes.size() > kBlock / 4) {
    // A long text has a block of its own; the current one keeps its room.
    textBlocks_.emplace_back(new char[bytes.size()]);
    to = textBlocks_.back().get();
  } else {
    if (bytes.size() > textLeft_) {
      textBlocks_.emplace_back(new char[kBlock]);
      textFree_ = textBlocks_.back().get();
      textLeft_ = kBlock;
    }
    to = textFree_;
    textFree_ += bytes.size();
    textLeft_ -= bytes.size();
  }
  std::memcpy(to, bytes.data(), bytes.size());
  return {to, bytes.size()};
}

void Workbook::setText(int row, int col, std::string_view bytes) {
  // The bytes are copied before the cell is touched, so a failed allocation leaves the cell as it
  // was.
  const std::string_view kept = keepText(bytes);
  Cell &c = at(row, col);
  c.kind = Kind::Text;
  c.text = kept;
  c.number = 0;
}

void Workbook::setInt(int row, int col, long long value) {
  Cell &c = at(row, col);
  c.kind = Kind::Integer;
  c.number = static_cast<double>(value);
  c.text = {};
}

void Workbook::setNumber(int row, int col, double value) {
  Cell &c = at(row, col);
  c.text = {};
  if (!std::isfinite(value)) {
    c.kind = Kind::Empty;
    c.number = 0;
    ++nonFinite_;
    return;
  }
  c.kind = Kind::Number;
  c.number = value;
}

int Workbook::takeNonFinite() { return std::exchange(nonFinite_, 0); }

Range Workbook::range(int row1, int col1, int row2, int col2) {
  checkCell(row1, col1);
  checkCell(row2, col2);
  Area a{std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
  return Range(*this, a);
}

void Workbook::setColumnWidth(int col, double width) {
  checkCell(1, col);
  // Columns skipped over are filled with -1, the mark for the default width. Only widths_ grows,
  // so a width alone adds no cells and leaves usedArea() alone.
  if (static_cast<int>(widths_.size()) < col) widths_.resize(col, -1);
  widths_[col - 1] = width;
  dirty_ = true;
}

double Workbook::columnWidth(int col) const {
  if (col < 1 || col > static_cast<int>(widths_.size())) return -1;
  return widths_[col - 1];
}

void Workbook::setRowHeight(int row, double points) {
  checkCell(row, 1);
  if (static_cast<int>(heights_.size()) < row) heights_.resize(row, -1);
  heights_[row - 1] = points;
  dirty_ = true;
}

double Workbook::rowHeight(int row) const {
  if (row < 1 || row > static_cast<int>(heights_.size())) return -1;
  return heights_[row - 1];
}

void Workbook::setPageSetup(PageSetup setup) {
  const Area &a = setup.printArea;
  // Zero in row1 or titleFirst means not set, which checkCell() would refuse. All checks come
  // before page_ is replaced, so a bad setup throws and leaves the old one in force.
  if (a.row1 != 0) {
    checkCell(a.row1, a.col1);
    checkCell(a.row2, a.col2);
  }
  if (setup.titleFirst != 0) {
    checkCell(setup.titleFirst, 1);
    checkCell(setup.titleLast, 1);
  }
  for (int r : setup.breaks) checkCell(r, 1);
  page_ = std::move(setup);
  dirty_ = true;
}

const Area *Workbook::mergeAt(int row, int col) const {
  // Range::merge() removes overlapping blocks before it adds one, so the first hit is the only
  // one. The pointer goes into merges_ and holds until the next change there.
  for (const Area &m : merges_)
    if (m.contains(row, col)) return &m;
  return nullptr;
}

// Cells of a block usually share a handful of styles, so the new style of each
// (old style, variant) pair is computed once per call. With create off only
// cells that exist already are touched (the neighbours of a block).
template <class Variant, class F>
void Workbook::restyle(const Area &a, Variant variant, F f, bool create) {
  // Sixteen slots for each style known at the start, -1 meaning not computed yet. Style 2 with
  // variant 5 uses slot 2 * 16 + 5 = 37, which is why a variant must stay below 16.
  std::vector<std::int64_t> memo(styles_.size() * 16, -1);
  if (create) {
    checkCell(a.row1, a.col1);
    checkCell(a.row2, a.col2);
    dirty_ = true;
    if (static_cast<int>(rows_.size()) < a.row2) rows_.resize(a.row2);
  }
  for (int r = a.row1; r <= a.row2; ++r) {
    if (!create && r > static_cast<int>(rows_.size())) break;
    auto &row = rows_[r - 1];
    if (create && static_cast<int>(row.size()) < a.col2) widenRow(row, a.col2);  // the row reaches the block's last column
    int last = std::min(a.col2, static_cast<int>(row.size()));
    for (int c = a.col1; c <= last; ++c) {
      Cell &cell = row[c - 1];
      unsigned v = variant(r, c);
      std::size_t key = static_cast<std::size_t>(cell.style) * 16 + v;
      if (key < memo.size() && memo[key] >= 0) {
        cell.style = static_cast<std::uint32_t>(memo[key]);
        continue;
      }
      // A copy, since other cells may use the same style and intern() may move the table.
      Style s = styles_[cell.style];
      f(s, v);
      std::uint32_t id = intern(s);
      if (key < memo.size()) memo[key] = id;
      cell.style = id;
      dirty_ = true;
    }
  }
}

// A border line is shared by two cells. When one of them gets a new border,
// the other cell's side of the same line, where it has one, is made the same,
// so the file never holds two different lines in one place.
void Workbook::mirrorEdges(const Area &a, unsigned sides, const Edge &e, bool onlyLines) {
  auto put = [&](Edge &side) {
    if (side.line == Line::None) return;
    if (onlyLines) {
      side.line = e.line;
    } else {
      side = e;
    }
  };
  auto same = [](int, int) { return 0u; };
  // The bits of sides are 1 left, 2 top, 4 right and 8 bottom, as in borderAround(). The left and
  // top tests are needed because restyle() does not check addresses with create off, and column or
  // row 0 would index before the first cell.
  if ((sides & 1) && a.col1 > 1)
    restyle(Area{a.row1, a.col1 - 1, a.row2, a.col1 - 1}, same, [&](Style &s, unsigned) { put(s.right); }, false);
  if ((sides & 2) && a.row1 > 1)
    restyle(Area{a.row1 - 1, a.col1, a.row1 - 1, a.col2}, same, [&](Style &s, unsigned) { put(s.bottom); }, false);
  if ((sides & 4) && a.col2 < kMaxCol)
    restyle(Area{a.row1, a.col2 + 1, a.row2, a.col2 + 1}, same, [&](Style &s, unsigned) { put(s.left); }, false);
  if ((sides & 8) && a.row2 < kMaxRow)
    restyle(Area{a.row2 + 1, a.col1, a.row2 + 1, a.col2}, same, [&](Style &s, unsigned) { put(s.top); }, false);
}

// ---- ranges ----------------------------------------------------------------

namespace {
auto same = [](int, int) { return 0u; };
}

Range &Range::fontName(std::string_view name) {
  wb_->restyle(a_, same, [&](Style &s, unsigned) { s.font.assign(name); });
  return *this;
}
Range &Range::fontSize(double size) {
  wb_->restyle(a_, same, [&](Style &s, unsigned) { s.size = size; });
  return *this;
}
Range &Range::bold(bool on) {
  wb_->restyle(a_, same, [&](Style &s, unsigned) { s.bold = on; });
  return *this;
}
Range &Range::hAlign(HAlign h) {
  wb_->restyle(a_, same, [&](Style &s, unsigned) { s.hAlign = h; });
  return *this;
}
Range &Range::vAlign(VAlign v) {
  wb_->restyle(a_, same, [&](Style &s, unsigned) { s.vAlign = v; });
  return *this;
}
Range &Range::center() {
  wb_->restyle(a_, same, [&](Style &s, unsigned) {
    s.hAlign = HAlign::Center;
    s.vAlign = VAlign::Center;
  });
  return *this;
}
Range &Range::wrap(bool on) {
  wb_->restyle(a_, same, [&](Style &s, unsigned) { s.wrap = on; });
  return *this;
}
Range &Range::numberFormat(std::string_view format) {
  // "General" is stored as the empty format, so both spellings yield one style and not two.
  wb_->restyle(a_, same, [&](Style &s, unsigned) { s.numberFormat.assign(format == "General" ? "" : format); });
  return *this;
}

Range &Range::merge() {
  if (a_.row1 == a_.row2 && a_.col1 == a_.col2) return *this;
  auto &m = wb_->merges_;
  auto overlaps = [this](const Area &b) {
    return b.row1 <= a_.row2 && a_.row1 <= b.row2 && b.col1 <= a_.col2 && a_.col1 <= b.col2;
  };
  // Two blocks overlap when they meet in both rows and columns, as A1:B2 and B2:C3 do in B2. An
  // overlapping block is dropped whole, not trimmed; cell values are not touched.
  m.erase(std::remove_if(m.begin(), m.end(), overlaps), m.end());
  m.push_back(a_);
  wb_->dirty_ = true;
  return *this;
}

Range &Range::bordersColor(std::uint32_t color) {
  wb_->restyle(a_, same, [&](Style &s, unsigned) {
    for (Edge *e : {&s.left, &s.top, &s.right, &s.bottom}) {
      e->color = color;
      if (e->line == Line::None) e->line = Line::Continuous;
    }
  });
  // Neighbouring sides take the colour too; their line stays.
  auto recolor = [color](Edge &side) {
    if (side.line != Line::None) side.color = color;
  };
  const Area a = a_;
  if (a.col1 > 1)
    wb_->restyle(Area{a.row1, a.col1 - 1, a.row2, a.col1 - 1}, same, [&](Style &s, unsigned) { recolor(s.right); }, false);
  if (a.row1 > 1)
    wb_->restyle(Area{a.row1 - 1, a.col1, a.row1 - 1, a.col2}, same, [&](Style &s, unsigned) { recolor(s.bottom); }, false);
  // No edge test is needed to the right and below: with create off, restyle() stops at the cells
  // that exist, and none lies past the last row or column.
  wb_->restyle(Area{a.row1, a.col2 + 1, a.row2, a.col2 + 1}, same, [&](Style &s, unsigned) { recolor(s.left); }, false);
  wb_->restyle(Area{a.row2 + 1, a.col1, a.row2 + 1, a.col2}, same, [&](Style &s, unsigned) { recolor(s.top); }, false);
  return *this;
}

Range &Range::bordersLine(Line line) {
  wb_->restyle(a_, same, [&](Style &s, unsigned) {
    for (Edge *e : {&s.left, &s.top, &s.right, &s.bottom}) e->line = line;
  });
  // Inner lines are already equal on both sides, as every cell of the block got the same line.
  // Only the line is passed on, so the 0 colour is not used and neighbours keep theirs.
  wb_->mirrorEdges(a_, 15, Edge{line, 0}, true);
  return *this;
}

Range &Range::borderAround(Line line, std::uint32_t color) {
  const Area a = a_;
  auto sides = [a](int r, int c) {
    // A cell can lie on several sides: the top left corner of a larger block gets 1 + 2 = 3, a
    // one-cell block all four, 15, and an inner cell 0, which changes nothing.
    return unsigned(c == a.col1) | unsigned(r == a.row1) << 1 | unsigned(c == a.col2) << 2 |
           unsigned(r == a.row2) << 3;
  };
  Edge e{line, color};
  wb_->restyle(a_, sides, [&](Style &s, unsigned v) {
    if (v & 1) s.left = e;
    if (v & 2) s.top = e;
    if (v & 4) s.right = e;
    if (v & 8) s.bottom = e;
  });
  wb_->mirrorEdges(a_, 15, e, false);
  return *this;
}

Range &Range::leftRule(Line line, std::uint32_t color) {
  Edge e{line, color};
  wb_->restyle(a_, same, [&](Style &s, unsigned) { s.left = e; });
  // The right side of each cell's left neighbour is the same line.
  const Area a = a_;
  // Every cell's left neighbour is included, also those inside the block, which mirrorEdges()
  // would not reach. For C to E this is B to D; for column A alone it is empty, and the test below
  // skips it.
  Area left{a.row1, std::max(1, a.col1 - 1), a.row2, a.col2 - 1};
  if (left.col2 >= left.col1)
    wb_->restyle(left, same, [&](Style &s, unsigned) {
      if (s.right.line != Line::None) s.right = e;
    }, false);
  return *this;
}

// ---- application -----------------------------------------------------------

int Application::takeNonFiniteValues() {
  int n = 0;
  // Each count is reset as it is read, and a closed workbook takes its count with it, so this has
  // to be called before quit().
  for (auto &b : books_) n += b->takeNonFinite();
  return n;
}

Workbook &Application::add() {
  books_.push_back(std::make_unique<Workbook>("Book" + std::to_string(next_++)));
  // The workbook is owned through a pointer, so the reference stays good while books_ grows, until
  // quit() destroys the workbook.
  return *books_.back();
}

Workbook *Application::workbook(std::size_t n) const {
  if (n < 1 || n > books_.size()) return nullptr;
  return books_[n - 1].get();
}

void Application::quit() {
  books_.clear();
  next_ = 1;
}

Application &excel() {
  static Application app;
  return app;
}

}  // namespace land::sheet
