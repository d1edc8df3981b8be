// Annexes 14, 15 and 15b: land classes by user category, from the land type
// template.
#include "reports/register_fixture.h"

using landtest::Lib;
using landtest::Parcel;
using landtest::Recorder;
using landtest::tv3;

namespace {

// Each test pushes a few parcels, runs the annex run with a single annex ticked, and reads the
// workbook back as text. run() drives the dialog and hands back the messages; rows() then flattens
// a block of the table into one string, so a whole set of totals is compared at once. rows() and
// the direct cell checks read workbook 1, so run() has to come first, and the assertion on the
// workbook count ends a test before it reads a workbook that was not made.
class Annex14 : public landtest::RegisterFixture {
 protected:
  // Runs the annex run with only the given annex checked; returns the messages.
  std::vector<std::string> run(const char *box) {
    Recorder rec(lib);
    annexRun(rec, [box](Lib &l) {
      // Ticks just this annex, so that its workbook is number 1, the one the checks read.
      only(l, {box});
      return true;
    });
    return rec.messages();
  }
  // Cells of the workbook as "A1=value" for every non-empty cell of the given rows and columns.
  std::string rows(int first, int last, char lastCol) {
    std::string out;
    // Goes row by row and then by column, and expected strings must list cells in that order. It
    // starts at C because A and B hold the row's text and code.
    for (int r = first; r <= last; ++r)
      for (char c = 'C'; c <= lastCol; ++c) {
        std::string a1 = std::string(1, c) + std::to_string(r);
        std::string v = cell(1, a1);
        // Since empty cells are skipped, comparing the whole string also proves that no other cell
        // in the block has a value: a sum put in a wrong row or column shows up as extra text.
        if (!v.empty()) out += a1 + "=" + v + " ";
      }
    return out;
  }
};

}  // namespace

TEST_F(Annex14, ValuesByClassAndCategory) {
  // Both sheets count together: 1000 + 200 + 350 + 77 + 60 = 1687 in C12. The classes reach only
  // 1260 (1000 + 200 + 60) in C14 and 350 in C47, 77 short, which is the LUC parcel. Category 0
  // goes to column E, 1 to F and 5 to J.
  push({
      {.ts = 1, .soct = 1, .dt = 1000, .lrd = "3L", .dtsd = 0},
      {.ts = 1, .soct = 2, .dt = 200, .lrd = "Mạ", .dtsd = 1},
      {.ts = 1, .soct = 3, .dt = 350, .lrd = "T", .dtsd = 0},
      {.ts = 2, .soct = 1, .dt = 77, .lrd = "LUC", .dtsd = 0},
      {.ts = 2, .soct = 2, .dt = 60, .lrd = "Vườn", .dtsd = 5},
  });
  std::vector<std::string> messages = run("Bg14");
  EXPECT_EQ(messages, (std::vector<std::string>{tv3("Loại LUC không có trong lrdmau")}));
  ASSERT_EQ(workbooks(), 1);
  // Rice and seedlings feed rows 16, 15 and 14; residential land row 47 only;
  // the garden of category 5 rows 19 and 14, its column J only on row 14; the
  // land type outside the template only row 12.
  EXPECT_EQ(rows(12, 57, 'J'),
            "C12=1687 "
            "C14=1260 E14=1000 F14=200 J14=60 "
            "C15=1200 "
            "C16=1200 E16=1000 F16=200 "
            "C19=60 "
            "C47=350 E47=350 ");
  EXPECT_EQ(cell(1, "C12", "NumberFormat"), "0.0");
  // J58 is the last corner of the table and holds no value here, so this shows that the number
  // format covers the empty cells too.
  EXPECT_EQ(cell(1, "J58", "NumberFormat"), "0.0");
}

