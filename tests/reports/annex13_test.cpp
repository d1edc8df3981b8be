// Annexes 13a, 12b and 13b written by the annex run of the built landreg,
// read through the automation member Excel.
#include "reports/register_fixture.h"

using landtest::Lib;
using landtest::Parcel;
using landtest::Recorder;
using landtest::tv3;

namespace {

class Annex13 : public landtest::RegisterFixture {
 protected:
  // Annex 13a of every sheet ("Lập toàn bộ" checked).
  void runEverySheet(Recorder &rec) {
    annexRun(rec, [](Lib &l) {
      only(l, {"Rb13a1"});
      l.set("TFbgbieu.Rb13a2.Checked", "1");
      return true;
    });
  }
};

// The commune text when the dialog's box is empty.
const std::string kCommune = "Xã" + std::string(22, '.');

}  // namespace

// One sheet's listing: parcels in number order, the road and canal records
// without a number summed in footer rows, the total, and the signature rows.
TEST_F(Annex13, SheetListing) {
  push({
      {.ts = 7, .soct = 5, .dt = 300, .lrd = "LUC", .holot = "Trần Văn", .ten = "Ba"},
      {.ts = 7, .soct = 1, .dt = 150.25, .lrd = "T", .holot = "Nguyễn", .ten = "An", .sn = "12", .dg = "Lê Lợi", .kp = "P1", .dc = "nt"},
      {.ts = 7, .soct = 2, .dt = 80, .lrd = "T", .ten = "Công ty Hòa Bình", .dc = "5 Hàm Nghi"},
      {.ts = 7, .soct = 0, .dt = 120.5, .lrd = "GT"},
      {.ts = 7, .soct = 0, .dt = 30, .lrd = "TL"},
      {.ts = 7, .soct = 0, .dt = 55, .lrd = "T", .ten = "Bỏ qua"},
  });
  Recorder rec(lib);
  runEverySheet(rec);
  ASSERT_EQ(workbooks(), 1);
  EXPECT_EQ(book(1, "Name"), "Book1");

  struct Expect {
    const char *a1;
    std::string value;
  } cells[] = {
      {"G1", tv3("Phụ lục 13a")},
      {"A2", tv3("BảNG THốNG KÊ DIệN TíCH, LOạI ĐấT,")},
      {"A3", tv3("CHủ Sử DụNG THEO HIệN TRạNG")},
      {"A5", tv3("Phường 1. Quận 3. TP HCM")},
      {"A7", tv3("Số HIệU MảNH BảN Đồ ĐịA CHíNH : 7")},
      {"A9", "TT"}, {"C9", tv3("Diện tích (m2)")}, {"G9", tv3("Ghi chú")},
      {"A10", "1"}, {"B10", "1"}, {"C10", "150.25"}, {"D10", "T"}, {"E10", tv3("Nguyễn An")},
      {"F10", tv3("12 Lê Lợi, P1")}, {"G10", ""},
      {"A11", "2"}, {"B11", "2"}, {"E11", tv3("Công ty Hòa Bình")}, {"F11", tv3("5 Hàm Nghi")},
      {"A12", "3"}, {"B12", "5"}, {"C12", "300"}, {"E12", tv3("Trần Văn Ba")},
      {"A13", "4"}, {"B13", ""}, {"C13", "120.5"}, {"D13", "GT"},
      {"A14", "5"}, {"C14", "30"}, {"D14", "TL"},
      {"A15", ""}, {"B15", tv3("Tổng")}, {"C15", "680.75"},
      {"A16", ""},
      {"A17", tv3("Ngày .... tháng .... năm .....       Ngày .... tháng .... năm ......        Ngày .... tháng .... năm ......          Ngày .... tháng .... năm ......")},
      {"A18", tv3("              Người lập                     Thủ trưởng đơn vị thi công               Cán bộ địa chính                      Chủ tịch UBND Phường")},
      {"A19", tv3("      (Ký, ghi rõ họ tên)                     (Ký tên, đóng dấu)                      (Ký, ghi rõ họ tên)                         (Ký tên, đóng dấu)")},
      {"A20", ""},
  };
  for (const Expect &e : cells) EXPECT_EQ(cell(1, e.a1), e.value) << e.a1;

  struct Format {
    const char *a1, *prop, *value;
  } formats[] = {
      {"G1", "Font.Name", ".VnTime"}, {"G1", "Font.Size", "10"}, {"G1", "HAlign", "right"},
      {"A2", "Font.Name", ".VnTimeH"}, {"A2", "Font.Size", "12"}, {"A2", "Merge", "A2:F2"},
      {"A2", "HAlign", "center"}, {"A2", "VAlign", "center"}, {"A3", "Merge", "A3:F3"},
      {"A5", "Font.Name", ".VnTime"}, {"A5", "Merge", "A5:F5"}, {"A7", "Font.Name", ".VnTimeH"},
      {"A7", "Merge", "A7:F7"}, {"D9", "Font.Size", "12"}, {"D9", "HAlign", "center"},
      {"D9", "WrapText", "1"}, {"C12", "NumberFormat", "0.0"}, {"C15", "NumberFormat", "0.0"},
      {"E12", "Font.Name", ".VnTime"}, {"E12", "Font.Size", "10"}, {"B12", "HAlign", "center"},
      {"D13", "HAlign", "center"}, {"E12", "HAlign", "general"}, {"F11", "VAlign", "center"},
      {"B9", "Border.Bottom", "continuous"}, {"B11", "Border.Left", "continuous"},
      {"B11", "Border.Top", "dash"}, {"G13", "Border.Right", "continuous"},
      {"C15", "Border.Bottom", "continuous"}, {"A17", "Font.Size", "10"}, {"A17", "Merge", ""},
  };
  for (const Format &f : formats) EXPECT_EQ(cell(1, f.a1, f.prop), f.value) << f.a1 << " " << f.prop;

  const char *widths[][2] = {{"A", "3.5"}, {"B", "6"}, {"C", "7.5"}, {"D", "6.5"}, {"E", "18"}, {"F", "30"}, {"G", "8"}};
  for (auto &w : widths)
    EXPECT_EQ(lib.get((std::string("Excel.Workbook(1).Column(") + w[0] + ").Width").c_str()), w[1]) << w[0];
}

