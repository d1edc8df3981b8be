// The area summary (text file and workbook), the table copy and the
// chosen-column list, run from the editor's menu of the built landreg.
#include <fstream>

#include "reports/register_fixture.h"

using landtest::Lib;
using landtest::Parcel;
using landtest::Recorder;
using landtest::readText;
using landtest::tv3;
namespace fs = std::filesystem;

namespace {

class Summaries : public landtest::RegisterFixture {
 protected:
  void SetUp() override {
    RegisterFixture::SetUp();
    push({
        {.ts = 1, .soct = 2, .dt = 100.25, .lrd = "T", .holot = "Lê", .ten = "Văn", .sn = "012", .dg = "Lý", .to = "4", .kp = "P2", .dc = "nt", .sotam = 7},
        {.ts = 1, .soct = 1, .dt = 50, .lrd = "LUC", .ten = "Hợp tác xã"},
        {.ts = 2, .soct = 1, .dt = 30, .lrd = "T"},
        {.ts = 2, .soct = 2, .dt = 5, .lrd = ""},
        {.ts = 3, .soct = 1, .dt = -3.5, .lrd = "LUC"},
    });
  }
  // Runs a menu item of the editor, with the parcel table filtered to one
  // sheet (as QlThua_Next leaves it) or not filtered (sheet 0).
  void menu(Recorder &rec, const char *item, int sheet = 0) {
    if (sheet > 0)
      lib.QlThua_Next(0, sheet);
    else
      lib.QlThua_length(0);
    inEditor(rec, [item](Lib &l) { l.act((std::string("TFqlThua.") + item).c_str(), "click"); });
  }
};

}  // namespace

TEST_F(Summaries, TextFormByteForByte) {
  fs::path d = dir("text");
  Recorder rec(lib);
  rec.files.push_back((d / "sum").string());  // saved with the extension "cds"
  menu(rec, "tonghopdt");
  const std::string expected = tv3(
      "Tờ số\tLUC\tT\tTổng cộng\t\r\n"
      "1\t50.0\t100.3\t150.3\t\r\n"
      "2\t0.0\t30.0\t30.0\t\r\n"
      "3\t-3.5\t0.0\t-3.5\t\r\n"
      "Tổng\t46.5\t130.3\t176.8\t\r\n");
  EXPECT_EQ(readText(d / "sum.cds"), expected);
  ASSERT_FALSE(rec.asked.empty());
  EXPECT_EQ(workbooks(), 0);

  // The editor's filter limits the summary to sheet 3.
  rec.files.push_back((d / "sheet3.txt").string());
  menu(rec, "tonghopdt", 3);
  EXPECT_EQ(readText(d / "sheet3.txt"), tv3("Tờ số\tLUC\tTổng cộng\t\r\n3\t-3.5\t-3.5\t\r\nTổng\t-3.5\t-3.5\t\r\n"));

  // An existing file: "No" shows the dialog again (cancelled here), "Yes" replaces it.
  { std::ofstream(d / "sum.cds") << "old"; }
  rec.asked.clear();
  rec.files.push_back((d / "sum.cds").string());
  rec.answers.push_back(7 /* No */);
  menu(rec, "tonghopdt");
  EXPECT_EQ(readText(d / "sum.cds"), "old");
  int saves = 0;
  for (auto &a : rec.asked) saves += a.kind == LANDUI_SAVE;
  EXPECT_EQ(saves, 2);
  rec.files.push_back((d / "sum.cds").string());
  rec.answers.push_back(6 /* Yes */);
  menu(rec, "tonghopdt");
  EXPECT_EQ(readText(d / "sum.cds"), expected);

  // Cancel writes nothing.
  fs::remove(d / "sum.cds");
  menu(rec, "tonghopdt");
  EXPECT_FALSE(fs::exists(d / "sum.cds"));
}

TEST_F(Summaries, WorkbookForm) {
  Recorder rec(lib);
  menu(rec, "thdtvaoExcel");
  ASSERT_EQ(workbooks(), 1);
  // Only areas above 0 are written: zero and negative cells stay empty.
  const char *rows[][4] = {
      {"", "LUC", "T", ""},  // heads checked below
      {"1", "50", "100.25", "150.25"},
      {"2", "", "30", "30"},
      {"3", "", "", ""},
      {"", "46.5", "130.25", "176.75"},
  };
  EXPECT_EQ(cell(1, "A1"), tv3("Tờ số"));
  EXPECT_EQ(cell(1, "D1"), tv3("Tổng cộng"));
  EXPECT_EQ(cell(1, "A5"), tv3("Tổng"));
  for (int r = 1; r < 5; ++r)
    for (int c = 0; c < 4; ++c) {
      std::string a1 = std::string(1, static_cast<char>('A' + c)) + std::to_string(r + 1);
      if (c == 0 && r == 4) continue;
      EXPECT_EQ(cell(1, a1), rows[r][c]) << a1;
    }
  EXPECT_EQ(cell(1, "B1"), "LUC");
  EXPECT_EQ(cell(1, "A2", "Type"), "integer");
  EXPECT_EQ(cell(1, "B2", "Font.Name"), "Calibri");
  EXPECT_EQ(cell(1, "B2", "NumberFormat"), "General");
  EXPECT_EQ(book(1, "UsedRange"), "A1:D5");
}

TEST_F(Summaries, EmptyViewWritesNothing) {
  Recorder rec(lib);
  rec.files.push_back((tmp() / "never").string());
  menu(rec, "tonghopdt", 99);
  menu(rec, "thdtvaoExcel", 99);
  menu(rec, "SavetoExcel1", 99);
  EXPECT_EQ(workbooks(), 0);
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{tv3("Bạn chưa có dữ liệu"), tv3("Bạn chưa có dữ liệu")}));
  EXPECT_FALSE(fs::exists(tmp() / "never.cds"));
}

