// What the window tests of every family share: they need an X display and
// the front end on; each form a test opens for real gets the layout check;
// the driver's failures and the layout's problems are reported at the end,
// and the messages a failed script left behind are drained.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "support/lib.h"
#include "win32/driver.h"
#include "win32/layout_check.h"

#include <windows.h>

#include <commctrl.h>

namespace win32test {

// A text of the sources (UTF-8) as a window holds it.
inline std::wstring w(std::string_view utf8) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring s(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), s.data(), n);
  return s;
}

inline std::string joined(const std::vector<std::string> &v) {
  std::string r;
  for (auto &s : v) r += s + "\n";
  return r;
}

// A failed script leaves a quit message behind; the next test starts clean.
inline void drain() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
    if (m.message != WM_QUIT) DispatchMessageW(&m);
}

// A data grid (a report list): its rows, its selected row (-1 for none), the
// text of a cell as it shows (row -1: the selected row) and a cell's middle.
inline int rows(HWND grid) { return static_cast<int>(SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0)); }
inline int selectedRow(HWND grid) {
  return static_cast<int>(SendMessageW(grid, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}
inline std::wstring cellText(HWND grid, int row, int col) {
  if (row < 0) row = selectedRow(grid);
  if (row < 0) return L"";
  wchar_t buf[256] = {};
  LVITEMW li{};
  li.iSubItem = col;
  li.pszText = buf;
  li.cchTextMax = 256;
  SendMessageW(grid, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&li));
  return buf;
}
inline POINT cellCentre(HWND grid, int row, int col) {
  RECT rc{};
  rc.top = col;
  rc.left = LVIR_LABEL;
  SendMessageW(grid, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc));
  return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "wine has no X display for windows";
    if (landtest::landreg().get("Display.TextMode") != "unicode") GTEST_SKIP() << "the window front end is not on";
    if (!windowsAreSeen())
      GTEST_FAIL() << "this program's windows are not on the desktop: wine's desktop was made by a program "
                      "without a display; run every wine program of the prefix under one X server";
  }
  void TearDown() override {
    EXPECT_TRUE(problems.empty()) << joined(problems);
    EXPECT_TRUE(d.failures.empty()) << joined(d.failures);
    drain();
  }
  // The layout check of a form's window as it is now.
  void check(HWND form, const std::string &name) {
    for (const std::string &p : layoutProblems(form)) problems.push_back(name + ": " + p);
  }
  std::vector<std::string> problems;
  Driver d;
};

}  // namespace win32test
