/*
 * Checks the two line splitters, which leave their fields in storage that field and shortField
 * read afterwards, so a result must be read before the next split replaces it. The tests pin how
 * each separator treats empty fields and spaces, the limits on length and number of fields, and
 * the reading of fields as numbers. The file also replaces the global operator new with a counting
 * one, which holds for the whole program it is linked into.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "base/split.h"

// Counts heap allocations, to show that the splitters allocate nothing.
static std::atomic<long> g_allocations{0};
void *operator new(std::size_t n) {
  ++g_allocations;
  // malloc(0) may return null, which would look like a failure here, so at least one byte is asked
  // for.
  if (void *p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete must hand it to
// free.
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

using namespace land::base;

namespace {

// Copies the fields into strings of their own, so a later split cannot change them. The index
// stops at kFieldCount even when the split counted more.
std::vector<std::string> fields(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n && i < kFieldCount; ++i) v.emplace_back(field(i));
  return v;
}
std::vector<std::string> shortFields(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n && i < kShortFieldCount; ++i) v.emplace_back(shortField(i));
  return v;
}
using V = std::vector<std::string>;

TEST(Split, SeparatorCharacters) {
  EXPECT_EQ(separatorChar(SepSpace), ' ');
  EXPECT_EQ(separatorChar(SepTab), '\t');
  EXPECT_EQ(separatorChar(SepComma), ',');
  EXPECT_EQ(separatorChar(SepSemicolon), ';');
  EXPECT_EQ(separatorChar(7), '\t');
}

// Tabs, commas and semicolons each end a field, so neighbours enclose an empty one and a tab at
// the end opens one more. With SepSpace a run of spaces is one separator, and spaces at the ends
// make no field.
TEST(Split, Lines) {
  const struct {
    const char *line;
    int kind, count;
    V want;
  } cases[] = {
      {"a\t\tb", SepTab, 3, {"a", "", "b"}},
      {"a\tb\t", SepTab, 3, {"a", "b", ""}},
      {"12\t3.5\tAB12\t", SepTab, 4, {"12", "3.5", "AB12", ""}},
      {" a b \t c \t", SepTab, 3, {" a b ", " c ", ""}},  // TAB fields keep their spaces
      {"\t", SepTab, 2, {"", ""}},
      {"abc", SepTab, 1, {"abc"}},
      {"  a   b ", SepSpace, 2, {"a", "b"}},
      {"x y\tz", SepSpace, 2, {"x", "y\tz"}},
      {"1,2,,3", SepComma, 4, {"1", "2", "", "3"}},
      {"x;y", SepSemicolon, 2, {"x", "y"}},
      {"x,y;z", SepSemicolon, 2, {"x,y", "z"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(splitLine(c.line, c.kind), c.count);
    EXPECT_EQ(fields(c.count), c.want);
    EXPECT_EQ(field(c.count), "");
  }
}

// A return of 0 does not mean empty fields: the caller must look at the count before reading, or
// it takes the previous line's values.
TEST(Split, BlankLineKeepsPreviousFields) {
  ASSERT_EQ(splitLine("a\tb\tc", SepTab), 3);
  EXPECT_EQ(splitLine("", SepTab), 0);
  EXPECT_EQ(splitLine("    ", SepTab), 0);
  EXPECT_EQ(splitLine(std::string(300, ' '), SepSpace), 0);
  EXPECT_EQ(fields(3), (V{"a", "b", "c"}));
  // a real split empties every field it does not fill
  ASSERT_EQ(splitLine("x", SepTab), 1);
  EXPECT_EQ(fields(3), (V{"x", "", ""}));
}

TEST(Split, LimitsOfTheFieldArray) {
  std::string line;
  for (int i = 0; i < 60; ++i) line += "f" + std::to_string(i) + "\t";
  // The last tab would otherwise open a 61st, empty field.
  line.pop_back();
  // The count covers the whole line, not what is stored: fields past index 50 are counted but read
  // as empty.
  ASSERT_EQ(splitLine(line, SepTab), 60);
  EXPECT_EQ(field(50), "f50");
  EXPECT_EQ(field(51), "");
  EXPECT_EQ(field(-1), "");

  // a TAB line is split whole, however long; each field is cut to 255
  std::string longField(300, 'x');
  std::string rec = std::string(200, 'a') + "\t" + longField + "\t" + std::string(200, 'b');
  ASSERT_EQ(splitLine(rec, SepTab), 3);
  EXPECT_EQ(field(0), std::string(200, 'a'));
  EXPECT_EQ(field(1), std::string(255, 'x'));
  EXPECT_EQ(field(2), std::string(200, 'b'));

  // a space line is cut to its first 255 characters before the split
  std::string spaced = std::string(250, 'a') + " bcdefghij";
  ASSERT_EQ(splitLine(spaced, SepSpace), 2);
  // 250 letters and the space take 251 of the 255 characters, which leaves four for the second
  // field.
  EXPECT_EQ(field(1), "bcde");
}

// A field that is no number, is empty or lies past the end reads as 0. fieldInt also gives 0 for
// "2.5", which is not whole, but reads "3.0" as 3.
TEST(Split, FieldValues) {
  ASSERT_EQ(splitLine("12\t2.5\tx\t3.0\t", SepTab), 5);
  EXPECT_EQ(fieldInt(0), 12);
  EXPECT_EQ(fieldNumber(1), 2.5);
  EXPECT_EQ(fieldInt(1), 0);
  EXPECT_EQ(fieldNumber(2), 0);
  EXPECT_EQ(fieldInt(3), 3);
  EXPECT_EQ(fieldNumber(4), 0);
  EXPECT_EQ(fieldNumber(70), 0);
  ASSERT_EQ(splitLine("32767\t32768\t-32768\t-40000", SepTab), 4);
  EXPECT_EQ(fieldInt16(0), 32767);
  EXPECT_EQ(fieldInt16(1), 0);
  EXPECT_EQ(fieldInt16(2), -32768);
  EXPECT_EQ(fieldInt16(3), 0);
  EXPECT_EQ(fieldInt(1), 32768);
}

// Blanks and tabs at the ends of the line are dropped first, so "1\t2\t\t" has two fields here,
// not four. A "//" cuts the line together with the character before it: "12 34//c" leaves "12 3".
// Each field keeps at most 15 characters.
TEST(Split, ShortLines) {
  const struct {
    std::string line;
    int kind, count;
    V want;
  } cases[] = {
      {"12 34 //comment", SepSpace, 2, {"12", "34"}},
      {"12 34//c", SepSpace, 2, {"12", "3"}},
      {"// only a comment", SepSpace, 0, {}},
      {"   ", SepSpace, 0, {}},
      {"  a   b  ", SepSpace, 2, {"a", "b"}},
      {"1\t2\t\t", SepTab, 2, {"1", "2"}},
      {" 1\t 2 \t", SepTab, 2, {"1", " 2"}},
      {"1,2,,3 // x", SepComma, 4, {"1", "2", "", "3"}},
      {std::string(20, 'z') + " q", SepSpace, 2, {std::string(15, 'z'), "q"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(splitShortLine(c.line, c.kind), c.count);
    EXPECT_EQ(shortFields(c.count), c.want);
  }
  // All 13 fields are counted, but only the first eleven are stored.
  ASSERT_EQ(splitShortLine("1 2 3 4 5 6 7 8 9 10 11 12 13", SepSpace), 13);
  EXPECT_EQ(shortField(10), "11");
  EXPECT_EQ(shortField(11), "");
  // unlike the line splitter, a blank line empties the short fields
  EXPECT_EQ(splitShortLine("", SepSpace), 0);
  EXPECT_EQ(shortField(0), "");
}

TEST(Split, AllocatesNothing) {
  std::string rec;
  for (int i = 0; i < 40; ++i) rec += "field number " + std::to_string(i) + "\t";
  std::string spaced = "  12   34.5  abc  ";
  // Read after the strings are built, since building them allocates.
  long before = g_allocations.load();
  int total = 0;
  for (int k = 0; k < 100; ++k) {
    total += splitLine(rec, SepTab);
    total += splitLine(spaced, SepSpace);
    total += splitShortLine("12 34 //c", SepSpace);
    total += static_cast<int>(field(3).size() + shortField(1).size());
  }
  EXPECT_EQ(g_allocations.load() - before, 0);
  // Shows that the loop really split something, so the zero above is not that of idle calls.
  EXPECT_GT(total, 0);
}

}  // namespace