// A sheet longer than a block of the rows the body's formats are given to at
// once: every row has them, on both sides of a block's edge (rows 1033 and
// 1034) and in the footer rows.
TEST_F(Annex13, LongSheetFormatsEveryRow) {
  std::vector<Parcel> parcels;
  for (int i = 1; i <= 1100; ++i) parcels.push_back({.ts = 3, .soct = i, .dt = 10.0 + i, .lrd = "T", .ten = "An"});
  parcels.push_back({.ts = 3, .soct = 0, .dt = 5, .lrd = "GT"});
  push(parcels);
  Recorder rec(lib);
  runEverySheet(rec);
  ASSERT_EQ(workbooks(), 1);
  EXPECT_EQ(cell(1, "B1109"), "1100");
  EXPECT_EQ(cell(1, "D1110"), "GT");
  EXPECT_EQ(cell(1, "B1111"), tv3("Tổng"));
  for (const char *row : {"10", "1033", "1034", "1109", "1110", "1111"}) {
    SCOPED_TRACE(row);
    auto at = [&](const char *col, const char *prop) { return cell(1, std::string(col) + row, prop); };
    EXPECT_EQ(at("A", "HAlign"), "center");
    EXPECT_EQ(at("B", "HAlign"), "center");
    EXPECT_EQ(at("C", "HAlign"), "general");
    EXPECT_EQ(at("D", "HAlign"), "center");
    EXPECT_EQ(at("C", "NumberFormat"), "0.0");
    EXPECT_EQ(at("E", "NumberFormat"), "General");
    for (const char *col : {"A", "E", "G"}) {
      EXPECT_EQ(at(col, "Font.Name"), ".VnTime");
      EXPECT_EQ(at(col, "Font.Size"), "10");
      EXPECT_EQ(at(col, "VAlign"), "center");
      EXPECT_EQ(at(col, "WrapText"), "1");
    }
  }
}

