// The Unicode output of the reports: the annex run with TFbgbieu's box
// cb_unicode, the area summaries with the editor's menu item thdtUnicode and
// the chosen-column list with TFQlThuaA2's box. With the choice off nothing
// changes; with it on the files hold the default output's texts in Unicode,
// in Unicode fonts, and everything else as it was.
#include <tuple>

#include "base/vntext.h"
#include "reports/register_fixture.h"
#include "support/xlsx_reader.h"

using landtest::Lib;
using landtest::Recorder;
using landtest::readText;
using landtest::tv3;
namespace fs = std::filesystem;

namespace {

const char *const kSuffixes[] = {"_pl13a_To1", "_pl13a_To2", "_pl12b", "_pl13b", "_pl14", "_pl15", "_pl15b"};
constexpr int kAnnexes = 7;

class UnicodeOutput : public landtest::RegisterFixture {
 protected:
  void SetUp() override {
    RegisterFixture::SetUp();
    create(tv3("Xã Hòa Bình").c_str(), tv3("Huyện Đông Sơn").c_str(), tv3("Tỉnh Lâm Giang").c_str());
    push({
        {.ts = 1, .soct = 1, .dt = 120.5, .lrd = "Vườn", .holot = "Trương Văn", .ten = "Hải", .sn = "12", .dg = "Lê Lợi"},
        {.ts = 1, .soct = 2, .dt = 300, .lrd = "Mạ", .holot = "Nguyễn Thị", .ten = "Lụa"},
        {.ts = 1, .soct = 3, .dt = 50, .lrd = "LUC"},
        {.ts = 2, .soct = 1, .dt = 80.25, .lrd = "T", .holot = "Phạm", .ten = "Đức", .dtsd = 1},
        {.ts = 2, .soct = 2, .dt = 45, .lrd = "XD", .dtsd = 3, .xdtl = 3},
        {.ts = 2, .soct = -1, .dt = 30, .lrd = "GT"},
    });
  }

  // Every annex (13a for all sheets) saved as d/xa_*.xlsx. The box
  // cb_unicode is found as `was` and set to `on`.
  void annexes(const fs::path &d, bool was, bool on) {
    Recorder rec(lib);
    rec.files.push_back((d / "xa.xlw").string());
    annexRun(rec, [was, on](Lib &l) {
      EXPECT_EQ(l.get("TFbgbieu.cb_unicode.Checked"), was ? "1" : "0");
      l.set("TFbgbieu.Rb13a2.Checked", "1");
      l.set("TFbgbieu.cb_unicode.Checked", on ? "1" : "0");
      l.act("TFbgbieu.cb_save", "click");
      return true;
    });
  }
  static std::string file(const fs::path &d, int annex) { return (d / (std::string("xa") + kSuffixes[annex] + ".xlsx")).string(); }
};

bool legacyFont(const std::string &font) { return font == ".VnTime" || font == ".VnTimeH"; }

// The row of column A whose text starts with "Ngày" (a signature block's
// date row), or 0.
int signatureRow(const landtest::XlsxSheet &x) {
  for (int r = 1; r < 100; ++r)
    if (x.value("A" + std::to_string(r)).rfind("Ngày ....", 0) == 0) return r;
  return 0;
}

}  // namespace

// With the box off (never touched, or unchecked again after a Unicode run)
// every file of the workbooks is the same; the box is remembered between
// runs.
TEST_F(UnicodeOutput, BoxOffWritesTheDefaultBytes) {
  const fs::path plain = dir("plain"), unicode = dir("unicode"), off = dir("off");
  annexes(plain, false, false);
  annexes(unicode, false, true);
  annexes(off, true, false);
  ASSERT_EQ(workbooks(), 3 * kAnnexes);
  for (int i = 0; i < kAnnexes; ++i) {
    EXPECT_EQ(book(i + 1, "Unicode"), "0");
    EXPECT_EQ(book(kAnnexes + i + 1, "Unicode"), "1");
    EXPECT_EQ(book(2 * kAnnexes + i + 1, "Unicode"), "0");
  }
  if (!landtest::xlsxReaderRuns()) GTEST_SKIP() << landtest::kNoXlsxReader;
  for (int i = 0; i < kAnnexes; ++i) {
    SCOPED_TRACE(kSuffixes[i]);
    const std::string members = landtest::xlsxMembers(file(plain, i));
    EXPECT_EQ(landtest::xlsxMembers(file(off, i)), members);
    EXPECT_NE(landtest::xlsxMembers(file(unicode, i)), members);
  }
}

