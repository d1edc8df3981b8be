// The libraries' windows with no automation handler set, driven through window
// messages only: typing, clicks on buttons, menu items and grid rows, keys.
// Each test checks what the form's handlers did and what the export returned.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/lib.h"
#include "support/scratch.h"
#include "win32/commune.h"
#include "win32/driver.h"
#include "win32/window_fixture.h"

#include <windows.h>

namespace win32test {
namespace {

landtest::Landreg &lib() { return landtest::landreg(); }

class Windows : public WindowTest {};

TEST_F(Windows, TheErrorListShowsItsLinesAndClosesByItsCloseBox) {
  lib().AddTbloi(0, bytes(R"(Th\xF6a 5 t\xEA 2 tr\xEFng)").c_str());
  lib().AddTbloi(1, "second line");
  std::wstring caption, lines;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFtbloi");
    caption = textOf(f);
    lines = textOf(d.control(f, "REtbloi"));
    PostMessageW(f, WM_CLOSE, 0, 0);
  }, [] { return lib().ShowFtbloi(); });
  EXPECT_EQ(r, 2);
  EXPECT_EQ(caption, w("Thông báo lỗi"));
  EXPECT_EQ(lines, w("Thửa 5 tờ 2 trùng\r\nsecond line"));
}

TEST_F(Windows, TheSplashIsOnTopAtOnceAndGoesByItsOwnTimer) {
  auto start = GetTickCount();
  lib().ShowFormAbt();  // returns at once: the splash is not modal
  HWND s = d.form("TFabt", 1000);
  EXPECT_TRUE(GetWindowLongW(s, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_FALSE(GetUpdateRect(s, nullptr, FALSE)) << "painted at once";
  // The host's message loop delivers the timer's ticks.
  while (IsWindow(s) && IsWindowVisible(s) && GetTickCount() - start < 8000) {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    Sleep(10);
  }
  EXPECT_FALSE(IsWindow(s) && IsWindowVisible(s));
  // Not before its timer's two seconds from the call that showed it.
  EXPECT_GE(GetTickCount() - start, 1900u);
  EXPECT_EQ(lib().get("TFabt.Visible"), "<null>");
}

// Changes the user's decimal separator for the whole wine prefix: its ctest
// entry runs it alone (UserLocale in its name).
TEST_F(Windows, UserLocaleTheDecimalSeparatorMessageIsARealMessageBox) {
  wchar_t saved[8] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8);
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L",");
  std::wstring text;
  bool okOnly = false;
  int r = driven(d, [&](Driver &d) {
    HWND box = d.systemDialog();
    text = messageOf(box);
    okOnly = GetDlgItem(box, IDOK) && !GetDlgItem(box, IDCANCEL) && !GetDlgItem(box, IDNO);
    d.answer(box, IDOK);
  }, [] { return lib().KtDecimalSeparator(); });
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(text.rfind(L"Ban hay thoat ACAD", 0), 0u) << std::string(text.begin(), text.end());
  EXPECT_TRUE(okOnly);
}

TEST_F(Windows, OneLabelIsEditedByTypingAndTheEditorClosesWithOk) {
  loadCommune();
  const char *line = kLabel.c_str();
  std::wstring soct, name;
  int count = 0;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFqlThua");
    soct = textOf(d.control(f, "ESoct"));
    HWND ten = d.control(f, "Eten");
    name = textOf(ten);
    d.click(ten);
    d.selectAll(ten);
    d.chars(ten, w("Khánh"));
    d.until([&] { return textOf(ten) == w("Khánh"); }, "the typed name", 5000, [&] {
      std::wstring t = textOf(ten);
      return " (it shows " + std::to_string(t.size()) + " characters)";
    });
    d.click(d.control(f, "BOK"));
    d.gone(f);
  }, [&] { return lib().QlThua_ShowForm(line, 1, &count); });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(soct, L"7");
  EXPECT_EQ(name, w("Tuấn"));
  // The typed Unicode went back as TCVN3.
  EXPECT_EQ(std::string(lib().QlThua_LayDlThua(0)),
            bytes(R"(39CA\t40007\t234\t4\t7\t291.5\tV\xAD\xEAn\t\tB\xEFi Th\xDE\tKh\xB8nh\t\t\tTh\xABn 1\tH\xDFa B\xD7nh\t\t\t0\tN39CA\tD39CA\tL39CA\tG39CA\t0\t0\t)"));
}

