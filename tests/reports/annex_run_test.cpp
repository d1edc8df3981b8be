// The annex run as a whole: its messages, Cancel, saved files and workspace,
// and the saved workbooks read back by an independent reader.
#include <cctype>
#include <cmath>
#include <fstream>

#include "reports/register_fixture.h"
#include "hardening/faults.h"
#include "support/xlsx_reader.h"

using landtest::Lib;
using landtest::Parcel;
using landtest::Recorder;
using landtest::readText;
using landtest::tv3;
namespace fs = std::filesystem;

namespace {

class AnnexRun : public landtest::RegisterFixture {};

}  // namespace

TEST_F(AnnexRun, MessagesAndCancel) {
  Recorder rec(lib);
  // An empty register: the run stops before the dialog.
  annexRun(rec, [](Lib &) { return true; });
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{tv3("Bạn chưa có dữ liệu")}));
  for (auto &a : rec.asked) EXPECT_NE(a.subject, "TFbgbieu");

  push({
      {.ts = 1, .soct = 1, .dt = 10, .lrd = "T"},
      {.ts = 1, .soct = 2, .dt = 20, .lrd = "LUC"},
      {.ts = 1, .soct = 3, .dt = 30, .lrd = "GT"},
      {.ts = 1, .soct = 4, .dt = 40, .lrd = "XD", .dtsd = 0, .xdtl = 0},
      {.ts = 1, .soct = 5, .dt = 50, .lrd = "ABC"},
      {.ts = 1, .soct = 6, .dt = 60, .lrd = ""},
  });
  rec.asked.clear();
  // Cancel writes nothing; the messages come before the dialog.
  annexRun(rec, [](Lib &l) {
    l.act("TFbgbieu.Button2", "click");
    return false;
  });
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{tv3("Bạn xem lại phân loại và đối tượng sử dụng của loại đất XD, TL"),
                                                      tv3("Loại ABC không có trong lrdmau"),
                                                      tv3("Loại LUC không có trong lrdmau")}));
  EXPECT_EQ(workbooks(), 0);
  // The run left the table on IDts (only the gathering walked it).
  EXPECT_EQ(lib.get("TFqlThua.cds1.IndexName"), "IDts");
}

