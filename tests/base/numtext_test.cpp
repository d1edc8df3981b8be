/*
 * Table-driven checks of the conversions between text and numbers: which texts count as a number
 * or an integer, how a double is rounded, and how it is written in the general and the fixed
 * format. The readers are also held to what they give for refused text, a fallback value or an
 * untouched output. The two ways of rounding differ on purpose in their rows: roundTo sends halves
 * to the even digit, the fixed format away from zero. A random round trip at the end of the
 * general format ties the writer to the reader.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

#include "base/numtext.h"

using namespace land::base;

namespace {

// Spaces are accepted in front only; a trailing space, a leading tab or a space after the sign
// refuses the text. Digits on one side of the point are enough ("5.", ".5"). The two ends of the
// range differ: "1e-400" underflows to an accepted 0, while "1e400" is refused.
TEST(NumberCheck, Grammar) {
  const struct {
    const char *text;
    bool number;
    double value;
  } cases[] = {
      {"12.5", true, 12.5},     {" 12.5", true, 12.5},   {"   -0.5", true, -0.5},
      {"+7", true, 7},          {"1e3", true, 1000},     {"1E-2", true, 0.01},
      {"-2.5e+1", true, -25},   {"5.", true, 5},         {".5", true, 0.5},
      {"007", true, 7},         {"1e-400", true, 0},     {"12.5 ", false, 0},
      {"", false, 0},           {"   ", false, 0},       {"e5", false, 0},
      {"E5", false, 0},         {"1.2.3", false, 0},     {".", false, 0},
      {"-", false, 0},          {"1e", false, 0},        {"1e+", false, 0},
      {"1,5", false, 0},        {"12a", false, 0},       {"0x10", false, 0},
      {"inf", false, 0},        {"nan", false, 0},       {"\t5", false, 0},
      {"- 5", false, 0},        {"1e400", false, 0},     {"--5", false, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects 99, so a reader that wrote to its output before refusing would be caught.
    double v = 99;
    EXPECT_EQ(isNumber(c.text, v), c.number);
    EXPECT_EQ(v, c.number ? c.value : 99);  // untouched when not a number
    EXPECT_EQ(numberOr(c.text, -1), c.number ? c.value : -1);
    // The empty row passes this test too: its first character is the terminating zero.
    if (c.text[0] != 'e' && c.text[0] != 'E') {
      EXPECT_EQ(isPlainNumber(c.text), c.number);
    }
  }
  // the plain check has no rule of its own on a leading "e", and "e5" still has no digits
  EXPECT_FALSE(isPlainNumber("e5"));
  EXPECT_TRUE(isPlainNumber("5e1"));
}

// The value decides, not the spelling: "12.0" and "1e3" are integers, "12.5" and "1e-1" are not.
// 2147483648 is one past the largest int and is refused, not wrapped.
TEST(NumberCheck, StrictInteger) {
  const struct {
    const char *text;
    bool ok;
    // The lowest int is spelled -2147483647 - 1 in its row because 2147483648 alone does not fit
    // an int.
    int value;
  } cases[] = {
      {"12", true, 12},   {"12.0", true, 12},          {"1e3", true, 1000},
      {" 42", true, 42},  {"-7", true, -7},            {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},           {"2147483648", false, 0},
      {"12.5", false, 0}, {"abc", false, 0},           {"", false, 0},
      {"42 ", false, 0},  {"1e-1", false, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    int v = 5;
    EXPECT_EQ(readInteger(c.text, v), c.ok);
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
    // Refused rows carry the value 0, so this also checks that integerOf falls back to 0.
    EXPECT_EQ(integerOf(c.text), c.value);
  }
}

// Out of range gives 0, neither the nearest limit nor the wrapped value: 32768 would wrap to
// -32768 in 16 bits.
TEST(NumberCheck, SixteenBitIntegerOrZero) {
  const struct {
    const char *text;
    int value;
  } cases[] = {
      {"32767", 32767}, {"32768", 0},  {"-32768", -32768}, {"-32769", 0}, {"1e3", 1000},
      {"12.0", 12},     {"12.5", 0},   {"abc", 0},         {"", 0},       {"2147483648", 0},
  };
  for (const auto &c : cases) EXPECT_EQ(int16Of(c.text), c.value) << c.text;
}

TEST(Rounding, PowerOfTen) {
  EXPECT_EQ(powerOfTen(0), 1.0);
  // A negative exponent gives 1, not a fraction, so a negative number of decimals scales by
  // nothing.
  EXPECT_EQ(powerOfTen(-3), 1.0);
  EXPECT_EQ(powerOfTen(1), 10.0);
  EXPECT_EQ(powerOfTen(6), 1e6);
  EXPECT_EQ(powerOfTen(22), 1e22);
  // 1e22 is the last power of ten a double holds exactly; from here on the result must be the
  // nearest double, as the literal is.
  EXPECT_EQ(powerOfTen(23), 1e23);
  EXPECT_EQ(powerOfTen(308), 1e308);
  EXPECT_EQ(powerOfTen(309), std::numeric_limits<double>::infinity());
}

TEST(Rounding, HalvesToEvenOnTheStoredDouble) {
  const struct {
    double x;
    int n;
    double want;
  } cases[] = {
      {2.5, 0, 2},      {3.5, 0, 4},      {-3.5, 0, -4},    {-2.5, 0, -2},
      {0.5, 0, 0},      {1.5, 0, 2},      {2.4999, 0, 2},   {2.5001, 0, 3},
      {0.125, 2, 0.12}, {0.135, 2, 0.14}, {1.005, 2, 1.0},  {1.25, 1, 1.2},
      {1.35, 1, 1.4},   {-1.25, 1, -1.2}, {123.456, -2, 123}, {1234.5678, 3, 1234.568},
      {1e20, 2, 1e20},  {0, 3, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " to " << c.n);
    EXPECT_DOUBLE_EQ(roundTo(c.x, c.n), c.want);
  }
  // zero stays zero, without a sign
  EXPECT_FALSE(std::signbit(roundTo(-0.4, 0)));
  EXPECT_FALSE(std::signbit(roundTo(-0.0, 2)));
}

// Fifteen significant digits are kept, which turns 0.1 + 0.2 into "0.3". Plain notation runs from
// 0.00001 to below 1E15, and the choice is made after rounding: 999999999999999.9 carries up to
// "1E15".
TEST(NumberText, GeneralFormat) {
  const struct {
    double x;
    const char *want;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {2, "2"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456.789, "123456.789"},
      {1234567.1, "1234567.1"},
      {100, "100"},
      {1e14, "100000000000000"},
      {999999999999999.0, "999999999999999"},
      {999999999999999.9, "1E15"},
      {1e15, "1E15"},
      {123456789012345678.0, "1.23456789012346E17"},
      {1e300, "1E300"},
      {0.00001, "0.00001"},
      {0.000012345, "0.000012345"},
      {0.000001, "1E-6"},
      {-1.5e-7, "-1.5E-7"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
  };
  for (const auto &c : cases) EXPECT_EQ(formatGeneral(c.x), c.want) << c.want;
  std::string s = "x=";
  appendGeneral(s, 12.75);
  EXPECT_EQ(s, "x=12.75");
}

// The general format reads back as the value rounded to 15 significant digits.
TEST(NumberText, GeneralFormatReadsBack) {
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> mant(-10, 10);
  // These exponents cross both places where the notation changes, so plain and exponent texts are
  // both read back.
  std::uniform_int_distribution<int> expo(-12, 20);
  for (int k = 0; k < 20000; ++k) {
    double x = mant(rng) * std::pow(10.0, expo(rng));
    std::string text = formatGeneral(x);
    char ref[40];
    // One digit before the point and fourteen after make the 15 significant digits of the
    // reference.
    std::snprintf(ref, sizeof ref, "%.14e", x);
    double want = 0, got = 0;
    std::from_chars(ref, ref + std::strlen(ref), want);
    ASSERT_TRUE(isNumber(text, got)) << text;
    ASSERT_EQ(got, want) << text << " from " << ref;
    ASSERT_EQ(text.find_first_of(",+"), std::string::npos) << text;
    // Only a plain text with a point may not end in 0; "100" and "1E20" rightly do.
    if (text.find('.') != std::string::npos && text.find('E') == std::string::npos) {
      ASSERT_NE(text.back(), '0') << text;
    }
  }
}

// Halves go away from zero, judged on the decimal digits rather than the stored double: 1.005 with
// 2 gives "1.01" although it is stored below the half. Only 15 significant digits count, so
// 123456789012345.67 with 1 gives "123456789012346.0". A result of zero loses its minus, and a
// negative n writes no decimals.
TEST(NumberText, FixedFormat) {
  const struct {
    double x;
    int n;
    const char *want;
  } cases[] = {
      {0, 1, "0.0"},           {0, 0, "0"},             {12, 1, "12.0"},
      {0.25, 1, "0.3"},        {0.35, 1, "0.4"},        {0.15, 1, "0.2"},
      {-2.45, 1, "-2.5"},      {2.5, 0, "3"},           {-0.5, 0, "-1"},
      {123.45, 1, "123.5"},    {9.96, 1, "10.0"},       {99.95, 1, "100.0"},
      {0.04, 1, "0.0"},        {-0.04, 1, "0.0"},       {1234.5678, 2, "1234.57"},
      {0.000123, 3, "0.000"},  {0.0005, 3, "0.001"},    {1e-9, 2, "0.00"},
      {1.005, 2, "1.01"},      {7, -1, "7"},            {1e20, 1, "100000000000000000000.0"},
      {123456789012345.67, 1, "123456789012346.0"},    {2.675, 2, "2.68"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " with " << c.n);
    EXPECT_EQ(formatFixed(c.x, c.n), c.want);
  }
  std::string s = "dt ";
  appendFixed(s, 1.25, 1);
  appendInt(s, -42);
  EXPECT_EQ(s, "dt 1.3-42");
  EXPECT_EQ(formatInt(1234567890123LL), "1234567890123");
}

}  // namespace
