// landtool's forms on the window front end, with no automation handler set:
// each opened for real passes the layout check, is driven through window
// messages only, and ends in what its export returns and the exports read
// back. The segment dialog is the host's whole round: segments pushed, the
// dialog used, the change read back, with landreg.dll's windows up too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "win32/driver.h"
#include "win32/window_fixture.h"
#include "win32/layout_check.h"
#include "win32/tool_data.h"

#include <commctrl.h>
#include <windows.h>

namespace win32test {
namespace {

int count(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); }
// Types into an edit what it is to hold.
void type(Driver &d, HWND edit, const std::string &digits) {
  d.click(edit);
  d.selectAll(edit);
  d.keys(edit, digits);
  d.until([&] { return textOf(edit) == std::wstring(digits.begin(), digits.end()); }, "the typed " + digits);
}

class LandtoolWindows : public WindowTest {};

TEST_F(LandtoolWindows, TheHostSeesASegmentDeletedInTheSegmentDialogWhileLandregIsUpToo) {
  loadSegments();
  ASSERT_STREQ(tool().Qltoado2_kiemtradoanthang(0, 0, 1000, 0), "S1");
  // landreg.dll in the same process with a window of its own (the splash).
  landtest::landreg().ShowFormAbt();
  HWND splash = d.form("TFabt", 2000);
  std::string handles, toolClass;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFQltoado");
    toolClass = classOf(f);
    check(f, "TFQltoado");
    HWND segs = d.control(f, "DBGrid2");
    d.until([&] { return rows(segs) == 12 && rows(d.control(f, "DBGrid1")) == 9; }, "the segments and points");
    // The segments that end exactly at (1000, 1000).
    type(d, d.control(f, "ex"), "1000");
    type(d, d.control(f, "ey"), "1000");
    HWND answer = d.control(f, "lb1");
    d.click(d.control(f, "Button2"));
    d.until([&] { return textOf(answer).size() > 2; }, "the handles found");
    const std::wstring shownHandles = textOf(answer);
    handles.assign(shownHandles.begin(), shownHandles.end());
    // Ordered by handle, the first row is S1: deleted through the navigator.
    d.click(d.control(f, "ToolButton1"));
    d.until([&] { return cellText(segs, 0, 0) == L"S1" && cellText(segs, 1, 0) == L"S10"; }, "the order by handle");
    d.row(segs, 0);
    d.click(d.control(f, "DBNavigator1.delete"));
    d.answer(d.systemDialog(), IDOK);
    d.until([&] { return rows(segs) == 11 && cellText(segs, 0, 0) == L"S10"; }, "S1 gone from the grid");
    PostMessageW(f, WM_CLOSE, 0, 0);
    d.gone(f);
  }, [] { return tool().Qltoado2_ShowForm(); });
  EXPECT_EQ(r, 2);
  std::set<std::string> found;
  std::stringstream in(handles);
  for (std::string h; std::getline(in, h, ';');) found.insert(h);
  EXPECT_EQ(found, (std::set<std::string>{"S9", "S10", "S11", "S12"})) << handles;
  // The searches no longer see the deleted segment; the others stay.
  EXPECT_STREQ(tool().Qltoado2_kiemtradoanthang(0, 0, 1000, 0), "");
  EXPECT_STREQ(tool().Qltoado2_kiemtradoanthang(1000, 0, 2000, 0), "S2");
  // Each library's windows have classes of their own.
  EXPECT_FALSE(toolClass.empty());
  EXPECT_NE(toolClass, classOf(splash));
  landtest::landreg().CloseFormAbt();
}