// With "Save file" every workbook is saved at once under the base name and
// its suffix, an earlier file replaced, and the workspace lists them.
TEST_F(AnnexRun, SavedFilesAndWorkspace) {
  fs::path d = dir("saved");
  push({
      {.ts = 4, .soct = 1, .dt = 100.5, .lrd = "T", .holot = "Phạm", .ten = "Hùng", .sn = "3", .dg = "Chợ", .kp = "X1", .dc = "nt"},
      {.ts = 4, .soct = 2, .dt = 200, .lrd = "3L", .dtsd = 1},
      {.ts = 6, .soct = 1, .dt = 50, .lrd = "XD", .dtsd = 3, .xdtl = 3},
  });
  const std::string base = (d / "xa1").string();
  { std::ofstream(base + "_pl14.xlsx") << "old"; }
  { std::ofstream(base + ".xlw") << "old"; }
  Recorder rec(lib);
  rec.files.push_back(base + ".xlw");
  annexRun(rec, [](Lib &l) {
    l.set("TFbgbieu.Rb13a2.Checked", "1");
    l.act("TFbgbieu.cb_save", "click");
    return true;
  });
  EXPECT_EQ(rec.messages(), std::vector<std::string>{});
  const char *suffixes[] = {"_pl13a_To4", "_pl13a_To6", "_pl12b", "_pl13b", "_pl14", "_pl15", "_pl15b"};
  ASSERT_EQ(workbooks(), 7);
  std::string list;
  for (int i = 0; i < 7; ++i) {
    std::string file = base + suffixes[i] + ".xlsx";
    EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(book(i + 1, "Name"), std::string("xa1") + suffixes[i] + ".xlsx");
    EXPECT_EQ(book(i + 1, "Path"), file);
    list += file + "\r\n";
  }
  EXPECT_EQ(readText(base + ".xlw"), list);
  EXPECT_EQ(lib.get("TFqlThua.cds1.IndexName"), "IDtoten");
  // The dialog resets the file choice at the next run.
  rec.onForm["TFbgbieu"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFbgbieu.cb_save.Checked"), "0");
    EXPECT_EQ(l.get("TFbgbieu.Efname.Text"), "");
    l.act("TFbgbieu.Button2", "click");
  };
  inEditor(rec, [](Lib &l) { l.act("TFqlThua.Lapbang", "click"); });

  // The files as an independent reader sees them agree with the workbooks:
  // values, fonts, merges and column widths.
  if (!landtest::xlsxReaderRuns()) GTEST_SKIP() << landtest::kNoXlsxReader;
  for (int i = 0; i < 7; ++i) {
    landtest::XlsxSheet x = landtest::readXlsx(base + suffixes[i] + ".xlsx");
    std::string used = book(i + 1, "UsedRange");
    const char lastCol = used[used.find(':') + 1];
    int rows = std::stoi(used.substr(used.find_first_of("0123456789", used.find(':'))));
    for (int r = 1; r <= rows; ++r)
      for (char c = 'A'; c <= lastCol; ++c) {
        std::string a1 = std::string(1, c) + std::to_string(r);
        SCOPED_TRACE(std::string(suffixes[i]) + " " + a1);
        EXPECT_EQ(x.value(a1), cell(i + 1, a1));
        // The reader keeps no format of its own for the covered cells of a merge.
        std::string merge = cell(i + 1, a1, "Merge");
        if (!merge.empty() && merge.substr(0, merge.find(':')) != a1) continue;
        EXPECT_EQ(x.cell(a1).font, cell(i + 1, a1, "Font.Name"));
        EXPECT_EQ(x.cell(a1).size, cell(i + 1, a1, "Font.Size"));
        EXPECT_EQ(x.cell(a1).bold, cell(i + 1, a1, "Font.Bold"));
        EXPECT_EQ(x.cell(a1).numberFormat, cell(i + 1, a1, "NumberFormat"));
        if (!merge.empty()) {
          EXPECT_EQ(x.merges.count(merge), 1u);
        }
      }
    for (char c = 'A'; c <= 'J'; ++c) {
      double w = std::stod(lib.get((std::string("Excel.Workbook(") + std::to_string(i + 1) + ").Column(" + c + ").Width").c_str()));
      int pixels = static_cast<int>(w * 7 + 0.5) + 5;
      const std::string col(1, c);
      if (w == 8.43) {
        EXPECT_EQ(x.widths.count(col), 0u) << c;
      } else {
        ASSERT_EQ(x.widths.count(col), 1u) << c;
        EXPECT_DOUBLE_EQ(x.widths.at(col), std::floor(pixels / 7.0 * 256) / 256) << c;
      }
    }
  }
  EXPECT_EQ(landtest::readXlsx(base + "_pl14.xlsx").value("C12"), "350.5");
}

// The base name ends at the first "." of the chosen file's name, in the
// folder it was chosen in (a "." in a folder's name does not cut it); a name
// without a base is refused.
TEST_F(AnnexRun, BaseNameOfTheChosenFile) {
  fs::path d = dir("base");
  fs::create_directories(d / "v1.2");
  push({{.ts = 1, .soct = 1, .dt = 10, .lrd = "T"}});
  Recorder rec(lib);
  rec.files.push_back((d / "v1.2" / "xa1.xlw").string());
  annexRun(rec, [](Lib &l) {
    only(l, {"Bg12b"});
    l.act("TFbgbieu.cb_save", "click");
    return true;
  });
  EXPECT_TRUE(fs::exists((d / "v1.2" / "xa1_pl12b.xlsx").string()));
  EXPECT_TRUE(fs::exists((d / "v1.2" / "xa1.xlw").string()));
  EXPECT_FALSE(fs::exists((d / "v1_pl12b.xlsx").string()));

  lib.act("Excel.Workbooks", "close");
  rec.files.push_back((d / "v1.2" / ".xlw").string());
  annexRun(rec, [](Lib &l) {
    only(l, {"Bg12b"});
    l.act("TFbgbieu.cb_save", "click");
    return true;
  });
  ASSERT_FALSE(rec.messages().empty());
  EXPECT_EQ(rec.messages().back(), tv3("Phần đầu file không có"));
  EXPECT_EQ(workbooks(), 0);
}

