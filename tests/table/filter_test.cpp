// Filter texts of the in-memory table: what they select, what they refuse.
#include "table/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace land::table;

namespace {

// id x lrd chon dt ; record 5 has x, lrd, chon and dt null.
struct Fixture {
  Table t{"cds1", {int32Field("id"), int32Field("x"), stringField("lrd", 10), boolField("chon"), doubleField("dt"),
                   int16Field("to"), memoField("note")}};
  // A value list shorter than the field list leaves the remaining fields null, so record 2 has no
  // note.
  Fixture() {
    t.appendRecord({1, 50, "T", true, 120.5, 1, "long note"});
    t.appendRecord({2, 150, "LN.k", false, 200.0, 2});
    t.appendRecord({3, 200, "t", true, 0.0, 3, "it's"});
    t.appendRecord({4, -3, "ONT", false, 250.25, 4});
    t.appendRecord({5});
  }
  // Walks the visible records and returns their ids in view order. The walk moves the cursor and
  // ends at eof, so a test must reposition before it edits a record.
  std::vector<int> view() {
    std::vector<int> v;
    for (t.first(); !t.eof(); t.next()) v.push_back(t.asInt("id"));
    return v;
  }
};

}  // namespace

TEST(TableFilter, ValidTexts) {
  struct Case {
    const char *text;
    std::vector<int> ids;
  };
  // "not" binds tighter than "or": in "NOT x>0 OR chon" the first part gives 4 and 5, and chon
  // adds 1 and 3. A "not" over the whole text would leave just 4 and 5. In "id>x" record 5 passes
  // because its null x counts as 0.
  const std::vector<Case> cases = {
      {"x>0", {1, 2, 3}},
      {"x <= 150 and x >= 50", {1, 2}},
      {"X<>150", {1, 3, 4, 5}},  // null reads as 0
      {"x<0", {4}},
      {"x=0", {5}},
      {"lrd='T'", {1}},
      {"LRD = 't'", {3}},
      {"lrd='T' or lrd='ONT'", {1, 4}},
      {"lrd<>'T'", {2, 3, 4, 5}},
      {"lrd='L*'", {2}},
      {"lrd=''", {5}},
      {"chon=true", {1, 3}},
      {"chon = False", {2, 4, 5}},
      {"chon", {1, 3}},
      {"not chon", {2, 4, 5}},
      {"chon=1", {1, 3}},
      {"dt>0.0 and x>100", {2}},
      {"x<=150and x>=50", {1, 2}},
      {"dt>200", {4}},
      {"dt=120.5", {1}},
      {"(x>100 or lrd='T') and not (dt>220)", {1, 2, 3}},
      {"NOT x>0 OR chon", {1, 3, 4, 5}},
      {"x is null", {5}},
      {"lrd is not null and x > 100", {2, 3}},
      {"to=2", {2}},
      {"[to]>=3", {3, 4}},
      {"x>-1", {1, 2, 3, 5}},
      {"x>=1e2", {2, 3}},
      {"x='150'", {2}},
      {"note='it''s'", {3}},
      {"note>'a'", {1, 3}},
      {"1=1", {1, 2, 3, 4, 5}},
      {"id>x", {4, 5}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Fixture f;
    std::string err;
    ASSERT_TRUE(f.t.setFilter(c.text, &err)) << err;
    f.t.setFiltered(true);
    EXPECT_EQ(f.view(), c.ids);
    // The count must follow the filter too, not just the cursor walk.
    EXPECT_EQ(f.t.recordCount(), static_cast<int>(c.ids.size()));
  }
}

TEST(TableFilter, InvalidTextsKeepThePreviousFilter) {
  struct Case {
    const char *text;
    const char *fragment;  // part of the message
  };
  const std::vector<Case> cases = {
      {"x>", "field name or constant expected"},
      {"x>>1", "field name or constant expected"},
      {"x=1 and", "field name or constant expected"},
      {"x=1 or or x=2", "unexpected 'or'"},
      {"(x=1", "')' expected"},
      {"x=1)", "unexpected ')'"},
      {"lrd='T", "unterminated text constant"},
      {"y=1", "field 'y' not found"},
      {"x=1 lrd='T'", "unexpected 'lrd'"},
      {"lrd=5", "type mismatch"},
      {"x='abc'", "type mismatch"},
      {"chon='maybe'", "type mismatch"},
      {"x", "comparison operator expected"},
      {"x = 12abc", "unexpected 'abc'"},
      {"x=1.2.3", "malformed number"},
      {"x == 1", "field name or constant expected"},
      {"x ! 1", "unexpected character '!'"},
      {"x is 5", "'null' expected"},
      {"[x", "unterminated"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Fixture f;
    // A working filter is set first, so that a refused text has something to damage: x>100 selects
    // records 2 and 3 (150 and 200).
    ASSERT_TRUE(f.t.setFilter("x>100"));
    f.t.setFiltered(true);
    std::string err;
    EXPECT_FALSE(f.t.setFilter(c.text, &err));
    EXPECT_NE(err.find(c.fragment), std::string::npos) << err;
    // The message must quote the refused text as well as the reason.
    EXPECT_NE(err.find(c.text), std::string::npos) << err;
    EXPECT_FALSE(f.t.checkFilter(c.text));
    EXPECT_EQ(f.t.filter(), "x>100");
    EXPECT_TRUE(f.t.filtered());
    EXPECT_EQ(f.view(), (std::vector<int>{2, 3}));
  }
}

TEST(TableFilter, SwitchOptionsAndReevaluationAtPost) {
  Fixture f;
  ASSERT_TRUE(f.t.setFilter("lrd='t'"));
  EXPECT_EQ(f.view(), (std::vector<int>{1, 2, 3, 4, 5}));  // text set, not switched on
  f.t.setFiltered(true);
  EXPECT_EQ(f.view(), (std::vector<int>{3}));
  // Options act on the filter already set: 't' now also matches the "T" of record 1.
  f.t.setFilterOptions(foCaseInsensitive);
  EXPECT_EQ(f.view(), (std::vector<int>{1, 3}));
  ASSERT_TRUE(f.t.setFilter("lrd='L*'"));
  EXPECT_EQ(f.view(), (std::vector<int>{2}));
  // The new value replaces the earlier options. The star becomes an ordinary character, and no
  // record holds "L*" literally.
  f.t.setFilterOptions(foNoPartialCompare);
  EXPECT_EQ(f.view(), (std::vector<int>{}));
  f.t.setFilterOptions(0);

  // a record edited into the filter appears, one edited out leaves
  ASSERT_TRUE(f.t.setFilter("x>100"));
  // Record 1 has x = 50 and lies outside the filter, so the filter is off while it is located and
  // edited.
  f.t.setFiltered(false);
  ASSERT_TRUE(f.t.locate("id", {1}));
  f.t.edit();
  f.t.setInt("x", 101);
  f.t.post();
  f.t.setFiltered(true);
  EXPECT_EQ(f.view(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(f.t.currentPassesFilter() || f.t.eof());
  f.t.first();
  f.t.edit();
  // The current record is 1, which is in view with x = 101. Setting 0 takes it out, and post()
  // returns false to report that, not a failure to store.
  f.t.setInt("x", 0);
  EXPECT_FALSE(f.t.post());
  EXPECT_EQ(f.view(), (std::vector<int>{2, 3}));

  // An empty text selects every record, although filtering is still switched on.
  ASSERT_TRUE(f.t.setFilter(""));
  EXPECT_EQ(f.t.recordCount(), 5);
}
