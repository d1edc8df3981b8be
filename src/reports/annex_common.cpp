#include "reports/annex_common.h"

#include "port/port.h"

namespace land::reports {

sheet::Workbook &AnnexBooks::add(std::string_view suffix) {
  sheet::Workbook &wb = sheet::excel().add();
  if (saving()) {
    // Saving replaces an earlier file of that name in one step, so a save
    // that fails leaves the earlier file as it was.
    std::string name = base_ + std::string(suffix);
    sheet::excel().saveAs(wb, name);
    files_.push_back(port::absolutePath(wb.path()));
  }
  return wb;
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
  wb.range(body.row1, body.col1, body.row2, body.col2)
      .bordersColor(kBlack)
      .bordersLine(sheet::Line::Dash)
      .borderAround(sheet::Line::Continuous, kBlack)
      .leftRule(sheet::Line::Continuous, kBlack);
}

}  // namespace land::reports