// With the box on, each workbook is the default one with its texts in
// Unicode and the Unicode font: every figure, size, bold, alignment, border,
// number format, merge, width, height and page setting as it was.
TEST_F(UnicodeOutput, AnnexesAreTheDefaultOnesInUnicode) {
  const fs::path plain = dir("plain"), unicode = dir("unicode");
  annexes(plain, false, false);
  annexes(unicode, false, true);
  ASSERT_EQ(workbooks(), 2 * kAnnexes);

  // The automation shows the workbook as its file holds it.
  EXPECT_EQ(cell(kAnnexes + 1, "A2"), "BẢNG THỐNG KÊ DIỆN TÍCH, LOẠI ĐẤT,");
  EXPECT_EQ(cell(kAnnexes + 1, "A2", "Font.Name"), "Times New Roman");
  EXPECT_EQ(cell(kAnnexes + 1, "E10"), "Trương Văn Hải");
  EXPECT_EQ(cell(1, "A2", "Font.Name"), ".VnTimeH");
  EXPECT_EQ(cell(1, "E10"), tv3("Trương Văn Hải"));

  if (!landtest::xlsxReaderRuns()) GTEST_SKIP() << landtest::kNoXlsxReader;
  const struct {
    int annex;
    std::vector<std::pair<const char *, const char *>> texts;
    const char *lastSigner;
  } expected[] = {
      {0,
       {{"A2", "BẢNG THỐNG KÊ DIỆN TÍCH, LOẠI ĐẤT,"}, {"A3", "CHỦ SỬ DỤNG THEO HIỆN TRẠNG"},
        {"A5", "Xã Hòa Bình. Huyện Đông Sơn. Tỉnh Lâm Giang"}, {"A7", "SỐ HIỆU MẢNH BẢN ĐỒ ĐỊA CHÍNH : 1"},
        {"E9", "Họ tên chủ sử dụng"}, {"D10", "Vườn"}, {"E10", "Trương Văn Hải"}, {"D11", "Mạ"},
        {"E11", "Nguyễn Thị Lụa"}, {"B13", "Tổng"}},
       "Chủ tịch UBND Xã"},
      {1, {{"E10", "Phạm Đức"}, {"A7", "SỐ HIỆU MẢNH BẢN ĐỒ ĐỊA CHÍNH : 2"}}, "Chủ tịch UBND Xã"},
      {2,
       {{"A2", "CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM"}, {"A3", "Độc lập - Tự do - Hạnh phúc"},
        {"A5", "BẢNG THỐNG KÊ DIỆN TÍCH TỰ NHIÊN"}, {"A7", "Xã Hòa Bình. Huyện Đông Sơn. Tỉnh Lâm Giang"}},
       "Cán bộ địa chính"},
      {3,
       {{"A2", "THỐNG KÊ DIỆN TÍCH ĐẤT ĐAI"}, {"A3", "THEO HIỆN TRẠNG ĐO ĐẠC ĐỊA CHÍNH"},
        {"A5", "Xã Hòa BìnhHuyện Đông SơnTỉnh Lâm Giang"}},
       "Chủ tịch UBND Xã"},
      {4,
       {{"A2", "CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM"}, {"A5", "THỐNG KÊ DIỆN TÍCH ĐẤT ĐAI"},
        {"H3", "Xã Hòa Bình"}, {"H4", "Huyện Đông Sơn"}, {"H5", "Tỉnh Lâm Giang"}, {"A9", "LOẠI ĐẤT"},
        {"A12", "TỔNG DIỆN TÍCH"}, {"A14", "I - Đất nông nghiệp"}},
       "Chủ tịch UBND Xã"},
      {5, {{"A5", "THỐNG KÊ DIỆN TÍCH ĐẤT NÔNG NGHIỆP"}, {"F3", "Xã Hòa Bình"}}, "Chủ tịch UBND Xã"},
      {6, {{"A5", "THỐNG KÊ DIỆN TÍCH ĐẤT CHUYÊN DÙNG"}, {"F5", "Tỉnh Lâm Giang"}}, "Chủ tịch UBND Xã"},
  };
  for (const auto &e : expected) {
    SCOPED_TRACE(kSuffixes[e.annex]);
    const landtest::XlsxSheet x = landtest::readXlsx(file(plain, e.annex));
    const landtest::XlsxSheet u = landtest::readXlsx(file(unicode, e.annex), true);
    for (const auto &[a1, text] : e.texts) EXPECT_EQ(u.value(a1), text) << a1;

    // The signature block: dates, the signers, the signing notes.
    const int sig = signatureRow(u);
    ASSERT_GT(sig, 0);
    const std::string titles = u.value("A" + std::to_string(sig + 1));
    EXPECT_NE(titles.find("Người lập"), std::string::npos) << titles;
    EXPECT_NE(titles.find("Thủ trưởng đơn vị thi công"), std::string::npos) << titles;
    const std::string last = e.lastSigner;
    EXPECT_TRUE(titles.size() > last.size() && titles.compare(titles.size() - last.size(), last.size(), last) == 0)
        << titles;
    EXPECT_NE(u.value("A" + std::to_string(sig + 2)).find("(Ký, ghi rõ họ tên)"), std::string::npos);

    // Cell by cell: the default cell with its text converted (to capitals
    // in the capital font) and the Unicode font in place of the 8-bit one.
    EXPECT_EQ(u.cells.size(), x.cells.size());
    for (const auto &[a1, c] : x.cells) {
      SCOPED_TRACE(a1);
      landtest::XlsxCell want = c;
      if (c.kind == "text") want.value = land::base::toUnicode(c.value, land::base::vn::Enc::tcvn3, c.font == ".VnTimeH");
      if (legacyFont(c.font)) want.font = "Times New Roman";
      const landtest::XlsxCell &got = u.cell(a1);
      EXPECT_EQ(got.kind, want.kind);
      EXPECT_EQ(got.value, want.value);
      EXPECT_EQ(got.font, want.font);
      EXPECT_EQ(got.size, want.size);
      EXPECT_EQ(got.bold, want.bold);
      EXPECT_EQ(got.halign + got.valign + got.wrap, want.halign + want.valign + want.wrap);
      EXPECT_EQ(got.numberFormat, want.numberFormat);
      EXPECT_EQ(got.left + got.top + got.right + got.bottom, want.left + want.top + want.right + want.bottom);
    }
    EXPECT_EQ(u.merges, x.merges);
    EXPECT_EQ(u.widths, x.widths);
    EXPECT_EQ(u.heights, x.heights);
    const landtest::XlsxPage &p = u.page, &q = x.page;
    EXPECT_EQ(std::tie(p.orientation, p.paper, p.scale, p.fitToPage, p.fitWidth, p.fitHeight, p.centered),
              std::tie(q.orientation, q.paper, q.scale, q.fitToPage, q.fitWidth, q.fitHeight, q.centered));
    EXPECT_EQ(std::tie(p.left, p.right, p.top, p.bottom, p.titles, p.printArea, p.breaks),
              std::tie(q.left, q.right, q.top, q.bottom, q.titles, q.printArea, q.breaks));
  }
}

