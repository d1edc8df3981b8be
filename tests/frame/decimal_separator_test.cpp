// KtDecimalSeparator reads the user's decimal symbol from the locale settings,
// through the built library.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/recorder.h"

namespace {

struct LocaleCase {
  const char *lcAll;
  int expected;
  size_t messages;
};
// Named by its locale (gtest would otherwise print the bytes, padding included).
void PrintTo(const LocaleCase &c, std::ostream *os) { *os << c.lcAll; }

class DecimalSeparator : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(DecimalSeparator, ReportsOnlyAComma) {
  auto &lib = landtest::landreg();
  landtest::Recorder rec(lib);
  setenv("LC_ALL", GetParam().lcAll, 1);
  int r = lib.KtDecimalSeparator();
  setenv("LC_ALL", "C", 1);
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

INSTANTIATE_TEST_SUITE_P(Locales, DecimalSeparator,
                         ::testing::Values(LocaleCase{"C", 1, 0}, LocaleCase{"C.UTF-8", 1, 0},
                                           LocaleCase{"de_DE.UTF-8", 0, 1}));

TEST(DecimalSeparator, CommaLocaleIsInstalled) {
  // The comma case above only means something when the locale exists.
  locale_t loc = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
  ASSERT_NE(loc, static_cast<locale_t>(0)) << "scripts/install-deps.sh generates de_DE.UTF-8";
  freelocale(loc);
}

}  // namespace
