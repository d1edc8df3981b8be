// KtDecimalSeparator reads the user's decimal symbol from the locale settings,
// through the built library: on POSIX systems the locale of LC_ALL, on
// Windows the user's number format (changed for the test, then put back).
#include <gtest/gtest.h>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <clocale>
#include <cstdlib>
#endif

#include "support/recorder.h"

namespace {

struct LocaleCase {
  const char *setting;  // POSIX: the locale's name; Windows: the decimal symbol
  int expected;
  size_t messages;
};
// Named by its setting (gtest would otherwise print the bytes, padding included).
void PrintTo(const LocaleCase &c, std::ostream *os) { *os << c.setting; }

#ifdef _WIN32
// While it lives, the user's decimal symbol is the given one.
class UserDecimalSymbol {
 public:
  explicit UserDecimalSymbol(const char *symbol) {
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_, 8);
    wchar_t w[8] = {};
    MultiByteToWideChar(CP_ACP, 0, symbol, -1, w, 8);
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, w);
  }
  ~UserDecimalSymbol() { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_); }
  UserDecimalSymbol(const UserDecimalSymbol &) = delete;
  UserDecimalSymbol &operator=(const UserDecimalSymbol &) = delete;

 private:
  wchar_t saved_[8] = {};
};
#else
// While it lives, LC_ALL names the given locale.
class UserDecimalSymbol {
 public:
  explicit UserDecimalSymbol(const char *locale) { setenv("LC_ALL", locale, 1); }
  ~UserDecimalSymbol() { setenv("LC_ALL", "C", 1); }
  UserDecimalSymbol(const UserDecimalSymbol &) = delete;
  UserDecimalSymbol &operator=(const UserDecimalSymbol &) = delete;
};
#endif

class DecimalSeparator : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(DecimalSeparator, ReportsOnlyAComma) {
  auto &lib = landtest::landreg();
  landtest::Recorder rec(lib);
  int r;
  {
    UserDecimalSymbol symbol(GetParam().setting);
    r = lib.KtDecimalSeparator();
  }
  EXPECT_EQ(r, GetParam().expected);
  auto msgs = rec.messages();
  ASSERT_EQ(msgs.size(), GetParam().messages);
  if (!msgs.empty()) {
    EXPECT_EQ(msgs[0],
              "Ban hay thoat ACAD, vao My Computer / Control Panel / Regional Settings / Number\r"
              "Doi \"&Decimal Symbol\" thanh dau (.), sau do khoi dong lai ACAD de tiep tuc lam viec\r"
              "Neu ban khong thuc hien, nhieu phep toan va phep dung hinh se mat phan thap phan");
    EXPECT_EQ(rec.asked[0].buttons, 0);
  }
}

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(Locales, DecimalSeparator,
                         ::testing::Values(LocaleCase{".", 1, 0}, LocaleCase{",", 0, 1}));
#else
INSTANTIATE_TEST_SUITE_P(Locales, DecimalSeparator,
                         ::testing::Values(LocaleCase{"C", 1, 0}, LocaleCase{"C.UTF-8", 1, 0},
                                           LocaleCase{"de_DE.UTF-8", 0, 1}));

TEST(DecimalSeparator, CommaLocaleIsInstalled) {
  // The comma case above only means something when the locale exists.
  locale_t loc = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
  ASSERT_NE(loc, static_cast<locale_t>(0)) << "scripts/install-deps.sh generates de_DE.UTF-8";
  freelocale(loc);
}
#endif

}  // namespace
