#include <algorithm>

#include "reports/annex_common.h"

#include "port/port.h"
#include "sheet/print_layout.h"

namespace land::reports {

sheet::Workbook &AnnexBooks::add(std::string_view suffix) {
  write();
  sheet::Workbook &wb = sheet::excel().add();
  wb.setUnicode(unicode_);
  if (saving()) {
    // Written once filled: a run cut short leaves each earlier file as it
    // was or the new one, never an empty workbook in its place.
    pendingName_ = wb.name();
    sheet::excel().nameAs(wb, base_ + std::string(suffix));
    files_.push_back(port::absolutePath(wb.path()));
    pending_ = &wb;
  }
  return wb;
}

void AnnexBooks::write() {
  if (!pending_) return;
  sheet::Workbook &wb = *pending_;
  pending_ = nullptr;
  try {
    wb.writeTo(wb.path());
  } catch (const sheet::Error &) {
    sheet::excel().unname(wb, pendingName_);
    throw;
  }
}

int chairmanKind(std::string_view commune) {
  char c = commune.empty() ? '\0' : commune[0];
  if (c == 'p' || c == 'P') return 0;
  if (c == 'x' || c == 'X') return 1;
  if (c == 't' || c == 'T') return 2;
  return 3;
}

void signatureBlock(sheet::Workbook &wb, int row, const SignatureTexts &texts, std::string_view commune) {
  wb.setText(row, A, texts.dates);
  wb.setText(row + 1, A, texts.titles[chairmanKind(commune)]);
  wb.setText(row + 2, A, texts.notes);
}

void statisticsHeading(sheet::Workbook &wb, const AnnexInput &in, int last, int place, std::string_view title,
                       bool boldTitle) {
  wb.setText(2, A, TV3("CộNG HòA Xã HộI CHủ NGHĩA VIệT NAM"));
  wb.range(2, A, 2, last).merge();
  wb.setText(3, A, TV3("Độc lập - Tự do - Hạnh phúc"));
  wb.range(3, A, 3, last).merge();
  wb.setText(3, place, in.commune);
  wb.setText(4, place, in.district);
  wb.setText(5, place, in.province);
  wb.setText(5, A, title);
  wb.range(5, A, 5, last).merge();
  if (boldTitle) wb.range(5, A, 5, last).bold();
  wb.setText(6, A, TV3("THEO HIệN TRạNG ĐO ĐạC ĐịA CHíNH"));
  wb.range(6, A, 6, last).merge();
  wb.range(2, A, 6, last).center();
  wb.setText(7, place, TV3("Đơn vị tính : m2"));
}

void capsFont(sheet::Workbook &wb, std::initializer_list<std::string_view> areas) {
  for (std::string_view a : areas) wb.range(a.substr(0, a.find(':')), a.substr(a.find(':') + 1)).fontName(kFontCaps);
}

void tableGrid(sheet::Workbook &wb, const sheet::Area &head, const sheet::Area &body) {
  wb.range(head.row1, head.col1, head.row2, head.col2).bordersColor(kBlack);
  sheet::Range grid = wb.range(body.row1, body.col1, body.row2, body.col2);
  // A body inside the head has its borders, and its neighbours' sides of
  // them, in the colour already.
  if (!head.contains(body.row1, body.col1) || !head.contains(body.row2, body.col2)) grid.bordersColor(kBlack);
  grid.bordersLine(sheet::Line::Dash)
      .borderAround(sheet::Line::Continuous, kBlack)
      .leftRule(sheet::Line::Continuous, kBlack);
}

// The table rows that go to the page of the signature block when that block
// would begin a page or be split.
constexpr int kLead = 3;

void printAsForm(sheet::Workbook &wb, const FormPrint &form) {
  using namespace sheet;
  widenForNumbers(wb, {1, A, form.lastRow, form.lastCol});
  if (form.wholeTexts > 0) widenForTexts(wb, {form.wholeTexts, A, form.wholeTexts, form.lastCol}, Metrics::Named);
  fitRowHeights(wb, 1, form.lastRow);

  // The long texts below the table (the signature rows) run on to the right
  // of their cells; the print area reaches as far as they do in the annex's
  // own fonts, with one more column when the table ends before them.
  double table = 0;
  for (int c = A; c <= form.lastCol; ++c) table += columnPoints(wb, c);
  double reach = 0;
  for (int r = form.keep; r <= form.lastRow; ++r) {
    const Cell *cell = wb.cell(r, A);
    if (!cell || cell->kind != Kind::Text || wb.mergeAt(r, A)) continue;
    const Style &s = wb.style(cell->style);
    reach = std::max(reach, textPoints(cell->text, s.font, s.size, s.bold, Metrics::Named) + columnPoints(wb, A) -
                                columnRoom(wb, A));
  }
  int lastCol = form.lastCol;
  if (reach > table) wb.setColumnWidth(++lastCol, widthForRoom(reach - table));

  PageSetup p;
  p.landscape = form.landscape;
  p.paper = Paper::A4;
  p.left = 0.6;
  p.right = 0.4;
  p.top = p.bottom = 0.6;
  p.centerHorizontally = true;
  p.titleFirst = form.headFirst;
  p.titleLast = form.headLast;
  p.printArea = {1, A, form.lastRow, lastCol};
  // Fitted to the page width, and a little smaller when that saves a page.
  p.scale = widthScale(wb, p);
  p.scale = fewestPagesScale(wb, p, form.keep, kLead, p.scale * 85 / 100);
  p.breaks = pageBreaks(wb, p, form.keep, kLead);
  if (p.breaks.empty()) {
    // A form on one page is fitted to the page width by the program itself,
    // whatever fonts it draws in (a fitted sheet drops its page breaks, so a
    // longer form keeps its scale).
    p.scale = 0;
    p.fitWide = 1;
    p.fitTall = 0;
  }
  wb.setPageSetup(std::move(p));
}

}  // namespace land::reports