// Which sheets get a listing: all from the first sheet on (a record without a
// sheet first ends the annex), or the checked ones from their smallest
// number of 0 or more.
TEST_F(Annex13, SheetChoice) {
  push({
      {.ts = 3, .soct = 1, .dt = 10, .lrd = "T", .ten = "A"},
      {.ts = 8, .soct = -1, .dt = 7, .lrd = "GT"},
      {.ts = 8, .soct = 4, .dt = 20, .lrd = "T", .ten = "B"},
      {.ts = 8, .soct = 0, .dt = 5, .lrd = "GT"},
  });
  Recorder rec(lib);
  // Nothing checked in the sheet list, "Lập toàn bộ" off: nothing written.
  annexRun(rec, [](Lib &l) {
    only(l, {"Rb13a1"});
    l.set("TFbgbieu.Rb13a2.Checked", "0");
    return true;
  });
  EXPECT_EQ(workbooks(), 0);

  // Sheet 8 alone: the auxiliary label numbered -1 is not visited.
  annexRun(rec, [](Lib &l) {
    only(l, {"Rb13a1"});
    EXPECT_EQ(l.get("TFbgbieu.clb_pl13a.Items"), "3\n8");
    EXPECT_EQ(l.get("TFbgbieu.clb_pl13a.Enabled"), "1");
    l.set("TFbgbieu.clb_pl13a.Checked[1]", "1");
    return true;
  });
  ASSERT_EQ(workbooks(), 1);
  EXPECT_EQ(cell(1, "A7"), tv3("Số HIệU MảNH BảN Đồ ĐịA CHíNH : 8"));
  EXPECT_EQ(cell(1, "B10"), "4");
  EXPECT_EQ(cell(1, "C11"), "5");
  EXPECT_EQ(cell(1, "C12"), "25");

  // All sheets: every record of the sheet counts, negative numbers included.
  lib.act("Excel.Workbooks", "close");
  annexRun(rec, [](Lib &l) {
    only(l, {"Rb13a1"});
    l.set("TFbgbieu.Rb13a2.Checked", "1");
    EXPECT_EQ(l.get("TFbgbieu.clb_pl13a.Enabled"), "0");
    return true;
  });
  ASSERT_EQ(workbooks(), 2);
  EXPECT_EQ(cell(1, "A7"), tv3("Số HIệU MảNH BảN Đồ ĐịA CHíNH : 3"));
  EXPECT_EQ(cell(2, "C11"), "12");
  EXPECT_EQ(cell(2, "C12"), "32");

  // A chosen sheet with no record numbered 0 or more gets no workbook.
  push({{.ts = 9, .soct = -1, .dt = 3, .lrd = "GT"}});
  lib.act("Excel.Workbooks", "close");
  annexRun(rec, [](Lib &l) {
    only(l, {"Rb13a1"});
    l.set("TFbgbieu.Rb13a2.Checked", "0");
    l.set("TFbgbieu.clb_pl13a.Checked[2]", "1");
    return true;
  });
  EXPECT_EQ(workbooks(), 0);

  // A record without a sheet comes first: the annex ends at once.
  push({{.ts = 0, .soct = 1, .dt = 1, .lrd = "T"}});
  lib.act("Excel.Workbooks", "close");
  runEverySheet(rec);
  EXPECT_EQ(workbooks(), 0);
}

