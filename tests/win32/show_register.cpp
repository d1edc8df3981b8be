// The register's editor and its companions, the report dialogs, the frame's
// windows and a message box of the editor.
#include "support/lib.h"
#include "win32/commune.h"
#include "win32/show_forms.h"

#include <windows.h>

namespace win32test {
namespace {

landtest::Landreg &lib() { return landtest::landreg(); }

// Global because the editor gets its address from handlers that run long after registration; all
// editor entries share it.
int g_count = 0;

void showEditor() { lib().QlThua_ShowForm("", 0, &g_count); }

// A companion of the editor, opened from its menu.
bool fromEditor(const char *form, const char *menu, const char *before = nullptr) {
  // The outer lambda copies the three pointers, not the text, so callers must pass strings that
  // outlive registration, such as literals.
  return registerShowForm(form, [=](Driver &d, int) {
    loadCommune();
    driven(d, [&](Driver &d) {
      HWND f = d.form("TFqlThua");
      // Some companions need another menu command first: TFcachcandoidt is opened after Dintcht1,
      // with a short pause for the editor to react.
      if (before) d.menu(f, before), Sleep(300);
      d.menu(f, menu);
      std::vector<std::wstring> notes;
      HWND k = d.formPastMessages(form, notes);
      // Waits up to a day (86,400,000 ms, which still fits an int) for a person to close the
      // companion; then the editor is closed too, so its show call can return.
      d.gone(k, 24 * 3600 * 1000);
      PostMessageW(d.form("TFqlThua"), WM_CLOSE, 0, 0);
    }, [&] { return lib().QlThua_ShowForm("", 0, &g_count); });
  });
}

[[maybe_unused]] const bool g_forms[] = {
    registerShowForm("TFqlThua", [](Driver &, int) { loadCommune(), showEditor(); }),
    // At the keyboard: the tool bar's stop reached by Shift+Tab, its hot
    // button moved one to the right (drawn focused).
    registerShowForm("TFqlThua.toolbar", [](Driver &d, int) {
      loadCommune();
      driven(d, [&](Driver &d) {
        HWND f = d.form("TFqlThua");
        d.click(d.control(f, "Etim"));
        d.until([&] { return nameOf(d.focus()) == "Etim"; }, "the search box");
        d.chord(d.focus(), VK_TAB, false, false, true, [&] { return nameOf(d.focus()) == "TbCn"; }, "the tool bar");
        d.key(d.focus(), VK_RIGHT);
        d.gone(f, 24 * 3600 * 1000);
      }, [&] { return lib().QlThua_ShowForm("", 0, &g_count); });
    }),
    registerShowForm("TFqlThua.label", [](Driver &, int) {
      loadCommune();
      lib().QlThua_ShowForm(kLabel.c_str(), 1, &g_count);
    }),
    fromEditor("TFbgbieu", "Lapbang"),
    fromEditor("TFQlThuaA2", "Lapdstheoyeucau"),
    fromEditor("TFQlThua2", "thaythe"),
    fromEditor("TFthaythechuoi", "Thaythechuoi"),
    fromEditor("TFcachcandoidt", "candoidttheoto", "Dintcht1"),
    registerShowForm("message", [](Driver &d, int) {
      loadCommune();
      driven(d, [&](Driver &d) {
        HWND f = d.form("TFqlThua");
        d.menu(f, "Huybothaydoi");
        HWND q = d.systemDialog(600000);
        d.gone(q, 600000);
        PostMessageW(d.form("TFqlThua"), WM_CLOSE, 0, 0);
      }, [&] { return lib().QlThua_ShowForm("", 0, &g_count); });
    }),
    registerShowForm("TFtbloi", [](Driver &, int) {
      lib().AddTbloi(0, bytes(R"(Th\xF6a 5 t\xEA 2 tr\xEFng nhau)").c_str());
      lib().AddTbloi(1, bytes(R"(Th\xF6a 12 t\xEA 3 kh\xABng c\xE3 lo\xB9i \xAE\xCAt)").c_str());
      lib().ShowFtbloi();
    }),
    // The splash goes after two seconds; for a picture it comes back until the end.
    registerShowForm("TFabt", [](Driver &d, int closeAfter) {
      DWORD start = GetTickCount();
      do {
        lib().ShowFormAbt();
        HWND s = d.form("TFabt", 2000);
        while (IsWindow(s) && IsWindowVisible(s)) {
          MSG m;
          while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
          Sleep(10);
        }
      } while (closeAfter > 0 && GetTickCount() - start < static_cast<DWORD>(closeAfter));
    }),
};

}  // namespace
}  // namespace win32test
