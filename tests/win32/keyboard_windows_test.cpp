// The forms at the keyboard, by key presses posted to the focused window as a
// person's arrive: the tab cycle as the layout reads, the radio groups'
// arrows, Tab selecting an edit's text, Escape closing by the Cancel or Close
// button, Enter in a folder list, a tool bar's and a navigator's single tab
// stop with its hot button. One form of each family.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/lib.h"
#include "win32/book.h"
#include "win32/catalogs.h"
#include "win32/commune.h"
#include "win32/driver.h"
#include "win32/survey_data.h"
#include "win32/tool_data.h"
#include "win32/window_fixture.h"

#include <windows.h>

namespace win32test {
namespace {

landtest::Landreg &reg() { return landtest::landreg(); }

// The control that has the focus: an edit inside a combo box is the combo box.
std::string focusName(Driver &d) {
  HWND h = d.focus();
  std::string n = nameOf(h);
  if (n.empty() && h) n = nameOf(GetParent(h));
  return n;
}

// Presses a key in the focused window and waits for the focus to move.
std::string pressMoving(Driver &d, int vk, bool shift = false) {
  std::string was = focusName(d);
  if (shift) d.chord(d.focus(), vk, false, false, true, [&] { return focusName(d) != was; }, "the focus moved");
  else d.key(d.focus(), vk), d.until([&] { return focusName(d) != was; }, "the focus moved from " + was);
  return focusName(d);
}

// The tab cycle from the focused control, once round.
std::string tabCycle(Driver &d) {
  std::string first = focusName(d), all = first;
  for (int i = 0; i < 80; ++i) {
    std::string now = pressMoving(d, VK_TAB);
    if (now == first) break;
    all += " " + now;
  }
  return all;
}

bool checked(HWND h) { return SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED; }

class Keyboard : public WindowTest {};

TEST_F(Keyboard, TheEditorsTabCycleRadioArrowsSelectedTextToolBarAndEscape) {
  loadCommune();
  int count = 0;
  std::string cycle, radio, typed, bar, nav, navNext;
  bool barDown = false, firstUp = false;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFqlThua");
    d.until([&] { return !focusName(d).empty(); }, "a focused control");
    // Back from the first box to the start of the cycle: the tool bar.
    for (int i = 0; i < 60 && focusName(d) != "TbCn"; ++i) pressMoving(d, VK_TAB, true);
    cycle = tabCycle(d);

    // The user category: two columns, read row by row (0 3 1 4 2 5).
    d.click(d.control(f, "RG_dtsd[0]"));
    d.until([&] { return focusName(d) == "RG_dtsd[0]"; }, "the first user category");
    radio = pressMoving(d, VK_DOWN);
    radio += " " + pressMoving(d, VK_RIGHT);
    radio += checked(d.control(f, "RG_dtsd[1]")) ? " checked" : " not checked";

    // Tab into the area box and type: the new area replaces the old one.
    d.click(d.control(f, "ESoct"));
    d.until([&] { return focusName(d) == "ESoct"; }, "the parcel box");
    HWND area = d.control(f, "Edt");
    EXPECT_EQ(pressMoving(d, VK_TAB), "Edt");
    EXPECT_FALSE(textOf(area).empty());
    d.keys(area, "123.5");
    d.until([&] { return textOf(area) == L"123.5"; }, "the typed area alone", 5000,
            [&] {
              std::wstring t = textOf(area);
              return "the box holds " + std::string(t.begin(), t.end());
            });
    std::wstring t = textOf(area);
    typed = std::string(t.begin(), t.end());

    // The tool bar: one stop, Right to the next button, Space presses it.
    d.click(d.control(f, "Etim"));
    d.until([&] { return focusName(d) == "Etim"; }, "the search box");
    bar = pressMoving(d, VK_TAB, true);
    bar += " " + pressMoving(d, VK_RIGHT);
    d.key(d.focus(), VK_SPACE);
    d.until([&] { return checked(d.control(f, "TBSx")); }, "SXep down");
    barDown = checked(d.control(f, "TBSx"));
    firstUp = !checked(d.control(f, "TbCn"));

    // The navigator: one stop; Space presses its hot button.
    d.click(d.control(f, "DBGrid1"));
    d.until([&] { return focusName(d) == "DBGrid1"; }, "the grid");
    nav = pressMoving(d, VK_TAB);
    navNext = pressMoving(d, VK_RIGHT);

    d.key(d.focus(), VK_ESCAPE);
    d.until([&] {
      if (HWND box = FindWindowW(L"#32770", nullptr); box && IsWindowVisible(box))
        d.answer(box, GetDlgItem(box, IDNO) ? IDNO : IDOK);
      return !IsWindowVisible(f);
    }, "the editor closed by Escape");
  }, [&] { return reg().QlThua_ShowForm("", 0, &count); });
  reg().FreeFormBd1();
  EXPECT_EQ(r, 0) << "Escape: Close";
  EXPECT_EQ(cycle,
            "TbCn Etim Etimsoct CB1 CBMaABC cb_viettacGc DBGrid1 DBNavigator1.first ESotam Ets ESoct Edt Elrd Elkt "
            "Eholot Eten esn Edg Eto Ekp Ediachi Eghichu RG_dtsd[3] RG_DXD[0] RG_DTL[0] RG_sx[0] BChon Tangthua "
            "Etangthua BCN BOK BCancel");
  EXPECT_EQ(radio, "RG_dtsd[3] RG_dtsd[1] checked");
  EXPECT_EQ(typed, "123.5");
  EXPECT_EQ(bar, "TbCn TBSx");
  EXPECT_TRUE(barDown);
  EXPECT_TRUE(firstUp);
  EXPECT_EQ(nav.rfind("DBNavigator1.", 0), 0u) << nav;
  EXPECT_EQ(navNext.rfind("DBNavigator1.", 0), 0u) << navNext;
}

