// Writing workbooks as .xlsx files through libxlsxwriter.
#include <xlsxwriter.h>

#include "base/file_io.h"
#include "port/port.h"
#include "sheet/workbook.h"

namespace land::sheet {
namespace {

// Turns a Workbook held in memory into an .xlsx file and keeps track of which books still have to
// be written. Workbook::writeTo builds the file under a temporary name: sizes and page setup, then
// merged areas, then cells, with styles turned into library formats on first use. Only a finished
// and flushed file takes the place of the old one, and failures leave as Error exceptions. The
// Application methods set a book's name, path and dirty flag, and finishCommand reads these to
// decide which books to write and where.
lxw_color_t rgbOf(std::uint32_t bgr) {
  // Swaps the red and blue bytes and drops what lies above the low 24 bits: 0x336699 becomes
  // 0x996633.
  std::uint32_t rgb = (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
  // libxlsxwriter reads color 0 as not set, so true black goes out as the library's own black
  // constant, which is not zero.
  return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

std::uint8_t borderOf(Line line) {
  switch (line) {
    case Line::Continuous: return LXW_BORDER_THIN;
    case Line::Dash: return LXW_BORDER_DASHED;
    default: return LXW_BORDER_NONE;
  }
}

// The workbook owns the format and frees it on closing, so the pointer must not be used after
// workbook_close.
lxw_format *makeFormat(lxw_workbook *book, const Style &s, const std::string &font) {
  lxw_format *f = workbook_add_format(book);
  if (!f) throw Error("Out of memory while writing a workbook");
  format_set_font_name(f, font.c_str());
  format_set_font_size(f, s.size);
  if (s.bold) format_set_bold(f);
  switch (s.hAlign) {
    case HAlign::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
    case HAlign::Center: format_set_align(f, LXW_ALIGN_CENTER); break;
    case HAlign::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
    default: break;
  }
  switch (s.vAlign) {
    case VAlign::Top: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
    case VAlign::Center: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
    default: break;
  }
  if (s.wrap) format_set_text_wrap(f);
  if (!s.numberFormat.empty()) {
    std::string nf = cp1252ToUtf8(s.numberFormat);
    format_set_num_format(f, nf.c_str());
  }
  if (s.left.line != Line::None) {
    format_set_left(f, borderOf(s.left.line));
    format_set_left_color(f, rgbOf(s.left.color));
  }
  if (s.top.line != Line::None) {
    format_set_top(f, borderOf(s.top.line));
    format_set_top_color(f, rgbOf(s.top.color));
  }
  if (s.right.line != Line::None) {
    format_set_right(f, borderOf(s.right.line));
    format_set_right_color(f, rgbOf(s.right.color));
  }
  if (s.bottom.line != Line::None) {
    format_set_bottom(f, borderOf(s.bottom.line));
    format_set_bottom_color(f, rgbOf(s.bottom.color));
  }
  return f;
}

void check(lxw_error e, const std::string &path) {
  if (e != LXW_NO_ERROR) throw Error("Cannot write the workbook " + path + ": " + lxw_strerror(e));
}

// Closes the libxlsxwriter workbook on every way out.
struct Book {
  lxw_workbook *p;
  ~Book() {
    if (p) workbook_close(p);
  }
};

void writePageSetup(lxw_worksheet *ws, const PageSetup &p, const std::string &path) {
  if (p.landscape) worksheet_set_landscape(ws);
  if (p.paper != Paper::Default) worksheet_set_paper(ws, static_cast<std::uint8_t>(p.paper));
  // libxlsxwriter keeps its default for a negative margin.
  if (p.left >= 0 || p.right >= 0 || p.top >= 0 || p.bottom >= 0)
    worksheet_set_margins(ws, p.left, p.right, p.top, p.bottom);
  if (p.centerHorizontally) worksheet_center_horizontally(ws);
  if (p.titleFirst > 0) check(worksheet_repeat_rows(ws, p.titleFirst - 1, p.titleLast - 1), path);
  if (p.printArea.row1 > 0) {
    const Area &a = p.printArea;
    check(worksheet_print_area(ws, a.row1 - 1, a.col1 - 1, a.row2 - 1, a.col2 - 1), path);
  }
  // Fitting to pages excludes a print scale, and setting a scale afterwards would switch the
  // fitting off. The early return prevents that and also passes over the manual breaks. A zero on
  // one side leaves that direction unlimited.
  if (p.fitWide > 0 || p.fitTall > 0) {
    worksheet_fit_to_pages(ws, static_cast<std::uint16_t>(p.fitWide), static_cast<std::uint16_t>(p.fitTall));
    return;
  }
  if (p.scale > 0) worksheet_set_print_scale(ws, static_cast<std::uint16_t>(p.scale));
  // A break before row r is given as r's 0-based number; the list ends with 0.
  std::vector<lxw_row_t> breaks;
  // Breaks at rows 1, 21 and 41 become 20, 40, 0. Row 1 is left out because it would turn into 0
  // and end the list at once.
  for (int r : p.breaks)
    if (r > 1) breaks.push_back(static_cast<lxw_row_t>(r - 1));
  if (breaks.empty()) return;
  breaks.push_back(0);
  check(worksheet_set_h_pagebreaks(ws, breaks.data()), path);
}

}  // namespace

void Workbook::writeTo(const std::string &path) {
  const std::string tmp = base::tempNameBeside(path);
  // Zeroed options leave constant_memory off. With it on, rows already passed could not be written
  // again, and the cell loop has to go back over the merged areas.
  lxw_workbook_options opt{};
  Book book{workbook_new_opt(port::utf8Name(tmp).c_str(), &opt)};
  if (!book.p) throw Error("Cannot write the workbook " + path);
  lxw_worksheet *ws = workbook_add_worksheet(book.p, nullptr);
  if (!ws) throw Error("Cannot write the workbook " + path);

  std::vector<lxw_format *> formats(styles_.size(), nullptr);
  // Makes a format at most once and shares it between the cells of that style. Style 0 gives null,
  // the library's default look. The id indexes both vectors unchecked, so it must be below
  // styles_.size().
  auto format = [&](std::uint32_t id) -> lxw_format * {
    if (id == 0) return nullptr;
    if (!formats[id]) formats[id] = makeFormat(book.p, styles_[id], writtenFont(styles_[id]));
    return formats[id];
  };

  for (std::size_t c = 0; c < widths_.size(); ++c)
    if (widths_[c] >= 0) check(worksheet_set_column(ws, c, c, widths_[c], nullptr), path);

  for (std::size_t r = 0; r < heights_.size(); ++r)
    if (heights_[r] >= 0) check(worksheet_set_row(ws, r, heights_[r], nullptr), path);
  writePageSetup(ws, page_, path);

  // Merged blocks first: libxlsxwriter fills them with blanks, which the
  // cells written below then replace.
  for (const Area &m : merges_)
    check(worksheet_merge_range(ws, m.row1 - 1, m.col1 - 1, m.row2 - 1, m.col2 - 1, "", nullptr), path);

  std::string utf8;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const auto &row = rows_[r];
    for (std::size_t c = 0; c < row.size(); ++c) {
      const Cell &cell = row[c];
      lxw_format *f = format(cell.style);
      lxw_error e = LXW_NO_ERROR;
      switch (cell.kind) {
        case Kind::Empty:
          // An empty cell with a style is still written, since its borders would be lost
          // otherwise.
          if (f) e = worksheet_write_blank(ws, r, c, f);
          break;
        case Kind::Text:
          utf8.clear();
          appendWrittenText(utf8, cell);
          e = worksheet_write_string(ws, r, c, utf8.c_str(), f);
          break;
        case Kind::Integer:
        case Kind::Number:
          e = worksheet_write_number(ws, r, c, cell.number, f);
          break;
      }
      check(e, path);
    }
  }

  // The file is put together and written here, so disk errors show up only now. The library frees
  // the book even on failure, so the pointer is cleared before anything can throw; otherwise the
  // destructor of Book would close it a second time.
  lxw_error e = workbook_close(book.p);
  book.p = nullptr;
  if (e != LXW_NO_ERROR) {
    port::removeFile(tmp);
    check(e, path);
  }
  std::string why;
  // The workbook writer closes its file unflushed: on the disk before the rename.
  if (!port::flushFile(tmp, &why)) {
    port::removeFile(tmp);
    throw Error("Cannot write the workbook " + path + ": " + why);
  }
  if (!base::replaceFile(tmp, path, &why)) throw Error("Cannot write the workbook " + path + ": " + why);
  path_ = path;
  dirty_ = false;
}

void Application::saveAs(Workbook &wb, const std::string &base) {
  std::string path = base + ".xlsx";
  wb.writeTo(path);
  wb.name_ = port::fileNameOf(path);
  wb.named_ = true;
  wb.dirty_ = false;
}

// Writes nothing itself: the dirty flag leaves that to finishCommand, which uses the new path
// because named_ is set.
void Application::nameAs(Workbook &wb, const std::string &base) {
  wb.path_ = base + ".xlsx";
  wb.name_ = port::fileNameOf(wb.path_);
  wb.named_ = true;
  wb.dirty_ = true;
}

// With the path gone and the book dirty, the next finishCommand writes it to the temporary folder
// under a free name.
void Application::unname(Workbook &wb, const std::string &name) {
  wb.path_.clear();
  wb.name_ = name;
  wb.named_ = false;
  wb.dirty_ = true;
}

void Application::saveWorkspace(const std::string &base, const std::vector<std::string> &files) {
  std::string text;
  for (const auto &f : files) text += f + "\r\n";
  std::string why;
  if (!base::writeFileAtomic(base + ".xlw", text, &why))
    throw Error("Cannot write the workspace " + base + ".xlw: " + why);
}

std::string Application::tempBookFile(const std::string &name) {
  return port::joinPath(port::tempDirectory(), name + ".xlsx");
}

// An unsaved workbook's first file in the temporary folder never replaces a
// file already there (an earlier run's, after the numbering started again):
// the workbook takes the next number whose file is free.
void Application::takeFreeName(Workbook &wb) {
  while (port::kindOf(tempBookFile(wb.name_)) != port::FileKind::None) wb.name_ = "Book" + std::to_string(next_++);
}

// One failing book does not keep the others from being written: the first message is kept and
// thrown after the loop.
void Application::finishCommand() {
  std::string first;
  for (auto &wb : books_) {
    if (!wb->dirty()) continue;
    try {
      if (wb->named()) {
        wb->writeTo(wb->path());
      } else {
        // Only a book without a path looks for a free name. Its first successful write stores the
        // path, so later commands rewrite the same file.
        if (wb->path().empty()) takeFreeName(*wb);
        wb->writeTo(wb->path().empty() ? tempBookFile(wb->name()) : wb->path());
      }
    } catch (const Error &e) {
      if (first.empty()) first = e.what();
    }
  }
  if (!first.empty()) throw Error(first);
}

}  // namespace land::sheet