TEST_F(Windows, ARefusedFocusKeepsTheClickAndDisabledControlsRefuseIt) {
  // In the single-label editor "Update" is disabled: a click on it does
  // nothing, as the automation interface's click is refused.
  loadCommune();
  const char *line = kLabel.c_str();
  bool disabled = false, stillOpen = false;
  int count = 0;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFqlThua");
    HWND bcn = d.control(f, "BCN");
    disabled = !IsWindowEnabled(bcn);
    d.click(bcn);
    Sleep(200);
    stillOpen = IsWindowVisible(f);
    d.key(d.control(f, "ESotam"), VK_ESCAPE);  // Escape: the cancel button, if any, else nothing
    Sleep(100);
    d.click(d.control(f, "BCancel"));
    d.gone(f);
  }, [&] { return lib().QlThua_ShowForm(line, 1, &count); });
  EXPECT_TRUE(disabled);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(r, 0);
}

TEST_F(Windows, EnterTabAndTheBoxChecksMoveTheFocusAsTheEditorDefines) {
  loadCommune();
  HWND afterEnter = nullptr, afterTab = nullptr, ets = nullptr, esoct = nullptr;
  std::string first;
  std::wstring told, restored;
  int count = 0;
  driven(d, [&](Driver &d) {
    HWND f = d.form("TFqlThua");
    HWND esotam = d.control(f, "ESotam");
    ets = d.control(f, "Ets"), esoct = d.control(f, "ESoct");
    d.until([&] { return GetParent(d.focus()) == f; }, "the first focus");
    first = nameOf(d.focus());
    d.key(esotam, VK_RETURN);  // the editor's Enter: the next box
    d.until([&] { return d.focus() == ets; }, "the focus in the sheet box");
    afterEnter = d.focus();
    d.selectAll(ets), d.keys(ets, "1500");
    d.key(ets, VK_RETURN);  // more than 999 sheets: told, and the entered text comes back
    HWND box = d.systemDialog();
    told = messageOf(box);
    d.answer(box, IDOK);
    d.until([&] { return textOf(ets) == L"4"; }, "the sheet number back");
    restored = textOf(ets);
    d.key(ets, VK_TAB);  // Tab: the next control in the form's tab order
    d.until([&] { return d.focus() == esoct; }, "the focus in the parcel box");
    afterTab = d.focus();
    d.click(d.control(f, "BCancel"));
    d.gone(f);
  }, [&] { return lib().QlThua_ShowForm(kLabel.c_str(), 1, &count); });
  EXPECT_EQ(first, "ESotam");
  EXPECT_EQ(afterEnter, ets);
  EXPECT_EQ(told, L"So to khong lon hon 999");
  EXPECT_EQ(restored, L"4");
  EXPECT_EQ(afterTab, esoct);
}

TEST_F(Windows, TheLegacyModeShowsTheBytesInTheNamedFontsAndTheFontSwitchWorksInBothModes) {
  loadCommune();
  ASSERT_EQ(lib().set("Display.TextMode", "legacy"), 1);
  std::wstring legacyText, legacyFont, switchedFont, unicodeText, switchedText;
  int count = 0;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFqlThua");
    HWND ten = d.control(f, "Eten");
    legacyText = textOf(ten);  // the TCVN3 bytes as Windows-1252 characters
    legacyFont = Driver::fontOf(ten);
    d.click(d.control(f, "CBMaABC"));  // the display-font switch: the VNI font
    d.until([&] { return Driver::fontOf(ten) != legacyFont; }, "the other font");
    switchedFont = Driver::fontOf(ten);
    d.click(ten), d.selectAll(ten), d.chars(ten, L"Kh\u00B8nh");
    d.until([&] { return textOf(ten) == L"Kh\u00B8nh"; }, "the typed bytes");
    d.click(d.control(f, "BOK"));
    d.gone(f);
  }, [&] { return lib().QlThua_ShowForm(kLabel.c_str(), 1, &count); });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(legacyText, L"Tu\u00CAn");
  EXPECT_EQ(legacyFont, L"VK Sans Serif");
  EXPECT_EQ(switchedFont, L"VNI-Times");
  EXPECT_NE(std::string(lib().QlThua_LayDlThua(0)).find("\tKh\xB8nh\t"), std::string::npos);

  ASSERT_EQ(lib().set("Display.TextMode", "unicode"), 1);
  driven(d, [&](Driver &d) {
    HWND f = d.form("TFqlThua");
    HWND ten = d.control(f, "Eten");
    d.until([&] { return !textOf(ten).empty(); }, "the name");
    unicodeText = textOf(ten);
    d.click(d.control(f, "CBMaABC"));  // back to the TCVN3 font: read as TCVN3
    d.until([&] { return textOf(ten) != unicodeText; }, "the text read in the other encoding");
    switchedText = textOf(ten);
    d.click(d.control(f, "BCancel"));
    d.gone(f);
  }, [&] { return lib().QlThua_ShowForm(kLabel.c_str(), 1, &count); });
  EXPECT_NE(unicodeText, switchedText);
  EXPECT_TRUE(unicodeText == w("Tuấn") || switchedText == w("Tuấn")) << "one of the two encodings reads it right";
}