TEST_F(LandtoolWindows, TheFileListChoosesEveryDrawingAndAPrintJob) {
  const std::string dir = drawingsFolder();
  const std::string path = dir + "\\*.dwg";
  std::wstring counted, folder;
  int v[10] = {};
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFlistfile");
    check(f, "TFlistfile");
    HWND files = d.control(f, "FileListBox1");
    d.until([&] { return count(files) == 5; }, "the five drawings");
    // The folder's path from its drive down, the current folder chosen.
    HWND dirs = d.control(f, "DirectoryListBox1");
    int current = static_cast<int>(SendMessageW(dirs, LB_GETCURSEL, 0, 0));
    wchar_t line[MAX_PATH] = {};
    SendMessageW(dirs, LB_GETTEXT, static_cast<WPARAM>(current), reinterpret_cast<LPARAM>(line));
    folder = line;
    d.click(d.control(f, "Button3"));
    d.until([&] { return SendMessageW(files, LB_GETSELCOUNT, 0, 0) == 5; }, "every drawing selected");
    counted = textOf(d.control(f, "lb2"));
    // Printing: the scale, the window mode and the document kind open up.
    HWND scale = d.control(f, "Etylein");
    EXPECT_FALSE(IsWindowEnabled(scale));
    d.click(d.control(f, "RGCacchucnang[1]"));
    d.until([&] { return IsWindowEnabled(scale) != FALSE; }, "the print scale enabled");
    type(d, scale, "1000");
    d.click(d.control(f, "RGKieuin[1]"));
    HWND kind = d.control(f, "RGLoaihs[2]");
    d.until([&] { return IsWindowEnabled(kind) != FALSE; }, "the document kinds enabled");
    d.click(kind);
    check(f, "TFlistfile for printing");
    d.click(d.control(f, "btOk"));
    d.gone(f);
  }, [&] { return tool().ShowFormXulynhieufile1(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], path.c_str()); });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(counted, w("Số file được chọn : 5"));
  EXPECT_EQ(folder.substr(folder.find_first_not_of(L' ')), L"landtool-drawings");
  EXPECT_EQ(v[2], 2);     // document kind
  EXPECT_EQ(v[3], 1);     // print mode: window
  EXPECT_EQ(v[5], 1);     // job: print
  EXPECT_EQ(v[6], 1000);  // print scale
  EXPECT_STREQ(tool().ResultListfile(), "To01.dwg\nTo02.dwg\nTo03.dwg\nTo04.dwg\nTo05.dwg\n");
  EXPECT_EQ(std::string(tool().Travetentungfile(0)), dir + "\\To01.dwg");
}

TEST_F(LandtoolWindows, ThePointLoadingDialogReturnsItsThreeChoicesAlsoOnCancelAndInTheLegacyMode) {
  const std::string dir = coordinatesFolder();
  int scope = -1, detail = -1, constructed = -1;
  // The legacy mode: the TCVN3 bytes as Windows-1252 characters in the form's font.
  ASSERT_EQ(tool().set("Display.TextMode", "legacy"), 1);
  std::wstring legacyText, legacyFont;
  int cancelled = driven(d, [&](Driver &d) {
    HWND f = d.form("TFTaidiem");
    legacyText = textOf(d.control(f, "lbFile1"));
    legacyFont = Driver::fontOf(d.control(f, "RgQm[0]"));
    d.click(d.control(f, "btCancel"));
    d.gone(f);
  }, [&] { return tool().ShowFormTaidiem(&scope, &detail, &constructed, dir.c_str()); });
  tool().set("Display.TextMode", "unicode");
  EXPECT_EQ(cancelled, 2);
  EXPECT_EQ(scope + detail + constructed, 0);  // written on Cancel too
  EXPECT_EQ(legacyText, L"1:File t\u00E4a \u00AE\u00E9 kh\u00E8ng ch\u00D5");
  EXPECT_EQ(legacyFont, L"VK Sans Serif");

  int selected = 0;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFTaidiem");
    check(f, "TFTaidiem");
    HWND files = d.control(f, "FLB1");
    d.until([&] { return count(files) == 4 && count(d.control(f, "FLB2")) == 4; }, "the coordinate files");
    d.click(d.control(f, "btChon1"));
    d.until([&] { return SendMessageW(files, LB_GETSELCOUNT, 0, 0) == 4; }, "every file of the first list");
    selected = static_cast<int>(SendMessageW(d.control(f, "FLB2"), LB_GETSELCOUNT, 0, 0));
    d.click(d.control(f, "RgQm[1]"));
    d.click(d.control(f, "RGCt[2]"));
    d.click(d.control(f, "RgDh[1]"));
    d.until([&] { return SendMessageW(d.control(f, "RgDh[1]"), BM_GETCHECK, 0, 0) == BST_CHECKED; }, "the last choice");
    d.click(d.control(f, "btOk"));
    d.gone(f);
  }, [&] { return tool().ShowFormTaidiem(&scope, &detail, &constructed, dir.c_str()); });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(selected, 0);  // the second list keeps its own selection
  EXPECT_EQ(scope, 1);
  EXPECT_EQ(detail, 2);
  EXPECT_EQ(constructed, 1);
}

