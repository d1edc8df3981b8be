// Cursor rules of the in-memory table: where the cursor is after post,
// delete, append, cancel and index switches, under filters and ranges.
#include "table/table.h"
#include "table/view_bookmarks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace land::table;

namespace {

// Records 1..6: id, group, kt, name. Natural order = id order.
//   id grp kt name
//   1  1   1  "e"
//   2  1   0  "c"
//   3  2   1  "a"
//   4  2   1  "f"
//   5  3   0  "b"
//   6  3   1  "d"
struct Fixture {
  Table t{"t",
          {int32Field("id"), int32Field("grp"), int32Field("kt"), stringField("name", 10)},
          {{"IDname", "name"}, {"IDgrp", "grp;id"}, {"IDkt", "kt"}}};
  Fixture() {
    const int rows[6][3] = {{1, 1, 1}, {2, 1, 0}, {3, 2, 1}, {4, 2, 1}, {5, 3, 0}, {6, 3, 1}};
    const char *names[6] = {"e", "c", "a", "f", "b", "d"};
    for (int i = 0; i < 6; ++i) t.appendRecord({rows[i][0], rows[i][1], rows[i][2], names[i]});
  }
  int id() { return t.asInt("id"); }
  std::vector<int> view() {
    std::vector<int> v;
    t.first();
    while (!t.eof()) {
      v.push_back(id());
      t.next();
    }
    return v;
  }
  bool go(int id) { return t.locate("id", {id}); }
  void set(int id, const char *field, Value v) {
    ASSERT_TRUE(go(id));
    t.edit();
    t.setValue(field, v);
  }
};

struct PostCase {
  const char *what;
  std::function<void(Table &)> setup;  // index, filter, range
  int record;                          // record to edit
  const char *field;
  Value value;
  bool stillInView;
  int cursor;  // id of the current record after the post
  bool eof;
  std::vector<int> view;  // the view afterwards, in order
};

}  // namespace

TEST(TableCursor, AfterPost) {
  const std::vector<PostCase> cases = {
      {"moves with the record in index order", [](Table &t) { t.setIndexName("IDname"); }, 3, "name", "z", true, 3,
       false, {5, 2, 6, 1, 4, 3}},
      {"insertion order keeps the place", [](Table &) {}, 2, "name", "zz", true, 2, false, {1, 2, 3, 4, 5, 6}},
      {"leaves the filter: the next record takes its place",
       [](Table &t) { t.setFilter("kt>0"); t.setFiltered(true); }, 3, "kt", 0, false, 4, false, {1, 4, 6}},
      {"leaves the filter as the last: eof on the new last",
       [](Table &t) { t.setFilter("kt>0"); t.setFiltered(true); }, 6, "kt", 0, false, 4, true, {1, 3, 4}},
      {"leaves the filter and moves in the index: place in the old order",
       [](Table &t) { t.setIndexName("IDname"); t.setFilter("kt=1"); t.setFiltered(true); }, 3, "name", "zz",
       true, 3, false, {6, 1, 4, 3}},
      {"key moves out of the filter: successor in the old order",
       [](Table &t) { t.setIndexName("IDname"); t.setFilter("name<'e'"); t.setFiltered(true); }, 5, "name", "x",
       false, 2, false, {3, 2, 6}},
      {"leaves the range: the next record in range",
       [](Table &t) { t.setIndexName("IDgrp"); t.setRange({2}); }, 3, "grp", 9, false, 4, false, {4}},
      {"leaves the only record of the range: empty view",
       [](Table &t) { t.setIndexName("IDgrp"); t.setRange({1}, {1}); }, 2, "grp", 0, false, 1, true, {1}},
      {"moves back in index order", [](Table &t) { t.setIndexName("IDname"); }, 1, "name", "bb", true, 1, false,
       {3, 5, 1, 2, 6, 4}},
      {"keeps its place in the index and leaves the filter",
       [](Table &t) { t.setIndexName("IDname"); t.setFilter("name>='c'"); t.setFiltered(true); }, 2, "name", "bz",
       false, 6, false, {6, 1, 4}},
      {"stays in the range, moves within it",
       [](Table &t) { t.setIndexName("IDgrp"); t.setRange({3}); }, 5, "id", 7, true, 7, false, {6, 7}},
  };
  for (const PostCase &c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    c.setup(f.t);
    f.set(c.record, c.field, c.value);
    EXPECT_EQ(f.t.post(), c.stillInView);
    EXPECT_EQ(f.t.state(), State::Browse);
    EXPECT_EQ(f.id(), c.cursor);
    EXPECT_EQ(f.t.eof(), c.eof);
    EXPECT_FALSE(f.t.bof());
    EXPECT_EQ(f.t.recordCount(), static_cast<int>(c.view.size()));
    EXPECT_EQ(f.view(), c.view);
  }
}

