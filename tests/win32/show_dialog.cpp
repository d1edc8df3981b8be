// Opens one form of the libraries with the example commune's data and no
// automation handler, for a person to look at and use:
//   show_dialog FORM [--close-after MS]
//   show_dialog --list          (the forms it knows, one a line)
// --close-after ends every window after MS milliseconds (for pictures).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "win32/show_forms.h"

#include <windows.h>

namespace win32test {

std::map<std::string, ShowForm> &showForms() {
  static std::map<std::string, ShowForm> forms;
  return forms;
}

}  // namespace win32test

using namespace win32test;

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
  for (int i = 2; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], "--close-after")) closeAfter = std::atoi(argv[i + 1]);
  auto it = showForms().find(form);
  if (it == showForms().end()) {
    std::fprintf(stderr, "show_dialog: no form %s (show_dialog --list names them)\n", form.c_str());
    return 2;
  }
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
