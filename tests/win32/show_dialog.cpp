// Opens one form of landreg.dll with the example commune's register and no
// automation handler, for a person to look at and use:
//   show_dialog FORM [--close-after MS]
// FORM: TFqlThua, TFqlThua.label (one label), TFbgbieu, TFQlThuaA2, TFQlThua2,
// TFthaythechuoi, TFcachcandoidt (from the editor's menu), TFtbloi, TFabt,
// message (a Yes/No question of the editor). --close-after ends every window
// after MS milliseconds (for pictures).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include "support/lib.h"
#include "win32/commune.h"
#include "win32/driver.h"

#include <windows.h>

using namespace win32test;

namespace {

const std::map<std::string, const char *> kMenus = {
    {"TFbgbieu", "Lapbang"},     {"TFQlThuaA2", "Lapdstheoyeucau"}, {"TFQlThua2", "thaythe"},
    {"TFthaythechuoi", "Thaythechuoi"}, {"TFcachcandoidt", "candoidttheoto"}, {"message", "Huybothaydoi"},
};

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: show_dialog FORM [--close-after MS]\n");
    return 2;
  }
  std::string form = argv[1];
  int closeAfter = 0;
  for (int i = 2; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], "--close-after")) closeAfter = std::atoi(argv[i + 1]);
  auto &lib = landtest::landreg();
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
  if (form == "TFtbloi") {
    lib.AddTbloi(0, bytes(R"(Th\xF6a 5 t\xEA 2 tr\xEFng nhau)").c_str());
    lib.AddTbloi(1, bytes(R"(Th\xF6a 12 t\xEA 3 kh\xABng c\xE3 lo\xB9i \xAE\xCAt)").c_str());
    lib.ShowFtbloi();
  } else if (form == "TFabt") {
    // The splash goes after two seconds; for a picture it comes back until the end.
    DWORD start = GetTickCount();
    do {
      lib.ShowFormAbt();
      HWND s = d.form("TFabt", 2000);
      while (IsWindow(s) && IsWindowVisible(s)) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        Sleep(10);
      }
    } while (closeAfter > 0 && GetTickCount() - start < static_cast<DWORD>(closeAfter));
  } else {
    loadCommune();
    int count = 0;
    if (form == "TFqlThua.label") {
      lib.QlThua_ShowForm(kLabel.c_str(), 1, &count);
    } else if (auto it = kMenus.find(form); it != kMenus.end()) {
      const char *menu = it->second;
      std::string name = form;
      driven(d, [&](Driver &d) {
        HWND f = d.form("TFqlThua");
        if (name == "TFcachcandoidt") d.menu(f, "Dintcht1"), Sleep(300);
        d.menu(f, menu);
        if (name == "message") {
          HWND q = d.systemDialog(600000);
          d.gone(q, 600000);
        } else {
          std::vector<std::wstring> notes;
          HWND k = d.formPastMessages(name, notes);
          d.gone(k, 24 * 3600 * 1000);
        }
        d.form("TFqlThua");
        PostMessageW(d.form("TFqlThua"), WM_CLOSE, 0, 0);
      }, [&] { return lib.QlThua_ShowForm("", 0, &count); });
    } else if (form == "TFqlThua") {
      lib.QlThua_ShowForm("", 0, &count);
    } else {
      std::fprintf(stderr, "show_dialog: no form %s\n", form.c_str());
      if (closer.joinable()) closer.detach();
      return 2;
    }
  }
  if (closer.joinable()) closer.detach();
  return 0;
}
