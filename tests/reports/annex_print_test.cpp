// How the annexes print: the page setup of every annex worksheet, its row
// heights and widened columns, read back from the saved .xlsx files by an
// independent reader; and annex 14's note on the land types outside the
// template.
#include <algorithm>
#include <string>

#include "reports/register_fixture.h"
#include "support/xlsx_reader.h"

using landtest::Lib;
using landtest::Parcel;
using landtest::Recorder;
using landtest::tv3;
namespace fs = std::filesystem;

namespace {

class AnnexPrint : public landtest::RegisterFixture {
 protected:
  // Every annex of the register saved under base; sheets listed whole.
  std::string saveAll(const std::string &name) {
    const std::string base = (dir(name) / "xa").string();
    Recorder rec(lib);
    rec.files.push_back(base + ".xlw");
    annexRun(rec, [](Lib &l) {
      l.set("TFbgbieu.Rb13a2.Checked", "1");
      l.act("TFbgbieu.cb_save", "click");
      return true;
    });
    return base;
  }
  // The row of the first cell of column A whose text holds the bytes.
  int rowOf(int book, const std::string &part) {
    for (int r = 1; r < 200; ++r)
      if (cell(book, "A" + std::to_string(r)).find(part) != std::string::npos) return r;
    return 0;
  }
};

std::string lastRowOf(const std::string &area) { return area.substr(area.find_first_of("0123456789", 3)); }

}  // namespace

// Every annex: A4 with the form's margins, centred; the column heads
// repeated on every page; the print area from A1 down to the signature
// block's last row and across the whole table; rows with heights of their
// own; a one-page form fitted to the page width.
TEST_F(AnnexPrint, EveryAnnexCarriesItsPageSetup) {
  push({
      {.ts = 4, .soct = 1, .dt = 1500.5, .lrd = "T", .holot = "Trần Văn", .ten = "Dũng", .sn = "132",
       .dg = "Trần Hưng Đạo", .to = "Thôn 1", .kp = "Hòa Bình", .dc = "nt"},
      {.ts = 4, .soct = 2, .dt = 200, .lrd = "3L", .dtsd = 1},
      {.ts = 4, .soct = 0, .dt = 30, .lrd = "GT"},
      {.ts = 6, .soct = 1, .dt = 50, .lrd = "XD", .dtsd = 3, .xdtl = 3},
  });
  const std::string base = saveAll("setup");
  struct Form {
    const char *suffix;
    const char *orientation, *titles;
    char lastTableCol;
    std::size_t pages;
  } forms[] = {
      {"_pl13a_To4", "portrait", "9:9", 'G', 1},   {"_pl13a_To6", "portrait", "9:9", 'G', 1},
      {"_pl12b", "portrait", "9:9", 'D', 1},       {"_pl13b", "portrait", "7:7", 'G', 1},
      {"_pl14", "landscape", "9:11", 'J', 2},      {"_pl15", "portrait", "9:11", 'H', 1},
      {"_pl15b", "portrait", "9:11", 'H', 1},
  };
  ASSERT_EQ(workbooks(), 7);
  if (!landtest::xlsxReaderRuns()) GTEST_SKIP() << landtest::kNoXlsxReader;
  for (int i = 0; i < 7; ++i) {
    const Form &f = forms[i];
    SCOPED_TRACE(f.suffix);
    landtest::XlsxSheet x = landtest::readXlsx(base + f.suffix + ".xlsx");
    const landtest::XlsxPage &p = x.page;
    EXPECT_EQ(p.orientation, f.orientation);
    EXPECT_EQ(p.paper, "9");
    EXPECT_DOUBLE_EQ(p.left, 0.6);
    EXPECT_DOUBLE_EQ(p.right, 0.4);
    EXPECT_DOUBLE_EQ(p.top, 0.6);
    EXPECT_DOUBLE_EQ(p.bottom, 0.6);
    EXPECT_TRUE(p.centered);
    EXPECT_EQ(p.titles, f.titles);
    // Down to the signing notes, the last row of the sheet.
    ASSERT_EQ(p.printArea.substr(0, 3), "A1:");
    const int signed_ = rowOf(i + 1, tv3("(Ký, ghi rõ họ tên)"));
    ASSERT_GT(signed_, 0);
    EXPECT_EQ(lastRowOf(p.printArea), std::to_string(signed_));
    EXPECT_GE(p.printArea[3], f.lastTableCol);
    // A one-page form is fitted to the page width; annex 14, whose rows are
    // fixed, prints on two at a scale of its own, the signature block with
    // the last three rows of the table (56 to 58).
    if (f.pages == 1) {
      EXPECT_TRUE(p.fitToPage);
      EXPECT_EQ(p.fitHeight, "0");
      EXPECT_TRUE(p.breaks.empty());
    } else {
      EXPECT_FALSE(p.fitToPage);
      EXPECT_TRUE(p.scale.empty() || std::stoi(p.scale) <= 100) << p.scale;  // empty: 100
      ASSERT_EQ(p.breaks.size(), f.pages - 1);
      EXPECT_LE(p.breaks.back(), 56);
    }
    // The heads hold their wrapped texts: a row of them is taller than one
    // line (12b's heads do not wrap).
    const std::string titles = f.titles;
    double tallest = 0;
    for (int r = std::stoi(titles); r <= std::stoi(titles.substr(titles.find(':') + 1)); ++r)
      tallest = std::max(tallest, x.heights.at(r));
    if (f.suffix != std::string("_pl12b")) {
      EXPECT_GT(tallest, 2 * 13.5);
    }
  }
  // 13a: the parcel with a long address takes two lines, the other one.
  landtest::XlsxSheet s4 = landtest::readXlsx(base + "_pl13a_To4.xlsx");
  EXPECT_EQ(s4.value("F10"), tv3("132 Trần Hưng Đạo. Kp Thôn 1, Hòa Bình"));
  EXPECT_GE(s4.heights.at(10), 2 * s4.heights.at(11) - 2);
}