// A workbook that cannot be saved ends the run with a message; the workbooks
// made before it stay, written to the temporary folder. The earlier run's
// workspace went before the first table was written, so none lists files
// of two runs.
TEST_F(AnnexRun, WriterErrorEndsTheRun) {
  push({{.ts = 1, .soct = 1, .dt = 10, .lrd = "T"}});
  fs::path d = dir("locked");
  // A folder (not empty) where the file should go.
  fs::create_directories(d / "x_pl13b.xlsx");
  { std::ofstream(d / "x_pl13b.xlsx" / "keep") << "x"; }
  { std::ofstream(d / "x.xlw") << (d / "x_pl12b.xlsx").string() << "\r\n" << (d / "x_pl13b.xlsx").string() << "\r\n"; }
  Recorder rec(lib);
  rec.files.push_back((d / "x").string());
  annexRun(rec, [](Lib &l) {
    only(l, {"Bg12b", "Bg13b", "Bg14"});
    l.act("TFbgbieu.cb_save", "click");
    return true;
  });
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_NE(rec.messages()[0].find("x_pl13b.xlsx"), std::string::npos) << rec.messages()[0];
  EXPECT_TRUE(fs::exists(d / "x_pl12b.xlsx"));
  EXPECT_FALSE(fs::exists(d / "x_pl14.xlsx"));
  EXPECT_FALSE(fs::exists(d / "x.xlw"));
  ASSERT_EQ(workbooks(), 2);
  EXPECT_EQ(book(2, "Name"), "Book2");
  EXPECT_EQ(fs::path(book(2, "Path")).filename(), "Book2.xlsx");
  EXPECT_TRUE(fs::exists(book(2, "Path")));
}

// Without "Save file" the workbooks stay unsaved and are written to the
// temporary folder as BookN.xlsx when the run ends. A later run, whose
// numbering starts again after FreeFormBd1, never replaces those files: its
// workbooks take the next free numbers.
TEST_F(AnnexRun, UnsavedWorkbooksInTheTemporaryFolder) {
  push({{.ts = 1, .soct = 1, .dt = 10, .lrd = "T"}});
  Recorder rec(lib);
  auto run = [&] {
    annexRun(rec, [](Lib &l) {
      only(l, {"Bg12b", "Bg14"});
      return true;
    });
  };
  run();
  ASSERT_EQ(workbooks(), 2);
  EXPECT_EQ(book(2, "Name"), "Book2");
  EXPECT_EQ(book(2, "Path"), (tmp() / "temp" / "Book2.xlsx").string());
  EXPECT_TRUE(fs::exists(book(2, "Path")));
  const std::string earlier[] = {readText(tmp() / "temp" / "Book1.xlsx"), readText(tmp() / "temp" / "Book2.xlsx")};

  lib.FreeFormBd1();
  ASSERT_EQ(workbooks(), 0);
  create("P2", "Q2", "T2");
  push({{.ts = 2, .soct = 1, .dt = 20, .lrd = "T"}});
  run();
  ASSERT_EQ(workbooks(), 2);
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    const std::string name = "Book" + std::to_string(n + 2);
    EXPECT_EQ(book(n, "Name"), name);
    EXPECT_EQ(book(n, "Path"), (tmp() / "temp" / (name + ".xlsx")).string());
    EXPECT_TRUE(fs::exists(book(n, "Path")));
    EXPECT_TRUE(readText(tmp() / "temp" / ("Book" + std::to_string(n) + ".xlsx")) == earlier[n - 1])
        << "an earlier run's workbook was replaced";
  }
  if (!landtest::xlsxReaderRuns()) GTEST_SKIP() << landtest::kNoXlsxReader;
  EXPECT_EQ(landtest::readXlsx((tmp() / "temp" / "Book2.xlsx").string()).value("C12"), "10");
  EXPECT_EQ(landtest::readXlsx((tmp() / "temp" / "Book4.xlsx").string()).value("C12"), "20");
}