// The area balance dialog is its radio group: its three ways chosen by the
// arrows; it and the annex dialog (the reports) close by Escape.
TEST_F(Keyboard, TheAreaBalanceWaysByArrowsAndTheEditorsDialogsCloseByEscape) {
  loadCommune();
  int count = 0;
  std::string ways;
  bool balanceGone = false, annexGone = false;
  driven(d, [&](Driver &d) {
    HWND f = d.form("TFqlThua");
    d.click(d.control(f, "CB1"));
    d.menu(f, "Dintcht1");
    Sleep(300);
    d.menu(f, "candoidttheoto");
    std::vector<std::wstring> notes;
    HWND k = d.formPastMessages("TFcachcandoidt", notes);
    d.click(d.control(k, "RGcachcandoidt[0]"));
    d.until([&] { return focusName(d) == "RGcachcandoidt[0]"; }, "the first way focused", 20000,
            [&] { return "the focus on " + focusName(d); });
    ways = focusName(d);
    ways += " " + pressMoving(d, VK_DOWN);
    ways += " " + pressMoving(d, VK_DOWN);
    ways += " " + pressMoving(d, VK_DOWN);
    d.key(d.focus(), VK_ESCAPE);
    d.gone(k);
    balanceGone = true;
    f = d.formPastMessages("TFqlThua", notes);
    d.menu(f, "Lapbang");
    k = d.formPastMessages("TFbgbieu", notes);
    d.until([&] { return !focusName(d).empty(); }, "a focused control of the annex dialog");
    d.key(d.focus(), VK_ESCAPE);
    d.gone(k);
    annexGone = true;
    f = d.formPastMessages("TFqlThua", notes);
    d.click(d.control(f, "BCancel"));
    d.gone(f);
  }, [&] { return reg().QlThua_ShowForm("", 0, &count); });
  reg().FreeFormBd1();
  EXPECT_EQ(ways, "RGcachcandoidt[0] RGcachcandoidt[1] RGcachcandoidt[2] RGcachcandoidt[0]");
  EXPECT_TRUE(balanceGone);
  EXPECT_TRUE(annexGone);
}

