// Annexes 15 (agricultural land) and 15b (special-use land) by the finest
// land classes, with the user categories 0 to 4.
#include "reports/annex_common.h"
#include "reports/class_rows.h"

namespace land::reports {
namespace {

// The rows cover template indexes 0 to 19. A group spans the rows of its parts: row 14 takes 0 to
// 9, and rows 16 to 19, 21, 22 and 24 to 27 take one index each from that span. Label rows have no
// range of their own. Row numbers missing from the list, such as 13 and 28, are the blank lines
// between groups.
constexpr ClassRow kRows15[] = {
    {12, TV3("TổNG DIệN TíCH ĐấT NÔNG NGHIệP"), "02", ClassRow::Grand, 0, 0, -1},
    {14, TV3("1 - Đất trồng cây hàng năm"), "03", ClassRow::Template, 0, 9, 4},
    {15, TV3("  1.1 - Đất ruông lúa, lúa màu"), "04", ClassRow::Label, 0, 0, -1},
    {16, TV3("    1.1.1 - Ruộng 3 vụ"), "05", ClassRow::Template, 0, 0, 4},
    {17, TV3("    1.1.2 - Ruộng 2 vụ"), "06", ClassRow::Template, 1, 1, 4},
    {18, TV3("    1.1.3 - Ruộng 1 vụ"), "07", ClassRow::Template, 2, 2, 4},
    {19, TV3("    1.1.4 - Đất chuyên mạ"), "08", ClassRow::Template, 3, 3, 4},
    {20, TV3("  1.2 - Đất nương rẫy"), "09", ClassRow::Label, 0, 0, -1},
    {21, TV3("    1.2.1 - Nương trồng lúa"), "10", ClassRow::Template, 4, 4, 4},
    {22, TV3("    1.2.2 - Nương rẫy khác"), "11", ClassRow::Template, 5, 5, 4},
    {23, TV3("  1.3 - Đất trồng cây hàng năm khác"), "12", ClassRow::Label, 0, 0, -1},
    {24, TV3("    1.3.1 - Đất chuyên màu và cây CN hàng năm"), "13", ClassRow::Template, 6, 6, 4},
    {25, TV3("    1.3.2 - Đất chuyên rau"), "14", ClassRow::Template, 7, 7, 4},
    {26, TV3("    1.3.3 - Đất chuyên cói, bàng"), "15", ClassRow::Template, 8, 8, 4},
    {27, TV3("    1.3.4 - Đất trồng cây hàng năm khác còn lại"), "16", ClassRow::Template, 9, 9, 4},
    {29, TV3("2 - Đất vườn tạp"), "17", ClassRow::Template, 10, 10, 4},
    {31, TV3("3 - Đất trồng cây lâu năm"), "18", ClassRow::Template, 11, 14, 4},
    {32, TV3("  3.1 - Đất trồng cây công nghiệp lâu năm"), "19", ClassRow::Template, 11, 11, 4},
    {33, TV3("  3.2 - Đất trồng cây ăn quả"), "20", ClassRow::Template, 12, 12, 4},
    {34, TV3("  3.3 - Đất trồng cây lâu năm khác"), "21", ClassRow::Template, 13, 13, 4},
    {35, TV3("  3.4 - Đất ươm cây giống"), "22", ClassRow::Template, 14, 14, 4},
    {37, TV3("4 - Đất cỏ dùng vào chăn nuôi"), "23", ClassRow::Template, 15, 16, 4},
    {38, TV3("  4.1 - Đất trồng cỏ"), "24", ClassRow::Template, 15, 15, 4},
    {39, TV3("  4.2 - Đất cỏ tự nhiên cải tạo"), "25", ClassRow::Template, 16, 16, 4},
    {41, TV3("5 - Đất có mặt nước nuôi trồng thủy sản"), "26", ClassRow::Template, 17, 19, 4},
    {42, TV3("  5.1 - Chuyên nuôi cá"), "27", ClassRow::Template, 17, 17, 4},
    {43, TV3("  5.2 - Chuyên nuôi tôm"), "28", ClassRow::Template, 18, 18, 4},
    {44, TV3("  5.3 - Nuôi trồng thủy sản khác"), "29", ClassRow::Template, 19, 19, 4},
};

// Two numberings meet here. Template rows use indexes 27 to 36, one for each main class, while
// Subclass rows count from 1 on their own: 1 to 7 divide class 41 and 8 to 10 divide class 43. The
// same number in rows of different kinds therefore means different things.
constexpr ClassRow kRows15b[] = {
    {12, TV3("TổNG DIệN TíCH ĐấT CHUYÊN DùNG"), "40", ClassRow::Grand, 0, 0, -1},
    {14, TV3("1 - Đất xây dựng"), "41", ClassRow::Template, 27, 27, 4},
    {15, TV3("  1.1 - Đất các công trình công nghiệp"), "41.1", ClassRow::Subclass, 1, 1, 4},
    {16, TV3("  1.2 - Đất các công trình kinh doanh DVTM"), "41.2", ClassRow::Subclass, 2, 2, 4},
    {17, TV3("  1.3 - Đất trụ sở cơ quan"), "41.3", ClassRow::Subclass, 3, 3, 4},
    {18, TV3("  1.4 - Đất các cơ sở y tế"), "41.4", ClassRow::Subclass, 4, 4, 4},
    {19, TV3("  1.5 - Đất trường học"), "41.5", ClassRow::Subclass, 5, 5, 4},
    {20, TV3("  1.6 - Đất các công trình TDTT"), "41.6", ClassRow::Subclass, 6, 6, 4},
    {21, TV3("  1.7 - Đất các công trình xây dựng khác"), "41.7", ClassRow::Subclass, 7, 7, 4},
    {23, TV3("2 - Đất giao thông"), "42", ClassRow::Template, 28, 28, 4},
    {25, TV3("3 - Đất thủy lợi và mặt nước chuyên dùng"), "43", ClassRow::Template, 29, 29, 4},
    {26, TV3("  3.1 - Đất sông, rạch, kênh, mương"), "43.1", ClassRow::Subclass, 8, 8, 4},
    {27, TV3("  3.2 - Đất đê đập"), "43.2", ClassRow::Subclass, 9, 9, 4},
    {28, TV3("  3.3 - Đất mặt nước chuyên dùng"), "43.3", ClassRow::Subclass, 10, 10, 4},
    {30, TV3("4 - Đất di tích lịch sử văn hóa"), "44", ClassRow::Template, 30, 30, 4},
    {32, TV3("5 - Đất an ninh quốc phòng"), "45", ClassRow::Template, 31, 31, 4},
    {34, TV3("6 - Đất khai thác khoáng sản"), "46", ClassRow::Template, 32, 32, 4},
    {36, TV3("7 - Đất làm nguyên vật liệu xây dựng"), "47", ClassRow::Template, 33, 33, 4},
    {38, TV3("8 - Đất làm muối"), "48", ClassRow::Template, 34, 34, 4},
    {40, TV3("9 - Đất nghĩa trang, nghĩa địa"), "49", ClassRow::Template, 35, 35, 4},
    {42, TV3("10 - Đất chuyên dùng khác"), "50", ClassRow::Template, 36, 36, 4},
};

// The layout both annexes share, from the title to the signature block.
template <std::size_t N>
void annex15Layout(AnnexInput &in, AnnexBooks &books, std::string_view suffix, std::string_view number,
                   std::string_view title, const ClassRow (&rows)[N], double grand,
                   std::initializer_list<int> boldRows, int lastRow) {
  // The length of the row table is deduced from the argument, so a table can grow without a count
  // being changed here. boldRows and lastRow are passed separately and must be brought into line
  // by hand.
  sheet::Workbook &wb = books.add(suffix);
  wb.setColumnWidth(A, 30.4);
  wb.setColumnWidth(B, 4.4);
  wb.setColumnWidth(C, 9.4);
  for (int c = D; c <= H; ++c) wb.setColumnWidth(c, 7.5);

  wb.setText(1, H, number);
  wb.range("A1", "H1").hAlign(sheet::HAlign::Right).vAlign(sheet::VAlign::Center);
  // Titles are merged over A to E and the place names start in F; unlike annex 14, the title is
  // set in bold.
  statisticsHeading(wb, in, E, F, title, true);

  wb.setText(9, A, TV3("LOạI ĐấT"));
  wb.range("A9", "A10").merge();
  wb.setText(9, B, TV3("Mã số"));
  wb.range("B9", "B10").merge();
  wb.setText(9, C, TV3("Tổng số"));
  wb.range("C9", "C10").merge();
  wb.setText(9, D, TV3("PHÂN THEO CáC ĐốI TƯợNG Sử DụNG"));
  wb.range("D9", "H9").merge();
  const std::string_view heads[] = {TV3("Hộ gia đình cá nhân"), TV3("Các tổ chức kinh tế"),
                                    TV3("Nước ngoài và liên doanh với nước ngoài"),
                                    TV3("UBND xã quản lý sử dụng"), TV3("Các tổ chức khác")};
  for (int c = D; c <= H; ++c) wb.setText(10, c, heads[c - D]);
  // Text labels, not formulas: 1=2+3+4+5+6 stands under C, and 2 to 6 stand under the user columns
  // D to H.
  const char *numbers[] = {"A", "B", "1=2+3+4+5+6", "2", "3", "4", "5", "6"};
  for (int c = A; c <= H; ++c) wb.setText(11, c, numbers[c - A]);
  wb.range("A9", "H10").wrap();
  wb.range("A9", "H11").center();

  // Every value only when it is above 0; categories 0-4 go to columns D-H
  // (category 5, unused land, counts only in the total).
  writeClassRows(wb, rows, in.sums, grand, D, false);

  // Leaves one blank row below the table. With lastRow 45 the block takes rows 47 to 49, and with
  // 43 it takes rows 45 to 47.
  const int signature = lastRow + 2;
  signatureBlock(wb, signature, k15, in.commune);

  // Sets the base font and size for the whole form, signature block included, so the capitals font
  // has to be applied after it.
  wb.range(1, A, signature + 2, H).fontName(kFont).fontSize(10);
  capsFont(wb, {"A2:E2", "A5:E6", "A9:A12", "D9:H9"});
  wb.range("A12", "H12").bold();
  for (int r : boldRows) wb.range(r, A, r, H).bold();
  wb.range(12, B, lastRow, B).hAlign(sheet::HAlign::Center);
  // Starts at C because column B holds codes such as 41.1, which are labels and not amounts.
  wb.range(12, C, lastRow, H).numberFormat("0.0");
  tableGrid(wb, {9, A, lastRow, H}, {12, A, lastRow, H});
  // keep is the blank row before the signature block, and signature + 2 is the block's third and
  // last row.
  printAsForm(wb, {.headFirst = 9, .headLast = 11, .lastCol = H, .wholeTexts = 11, .keep = lastRow + 1, .lastRow = signature + 2});
}

}  // namespace

void annex15(AnnexInput &in, AnnexBooks &books) {
  const TemplateSums &s = in.sums;
  // The agricultural land: the groups annual crops, mixed gardens, perennial
  // crops, grass and aquaculture.
  double total = s.total(0, 9) + s.total(10, 10) + s.total(11, 14) + s.total(15, 16) + s.total(17, 19);
  // The bold rows are the heads of the five groups in kRows15. The table is closed at row 45, one
  // below its last class in row 44.
  annex15Layout(in, books, "_pl15", TV3("Phụ lục 15"), TV3("THốNG KÊ DIệN TíCH ĐấT NÔNG NGHIệP"), kRows15, total,
                {14, 29, 31, 37, 41}, 45);
}

// The total takes indexes 27 to 36, as class III does in kRows14. The bold rows are the ten main
// classes, leaving the subclasses plain, and row 43 closes the table one below the last of them.
void annex15b(AnnexInput &in, AnnexBooks &books) {
  annex15Layout(in, books, "_pl15b", TV3("Phụ lục 15b"), TV3("THốNG KÊ DIệN TíCH ĐấT CHUYÊN DùNG"), kRows15b,
                in.sums.total(27, 36), {14, 23, 25, 30, 32, 34, 36, 38, 40, 42}, 43);
}

}  // namespace land::reports