// Sheets of 35 to 105 parcels: one page fitted to its width, or two at the
// scale that fits their width (smaller when that saves a page), broken
// between rows; never a break among the table's last three rows and the
// signature block. Totals of six digits widen the area column.
TEST_F(AnnexPrint, SheetsOfEveryLengthKeepTheSignatureBlockWithTheTable) {
  const int sheets = 8;
  auto parcelsOn = [](int ts) { return 25 + 10 * ts; };
  std::vector<Parcel> parcels;
  for (int ts = 1; ts <= sheets; ++ts)
    for (int n = 1; n <= parcelsOn(ts); ++n)
      parcels.push_back({.ts = ts, .soct = n, .dt = 2000 + n * 0.1, .lrd = "T", .holot = "Lê", .ten = "An"});
  push(parcels);
  const std::string base = saveAll("long");
  ASSERT_EQ(workbooks(), sheets + 5);
  // Column C is widened for the total, in the workbook and in its file.
  auto widthOfC = [&](int ts) {
    return std::stod(lib.get(("Excel.Workbook(" + std::to_string(ts) + ").Column(C).Width").c_str()));
  };
  for (int ts = 1; ts <= sheets; ++ts) EXPECT_GT(widthOfC(ts), 7.5) << parcelsOn(ts);
  if (!landtest::xlsxReaderRuns()) GTEST_SKIP() << landtest::kNoXlsxReader;
  for (int ts = 1; ts <= sheets; ++ts) {
    SCOPED_TRACE(parcelsOn(ts));
    landtest::XlsxSheet x = landtest::readXlsx(base + "_pl13a_To" + std::to_string(ts) + ".xlsx");
    const landtest::XlsxPage &p = x.page;
    const int total = 10 + parcelsOn(ts);  // the "Tổng" row
    EXPECT_EQ(x.value("B" + std::to_string(total)), tv3("Tổng"));
    EXPECT_EQ(lastRowOf(p.printArea), std::to_string(total + 4));
    EXPECT_EQ(p.fitToPage, p.breaks.empty());
    EXPECT_TRUE(p.scale.empty() || std::stoi(p.scale) <= 100) << p.scale;
    int top = 1;
    for (int b : p.breaks) {
      EXPECT_FALSE(b > total - 2 && b <= total + 4) << b;
      EXPECT_GE(b - top, 40) << b;  // a page holds at least 40 rows
      top = b;
    }
    EXPECT_GT(x.widths.at("C"), widthOfC(ts));  // the file's width counts the padding too
  }
  EXPECT_TRUE(landtest::readXlsx(base + "_pl13a_To1.xlsx").page.breaks.empty());
  EXPECT_FALSE(landtest::readXlsx(base + "_pl13a_To" + std::to_string(sheets) + ".xlsx").page.breaks.empty());
}

// Annex 14's classes add up to less than its total by the land types outside
// the template; a note under the signature block names them and their area.
TEST_F(AnnexPrint, Annex14NotesTheLandTypesOutsideTheTemplate) {
  push({
      {.ts = 1, .soct = 1, .dt = 1000, .lrd = "3L"},
      {.ts = 1, .soct = 2, .dt = 250.3, .lrd = "LUC"},
      {.ts = 2, .soct = 1, .dt = 100, .lrd = "LUC"},
      {.ts = 2, .soct = 2, .dt = 40.5, .lrd = "ONT"},
  });
  Recorder rec(lib);
  annexRun(rec, [](Lib &l) {
    only(l, {"Bg14"});
    return true;
  });
  ASSERT_EQ(workbooks(), 1);
  EXPECT_EQ(cell(1, "C14"), "1000");
  EXPECT_EQ(cell(1, "A63"), "");
  EXPECT_EQ(cell(1, "A64"), tv3("Ghi chú: Tổng diện tích (mã số 01) gồm cả 390.8 m2 của các loại đất không có "
                                "trong biểu: LUC 350.3 m2, ONT 40.5 m2."));
  EXPECT_EQ(cell(1, "A64", "Merge"), "A64:J64");
  EXPECT_EQ(cell(1, "A64", "Font.Name"), ".VnTime");
  EXPECT_EQ(cell(1, "A64", "WrapText"), "1");
  EXPECT_EQ(cell(1, "A65"), "");

  // Every land type in the template: no note.
  TearDown();
  SetUp();
  push({{.ts = 1, .soct = 1, .dt = 1000, .lrd = "3L"}, {.ts = 1, .soct = 2, .dt = 20, .lrd = "T"}});
  annexRun(rec, [](Lib &l) {
    only(l, {"Bg14"});
    return true;
  });
  ASSERT_EQ(workbooks(), 1);
  EXPECT_EQ(cell(1, "A62"), tv3("      (Ký, ghi rõ họ tên)                                (Ký tên, đóng dấu)                                 (Ký, ghi rõ họ tên)                                   (Ký tên, đóng dấu)"));
  EXPECT_EQ(cell(1, "A64"), "");
}
