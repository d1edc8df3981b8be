// The automation member "Excel": the workbooks open in this library and the
// cells of their active sheets.
//
//   Excel.Workbooks.Count
//   Excel.Workbook(n).Name / .Path / .UsedRange / .Unicode
//   Excel.Workbook(n).Cell(A1).Value / .Type / .Font.Name / .Font.Size /
//       .Font.Bold / .NumberFormat / .HAlign / .VAlign / .WrapText / .Merge /
//       .Border.Left / .Border.Top / .Border.Right / .Border.Bottom
//   Excel.Workbook(n).Column(A).Width
//   LandUi_Do("Excel.Workbooks", "close") closes every workbook.
// The texts and font names of a workbook set to Unicode output are given as
// its file holds them (UTF-8, the Unicode fonts).
#include <optional>
#include <string>

#include "base/numtext.h"
#include "base/strings.h"
#include "sheet/workbook.h"
#include "ui/ui.h"

namespace land::sheet {
namespace {
using base::equalsIgnoreCase;

// Splits "Name(arg).rest" into arg and rest when the path starts with name(.
bool takeCall(std::string_view &path, std::string_view name, std::string_view &arg) {
  // The size test runs first so that path[name.size()] exists: "Cell" needs at least 6 characters.
  // The shortest form, "Cell()", passes with an empty arg, which is left to the caller's parser.
  if (path.size() < name.size() + 2 || !equalsIgnoreCase(path.substr(0, name.size()), name) || path[name.size()] != '(')
    return false;
  std::size_t close = path.find(')', name.size());
  if (close == std::string_view::npos) return false;
  // For "Workbook(2).Name" close is 10, so arg becomes "2" and path, once the dot is dropped
  // below, "Name". Both stay views into the caller's text; nothing is copied.
  arg = path.substr(name.size() + 1, close - name.size() - 1);
  path.remove_prefix(close + 1);
  if (!path.empty()) {
    if (path[0] != '.') return false;
    path.remove_prefix(1);
  }
  return true;
}

const char *hName(HAlign h) {
  switch (h) {
    case HAlign::Left: return "left";
    case HAlign::Center: return "center";
    case HAlign::Right: return "right";
    default: return "general";
  }
}
const char *vName(VAlign v) {
  switch (v) {
    case VAlign::Top: return "top";
    case VAlign::Center: return "center";
    default: return "bottom";
  }
}
const char *lineName(Line l) {
  switch (l) {
    case Line::Continuous: return "continuous";
    case Line::Dash: return "dash";
    default: return "none";
  }
}

// Reads one property of one cell. An empty string is a valid answer (no value, no merge), while
// nullopt means the property name is unknown. Formatting comes from styleAt(), so it is answered
// even where no cell is stored and c is null.
std::optional<std::string> cellGet(const Workbook &wb, int row, int col, std::string_view prop) {
  const Cell *c = wb.cell(row, col);
  const Style &s = wb.styleAt(row, col);
  if (equalsIgnoreCase(prop, "Value")) {
    if (!c) return std::string();
    switch (c->kind) {
      case Kind::Text: return wb.unicode() ? wb.writtenText(*c) : std::string(c->text);
      // Whole numbers sit in the same number field as the others; the cast selects the formatter
      // without decimals.
      case Kind::Integer: return base::formatInt(static_cast<long long>(c->number));
      case Kind::Number: return base::formatGeneral(c->number);
      default: return std::string();
    }
  }
  if (equalsIgnoreCase(prop, "Type")) {
    // Indexed by the numeric value of Kind, so the order must follow that enum, and a new kind
    // needs its name here or the index runs past the end.
    static const char *names[] = {"empty", "text", "integer", "number"};
    return std::string(names[static_cast<int>(c ? c->kind : Kind::Empty)]);
  }
  if (equalsIgnoreCase(prop, "Font.Name")) return wb.unicode() ? wb.writtenFont(s) : s.font;
  if (equalsIgnoreCase(prop, "Font.Size")) return base::formatGeneral(s.size);
  if (equalsIgnoreCase(prop, "Font.Bold")) return std::string(s.bold ? "1" : "0");
  if (equalsIgnoreCase(prop, "NumberFormat")) return s.numberFormat.empty() ? std::string("General") : s.numberFormat;
  if (equalsIgnoreCase(prop, "HAlign")) return std::string(hName(s.hAlign));
  if (equalsIgnoreCase(prop, "VAlign")) return std::string(vName(s.vAlign));
  if (equalsIgnoreCase(prop, "WrapText")) return std::string(s.wrap ? "1" : "0");
  if (equalsIgnoreCase(prop, "Merge")) {
    // Any cell inside a merged block reports the whole block, not just its top left cell.
    const Area *m = wb.mergeAt(row, col);
    return m ? areaName(*m) : std::string();
  }
  if (equalsIgnoreCase(prop, "Border.Left")) return std::string(lineName(s.left.line));
  if (equalsIgnoreCase(prop, "Border.Top")) return std::string(lineName(s.top.line));
  if (equalsIgnoreCase(prop, "Border.Right")) return std::string(lineName(s.right.line));
  if (equalsIgnoreCase(prop, "Border.Bottom")) return std::string(lineName(s.bottom.line));
  return std::nullopt;
}

// Resolves a path from left to right: each takeCall() that succeeds strips its part, so the
// comparisons after it see only what remains. Whatever cannot be resolved gives nullopt.
std::optional<std::string> excelGet(std::string_view path) {
  if (equalsIgnoreCase(path, "Workbooks.Count")) return std::to_string(excel().count());
  std::string_view arg;
  if (!takeCall(path, "Workbook", arg)) return std::nullopt;
  int n = 0;
  // Workbooks are numbered from 1. Zero and negatives are refused before the cast to size_t, which
  // would turn -1 into a huge index.
  if (!base::readInteger(arg, n) || n < 1) return std::nullopt;
  const Workbook *wb = excel().workbook(static_cast<std::size_t>(n));
  if (!wb) return std::nullopt;
  if (equalsIgnoreCase(path, "Name")) return wb->name();
  if (equalsIgnoreCase(path, "Path")) return wb->path();
  if (equalsIgnoreCase(path, "UsedRange")) return areaName(wb->usedArea());
  if (equalsIgnoreCase(path, "Unicode")) return std::string(wb->unicode() ? "1" : "0");
  if (takeCall(path, "Cell", arg)) {
    int row = 0, col = 0;
    if (!parseCell(arg, row, col)) return std::nullopt;
    return cellGet(*wb, row, col, path);
  }
  if (takeCall(path, "Column", arg)) {
    int col = 0;
    if (!parseColumn(arg, col) || !equalsIgnoreCase(path, "Width")) return std::nullopt;
    double w = wb->columnWidth(col);
    // A negative width means none was set for the column, so the default of 8.43 characters is
    // reported, the same as kDefaultWidth in print_layout.cpp.
    return base::formatGeneral(w < 0 ? 8.43 : w);
  }
  return std::nullopt;
}

bool excelDo(std::string_view path, std::string_view action) {
  if (equalsIgnoreCase(path, "Workbooks") && equalsIgnoreCase(action, "close")) {
    excel().quit();
    return true;
  }
  return false;
}

// The initialiser exists for its side effect: it registers the root during static initialisation.
// The order between source files is not fixed there, so registerRoot() must not rely on another
// file's statics being ready.
const bool registered = [] {
  ui::registerRoot("Excel", ui::AutomationRoot{excelGet, nullptr, excelDo});
  return true;
}();

}  // namespace
}  // namespace land::sheet