TEST_F(Annex13, SheetAreasAndOwners) {
  // The empty commune name brings out the dotted text of kCommune in both annexes.
  create("", tv3("Huyện A").c_str(), tv3("Tỉnh B").c_str());
  // Sheet 2 has one owner on three parcels and a road without a name, to tell owners from parcels.
  // Sheet 5 has no owner and a record numbered -2, which adds area but is no parcel.
  push({
      {.ts = 2, .soct = 1, .dt = 100, .lrd = "T", .holot = "Lê", .ten = "Tâm"},
      {.ts = 2, .soct = 3, .dt = 50.5, .lrd = "LUC", .holot = "Lê", .ten = "Tâm"},
      {.ts = 2, .soct = 2, .dt = 20, .lrd = "T", .holot = "Lê", .ten = "Tâm"},
      {.ts = 2, .soct = 0, .dt = 9.5, .lrd = "GT"},
      {.ts = 5, .soct = 7, .dt = 40, .lrd = "T"},
      {.ts = 5, .soct = -2, .dt = 1, .lrd = "T"},
      {.ts = 0, .soct = 1, .dt = 1000, .lrd = "T", .ten = "X"},
  });
  Recorder rec(lib);
  annexRun(rec, [](Lib &l) {
    only(l, {"Bg12b", "Bg13b"});
    return true;
  });
  // One run writes both annexes, each into its own workbook: 12b is book 1, 13b is book 2.
  ASSERT_EQ(workbooks(), 2);

  // 12b: one row per sheet of the list (sheet 0 included), the grand total.
  struct Expect {
    // The book number comes first because the same cell address is checked in both workbooks.
    int book;
    const char *a1;
    std::string value;
  } cells[] = {
      {1, "D1", tv3("Phụ lục 12b")},
      {1, "A2", tv3("CộNG HòA Xã HộI CHủ NGHĩA VIệT NAM")},
      {1, "A5", tv3("BảNG THốNG KÊ DIệN TíCH Tự NHIÊN")},
      {1, "A7", tv3(kCommune + ". Huyện A. Tỉnh B")},
      {1, "B9", tv3("Số hiệu mảnh bản đồ gốc")},
      {1, "A10", "1"}, {1, "B10", "0"}, {1, "C10", "1000"},
      {1, "A11", "2"}, {1, "B11", "2"}, {1, "C11", "180"},
      {1, "A12", "3"}, {1, "B12", "5"}, {1, "C12", "41"},
      {1, "A13", tv3("Tổng")}, {1, "C13", "1221"},
      {1, "A15", tv3("Ngày .... Tháng .... Năm ......            Ngày .... Tháng .... Năm ......              Ngày .... Tháng .... Năm ......")},
      {1, "A16", tv3("               Người lập                            Thủ trưởng đơn vị thi công                       Cán bộ địa chính")},
      {1, "A17", tv3("        (Ký, ghi rõ họ tên)                           (Ký tên, đóng dấu)                            (Ký, ghi rõ họ tên)")},
      // 13b: parcels, last number, owners, area; sheet 0 neither a row nor counted.
      {2, "G1", tv3("Phụ lục 13b")},
      {2, "A5", tv3(kCommune + "Huyện ATỉnh B")},
      {2, "C7", tv3("Tổng số thửa")},
      {2, "A8", "1"}, {2, "B8", "2"}, {2, "C8", "3"}, {2, "D8", "3"}, {2, "E8", "1"}, {2, "F8", "180"},
      {2, "A9", "2"}, {2, "B9", "5"}, {2, "C9", "1"}, {2, "D9", "7"}, {2, "E9", "0"}, {2, "F9", "41"},
      {2, "B10", tv3("Tổng")}, {2, "C10", "4"}, {2, "D10", ""}, {2, "E10", "1"}, {2, "F10", "221"},
      {2, "A13", tv3("              Người lập                     Thủ trưởng đơn vị thi công                Cán bộ địa chính                     Chủ tịch UBND Xã")},
  };
  // Sheet 2 has 100 + 50.5 + 20 + 9.5 = 180 and sheet 5 has 40 + 1 = 41. With the 1000 of sheet 0,
  // 12b totals 1221; 13b leaves that sheet out and totals 221. The last number is the highest, 3
  // on sheet 2, not that of the last record pushed, and its total cell stays empty because a sum
  // of numbers would mean nothing.
  for (const Expect &e : cells) EXPECT_EQ(cell(e.book, e.a1), e.value) << e.book << " " << e.a1;

  EXPECT_EQ(cell(1, "A2", "Font.Name"), ".VnTimeH");
  EXPECT_EQ(cell(1, "A3", "Font.Name"), ".VnTime");
  EXPECT_EQ(cell(1, "A7", "Font.Name"), ".VnTime");
  EXPECT_EQ(cell(1, "A7", "Merge"), "A7:D7");
  EXPECT_EQ(cell(1, "C13", "NumberFormat"), "0.0");
  EXPECT_EQ(cell(1, "A16", "Font.Size"), "12");
  EXPECT_EQ(cell(2, "A2", "Font.Name"), ".VnTimeH");
  EXPECT_EQ(cell(2, "A5", "Font.Name"), ".VnTime");
  EXPECT_EQ(cell(2, "C7", "WrapText"), "1");
  EXPECT_EQ(cell(2, "F9", "NumberFormat"), "0.0");
  EXPECT_EQ(cell(2, "G9", "Border.Left"), "continuous");
  // Row 12 is the date line, two rows below the total in row 10. In 12b the signature rows are in
  // size 12, here in 10.
  EXPECT_EQ(cell(2, "A12", "Font.Size"), "10");
  EXPECT_EQ(lib.get("Excel.Workbook(2).Column(G).Width"), "15");
}
