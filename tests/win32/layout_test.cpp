// Every form of the register's editor, its companions, the reports' dialogs
// and the frame's windows, opened for real: the layout check finds nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/lib.h"
#include "win32/commune.h"
#include "win32/driver.h"
#include "win32/window_fixture.h"
#include "win32/layout_check.h"

#include <windows.h>

namespace win32test {
namespace {

landtest::Landreg &lib() { return landtest::landreg(); }

class Layouts : public WindowTest {};

TEST_F(Layouts, TheFramesWindows) {
  lib().AddTbloi(0, bytes(R"(Th\xF6a 5 t\xEA 2 tr\xEFng)").c_str());
  // The lambda drives the window while ShowFtbloi has it open. It posts WM_CLOSE instead of
  // sending it, so the driving code doesn't wait for the window to handle the message.
  driven(d, [&](Driver &d) {
    HWND f = d.form("TFtbloi");
    check(f, "TFtbloi");
    PostMessageW(f, WM_CLOSE, 0, 0);
  }, [] { return lib().ShowFtbloi(); });
  // No driven() here: the call returns with the window still up, so the test looks it up, checks
  // it and closes it itself.
  lib().ShowFormAbt();
  HWND s = d.form("TFabt", 1000);
  check(s, "TFabt");
  lib().CloseFormAbt();
}

TEST_F(Layouts, TheEditorInBothModesAndItsDialogs) {
  loadCommune();
  int count = 0;
  const char *line = kLabel.c_str();
  driven(d, [&](Driver &d) {
    HWND f = d.form("TFqlThua");
    // This first pass hands the editor a single label with mode 1; the second passes an empty
    // string with mode 0 and goes on to the menus.
    check(f, "TFqlThua (one label)");
    d.click(d.control(f, "BCancel"));
    d.gone(f);
  }, [&] { return lib().QlThua_ShowForm(line, 1, &count); });
  driven(d, [&](Driver &d) {
    HWND f = d.form("TFqlThua");
    check(f, "TFqlThua");
    // The sheet area grid beside the parcels.
    d.click(d.control(f, "CB1"));
    d.menu(f, "Dintcht1");
    Sleep(300);
    check(f, "TFqlThua with the sheet areas");
    struct Dialog {
      const char *menu, *form, *cancel;
    };
    // Each entry pairs a menu item with the form it opens and the button that dismisses it, since
    // two of the forms close with Button2 and not BCancel.
    for (Dialog g : {Dialog{"thaythe", "TFQlThua2", "BCancel"}, Dialog{"Thaythechuoi", "TFthaythechuoi", "BCancel"},
                     Dialog{"candoidttheoto", "TFcachcandoidt", "BCancel"}, Dialog{"Lapbang", "TFbgbieu", "Button2"},
                     Dialog{"Lapdstheoyeucau", "TFQlThuaA2", "Button2"}}) {
      d.menu(f, g.menu);
      std::vector<std::wstring> notes;
      HWND k = d.formPastMessages(g.form, notes);
      check(k, g.form);
      d.click(d.control(k, g.cancel));
      d.gone(k);
      // Look the editor up again, past any message boxes, before the next menu command uses f. The
      // texts gathered in notes are not checked.
      f = d.formPastMessages("TFqlThua", notes);
    }
    d.click(d.control(f, "BCancel"));
    d.gone(f);
  }, [&] { return lib().QlThua_ShowForm("", 0, &count); });
  lib().FreeFormBd1();
}

}  // namespace
}  // namespace win32test
