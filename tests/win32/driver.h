// Drives the windows of the library's window front end from a second thread,
// only through window messages, as a person's mouse and keyboard would: the
// export that shows a form runs on the test's own thread meanwhile. Forms and
// controls are found by the names the front end gives their windows.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace win32test {

// The model name of a window ("TFqlThua", "Edt", "RG_sx[2]"), or "".
std::string nameOf(HWND h);
std::wstring textOf(HWND h);
// The text a message box says.
std::wstring messageOf(HWND box);
std::string classOf(HWND h);
// Whether a window this program makes is among the top windows the driver
// looks through. It is not when wine's desktop was made by a program without
// a display (wine keeps a desktop a few seconds after its last window).
bool windowsAreSeen();

class Driver {
 public:
  // Waits (up to the timeout) for the form's window, shown and enabled.
  HWND form(const std::string &name, int timeoutMs = 20000);
  // The same, answering OK to every message box that comes first (their texts kept).
  HWND formPastMessages(const std::string &name, std::vector<std::wstring> &messages, int timeoutMs = 60000);
  // A control of a form by its name; throws when there is none.
  HWND control(HWND form, const std::string &name);
  // Waits for a dialog of the system (message box, file dialog) of this process.
  HWND systemDialog(int timeoutMs = 20000);
  // Waits until the window is gone (or hidden).
  void gone(HWND h, int timeoutMs = 20000);
  // Waits until pred holds.
  void until(const std::function<bool()> &pred, const std::string &what, int timeoutMs = 20000,
             const std::function<std::string()> &seen = {});

  // A click with the left button in the middle of a control (or at a point).
  void click(HWND h);
  void clickAt(HWND h, int x, int y, bool twice = false);
  // Types keys (digits, lower-case letters, '.', ' ') as key presses, each
  // replacing nothing: select the text first with selectAll.
  void keys(HWND h, const std::string &ascii);
  // Types characters as the keyboard's characters (any text).
  void chars(HWND h, const std::wstring &text);
  void selectAll(HWND edit);
  void key(HWND h, int vk);
  // A key pressed with modifiers held (Ctrl+Alt+Q). Posted keys carry no
  // keyboard state: the modifiers are set on the input this thread shares
  // with the form's thread until done() sees the key's effect.
  void chord(HWND h, int vk, bool ctrl, bool alt, bool shift, const std::function<bool()> &done,
             const std::string &what);
  // Chooses a menu item of a form's menu bar by the item's name.
  void menu(HWND form, const std::string &item);
  // Clicks row `row` of a report list (a data grid).
  void row(HWND grid, int row);
  // Answers a system dialog with the button of this id (IDOK, IDYES, ...).
  void answer(HWND dialog, int id);
  // A file dialog: types the name and confirms.
  void fileName(HWND dialog, const std::wstring &path);

  // The window with the keyboard focus on the thread that runs the export.
  HWND focus() const;
  // The face name of a control's font.
  static std::wstring fontOf(HWND h);

  std::vector<std::string> failures;
  DWORD mainThread = 0;
};

// Runs call on this thread while script drives the windows from another one.
// A script that fails ends every window of the process (WM_CLOSE, then
// WM_QUIT to this thread) so that the call returns; its failure is recorded.
template <class Call>
auto driven(Driver &d, const std::function<void(Driver &)> &script, Call &&call);

void endEverything(DWORD mainThread);

template <class Call>
auto driven(Driver &d, const std::function<void(Driver &)> &script, Call &&call) {
  DWORD self = GetCurrentThreadId();
  d.mainThread = self;
  std::thread t([&] {
    try {
      script(d);
    } catch (const std::exception &e) {
      d.failures.push_back(e.what());
      endEverything(self);
    }
  });
  auto r = call();
  t.join();
  return r;
}

}  // namespace win32test