// A run whose files cannot be written (a full disk; on Windows the earlier
// workbook open in another program that shares it with nobody) reports it
// and leaves the earlier workbook and workspace as they were.
TEST_F(AnnexRun, FailedSaveKeepsEarlierFiles) {
  fs::path d = dir("full");
  push({{.ts = 1, .soct = 1, .dt = 10, .lrd = "T"}});
  const std::string base = (d / "xa").string();
  { std::ofstream(base + "_pl12b.xlsx") << "old"; }
  { std::ofstream(base + ".xlw") << "old"; }
  Recorder rec(lib);
  rec.files.push_back(base + ".xlw");
  {
#ifdef _WIN32
    landtest::HeldOpen held(base + "_pl12b.xlsx");
    ASSERT_TRUE(held.held());
#else
    landtest::NoRoomForFiles full;
#endif
    annexRun(rec, [](Lib &l) {
      only(l, {"Bg12b"});
      l.act("TFbgbieu.cb_save", "click");
      return true;
    });
  }
  ASSERT_FALSE(rec.messages().empty());
  EXPECT_NE(rec.messages().front().find(base + "_pl12b.xlsx"), std::string::npos) << rec.messages().front();
  EXPECT_EQ(readText(base + "_pl12b.xlsx"), "old");
  EXPECT_FALSE(fs::exists(base + ".xlw")) << "the earlier workspace goes before any table is written";
}

// An earlier workspace that cannot be deleted (here a folder of its name)
// ends the run before any table is written, with the system's reason.
TEST_F(AnnexRun, AWorkspaceThatCannotGoEndsTheRunFirst) {
  fs::path d = dir("stale");
  push({{.ts = 1, .soct = 1, .dt = 10, .lrd = "T"}});
  fs::create_directories(d / "xa.xlw" / "inside");
  Recorder rec(lib);
  rec.files.push_back((d / "xa.xlw").string());
  annexRun(rec, [](Lib &l) {
    only(l, {"Bg12b"});
    l.act("TFbgbieu.cb_save", "click");
    return true;
  });
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.messages()[0].rfind(tv3("Không xóa được file ") + (d / "xa.xlw").string() + "\r", 0), 0u)
      << rec.messages()[0];
  EXPECT_GT(rec.messages()[0].size(), tv3("Không xóa được file ").size() + (d / "xa.xlw").string().size() + 1)
      << "with the reason";
  EXPECT_EQ(workbooks(), 0);
  EXPECT_FALSE(fs::exists(d / "xa_pl12b.xlsx"));
  EXPECT_TRUE(fs::is_directory(d / "xa.xlw" / "inside"));
}