// The area summaries follow the editor's menu item thdtUnicode: the text
// file in UTF-8 with a byte-order mark, the default text converted; the
// workbook in Unicode. The chosen-column list follows TFQlThuaA2's box.
// Each choice is kept while the register lives.
TEST_F(UnicodeOutput, SummariesAndList) {
  const fs::path d = dir("summaries");
  Recorder rec(lib);
  auto menu = [&](std::initializer_list<const char *> items) {
    inEditor(rec, [items](Lib &l) {
      for (const char *item : items) l.act((std::string("TFqlThua.") + item).c_str(), "click");
    });
  };
  rec.files.push_back((d / "plain.txt").string());
  rec.files.push_back((d / "unicode.txt").string());
  menu({"tonghopdt", "thdtUnicode", "tonghopdt", "thdtvaoExcel"});
  const std::string plain = readText(d / "plain.txt");
  EXPECT_EQ(plain, tv3("Tờ số\tGT\tLUC\tMạ\tT\tVườn\tXD\tTổng cộng\t\r\n"
                       "1\t0.0\t50.0\t300.0\t0.0\t120.5\t0.0\t470.5\t\r\n"
                       "2\t30.0\t0.0\t0.0\t80.3\t0.0\t45.0\t155.3\t\r\n"
                       "Tổng\t30.0\t50.0\t300.0\t80.3\t120.5\t45.0\t625.8\t\r\n"));
  EXPECT_EQ(readText(d / "unicode.txt"),
            "\xEF\xBB\xBF"
            "Tờ số\tGT\tLUC\tMạ\tT\tVườn\tXD\tTổng cộng\t\r\n"
            "1\t0.0\t50.0\t300.0\t0.0\t120.5\t0.0\t470.5\t\r\n"
            "2\t30.0\t0.0\t0.0\t80.3\t0.0\t45.0\t155.3\t\r\n"
            "Tổng\t30.0\t50.0\t300.0\t80.3\t120.5\t45.0\t625.8\t\r\n");
  EXPECT_EQ(readText(d / "unicode.txt"), "\xEF\xBB\xBF" + land::base::toUnicode(plain, land::base::vn::Enc::tcvn3));
  ASSERT_EQ(workbooks(), 1);
  EXPECT_EQ(book(1, "Unicode"), "1");
  EXPECT_EQ(cell(1, "A1"), "Tờ số");
  EXPECT_EQ(cell(1, "D1"), "Mạ");
  EXPECT_EQ(cell(1, "F1"), "Vườn");
  EXPECT_EQ(cell(1, "H1"), "Tổng cộng");
  EXPECT_EQ(cell(1, "H4"), "625.75");
  EXPECT_EQ(cell(1, "A4"), "Tổng");
  EXPECT_EQ(cell(1, "A1", "Font.Name"), "Calibri");

  // The menu item stays checked for the next showing of the editor.
  inEditor(rec, [](Lib &l) { EXPECT_EQ(l.get("TFqlThua.thdtUnicode.Checked"), "1"); });

  // The chosen-column list: land type, full name and a number, in Unicode.
  rec.onForm["TFQlThuaA2"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFQlThuaA2.cb_unicode.Checked"), "0");
    for (int i : {4, 8, 18}) l.set(("TFQlThuaA2.clb1.Checked[" + std::to_string(i) + "]").c_str(), "1");
    l.set("TFQlThuaA2.cb_unicode.Checked", "1");
    l.act("TFQlThuaA2.Button1", "click");
  };
  menu({"Lapdstheoyeucau"});
  ASSERT_EQ(workbooks(), 2);
  EXPECT_EQ(book(2, "Unicode"), "1");
  EXPECT_EQ(cell(2, "A1"), "Loại rđ");
  EXPECT_EQ(cell(2, "B1"), "Họ và Tên");
  EXPECT_EQ(cell(2, "A2"), "Vườn");
  EXPECT_EQ(cell(2, "B2"), "Trương Văn Hải");
  EXPECT_EQ(cell(2, "C2"), "10001");
  EXPECT_EQ(cell(2, "C2", "Type"), "integer");
  rec.onForm["TFQlThuaA2"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFQlThuaA2.cb_unicode.Checked"), "1");
    l.act("TFQlThuaA2.Button2", "click");
  };
  menu({"Lapdstheoyeucau"});

  // The files as an independent reader sees them.
  if (landtest::xlsxReaderRuns()) {
    landtest::XlsxSheet x = landtest::readXlsx(book(1, "Path"), true);
    EXPECT_EQ(x.value("F1"), "Vườn");
    EXPECT_EQ(x.value("A4"), "Tổng");
    x = landtest::readXlsx(book(2, "Path"), true);
    EXPECT_EQ(x.value("B2"), "Trương Văn Hải");
    EXPECT_EQ(x.value("B3"), "Nguyễn Thị Lụa");
  }

  // A register created anew starts with every choice off.
  lib.FreeFormBd1();
  create("", "", "");
  push({{.ts = 1, .soct = 1, .dt = 10, .lrd = "T"}});
  rec.onForm["TFbgbieu"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFbgbieu.cb_unicode.Checked"), "0");
    l.act("TFbgbieu.Button2", "click");
  };
  rec.onForm["TFQlThuaA2"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFQlThuaA2.cb_unicode.Checked"), "0");
    l.act("TFQlThuaA2.Button2", "click");
  };
  inEditor(rec, [](Lib &l) {
    EXPECT_EQ(l.get("TFqlThua.thdtUnicode.Checked"), "0");
    l.act("TFqlThua.Lapbang", "click");
    l.act("TFqlThua.Lapdstheoyeucau", "click");
  });
}