TEST(TableCursor, EmptyViewAfterPost) {
  Fixture f;
  f.t.setFilter("grp=1 and kt=0");
  f.t.setFiltered(true);
  ASSERT_EQ(f.t.recordCount(), 1);
  f.t.edit();
  f.t.setInt("kt", 5);
  EXPECT_FALSE(f.t.post());
  EXPECT_TRUE(f.t.bof());
  EXPECT_TRUE(f.t.eof());
  EXPECT_EQ(f.t.recordCount(), 0);
  EXPECT_EQ(f.t.recNo(), 0);
}

// The walk of the filter-and-replace command: step forward only past
// records that stay in view; every record is changed exactly once.
TEST(TableCursor, WalkThatChangesTheFilteredField) {
  for (const char *filter : {"kt=1", "kt=1 or grp=2", "kt=1 or name='d'"}) {
    SCOPED_TRACE(filter);
    Fixture f;
    f.t.setIndexName("IDname");
    ASSERT_TRUE(f.t.setFilter(filter));
    f.t.setFiltered(true);
    std::vector<int> expected = f.view();
    std::vector<int> changed;
    f.t.first();
    while (!f.t.eof()) {
      changed.push_back(f.id());
      f.t.edit();
      f.t.setInt("kt", 2);
      if (f.t.post()) f.t.next();
      ASSERT_LE(changed.size(), 6u);
    }
    EXPECT_EQ(changed, expected);
  }
}