TEST_F(LandtoolWindows, TheCommandCatalogueRunsTheCommandChosenInItsList) {
  const std::string file = writeCatalogue();
  std::wstring note, memoCell, pictureCell;
  bool drawn = false;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFdslenh");
    check(f, "TFdslenh");
    HWND grid = d.control(f, "DBGrid1");
    d.until([&] { return rows(grid) == 5 && cellText(grid, 0, 1) == L"GHITO"; }, "the catalogue by group");
    // By command: GANNHAN, GHITO, INHSKT, TAOTHUA, VEKHUNG.
    d.click(d.control(f, "TBlenh"));
    d.until([&] { return cellText(grid, 3, 1) == L"TAOTHUA"; }, "the catalogue by command");
    d.row(grid, 3);
    HWND memo = d.control(f, "DBMemo1");
    d.until([&] { return textOf(memo).find(L"khép kín") != std::wstring::npos; }, "the command's note");
    note = textOf(memo);
    memoCell = cellText(grid, 3, 2);
    pictureCell = cellText(grid, 3, 3);
    // The picture: dark lines on white across the middle of the box.
    HWND pic = d.control(f, "dbi1");
    d.until([&] {
      RECT rc{};
      GetClientRect(pic, &rc);
      HDC dc = GetDC(pic);
      for (int y = 2; y < rc.bottom - 2 && !drawn; ++y) {
        COLORREF c = GetPixel(dc, rc.right / 2, y);
        drawn = c != CLR_INVALID && GetRValue(c) < 0x80 && GetBValue(c) > GetRValue(c);
      }
      ReleaseDC(pic, dc);
      return drawn;
    }, "the picture drawn", 5000);
    d.click(d.control(f, "btRun"));
    d.gone(f);
  }, [&] { return tool().DslenhShowform(file.c_str()); });
  EXPECT_EQ(r, 1);
  EXPECT_STREQ(tool().DslenhTenlenh(), "TAOTHUA");
  EXPECT_EQ(note, w("Tạo thửa từ các đường ranh giới khép kín."));
  EXPECT_EQ(memoCell, L"(MEMO)");
  EXPECT_EQ(pictureCell, L"(BLOB)");
  EXPECT_TRUE(drawn);
}

TEST_F(LandtoolWindows, TheNewMapTableTakesACellTypedIntoIt) {
  loadNewMap();
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFhsbMoi");
    check(f, "TFhsbMoi");
    HWND grid = d.control(f, "DBG_Bmoi");
    d.until([&] { return rows(grid) == 12; }, "the twelve labels");
    // The old number of the third label (column "Số cũ"), typed in place.
    d.row(grid, 2);
    d.until([&] { return selectedRow(grid) == 2; }, "the third label chosen");
    RECT rc{};
    rc.top = 3;
    rc.left = LVIR_LABEL;
    SendMessageW(grid, LVM_GETSUBITEMRECT, 2, reinterpret_cast<LPARAM>(&rc));
    d.clickAt(grid, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2, true);
    HWND edit = nullptr;
    d.until([&] { edit = d.focus(); return edit && _stricmp(classOf(edit).c_str(), "Edit") == 0 && nameOf(edit).empty(); }, "the cell editor");
    d.chars(edit, L"22a");
    d.key(edit, VK_RETURN);
    d.until([&] { return cellText(grid, 2, 3) == L"22a"; }, "the typed number in the grid");
    d.click(d.control(f, "BOK"));
    d.gone(f);
  }, [] { return tool().QlBMoi_ShowForm(); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(std::string(tool().QlBMoi_DpToAcad()), "A102\t3\t1\t4\t22a\t2\t3\t284.5\t282.2\t0\tCLN\t302\t1\t0\t");
}

}  // namespace
}  // namespace win32test