TEST_F(Keyboard, TheLandTypeDialogsModesMoveByArrowsAndEscapeCancels) {
  int mode = 0, zero = 0;
  double height = 2.5;
  std::string cycle, modes;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFloaird");
    d.until([&] { return focusName(d) == "CBLoaird"; }, "the catalog list focused");
    cycle = tabCycle(d);
    d.click(d.control(f, "RGchonkieu[0]"));
    d.until([&] { return focusName(d) == "RGchonkieu[0]"; }, "the first mode");
    modes = pressMoving(d, VK_DOWN);
    modes += " " + pressMoving(d, VK_DOWN);
    modes += " " + pressMoving(d, VK_UP);
    modes += checked(d.control(f, "RGchonkieu[1]")) ? " checked" : " not checked";
    d.key(d.focus(), VK_ESCAPE);
    d.gone(f);
  }, [&] { return reg().ShowFormLrd(&mode, &zero, &height, kTextStyles.c_str()); });
  EXPECT_EQ(r, 2);
  EXPECT_EQ(mode, 1) << "the mode chosen by the arrows";
  EXPECT_EQ(cycle,
            "CBLoaird RGchonkieu[0] LBTstyle CBCao ChBviettac ChBdatgoc0 cbfont CBLoaiHsa Add Delete Open Save OK "
            "Cancel ToolButton24 et");
  EXPECT_EQ(modes, "RGchonkieu[1] RGchonkieu[2] RGchonkieu[1] checked");
}

TEST_F(Keyboard, EscapeClosesTheParcelBookAndThePointReloadByTheirCloseButtons) {
  loadBook();
  int book = driven(d, [&](Driver &d) {
    HWND f = d.form("TFQlThuaB1");
    d.until([&] { return !focusName(d).empty(); }, "a focused control");
    d.key(d.focus(), VK_ESCAPE);
    d.gone(f);
  }, [] { return reg().QlThuaB_ShowForm(); });
  EXPECT_EQ(book, 1) << "Close";

  pushReload(1);
  int reload = driven(d, [&](Driver &d) {
    HWND f = d.form("TFQlDiem");
    d.until([&] { return !focusName(d).empty(); }, "a focused control");
    d.key(d.focus(), VK_ESCAPE);
    d.gone(f);
  }, [] { return reg().QlDiem_ShowForm(1); });
  EXPECT_EQ(reload, 0) << "Thoát";
}

TEST_F(Keyboard, EnterInTheFolderListOpensTheFolderAndLeavesTheDialogOpen) {
  const std::string dir = coordinatesFolder();
  int scope = 0, detail = 0, constructed = 0;
  std::wstring before, after;
  bool open = false;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFTaidiem");
    HWND dirs = d.control(f, "DLB1");
    auto current = [&] {
      int i = static_cast<int>(SendMessageW(dirs, LB_GETCURSEL, 0, 0));
      wchar_t line[MAX_PATH] = {};
      SendMessageW(dirs, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
      return std::wstring(line).substr(std::wstring(line).find_first_not_of(L' '));
    };
    d.click(dirs);
    before = current();
    // Up to the parent folder's line, Enter: the parent is opened.
    int at = static_cast<int>(SendMessageW(dirs, LB_GETCURSEL, 0, 0));
    SendMessageW(dirs, LB_SETCURSEL, static_cast<WPARAM>(at - 1), 0);
    d.key(dirs, VK_RETURN);
    d.until([&] { return current() != before && current() != L""; }, "the parent folder opened");
    after = current();
    open = IsWindowVisible(f) != FALSE;
    d.key(d.focus(), VK_ESCAPE);
    d.gone(f);
  }, [&] { return tool().ShowFormTaidiem(&scope, &detail, &constructed, dir.c_str()); });
  EXPECT_EQ(r, 2) << "Escape: Cancel";
  EXPECT_EQ(before, L"landtool-points");
  EXPECT_NE(after, before);
  EXPECT_TRUE(open) << "Enter opened the folder, not the dialog's OK";
}

}  // namespace
}  // namespace win32test
