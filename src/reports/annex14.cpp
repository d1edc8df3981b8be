// Annex 14: the commune's land statistics by land class and user category.
#include <algorithm>

#include "base/numtext.h"
#include "reports/annex_common.h"
#include "reports/class_rows.h"

namespace land::reports {
namespace {

// Each row's template index range (a group, or a single code) and its last
// user category column.
constexpr ClassRow kRows14[] = {
    {12, TV3("TổNG DIệN TíCH"), "01", ClassRow::Grand, 0, 0, -1},
    {14, TV3("I - Đất nông nghiệp"), "02", ClassRow::Template, 0, 19, 5},
    {15, TV3(" I.1 - Đất trồng cây hàng năm"), "03", ClassRow::Template, 0, 9, -1},
    {16, TV3("    I.1.1 - Đất ruộng lúa, lúa màu"), "04", ClassRow::Template, 0, 3, 4},
    {17, TV3("    I.1.2 - Đất nương rẫy"), "09", ClassRow::Template, 4, 5, 4},
    {18, TV3("    I.1.3 - Đất trồng cây hàng năm khác"), "12", ClassRow::Template, 6, 9, 4},
    {19, TV3("  I.2 - Đất vườn tạp"), "17", ClassRow::Template, 10, 10, 4},
    {20, TV3("  I.3 - Đất trồng cây lâu năm"), "18", ClassRow::Template, 11, 14, 4},
    {21, TV3("  I.4 - Đất cỏ dùng vào chăn nuôi"), "23", ClassRow::Template, 15, 16, 4},
    {22, TV3("  I.5 - Đất có mặt nước nuôi trồng thủy sản"), "26", ClassRow::Template, 17, 19, 4},
    {24, TV3("II - Đất lâm nghiệp có rừng"), "30", ClassRow::Template, 20, 26, 5},
    {25, TV3("  II.1 - Rừng tự nhiên"), "31", ClassRow::Label, 0, 0, -1},
    {26, TV3("    II.1.1 - Đất có rừng sản xuất"), "32", ClassRow::Template, 20, 20, 5},
    {27, TV3("    II.1.2 - Đất có rừng phòng hộ"), "33", ClassRow::Template, 21, 21, 5},
    {28, TV3("    II.1.3 - Đất có rừng đặc dụng"), "34", ClassRow::Template, 22, 22, 5},
    {29, TV3("  II.2 - Rừng trồng"), "35", ClassRow::Label, 0, 0, -1},
    {30, TV3("    II.2.1 - Đất có rừng sản xuất"), "36", ClassRow::Template, 23, 23, 5},
    {31, TV3("    II.2.2 - Đất có rừng phòng hộ"), "37", ClassRow::Template, 24, 24, 5},
    {32, TV3("    II.2.3 - Đất có rừng đặc dụng"), "38", ClassRow::Template, 25, 25, 5},
    {33, TV3("  II.3 - Đất ươm cây giống"), "39", ClassRow::Template, 26, 26, 5},
    {35, TV3("III - Đất chuyên dùng"), "40", ClassRow::Template, 27, 36, 5},
    {36, TV3("  III.1 - Đất xây dựng"), "41", ClassRow::Template, 27, 27, 5},
    {37, TV3("  III.2 - Đất giao thông"), "42", ClassRow::Template, 28, 28, 5},
    {38, TV3("  III.3 - Đất thủy lợi và mặt nước chuyên dùng"), "43", ClassRow::Template, 29, 29, 5},
    {39, TV3("  III.4 - Đất di tích lịch sử văn hóa"), "44", ClassRow::Template, 30, 30, 5},
    {40, TV3("  III.5 - Đất quốc phòng an ninh"), "45", ClassRow::Template, 31, 31, 5},
    {41, TV3("  III.6 - Đất khai thác khoáng sản"), "46", ClassRow::Template, 32, 32, 5},
    {42, TV3("  III.7 - Đất làm nguyên vật liệu xây dựng"), "47", ClassRow::Template, 33, 33, 5},
    {43, TV3("  III.8 - Đất làm muối"), "48", ClassRow::Template, 34, 34, 5},
    {44, TV3("  III.9 - Đất nghĩa trang, nghĩa địa"), "49", ClassRow::Template, 35, 35, 5},
    {45, TV3("  III.10 - Đất chuyên dùng khác"), "50", ClassRow::Template, 36, 36, 5},
    {47, TV3("IV - Đất ở"), "51", ClassRow::Template, 37, 38, 5},
    {48, TV3("  IV.1 - Đất ở đô thị"), "52", ClassRow::Label, 0, 0, -1},
    {49, TV3("  IV.2 - Đất ở nông thôn"), "53", ClassRow::Label, 0, 0, -1},
    {51, TV3("V - Đất chưa sử dụng và sông suối, núi đá"), "54", ClassRow::Template, 39, 44, 5},
    {52, TV3("  V.1 - Đất bằng chưa sử dụng"), "55", ClassRow::Template, 39, 39, 5},
    {53, TV3("  V.2 - Đất đồi núi chưa sử dụng"), "56", ClassRow::Template, 40, 40, 5},
    {54, TV3("  V.3 - Đất có mặt nước chưa sử dụng"), "57", ClassRow::Template, 41, 41, 5},
    {55, TV3("  V.4 - Sông, suối"), "58", ClassRow::Template, 42, 42, 5},
    {56, TV3("  V.5 - Núi đá không có rừng cây"), "59", ClassRow::Template, 43, 43, 5},
    {57, TV3("  V.6 - Đất chưa sử dụng khác"), "60", ClassRow::Template, 44, 44, 5},
};

// Land types outside the template count in row 12 alone, so the classes
// add up to less than the total. A note names them and their area, under
// the signature block (rows 59 to 62 are fixed), across the table in the
// annex's font; returns its row, or 0 when every land type has its class.
int outsideTemplateNote(sheet::Workbook &wb, const AnnexInput &in, int row) {
  // The matrix keeps a total row with one area per land code, in the order of m.codes. The
  // position of a code in that list is therefore also the index of its area.
  const AreaMatrix &m = in.matrix;
  const std::vector<double> &total = m.cells[m.totalRow()];
  std::string list;
  double sum = 0;
  for (const std::string &code : in.sums.outsideTemplate) {
    auto c = std::find(m.codes.begin(), m.codes.end(), code);
    // A code without a column in the matrix has no area to show, so it is left out of both the
    // list and the sum.
    if (c == m.codes.end()) continue;
    double area = total[static_cast<std::size_t>(c - m.codes.begin())];
    // The unrounded areas are added and the result is formatted once. Areas of 120.5 and 30 give a
    // sum of 150.5 at the head of the note, followed by each code with its own area.
    sum += area;
    if (!list.empty()) list += ", ";
    list += code + " " + base::formatFixed(area, 1) + " m2";
  }
  // Nothing has been written to the workbook at this point, so a result of 0 also means that the
  // row is untouched.
  if (list.empty()) return 0;
  wb.setText(row, A,
             std::string(TV3("Ghi chú: Tổng diện tích (mã số 01) gồm cả ")) + base::formatFixed(sum, 1) +
                 std::string(TV3(" m2 của các loại đất không có trong biểu: ")) + list + ".");
  // The merge does more than spread the text: printAsForm skips merged rows when it measures the
  // long texts below the table, so this note wraps within A to J and does not widen the print
  // area.
  wb.range(row, A, row, J).merge().fontName(kFont).fontSize(10).wrap().hAlign(sheet::HAlign::Left).vAlign(
      sheet::VAlign::Top);
  return row;
}

}  // namespace

// Fills a form with fixed rows: headings in 9 to 11, classes from 12, signature block in 60 to 62
// and the optional note in 64. The row numbers in kRows14 and the literal ranges below describe
// the same grid, so moving a class row means changing both.
void annex14(AnnexInput &in, AnnexBooks &books) {
  sheet::Workbook &wb = books.add("_pl14");
  wb.setColumnWidth(A, 31.25);
  wb.setColumnWidth(B, 4.25);
  wb.setColumnWidth(C, 11.4);
  for (int c = D; c <= J; ++c) wb.setColumnWidth(c, 9.8);

  wb.setText(1, J, TV3("Phụ lục 14"));
  // The titles are merged over A to F, while the place names and the unit of measure go to column
  // H beside them; false leaves the title without bold.
  statisticsHeading(wb, in, F, H, TV3("THốNG KÊ DIệN TíCH ĐấT ĐAI"), false);

  wb.setText(9, A, TV3("LOạI ĐấT"));
  wb.range("A9", "A10").merge();
  wb.setText(9, B, TV3("Mã số"));
  wb.range("B9", "B10").merge();
  wb.setText(9, C, TV3("Tổng diện tích trong địa giới hành chính"));
  wb.range("C9", "C10").merge();
  wb.setText(9, D, TV3("ĐấT Đã GIAO, CHO THUÊ PHÂN THEO Đẩi tượng sử dụng"));
  wb.range("D9", "I9").merge();
  wb.setText(9, J, TV3("Đất chưa giao cho thuê sử dụng"));
  wb.range("J9", "J10").merge();
  const std::string_view heads[] = {TV3("Tổng số"), TV3("Hộ gia đình cá nhân"), TV3("Các tổ chức kinh tế"),
                                    TV3("Nước ngoài và liên doanh với nước ngoài"),
                                    TV3("UBND xã quản lý sử dụng"), TV3("Các tổ chức khác")};
  for (int c = D; c <= I; ++c) wb.setText(10, c, heads[c - D]);
  // Plain labels written as text, not formulas. They number the value columns from C, so 1=2+8
  // under C refers to the columns labelled 2 and 8, which are D and J.
  const char *numbers[] = {"A", "B", "1=2+8", "2=3+4+5+6+7", "3", "4", "5", "6", "7", "8"};
  for (int c = A; c <= J; ++c) wb.setText(11, c, numbers[c - A]);
  wb.range("A9", "J10").wrap();
  wb.range("A9", "J11").center();

  // Total area always; every other value only when it is above 0. Column D
  // (allocated total) stays empty; categories 0-5 go to columns E-J.
  writeClassRows(wb, kRows14, in.sums, in.matrix.grandTotal(), E, true);

  wb.range("A1", "J63").fontName(kFont);
  // Has to follow the font set for the whole form above, which would otherwise replace the
  // capitals font in these areas.
  capsFont(wb, {"A2:F2", "A5:F5", "A6:F6", "A9:A12", "D9:I9"});
  wb.range("A1", "J1").fontSize(10);
  wb.range("A2", "J8").fontSize(12);
  wb.range("A9", "J59").fontSize(10);
  // Row 12 lies inside the range just set to size 10, so its larger size must come afterwards.
  wb.range("A12", "J12").fontSize(12);
  wb.range("A60", "A62").fontSize(12);
  for (int r : {12, 14, 24, 35, 47, 51}) wb.range(r, A, r, J).bold();
  wb.range("B12", "B58").hAlign(sheet::HAlign::Center);
  wb.range("C12", "J58").numberFormat("0.0");
  // The last class is in row 57, so the grid closes one blank row below it. The inner frame starts
  // at row 12 and leaves the headings out.
  tableGrid(wb, {9, A, 58, J}, {12, A, 58, J});

  signatureBlock(wb, 60, k14, in.commune);
  // Row 64 leaves one blank row after the signature block, which ends in row 62. It also lies
  // outside the font range A1 to J63, so the note sets its own font.
  const int note = outsideTemplateNote(wb, in, 64);
  // The printed form ends at row 64 when there is a note and at row 62 when there is none, as the
  // note function returns 0 in that case. Rows 9 to 11 are given as the heading rows of the
  // printed pages.
  printAsForm(wb, {.landscape = true, .headFirst = 9, .headLast = 11, .lastCol = J, .wholeTexts = 11, .keep = 59,
                   .lastRow = note ? note : 62});
}

}  // namespace land::reports