// With the editor's table filtered to one sheet only that sheet's records
// count: the sheet list, the land types reported outside the template, the
// sheet areas, the class totals and the sheet listings.
TEST_F(AnnexRun, OnlyTheRecordsInViewCount) {
  push({
      {.ts = 1, .soct = 1, .dt = 1000, .lrd = "3L"},
      {.ts = 1, .soct = 2, .dt = 20, .lrd = "LUC"},
      {.ts = 2, .soct = 1, .dt = 200, .lrd = "3L", .dtsd = 1},
      {.ts = 2, .soct = 2, .dt = 40, .lrd = "T"},
      {.ts = 3, .soct = 1, .dt = 70, .lrd = "T"},
  });
  lib.QlThua_Next(0, 2);
  Recorder rec(lib);
  annexRun(rec, [](Lib &l) {
    EXPECT_EQ(l.get("TFbgbieu.clb_pl13a.Items"), "2");
    only(l, {"Rb13a1", "Bg12b", "Bg14"});
    l.set("TFbgbieu.Rb13a2.Checked", "1");
    return true;
  });
  EXPECT_EQ(rec.messages(), std::vector<std::string>{});
  ASSERT_EQ(workbooks(), 3);
  EXPECT_EQ(cell(1, "A7"), tv3("Số HIệU MảNH BảN Đồ ĐịA CHíNH : 2"));
  EXPECT_EQ(cell(1, "C12"), "240");
  EXPECT_EQ(cell(2, "B10"), "2");
  EXPECT_EQ(cell(2, "C10"), "240");
  EXPECT_EQ(cell(2, "A11"), tv3("Tổng"));
  EXPECT_EQ(cell(2, "C11"), "240");
  EXPECT_EQ(cell(3, "C12"), "240");
  EXPECT_EQ(cell(3, "C16"), "200");
  EXPECT_EQ(cell(3, "E16"), "");
  EXPECT_EQ(cell(3, "F16"), "200");
  EXPECT_EQ(cell(3, "C47"), "40");
  EXPECT_EQ(lib.get("TFqlThua.cds1.Filter"), "ts=2");
}

// Areas whose sums overflow: every cell that would hold a number that is not
// finite is left empty, so that a spreadsheet reader takes every workbook,
// and one message names the records whose areas cannot be summed.
TEST_F(AnnexRun, SumsThatAreNotFiniteLeaveEmptyCellsAndOneMessage) {
  fs::path d = dir("not_finite");
  push({
      {.ts = 3, .soct = 1, .dt = 1e308, .lrd = "T"},
      {.ts = 3, .soct = 2, .dt = 1e308, .lrd = "T"},
      {.ts = 3, .soct = 3, .dt = 10, .lrd = "3L"},
  });
  const std::string base = (d / "xa").string();
  Recorder rec(lib);
  rec.files.push_back(base + ".xlw");
  annexRun(rec, [](Lib &l) {
    l.set("TFbgbieu.Rb13a2.Checked", "1");
    l.act("TFbgbieu.cb_save", "click");
    return true;
  });
  EXPECT_EQ(rec.messages(),
            std::vector<std::string>{tv3("Diện tích của các thửa sau không hữu hạn hoặc quá lớn để cộng, "
                                         "ô nào không có giá trị hữu hạn để trống:") +
                                     "\r" + tv3("Tờ 3 thửa 1") + "\r" + tv3("Tờ 3 thửa 2")});
  const int n = workbooks();
  ASSERT_EQ(n, 6);
  for (int i = 1; i <= n; ++i) {
    SCOPED_TRACE(book(i, "Name"));
    std::string used = book(i, "UsedRange");
    const char lastCol = used[used.find(':') + 1];
    int rows = std::stoi(used.substr(used.find_first_of("0123456789", used.find(':'))));
    for (int r = 1; r <= rows; ++r)
      for (char c = 'A'; c <= lastCol; ++c) {
        std::string v = cell(i, std::string(1, c) + std::to_string(r));
        for (char &ch : v) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(v.find("inf"), std::string::npos) << c << r << ": " << v;
        EXPECT_EQ(v.find("nan"), std::string::npos) << c << r << ": " << v;
      }
    if (!landtest::xlsxReaderRuns()) continue;
    EXPECT_NO_THROW(landtest::readXlsx(d.string() + "/" + book(i, "Name")));
  }
  // The parcel list of sheet 3 shows each area, and its totals stay empty.
  EXPECT_EQ(book(1, "Name"), "xa_pl13a_To3.xlsx");
  std::vector<std::string> areas;
  for (int r = 1; r <= 40; ++r) {
    std::string v = cell(1, "C" + std::to_string(r));
    if (!v.empty() && v.find_first_not_of("0123456789E.") == std::string::npos) areas.push_back(v);
  }
  EXPECT_EQ(areas, (std::vector<std::string>{"1E308", "1E308", "10"}));
}