TEST_F(Windows, ASurveyorsWholeJob) {
  landtest::TempDir dir("win32_job");
  loadCommune();
  std::wstring note, parcel, area, afterDown, yesNo;
  std::vector<std::wstring> notes;
  int count = 0;
  std::wstring xlw = (dir.dir() / "hoa_binh.xlw").wstring();
  int code = driven(d, [&](Driver &d) {
    HWND f = d.form("TFqlThua");
    note = textOf(d.control(f, "lgc"));
    HWND ets = d.control(f, "Ets"), esoct = d.control(f, "ESoct"), edt = d.control(f, "Edt");
    // A row chosen in the grid moves the register's cursor; the boxes follow.
    HWND grid = d.control(f, "DBGrid1");
    d.row(grid, 4);
    d.until([&] { return textOf(esoct) == L"5"; }, "the boxes of row 5");
    // Find sheet 3, parcel 10 with the tool bar's search.
    HWND etim = d.control(f, "Etim"), etimsoct = d.control(f, "Etimsoct");
    d.click(etim), d.selectAll(etim), d.keys(etim, "3");
    d.click(etimsoct), d.selectAll(etimsoct), d.keys(etimsoct, "10");
    d.click(d.control(f, "TBTimthua"));
    d.until([&] { return textOf(ets) == L"3" && textOf(esoct) == L"10"; }, "sheet 3, parcel 10", 5000, [&] {
      std::wstring a = textOf(ets), b = textOf(esoct), c = textOf(etim), e = textOf(etimsoct);
      return " (" + std::string(a.begin(), a.end()) + "/" + std::string(b.begin(), b.end()) + ", typed " +
             std::string(c.begin(), c.end()) + "/" + std::string(e.begin(), e.end()) + ")";
    });
    // Its area corrected by typing, then Update.
    d.click(edt), d.selectAll(edt), d.keys(edt, "512.5");
    d.until([&] { return textOf(edt) == L"512.5"; }, "the typed area");
    d.click(d.control(f, "BCN"));
    // A key in the grid moves down and back up.
    d.key(grid, VK_DOWN);
    d.until([&] { return textOf(esoct) != L"10"; }, "the next record");
    afterDown = textOf(esoct);
    d.key(grid, VK_UP);
    d.until([&] { return textOf(esoct) == L"10"; }, "the corrected record again");
    area = textOf(edt);
    // A Yes/No question answered No changes nothing.
    d.menu(f, "Huybothaydoi");
    HWND q = d.systemDialog();
    yesNo = GetDlgItem(q, IDYES) && GetDlgItem(q, IDNO) ? L"yes/no" : L"?";
    d.answer(q, IDNO);
    d.gone(q);
    // The annexes, every sheet, saved as files.
    // The land types the annex template lacks are told first.
    d.menu(f, "Lapbang");
    HWND b = d.formPastMessages("TFbgbieu", notes);
    d.click(d.control(b, "Rb13a2"));
    d.click(d.control(b, "cb_save"));
    HWND save = d.systemDialog();
    d.fileName(save, xlw);
    d.gone(save);
    d.until([&] { return !textOf(d.control(b, "Efname")).empty(); }, "the file name");
    d.click(d.control(b, "Button1"));
    d.gone(b, 60000);
    // Back in the editor: write the changes into the drawing.
    f = d.formPastMessages("TFqlThua", notes);
    d.menu(f, "Capnhatmoi");
    d.gone(f);
  }, [&] { return lib().QlThua_ShowForm("", 0, &count); });
  EXPECT_EQ(code, 14);
  EXPECT_EQ(count, 301);
  EXPECT_EQ(note, w("Có 301 dòng"));
  EXPECT_EQ(area, L"512.5");
  EXPECT_NE(afterDown, L"10");
  EXPECT_EQ(yesNo, L"yes/no");
  EXPECT_FALSE(notes.empty());
  if (!notes.empty()) {
    EXPECT_EQ(notes.front(), w("Loại CLN không có trong lrdmau"));
  }
  int annexes = 0;
  for (auto &e : std::filesystem::directory_iterator(dir.dir()))
    if (e.path().extension() == ".xlsx") ++annexes;
  EXPECT_GE(annexes, 9) << "13a for four sheets, 12b, 13b, 14, 15, 15b";
  EXPECT_TRUE(std::filesystem::exists(dir.dir() / "hoa_binh.xlw"));
  // The host's walk returns the corrected line.
  int changed = 0;
  bool found = false;
  for (const char *l = lib().QlThua_KtCapnhatThua(0, &changed); l && *l; l = lib().QlThua_KtCapnhatThua(1, &changed))
    if (std::string(l).rfind("3535\t30010\t165\t3\t10\t512.5\t", 0) == 0) found = true;
  EXPECT_TRUE(found);
  lib().FreeFormBd1();
}

}  // namespace
}  // namespace win32test