// Without any land type the summary still lists the sheets, with the total
// column alone.
TEST_F(Summaries, NoLandTypes) {
  create("", "", "");
  push({{.ts = 2, .soct = 1, .dt = 10}, {.ts = 5, .soct = 1, .dt = 20}});
  fs::path d = dir("nolrd");
  Recorder rec(lib);
  rec.files.push_back((d / "s.txt").string());
  menu(rec, "tonghopdt");
  EXPECT_EQ(readText(d / "s.txt"), tv3("Tờ số\tTổng cộng\t\r\n2\t0.0\t\r\n5\t0.0\t\r\nTổng\t0.0\t\r\n"));
}

TEST_F(Summaries, TableCopy) {
  Recorder rec(lib);
  menu(rec, "SavetoExcel1");
  ASSERT_EQ(workbooks(), 1);
  const char *heads[] = {"sotam", "toso", "sothua", "dientich", "loaird", "loaikt", "holot",
                         "ten",   "sonha", "duong", "to",       "khupho", "diachi", "ghichu"};
  for (int c = 0; c < 14; ++c) EXPECT_EQ(cell(1, std::string(1, static_cast<char>('A' + c)) + "1"), heads[c]);
  // Records in (sheet, number) order, each value with its own type; the
  // house number stays text with its leading zero.
  struct Expect {
    const char *a1;
    std::string value, type;
  } cells[] = {
      {"A2", "0", "integer"}, {"B2", "1", "integer"}, {"C2", "1", "integer"}, {"D2", "50", "number"},
      {"E2", "LUC", "text"}, {"H2", tv3("Hợp tác xã"), "text"}, {"I2", "", "empty"},
      {"A3", "7", "integer"}, {"D3", "100.25", "number"}, {"F3", "", "empty"}, {"G3", tv3("Lê"), "text"},
      {"I3", "012", "text"}, {"J3", tv3("Lý"), "text"}, {"K3", "4", "text"}, {"L3", "P2", "text"},
      {"M3", "nt", "text"}, {"N3", "", "empty"},
      {"B6", "3", "integer"}, {"D6", "-3.5", "number"}, {"A7", "", "empty"},
  };
  for (const Expect &e : cells) {
    EXPECT_EQ(cell(1, e.a1), e.value) << e.a1;
    EXPECT_EQ(cell(1, e.a1, "Type"), e.type) << e.a1;
  }
  EXPECT_EQ(lib.get("TFqlThua.cds1.IndexName"), "IDtothua");
}

TEST_F(Summaries, ChosenColumnList) {
  Recorder rec(lib);
  auto choose = [&rec](std::vector<int> items, bool ok) {
    rec.onForm["TFQlThuaA2"] = [items, ok](Lib &l) {
      for (int i = 0; i < 19; ++i) l.set(("TFQlThuaA2.clb1.Checked[" + std::to_string(i) + "]").c_str(), "0");
      for (int i : items) l.set(("TFQlThuaA2.clb1.Checked[" + std::to_string(i) + "]").c_str(), "1");
      l.act(ok ? "TFQlThuaA2.Button1" : "TFQlThuaA2.Button2", "click");
    };
  };
  choose({4, 5}, true);
  menu(rec, "Lapdstheoyeucau");
  ASSERT_EQ(workbooks(), 1);
  EXPECT_EQ(cell(1, "A1"), tv3("Loại rđ"));
  EXPECT_EQ(cell(1, "B1"), tv3("Loại kt"));
  EXPECT_EQ(cell(1, "A3"), "T");
  EXPECT_EQ(book(1, "UsedRange"), "A1:B6");

  // Composed texts and numbers; the titles are the list's own.
  choose({8, 13, 16, 18, 9}, true);
  menu(rec, "Lapdstheoyeucau");
  ASSERT_EQ(workbooks(), 2);
  const char *row1[] = {"Họ và Tên", "Số nhà", "Vị trí đất", "Đối tượng ", "Số ql"};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(cell(2, std::string(1, static_cast<char>('A' + c)) + "1"), tv3(row1[c]));
  EXPECT_EQ(cell(2, "A2"), tv3("Hợp tác xã"));
  EXPECT_EQ(cell(2, "A3"), tv3("Lê Văn"));
  EXPECT_EQ(cell(2, "B3"), "012");
  EXPECT_EQ(cell(2, "C3"), tv3("012 Lý. Kp 4, P2"));
  EXPECT_EQ(cell(2, "D3"), "0");
  EXPECT_EQ(cell(2, "E3"), "10002");
  EXPECT_EQ(cell(2, "E3", "Type"), "integer");

  // The dialog keeps its marks; Cancel makes no list.
  rec.onForm["TFQlThuaA2"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFQlThuaA2.clb1.Checked[13]"), "1");
    EXPECT_EQ(l.get("TFQlThuaA2.clb1.Checked[4]"), "0");
    l.act("TFQlThuaA2.Button2", "click");
  };
  menu(rec, "Lapdstheoyeucau");
  EXPECT_EQ(workbooks(), 2);

  // No item checked: an empty workbook. An empty view: none.
  choose({}, true);
  menu(rec, "Lapdstheoyeucau");
  ASSERT_EQ(workbooks(), 3);
  EXPECT_EQ(book(3, "UsedRange"), "A1");
  EXPECT_EQ(cell(3, "A1"), "");
  choose({1}, true);
  menu(rec, "Lapdstheoyeucau", 99);
  EXPECT_EQ(workbooks(), 3);
}