TEST(TableCursor, Delete) {
  struct Case {
    const char *what;
    bool filtered;
    int record;
    int cursor;
    bool eof;
  };
  const std::vector<Case> cases = {
      {"middle: the next record", false, 3, 4, false},
      {"first: the next record", false, 1, 2, false},
      {"last: the new last, eof", false, 6, 5, true},
      {"filtered middle: the next record in view", true, 1, 3, false},
      {"filtered last: the new last in view, eof", true, 6, 4, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    if (c.filtered) {
      f.t.setFilter("kt>0");
      f.t.setFiltered(true);
    }
    ASSERT_TRUE(f.go(c.record));
    f.t.deleteRecord();
    EXPECT_EQ(f.id(), c.cursor);
    EXPECT_EQ(f.t.eof(), c.eof);
    EXPECT_EQ(f.t.totalCount(), 5);
  }
}

TEST(TableCursor, DeleteWhileWalkingAndUntilEmpty) {
  Fixture f;
  f.t.first();
  while (!f.t.eof()) {
    if (f.t.asInt("kt") == 1) f.t.deleteRecord();
    else f.t.next();
  }
  EXPECT_EQ(f.view(), (std::vector<int>{2, 5}));
  f.t.first();
  while (!f.t.isEmpty()) f.t.deleteRecord();
  EXPECT_TRUE(f.t.bof());
  EXPECT_TRUE(f.t.eof());
  EXPECT_THROW(f.t.deleteRecord(), Error);
  EXPECT_THROW(f.t.edit(), Error);
}

// The view gathered before a walk that edits it: every record in view in
// the current order, and the cursor after it where the caller asked.
TEST(TableCursor, ViewBookmarksAndTheCursorAfterThem) {
  Fixture f;
  f.t.setIndexName("IDname");
  f.t.setFilter("kt=1");
  f.t.setFiltered(true);  // a(3) d(6) e(1) f(4)
  const struct {
    CursorAfterWalk cursor;
    int id;
    bool eof;
  } cases[] = {{CursorAfterWalk::AtEnd, 4, true}, {CursorAfterWalk::Restored, 6, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(f.go(6));
    std::vector<Bookmark> marks = viewBookmarks(f.t, c.cursor);
    EXPECT_EQ(f.id(), c.id);
    EXPECT_EQ(f.t.eof(), c.eof);
    std::vector<int> ids;
    for (Bookmark b : marks) {
      ASSERT_TRUE(f.t.gotoBookmark(b));
      ids.push_back(f.id());
    }
    EXPECT_EQ(ids, (std::vector<int>{3, 6, 1, 4}));
  }

  // An empty view with a pending insert: AtEnd does not walk, so the insert
  // stays pending; Restored walks from the first record, which posts it.
  f.t.setFilter("kt=9");
  f.t.append();
  f.t.setInt("id", 7);
  f.t.setInt("kt", 9);
  EXPECT_TRUE(viewBookmarks(f.t, CursorAfterWalk::AtEnd).empty());
  EXPECT_EQ(f.t.state(), State::Insert);
  std::vector<Bookmark> marks = viewBookmarks(f.t, CursorAfterWalk::Restored);
  EXPECT_EQ(f.t.state(), State::Browse);
  ASSERT_EQ(marks.size(), 1u);
  ASSERT_TRUE(f.t.gotoBookmark(marks[0]));
  EXPECT_EQ(f.id(), 7);
}

TEST(TableCursor, AppendInsertCancel) {
  Fixture f;
  f.t.setIndexName("IDname");
  ASSERT_TRUE(f.go(2));
  f.t.append();
  f.t.setInt("id", 7);
  f.t.setString("name", "ca");
  EXPECT_TRUE(f.t.post());
  EXPECT_EQ(f.id(), 7);
  EXPECT_EQ(f.t.recNo(), 4);  // a b c ca d e f

  // an appended record that does not pass the filter: its successor
  f.t.setFilter("kt=1");
  f.t.setFiltered(true);
  f.t.append();
  f.t.setInt("id", 8);
  f.t.setString("name", "bb");
  f.t.setInt("kt", 0);
  EXPECT_FALSE(f.t.post());
  EXPECT_EQ(f.id(), 6);  // "d" follows "bb" in the filtered view
  f.t.setFiltered(false);

  // insert goes before the current record in insertion order
  f.t.setIndexName("");
  ASSERT_TRUE(f.go(3));
  f.t.insert();
  f.t.setInt("id", 9);
  f.t.post();
  EXPECT_EQ(f.view(), (std::vector<int>{1, 2, 9, 3, 4, 5, 6, 7, 8}));

  // cancel of an insert returns to the record the cursor was on
  ASSERT_TRUE(f.go(4));
  f.t.insert();
  f.t.setInt("id", 10);
  EXPECT_EQ(f.t.asInt("id"), 10);
  f.t.cancel();
  EXPECT_EQ(f.id(), 4);
  EXPECT_EQ(f.t.totalCount(), 9);

  // moving the cursor posts a modified record, drops an unmodified one
  f.t.edit();
  f.t.setString("name", "q");
  f.t.next();
  ASSERT_TRUE(f.go(4));
  EXPECT_EQ(f.t.asString("name"), "q");
  f.t.append();
  f.t.first();
  EXPECT_EQ(f.t.totalCount(), 9);
}

TEST(TableCursor, NavigationFlagsAndPositions) {
  Fixture f;
  f.t.setIndexName("IDname");
  f.t.first();
  EXPECT_TRUE(f.t.bof());
  EXPECT_FALSE(f.t.eof());
  EXPECT_EQ(f.id(), 3);
  f.t.prior();
  EXPECT_TRUE(f.t.bof());
  EXPECT_EQ(f.id(), 3);
  f.t.last();
  EXPECT_TRUE(f.t.eof());
  EXPECT_EQ(f.id(), 4);
  f.t.next();
  EXPECT_TRUE(f.t.eof());
  EXPECT_EQ(f.id(), 4);
  f.t.prior();
  EXPECT_FALSE(f.t.eof());
  EXPECT_EQ(f.t.recNo(), 5);
  EXPECT_TRUE(f.t.setRecNo(2));
  EXPECT_EQ(f.id(), 5);
  EXPECT_FALSE(f.t.setRecNo(7));
  EXPECT_EQ(f.id(), 5);
  EXPECT_EQ(f.t.moveBy(10), 4);
  EXPECT_EQ(f.id(), 4);

  // switching index keeps the record; record numbers follow the new order
  f.t.setIndexName("IDgrp");
  EXPECT_EQ(f.id(), 4);
  EXPECT_EQ(f.t.recNo(), 4);
  f.t.setFilter("kt=1");
  f.t.setFiltered(true);
  ASSERT_TRUE(f.go(4));
  EXPECT_EQ(f.t.recNo(), 3);  // 1 3 4 6
  f.t.setIndexName("IDname");
  EXPECT_EQ(f.id(), 4);
  EXPECT_EQ(f.t.recNo(), 4);  // a d e f
  EXPECT_EQ(f.t.recordCount(), 4);
  EXPECT_EQ(f.t.asStringAt(2, f.t.fieldIndex("name")), "d");
  EXPECT_EQ(f.t.asStringAt(5, 0), "");

  Bookmark b = f.t.bookmark();
  f.t.first();
  EXPECT_TRUE(f.t.gotoBookmark(b));
  EXPECT_EQ(f.id(), 4);
  f.t.deleteRecord();
  EXPECT_FALSE(f.t.bookmarkValid(b));
  EXPECT_FALSE(f.t.gotoBookmark(b));
}

TEST(TableCursor, RangesOnLeadingFields) {
  Fixture f;
  EXPECT_THROW(f.t.setRange({1}), Error);
  f.t.setIndexName("IDgrp");
  f.t.setRange({2});
  EXPECT_TRUE(f.t.bof());
  EXPECT_EQ(f.view(), (std::vector<int>{3, 4}));
  f.t.setRange({1, 2}, {3, 5});
  EXPECT_EQ(f.view(), (std::vector<int>{2, 3, 4, 5}));
  f.t.setFilter("kt=1");
  f.t.setFiltered(true);
  EXPECT_EQ(f.view(), (std::vector<int>{3, 4}));
  EXPECT_EQ(f.t.recordCount(), 2);
  ASSERT_TRUE(f.go(4));
  EXPECT_EQ(f.t.recNo(), 2);
  EXPECT_FALSE(f.go(1));  // outside the range
  EXPECT_TRUE(f.t.findKey({2}));
  EXPECT_EQ(f.id(), 3);
  EXPECT_FALSE(f.t.findKey({1}));
  f.t.cancelRange();
  EXPECT_EQ(f.id(), 3);
  EXPECT_EQ(f.view(), (std::vector<int>{1, 3, 4, 6}));
  f.t.setRange({3});
  f.t.setIndexName("IDname");  // switching index cancels the range
  EXPECT_FALSE(f.t.hasRange());
}