TEST_F(Annex14, LayoutTextsAndFonts) {
  // One parcel is enough, as the texts and formats checked here do not depend on the areas.
  push({{.ts = 1, .soct = 1, .dt = 10, .lrd = "T"}});
  run("Bg14");
  ASSERT_EQ(workbooks(), 1);
  // The small accented letters among capitals are part of the expected text. Headings such as A2,
  // A6, D9 and A12 use .VnTimeH, a font that draws small letters as capitals.
  struct Expect {
    const char *a1;
    std::string value;
  } cells[] = {
      {"J1", tv3("Phụ lục 14")},
      {"A2", tv3("CộNG HòA Xã HộI CHủ NGHĩA VIệT NAM")},
      {"H3", tv3("Phường 1")}, {"H4", tv3("Quận 3")}, {"H5", tv3("TP HCM")},
      {"A6", tv3("THEO HIệN TRạNG ĐO ĐạC ĐịA CHíNH")},
      {"H7", tv3("Đơn vị tính : m2")},
      {"D9", tv3("ĐấT Đã GIAO, CHO THUÊ PHÂN THEO Đẩi tượng sử dụng")},
      {"G10", tv3("Nước ngoài và liên doanh với nước ngoài")},
      {"C11", "1=2+8"}, {"D11", "2=3+4+5+6+7"}, {"J11", "8"},
      {"A12", tv3("TổNG DIệN TíCH")}, {"B12", "01"},
      {"A15", tv3(" I.1 - Đất trồng cây hàng năm")}, {"B15", "03"},
      {"A16", tv3("    I.1.1 - Đất ruộng lúa, lúa màu")}, {"B16", "04"},
      {"A38", tv3("  III.3 - Đất thủy lợi và mặt nước chuyên dùng")}, {"B38", "43"},
      {"A49", tv3("  IV.2 - Đất ở nông thôn")}, {"B49", "53"},
      {"A57", tv3("  V.6 - Đất chưa sử dụng khác")}, {"B57", "60"},
      {"A13", ""}, {"B58", ""},
      {"A60", tv3("Ngày .... tháng .... năm .......                 Ngày .... tháng .... năm .......                    Ngày .... tháng .... năm .......                    Ngày .... tháng .... năm .......")},
      {"A61", tv3("              Người lập                                 Thủ trưởng đơn vị thi công                           Cán bộ địa chính                                  Chủ tịch UBND Phường")},
      {"A62", tv3("      (Ký, ghi rõ họ tên)                                (Ký tên, đóng dấu)                                 (Ký, ghi rõ họ tên)                                   (Ký tên, đóng dấu)")},
  };
  // EXPECT rather than ASSERT, with the cell named in the failure, so one wrong text does not hide
  // the others.
  for (const Expect &e : cells) EXPECT_EQ(cell(1, e.a1), e.value) << e.a1;

  // Several entries sit on both sides of a change of format: A12 is size 12 and bold, while A13 is
  // size 10 and A15 is not bold. A format spread over too many rows would fail here.
  struct Format {
    const char *a1, *prop, *value;
  } formats[] = {
      {"A1", "Font.Name", ".VnTime"}, {"J1", "Font.Size", "10"}, {"A2", "Font.Name", ".VnTimeH"},
      {"A2", "Merge", "A2:F2"}, {"A3", "Font.Name", ".VnTime"}, {"A6", "Font.Name", ".VnTimeH"},
      {"A9", "Merge", "A9:A10"}, {"D9", "Merge", "D9:I9"}, {"J9", "Merge", "J9:J10"},
      {"D9", "Font.Name", ".VnTimeH"}, {"E10", "Font.Name", ".VnTime"}, {"E10", "WrapText", "1"},
      {"E11", "HAlign", "center"}, {"A12", "Font.Name", ".VnTimeH"}, {"A12", "Font.Size", "12"},
      {"C12", "Font.Size", "12"}, {"A13", "Font.Size", "10"}, {"A12", "Font.Bold", "1"},
      {"J24", "Font.Bold", "1"}, {"A51", "Font.Bold", "1"}, {"A15", "Font.Bold", "0"},
      {"B30", "HAlign", "center"}, {"C30", "NumberFormat", "0.0"}, {"A59", "NumberFormat", "General"},
      {"A60", "Font.Size", "12"}, {"A7", "Font.Size", "12"}, {"B20", "Border.Top", "dash"},
      {"B20", "Border.Left", "continuous"}, {"A58", "Border.Bottom", "continuous"},
  };
  for (const Format &f : formats) EXPECT_EQ(cell(1, f.a1, f.prop), f.value) << f.a1 << " " << f.prop;
  // Widths come back as text, so the comparison is with the exact digits and not with a rounded
  // number.
  EXPECT_EQ(lib.get("Excel.Workbook(1).Column(A).Width"), "31.25");
  EXPECT_EQ(lib.get("Excel.Workbook(1).Column(J).Width"), "9.8");
}

