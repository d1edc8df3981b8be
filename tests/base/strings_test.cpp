/*
 * Checks the helpers of base/strings.h against fixed expectations: trimming, stripping and
 * padding, extension replacement and case folding. Three of the four tests walk a table of cases,
 * so a new edge case there is one more row. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "base/strings.h"

using namespace land::base;

namespace {

struct TrimCase {
  const char *in, *left, *right, *both, *collapsed;
};

TEST(Strings, TrimsAndCollapse) {
  const TrimCase cases[] = {
      {"", "", "", "", ""},
      {"   ", "", "", "", ""},
      {"abc", "abc", "abc", "abc", "abc"},
      {"  a  b   c  ", "a  b   c  ", "  a  b   c", "a  b   c", "a b c"},
      // only the ASCII space is white space: TAB and 8-bit bytes stay
      {"\ta \t", "\ta \t", "\ta \t", "\ta \t", "\ta \t"},
      {" \xB8\xAB  \xAE ", "\xB8\xAB  \xAE ", " \xB8\xAB  \xAE", "\xB8\xAB  \xAE", "\xB8\xAB \xAE"},
  };
  for (const auto &c : cases) {
    // Names the input of the failing row, since five expectations share this loop.
    SCOPED_TRACE(c.in);
    EXPECT_EQ(trimLeft(c.in), c.left);
    EXPECT_EQ(trimRight(c.in), c.right);
    EXPECT_EQ(trim(c.in), c.both);
    EXPECT_EQ(trimView(c.in), c.both);
    EXPECT_EQ(trimCollapse(c.in), c.collapsed);
  }
}

TEST(Strings, StripPadZeros) {
  // The last character is kept even when it is the stripped one, so "000" gives "0" and not an
  // empty text.
  EXPECT_EQ(stripLeading("000", '0'), "0");
  EXPECT_EQ(stripLeading("0012", '0'), "12");
  EXPECT_EQ(stripLeading("1200", '0'), "1200");
  // An empty text also gives one such character.
  EXPECT_EQ(stripLeading("", '0'), "0");
  EXPECT_EQ(stripLeading("  x", ' '), "x");

  EXPECT_EQ(padLeft("7", 3, '0'), "007");
  // The width is a minimum: a longer text is returned uncut.
  EXPECT_EQ(padLeft("1234", 3, '0'), "1234");
  EXPECT_EQ(padLeft("123", 3, '0'), "123");
  EXPECT_EQ(padLeft("", 2, ' '), "  ");

  EXPECT_EQ(spacesToZeros(" 1 2 "), "01020");
  EXPECT_EQ(spacesToZeros("12"), "12");
}

TEST(Strings, ReplaceExtension) {
  // Only a dot after the last path separator starts an extension: the dot in "ban.do" belongs to
  // the directory, so ".cd1" is appended there.
  const struct {
    const char *name, *ext, *want;
  } cases[] = {
      {"to12.txt", "cd1", "to12.cd1"},
      {"to12", "cd1", "to12.cd1"},
      {"to12.", "cd1", "to12.cd1"},
      {"to12.tar.gz", "cd1", "to12.tar.cd1"},
      {"C:\\ban.do\\to12", "cd1", "C:\\ban.do\\to12.cd1"},
      {"C:\\ban.do\\to12.txt", "cd2", "C:\\ban.do\\to12.cd2"},
      {"/data/v1.2/to12", "tx1", "/data/v1.2/to12.tx1"},
      {"", "txt", ".txt"},
  };
  for (const auto &c : cases) EXPECT_EQ(replaceExtension(c.name, c.ext), c.want) << c.name;
}

TEST(Strings, EqualsIgnoreCaseFoldsAsciiLettersOnly) {
  const struct {
    // Views carry a length, which lets the last row compare three characters across an embedded
    // NUL.
    std::string_view a, b;
    bool equal;
  } cases[] = {
      {"Soto", "SOTO", true},
      {"idKhuTo", "IDKHUTO", true},
      {"", "", true},
      {"a", "", false},
      {"abc", "abd", false},
      {"Soto", "Sot", false},
      // the neighbours of the letter ranges differ from the letters by 32 too
      {"@", "`", false},
      {"[", "{", false},
      {"^", "~", false},
      // 8-bit letters keep their case (TCVN3 and VNI bytes are not folded)
      {"\xC0", "\xE0", false},
      {"\xA2", "\xA2", true},
      {std::string_view("a\0b", 3), std::string_view("A\0B", 3), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
    EXPECT_EQ(equalsIgnoreCase(c.a, c.b), c.equal);
    // The swapped call checks that the order of the arguments does not matter.
    EXPECT_EQ(equalsIgnoreCase(c.b, c.a), c.equal);
  }
}

}  // namespace
