// Opens one form of the libraries with the example commune's data and no
// automation handler, for a person to look at and use:
//   show_dialog FORM [--close-after MS]
//   show_dialog --list          (the forms it knows, one a line)
//   show_dialog FORM --fit-check
// --close-after ends every window after MS milliseconds (for pictures).
// --fit-check waits for the form's window, checks that it lies within the
// work area of its monitor and that each of its controls is inside the
// client area or reachable by a scroll bar of the window, prints what is
// wrong, ends every window, and exits 1 when something was (3 when the
// window never showed).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "win32/show_forms.h"

#include <windows.h>

namespace win32test {

std::map<std::string, ShowForm> &showForms() {
  static std::map<std::string, ShowForm> forms;
  return forms;
}

}  // namespace win32test

using namespace win32test;

namespace {

std::string rectText(const RECT &r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// What keeps a person from reaching the whole form on this screen.
std::vector<std::string> fitProblems(HWND form) {
  std::vector<std::string> out;
  RECT wr{};
  GetWindowRect(form, &wr);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromWindow(form, MONITOR_DEFAULTTONEAREST), &mi);
  const RECT &work = mi.rcWork;
  if (wr.left < work.left || wr.top < work.top || wr.right > work.right || wr.bottom > work.bottom)
    out.push_back("the window " + rectText(wr) + " is not within the work area " + rectText(work));
  RECT client{};
  GetClientRect(form, &client);
  const LONG style = GetWindowLongW(form, GWL_STYLE);
  for (HWND h = GetWindow(form, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (!IsWindowVisible(h)) continue;
    RECT r{};
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT *>(&r), 2);
    const bool right = r.right > client.right && !(style & WS_HSCROLL);
    const bool below = r.bottom > client.bottom && !(style & WS_VSCROLL);
    if (right || below) {
      std::string name = nameOf(h);
      if (name.empty()) name = classOf(h);
      out.push_back(name + " " + rectText(r) + " lies beyond the client area " + rectText(client) +
                    " with no scroll bar to reach it");
    }
  }
  return out;
}

// Runs the form and checks its window once it shows.
int fitCheck(const std::string &key, ShowForm &open) {
  const std::string cls = key.substr(0, key.find('.'));
  DWORD self = GetCurrentThreadId();
  int status = 3;
  std::thread checker([&] {
    Driver d;
    HWND f = d.form(cls);
    if (f) {
      Sleep(500);  // placed and laid out
      auto problems = fitProblems(f);
      RECT wr{};
      GetWindowRect(f, &wr);
      std::printf("%s: %s %s\n", key.c_str(), problems.empty() ? "fits" : "DOES NOT FIT", rectText(wr).c_str());
      for (auto &p : problems) std::printf("  %s\n", p.c_str());
      status = problems.empty() ? 0 : 1;
    } else {
      std::printf("%s: no window\n", key.c_str());
    }
    std::fflush(stdout);
    endEverything(self);
    Sleep(500);
    endEverything(self);
  });
  Driver d;
  open(d, 0);
  checker.join();
  return status;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: show_dialog FORM [--close-after MS] | --list\n");
    return 2;
  }
  std::string form = argv[1];
  if (form == "--list") {
    for (auto &f : showForms()) std::printf("%s\n", f.first.c_str());
    return 0;
  }
  int closeAfter = 0;
  bool fit = false;
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--close-after") && i + 1 < argc) closeAfter = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--fit-check")) fit = true;
  }
  auto it = showForms().find(form);
  if (it == showForms().end()) {
    std::fprintf(stderr, "show_dialog: no form %s (show_dialog --list names them)\n", form.c_str());
    return 2;
  }
  if (fit) return fitCheck(form, it->second);
  DWORD self = GetCurrentThreadId();
  std::thread closer;
  if (closeAfter > 0)
    closer = std::thread([=] {
      Sleep(static_cast<DWORD>(closeAfter));
      endEverything(self);
      Sleep(500);
      endEverything(self);
    });
  Driver d;
  it->second(d, closeAfter);
  if (closer.joinable()) closer.detach();
  return 0;
}
