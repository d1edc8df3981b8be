// The drawing catalogs' windows with no automation handler set, driven
// through window messages only: each form opened for real passes the layout
// check, is used as a surveyor uses it, and its export's outputs carry what
// was chosen or typed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/lib.h"
#include "win32/catalogs.h"
#include "win32/driver.h"
#include "win32/layout_check.h"

#include <windows.h>

namespace win32test {
namespace {

landtest::Landreg &lib() { return landtest::landreg(); }

std::string joined(const std::vector<std::string> &v) {
  std::string r;
  for (auto &s : v) r += s + "\n";
  return r;
}

class Catalogs : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "wine has no X display for windows";
    if (lib().get("Display.TextMode") != "unicode") GTEST_SKIP() << "the window front end is not on";
  }
  void TearDown() override {
    EXPECT_TRUE(problems.empty()) << joined(problems);
    EXPECT_TRUE(d.failures.empty()) << joined(d.failures);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
      if (m.message != WM_QUIT) DispatchMessageW(&m);
  }
  void check(HWND form, const std::string &name) {
    for (const std::string &p : layoutProblems(form)) problems.push_back(name + ": " + p);
  }
  std::vector<std::string> problems;
  Driver d;
};

TEST_F(Catalogs, TheRecordAFrameReturnsWhatWasTypedAfterOkAndNothingAfterCancel) {
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFKhungHSA");
    check(f, "TFKhungHSA");
    typeRecordAFrame(d, f);
    typeInto(d, f, "Exoay", L"90");
    d.click(d.control(f, "OK"));
    d.gone(f);
  }, [] { return lib().ShowFormKhHSA(); });
  EXPECT_EQ(r, 1);
  // The typed Unicode comes back as TCVN3 (the name fields' font is a TCVN3 one).
  EXPECT_EQ(std::string(lib().ResultKhHSA()),
            bytes(R"(500;4;12;L\xA9m Giang;\xA7\xABng S\xACn;90;720;630;VN2000;3;)"
                  R"(S\xEB T\xB5i nguy\xAAn v\xB5 M\xABi tr\xAD\xEAng;C\xABng ty \xA7o \xAE\xB9c;)"
                  R"(V\xA8n ph\xDFng \xA7\xA8ng k\xFD)"));
  r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFKhungHSA");
    d.key(d.control(f, "Etyle"), VK_ESCAPE);
    d.gone(f);
  }, [] { return lib().ShowFormKhHSA(); });
  EXPECT_EQ(r, 2);
  EXPECT_EQ(std::string(lib().ResultKhHSA()), "");
}

}  // namespace
}  // namespace win32test
