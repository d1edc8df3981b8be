// Every form of the register's editor, its companions, the reports' dialogs
// and the frame's windows, opened for real: the layout check finds nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/lib.h"
#include "win32/commune.h"
#include "win32/driver.h"
#include "win32/layout_check.h"

#include <windows.h>

namespace win32test {
namespace {

landtest::Landreg &lib() { return landtest::landreg(); }

class Layouts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "wine has no X display for windows";
    if (lib().get("Display.TextMode") != "unicode") GTEST_SKIP() << "the window front end is not on";
  }
  void check(Driver &d, HWND form, const std::string &name) {
    for (const std::string &p : layoutProblems(form)) problems.push_back(name + ": " + p);
    (void)d;
  }
  void TearDown() override {
    std::string all;
    for (auto &p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
    std::string f;
    for (auto &p : d.failures) f += p + "\n";
    EXPECT_TRUE(d.failures.empty()) << f;
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
      if (m.message != WM_QUIT) DispatchMessageW(&m);
  }
  std::vector<std::string> problems;
  Driver d;
};

TEST_F(Layouts, TheFramesWindows) {
  lib().AddTbloi(0, bytes(R"(Th\xF6a 5 t\xEA 2 tr\xEFng)").c_str());
  driven(d, [&](Driver &d) {
    HWND f = d.form("TFtbloi");
    check(d, f, "TFtbloi");
    PostMessageW(f, WM_CLOSE, 0, 0);
  }, [] { return lib().ShowFtbloi(); });
  lib().ShowFormAbt();
  HWND s = d.form("TFabt", 1000);
  check(d, s, "TFabt");
  lib().CloseFormAbt();
}

TEST_F(Layouts, TheEditorInBothModesAndItsDialogs) {
  loadCommune();
  int count = 0;
  const char *line = kLabel.c_str();
  driven(d, [&](Driver &d) {
    HWND f = d.form("TFqlThua");
    check(d, f, "TFqlThua (one label)");
    d.click(d.control(f, "BCancel"));
    d.gone(f);
  }, [&] { return lib().QlThua_ShowForm(line, 1, &count); });
  driven(d, [&](Driver &d) {
    HWND f = d.form("TFqlThua");
    check(d, f, "TFqlThua");
    // The sheet area grid beside the parcels.
    d.click(d.control(f, "CB1"));
    d.menu(f, "Dintcht1");
    Sleep(300);
    check(d, f, "TFqlThua with the sheet areas");
    struct Dialog {
      const char *menu, *form, *cancel;
    };
    for (Dialog g : {Dialog{"thaythe", "TFQlThua2", "BCancel"}, Dialog{"Thaythechuoi", "TFthaythechuoi", "BCancel"},
                     Dialog{"candoidttheoto", "TFcachcandoidt", "BCancel"}, Dialog{"Lapbang", "TFbgbieu", "Button2"},
                     Dialog{"Lapdstheoyeucau", "TFQlThuaA2", "Button2"}}) {
      d.menu(f, g.menu);
      std::vector<std::wstring> notes;
      HWND k = d.formPastMessages(g.form, notes);
      check(d, k, g.form);
      d.click(d.control(k, g.cancel));
      d.gone(k);
      f = d.formPastMessages("TFqlThua", notes);
    }
    d.click(d.control(f, "BCancel"));
    d.gone(f);
  }, [&] { return lib().QlThua_ShowForm("", 0, &count); });
  lib().FreeFormBd1();
}

}  // namespace
}  // namespace win32test