TEST_F(Annex14, Annex15AgriculturalLand) {
  // Here categories 0 and 3 go to columns D and G, one column to the left of annex 14. Category 5
  // has no column of its own: its 45 appears only in column C, in rows 12, 41 and 43. C14 is 500 +
  // 300 = 800, and with the 45 C12 becomes 845.
  push({
      {.ts = 1, .soct = 1, .dt = 500, .lrd = "3L", .dtsd = 0},
      {.ts = 1, .soct = 2, .dt = 300, .lrd = "ĐM", .dtsd = 3},
      {.ts = 1, .soct = 3, .dt = 45, .lrd = "Ao.t", .dtsd = 5},
  });
  run("bg15");
  ASSERT_EQ(workbooks(), 1);
  EXPECT_EQ(rows(12, 45, 'H'),
            "C12=845 "
            "C14=800 D14=500 G14=300 "
            "C16=500 D16=500 "
            "C24=300 G24=300 "
            "C41=45 C43=45 ");
  EXPECT_EQ(cell(1, "H1"), tv3("Phụ lục 15"));
  EXPECT_EQ(cell(1, "A5"), tv3("THốNG KÊ DIệN TíCH ĐấT NÔNG NGHIệP"));
  EXPECT_EQ(cell(1, "A5", "Font.Bold"), "1");
  EXPECT_EQ(cell(1, "F3"), tv3("Phường 1"));
  EXPECT_EQ(cell(1, "A15"), tv3("  1.1 - Đất ruông lúa, lúa màu"));
  EXPECT_EQ(cell(1, "B44"), "29");
  // A29 and A32 are a pair: the first row is bold, the second is not.
  EXPECT_EQ(cell(1, "A29", "Font.Bold"), "1");
  EXPECT_EQ(cell(1, "A32", "Font.Bold"), "0");
  EXPECT_EQ(cell(1, "A9", "Font.Name"), ".VnTimeH");
  EXPECT_EQ(cell(1, "A14", "Font.Name"), ".VnTime");
  EXPECT_EQ(cell(1, "H45", "NumberFormat"), "0.0");
  EXPECT_EQ(cell(1, "H45", "Border.Bottom"), "continuous");
  EXPECT_EQ(cell(1, "A48"), tv3("              Người lập                        Thủ trưởng đơn vị thi công                   Cán bộ địa chính                       Chủ tịch UBND Phường"));
  EXPECT_EQ(cell(1, "A47", "Font.Size"), "10");
}

TEST_F(Annex14, Annex15bSpecialUseLand) {
  // Land use XD is split by .xdtl: 1 lands in row 15 and 3 in row 17, both summed in row 14 as 400
  // + 100 = 500. The two TL parcels give 70 + 25 = 95 in row 25, and only the one with .xdtl 9
  // also reaches row 27. The 100 of category 5 again counts in column C alone.
  push({
      {.ts = 1, .soct = 1, .dt = 400, .lrd = "XD", .dtsd = 1, .xdtl = 1},
      {.ts = 1, .soct = 2, .dt = 100, .lrd = "XD", .dtsd = 5, .xdtl = 3},
      {.ts = 1, .soct = 3, .dt = 70, .lrd = "TL", .dtsd = 0, .xdtl = 2},
      {.ts = 1, .soct = 4, .dt = 25, .lrd = "TL", .dtsd = 4, .xdtl = 9},
  });
  run("bg15b");
  ASSERT_EQ(workbooks(), 1);
  // A canal whose sub-class is below 8 counts in row 25 but in no sub-class row.
  EXPECT_EQ(rows(12, 43, 'H'),
            "C12=595 "
            "C14=500 E14=400 "
            "C15=400 E15=400 "
            "C17=100 "
            "C25=95 D25=70 H25=25 "
            "C27=25 H27=25 ");
  EXPECT_EQ(cell(1, "H1"), tv3("Phụ lục 15b"));
  EXPECT_EQ(cell(1, "B15"), "41.1");
  EXPECT_EQ(cell(1, "A42"), tv3("10 - Đất chuyên dùng khác"));
  EXPECT_EQ(cell(1, "A40", "Font.Bold"), "1");
  EXPECT_EQ(cell(1, "A43", "Border.Bottom"), "continuous");
  // One cell holds the date lines of all four signers, set apart by runs of spaces, so the number
  // of spaces matters and differs from annex 14.
  EXPECT_EQ(cell(1, "A45"), tv3("Ngày .... tháng .... năm ......        Ngày .... tháng .... năm ......            Ngày .... tháng .... năm ......            Ngày .... tháng .... năm ......"));
}
