// Annex 13a of one sheet with 100,000 parcels: the report through the
// spreadsheet layer (walking the parcel table, building the workbook, writing
// the .xlsx file) against the floor, the same cells and formats written
// straight through libxlsxwriter. Prints the ratio; fails above 1.5. The
// floor leaves out walking the table, the workbook the report builds (cells,
// styles, merges, the print layout's row heights, widths and page breaks) and
// handing it to libxlsxwriter. It also leaves out writing the row heights
// and the page setup, which the report's file holds: a second floor writes
// them too (its file holds the same XML as the report's), and its ratio is
// printed beside the first.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/vntext.h"
#include "reports/annex_common.h"
#include "sheet/workbook.h"
#include "support/compare.h"
#include "table/table.h"

namespace {

using namespace land;
constexpr int kParcels = 100000;

std::string outPath(const char *name) {
  return (std::filesystem::temp_directory_path() / (std::string("land_bench_") + name + ".xlsx")).string();
}

// A parcel table with the register's fields and the index the annex walks.
table::Table &parcels() {
  static table::Table t("cds1");
  static bool filled = false;
  if (filled) return t;
  using namespace land::table;
  t.defineFields({stringField("Acad", 8), int32Field("soql"), int32Field("sotam"), int32Field("ts"),
                  int32Field("soct"), doubleField("dt"), stringField("lrd", 10), stringField("lkt", 10),
                  stringField("holot", 50), stringField("ten", 80), stringField("sn", 30), stringField("dg", 50),
                  stringField("to", 30), stringField("kp", 50), stringField("dc", 50), stringField("gc", 30),
                  int32Field("kt"), int16Field("dtsd"), int16Field("xdtl")});
  t.addIndex("IDtothua", "ts;soct");
  t.setIndexName("IDtothua");
  const std::string_view types[] = {TV3("T"), TV3("LUC"), TV3("CLN"), TV3("ONT")};
  const std::string holot(TV3("Nguyễn Văn")), street(TV3(" đường Lê Lợi, phường Bến Thành"));
  for (int i = 1; i <= kParcels; ++i) {
    t.append();
    t.setInt("ts", 12);
    t.setInt("soct", i);
    t.setDouble("dt", 50 + (i % 997) * 1.25);
    t.setString("lrd", types[i % 4]);
    t.setString("holot", holot);
    t.setString("ten", std::string(TV3("Tâm ")) + std::to_string(i % 5000));
    t.setString("dc", std::to_string(i % 300) + street);
    t.post();
  }
  filled = true;
  return t;
}

// Annex 13a of the parcel table made by the report's own code, in the
// spreadsheet layer's first workbook; matrixCode names the area matrix's
// only row.
void buildAnnex(std::string_view matrixCode) {
  table::Table &t = parcels();
  const int dc = t.fieldIndex("dc");
  reports::RegisterView reg{t, {}, {}, [&t, dc] { return std::string(t.text(dc)); }, nullptr};
  reports::AreaMatrix m;
  m.codes.push_back(std::string(matrixCode));
  m.cells.assign(1, std::vector<double>(1, 0.0));
  reports::TemplateSums sums;
  reports::AnnexInput in{t, reg, m, sums, std::string(TV3("Phường 1")), std::string(TV3("Quận 3")),
                         std::string(TV3("TP HCM"))};
  reports::AnnexBooks books;
  reports::annex13a(in, books, true, {});
}

// The annex through the layer: the report's own code, then the file.
void annexThroughLayer(const std::string &path) {
  buildAnnex(TV3("Tổng cộng"));
  sheet::excel().workbook(1)->writeTo(path);
  sheet::excel().quit();
}

// The cells and formats of the annex, taken from a workbook the layer made,
// ready for libxlsxwriter (texts already in UTF-8).
struct Item {
  int row, col;
  sheet::Kind kind;
  double number;
  std::string text;
  std::uint32_t style;
};
struct Plan {
  std::vector<Item> items;
  std::vector<sheet::Style> styles;
  std::vector<sheet::Area> merges;
  std::vector<double> widths;
  std::vector<double> heights;
  sheet::PageSetup page;
};

const Plan &plan() {
  static Plan p = [] {
    Plan p;
    buildAnnex("x");
    const sheet::Workbook &wb = *sheet::excel().workbook(1);
    for (int r = 1; r <= wb.rowCount(); ++r)
      for (int c = 1; c <= wb.columnCount(r); ++c) {
        const sheet::Cell *cell = wb.cell(r, c);
        p.items.push_back({r - 1, c - 1, cell->kind, cell->number, sheet::cp1252ToUtf8(cell->text), cell->style});
      }
    for (std::size_t s = 0; s < wb.styleCount(); ++s) p.styles.push_back(wb.style(static_cast<std::uint32_t>(s)));
    p.merges = wb.merges();
    p.widths = wb.columnWidths();
    p.heights = wb.rowHeights();
    p.page = wb.pageSetup();
    sheet::excel().quit();
    return p;
  }();
  return p;
}

std::uint8_t border(sheet::Line l) {
  return l == sheet::Line::Continuous ? LXW_BORDER_THIN : l == sheet::Line::Dash ? LXW_BORDER_DASHED : LXW_BORDER_NONE;
}

// The row heights and the page setup of the annex (its print layout: A4,
// margins, title rows, print area, and a scale with page breaks or a fit to
// the page width).
void writePrintLayout(lxw_worksheet *ws, const Plan &p) {
  for (std::size_t r = 0; r < p.heights.size(); ++r)
    if (p.heights[r] >= 0) worksheet_set_row(ws, r, p.heights[r], nullptr);
  const sheet::PageSetup &s = p.page;
  if (s.landscape) worksheet_set_landscape(ws);
  worksheet_set_paper(ws, static_cast<std::uint8_t>(s.paper));
  worksheet_set_margins(ws, s.left, s.right, s.top, s.bottom);
  if (s.centerHorizontally) worksheet_center_horizontally(ws);
  worksheet_repeat_rows(ws, s.titleFirst - 1, s.titleLast - 1);
  const sheet::Area &a = s.printArea;
  worksheet_print_area(ws, a.row1 - 1, a.col1 - 1, a.row2 - 1, a.col2 - 1);
  if (s.fitWide > 0 || s.fitTall > 0) {
    worksheet_fit_to_pages(ws, static_cast<std::uint16_t>(s.fitWide), static_cast<std::uint16_t>(s.fitTall));
    return;
  }
  if (s.scale > 0) worksheet_set_print_scale(ws, static_cast<std::uint16_t>(s.scale));
  std::vector<lxw_row_t> breaks;
  for (int r : s.breaks) breaks.push_back(static_cast<lxw_row_t>(r - 1));
  breaks.push_back(0);
  worksheet_set_h_pagebreaks(ws, breaks.data());
}

// The floor: the same cells and formats written straight through
// libxlsxwriter; with printLayout also the row heights and page setup.
void annexDirect(const std::string &path, bool printLayout) {
  const Plan &p = plan();
  lxw_workbook *book = workbook_new(path.c_str());
  lxw_worksheet *ws = workbook_add_worksheet(book, nullptr);
  std::vector<lxw_format *> formats(p.styles.size(), nullptr);
  for (std::size_t i = 1; i < p.styles.size(); ++i) {
    const sheet::Style &s = p.styles[i];
    lxw_format *f = workbook_add_format(book);
    format_set_font_name(f, s.font.c_str());
    format_set_font_size(f, s.size);
    if (s.bold) format_set_bold(f);
    if (s.hAlign == sheet::HAlign::Center) format_set_align(f, LXW_ALIGN_CENTER);
    if (s.hAlign == sheet::HAlign::Right) format_set_align(f, LXW_ALIGN_RIGHT);
    if (s.vAlign == sheet::VAlign::Center) format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (s.wrap) format_set_text_wrap(f);
    if (!s.numberFormat.empty()) format_set_num_format(f, s.numberFormat.c_str());
    // The lines of the annex are all in colour 1 (red 1 of 255: near black).
    if (s.left.line != sheet::Line::None) format_set_left(f, border(s.left.line)), format_set_left_color(f, 0x010000);
    if (s.top.line != sheet::Line::None) format_set_top(f, border(s.top.line)), format_set_top_color(f, 0x010000);
    if (s.right.line != sheet::Line::None) format_set_right(f, border(s.right.line)), format_set_right_color(f, 0x010000);
    if (s.bottom.line != sheet::Line::None)
      format_set_bottom(f, border(s.bottom.line)), format_set_bottom_color(f, 0x010000);
    formats[i] = f;
  }
  for (std::size_t c = 0; c < p.widths.size(); ++c) worksheet_set_column(ws, c, c, p.widths[c], nullptr);
  if (printLayout) writePrintLayout(ws, p);
  for (const sheet::Area &m : p.merges)
    worksheet_merge_range(ws, m.row1 - 1, m.col1 - 1, m.row2 - 1, m.col2 - 1, "", nullptr);
  for (const Item &it : p.items) {
    lxw_format *f = formats[it.style];
    switch (it.kind) {
      case sheet::Kind::Text: worksheet_write_string(ws, it.row, it.col, it.text.c_str(), f); break;
      case sheet::Kind::Integer:
      case sheet::Kind::Number: worksheet_write_number(ws, it.row, it.col, it.number, f); break;
      default:
        if (f) worksheet_write_blank(ws, it.row, it.col, f);
    }
  }
  workbook_close(book);
}

void BM_Annex13aThroughLayer(benchmark::State &state) {
  const std::string path = outPath("layer");
  for (auto _ : state) annexThroughLayer(path);
  std::filesystem::remove(path);
}
void BM_Annex13aLibxlsxwriterDirect(benchmark::State &state) {
  const std::string path = outPath("direct");
  for (auto _ : state) annexDirect(path, false);
  std::filesystem::remove(path);
}
void BM_Annex13aLibxlsxwriterSameFile(benchmark::State &state) {
  const std::string path = outPath("same_file");
  for (auto _ : state) annexDirect(path, true);
  std::filesystem::remove(path);
}
BENCHMARK(BM_Annex13aThroughLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Annex13aLibxlsxwriterDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Annex13aLibxlsxwriterSameFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  plan();  // the table and the floor's cells are made outside the timings
  landbench::TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double layer = reporter.ms("BM_Annex13aThroughLayer"), direct = reporter.ms("BM_Annex13aLibxlsxwriterDirect");
  if (layer <= 0 || direct <= 0) return 0;
  double ratio = layer / direct;
  landbench::summary("annex 13a, 100,000 parcels", "ms", layer, "", 0, direct, landbench::vsFloor(1.15));
  std::printf("annex 13a, %d parcels: through the layer %.0f ms, libxlsxwriter directly %.0f ms: %.2fx (goal 1.5x)\n",
              kParcels, layer, direct, ratio);
  const double same = reporter.ms("BM_Annex13aLibxlsxwriterSameFile");
  if (same > 0)
    std::printf("annex 13a, %d parcels: libxlsxwriter directly with the row heights and page setup %.0f ms: %.2fx\n",
                kParcels, same, layer / same);
  return ratio <= 1.5 ? 0 : 1;
}
