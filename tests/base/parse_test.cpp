/*
 * Checks a reader of sums such as "10+2.5-3" and the pair that writes and reads angles as degrees,
 * minutes and seconds. Both readers leave a partial result when they refuse a text, and the rows
 * pin that value as well as the error. The last test sends angles through the writer and back
 * through the reader.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/parse.h"
#include "base/vntext.h"

using namespace land::base;

namespace {

// Of two signs in a row the last one counts, so "5-+2" is 7. A sign with no number after it adds
// nothing.
TEST(SumParser, Sums) {
  const struct {
    const char *text;
    double sum;
  } cases[] = {
      {"10+2.5-3", 9.5}, {"", 0},        {"120.5+30-12", 138.5}, {"-5+2", -3},
      {"5+-2", 3},       {"5-+2", 7},    {"7.", 7},              {".5+.5", 1},
      {"+", 0},          {"3-", 3},      {"42", 42},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    double sum = -1;
    std::string message;
    EXPECT_TRUE(parseSum(c.text, sum, message));
    EXPECT_DOUBLE_EQ(sum, c.sum);
    EXPECT_EQ(message, "");
  }
}

// Positions count from 1 and include spaces. A term joins the sum only once it ends: "10+2x" has
// added 10 at the plus but not yet the 2, and "10 + 2" stops with nothing added.
TEST(SumParser, StopsAtTheFirstWrongCharacter) {
  const struct {
    const char *text;
    const char *message;
    double sumSoFar;
  } cases[] = {
      {"10 + 2", "loi ky tu thu 3", 0},
      {"10+2x", "loi ky tu thu 5", 10},
      {"1+2+3*4", "loi ky tu thu 6", 3},
      {"1.2.3+4", "'1.2.3' is not a valid floating point value", 0},
      {"4+.", "'.' is not a valid floating point value", 4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    double sum = -1;
    std::string message;
    EXPECT_FALSE(parseSum(c.text, sum, message));
    EXPECT_DOUBLE_EQ(sum, c.sumSoFar);
    EXPECT_EQ(message, c.message);
  }
}

// 30.2519444 is 30 degrees, 15 minutes and 6.99984 seconds, written " 30.1507". Decimals of the
// seconds follow without a point when the separator is ".", so one decimal gives " 30.15070". The
// minus survives zero degrees, as in "-0.3000".
TEST(Angles, Format) {
  const struct {
    int decimals;
    const char *sep;
    double x;
    const char *want;
  } cases[] = {
      {0, ".", 30.2519444, " 30.1507"},
      {0, ".", 5.5, "  5.3000"},
      {0, ".", -5.5, "-5.3000"},
      {0, ".", 10.99999999999, " 10.6000"},  // seconds reach 60: minutes become 60, no carry
      {0, "", 30.2519444, " 301507"},
      {0, ".", 0, "  0.0000"},
      {0, ".", -0.5, "-0.3000"},
      {0, ".", 123.5, "123.3000"},
      {1, ".", 30.2519444, " 30.15070"},
      {2, ".", 30.25208333333, " 30.150750"},
      {1, " ", 30.2519444, " 30 15 07.0"},
      {0, ":", -30.2519444, "-30:15:07"},
      {0, ".", 359.9999, "359.5960"},
  };
  for (const auto &c : cases) EXPECT_EQ(formatAngle(c.decimals, c.sep, c.x), c.want) << c.want;
}

// After the point come two digits of minutes and two of seconds; further digits are decimals of
// the seconds, so "30.15075" has 7.5 seconds. Without a point the text is whole degrees.
TEST(Angles, Parse) {
  const struct {
    const char *text;
    double want;
  } cases[] = {
      {"30.1507", 30 + 15 / 60.0 + 7 / 3600.0},
      {"-30.1507", -(30 + 15 / 60.0 + 7 / 3600.0)},
      {"30.15075", 30 + 15 / 60.0 + 7.5 / 3600.0},
      {" 30.1507", 30 + 15 / 60.0 + 7 / 3600.0},
      {"  5.3000", 5.5},
      {"45", 45},
      {"  7", 7},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    int error = 7;
    EXPECT_NEAR(parseAngle(c.text, error), c.want, 1e-12);
    EXPECT_EQ(error, 7);  // untouched on success
  }
}

// Parts that can be read still count: "30.15" gives 30 + 15/60 = 30.25, and unreadable degrees
// count as 0.
TEST(Angles, ParseErrors) {
  const struct {
    const char *text;
    double partial;
  } cases[] = {
      {"30.15", 30.25},        // no seconds
      {"30.", 30},             // no minutes, no seconds
      {"abc", 0},
      {"", 0},
      {"x.1507", 15 / 60.0 + 7 / 3600.0},
      {"-30.15", -30.25},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    int error = 0;
    EXPECT_NEAR(parseAngle(c.text, error), c.partial, 1e-12);
    EXPECT_EQ(error, 1);
  }
  EXPECT_EQ(angleFormatMessage(), TV3("Góc sai định dạng"));
  EXPECT_EQ(tcvn3ToUtf8(angleFormatMessage()), "Góc sai định dạng");
}

TEST(Angles, FormatThenParse) {
  for (double x : {0.0, 1.0, 30.2519444, 45.123456, -72.75, 179.999, 359.5}) {
    for (int d : {0, 1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << x << " d=" << d);
      int error = 0;
      double back = parseAngle(formatAngle(d, ".", x), error);
      EXPECT_EQ(error, 0);
      // The writer may be off by half a unit of its last digit: with d = 1 that is 0.05 seconds,
      // or 0.05/3600 degrees.
      EXPECT_NEAR(back, x, 0.5 * std::pow(10.0, -d) / 3600 + 1e-12);
    }
  }
}

}  // namespace
