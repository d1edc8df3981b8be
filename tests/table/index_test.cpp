// Index orders, key searches, locate, field values and hooks of the table.
#include "table/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace land::table;

namespace {

// Returns the ids in the current order and view. It leaves the cursor at eof, so checks on the
// current record come before it or after a new search.
std::vector<int> ids(Table &t) {
  std::vector<int> v;
  for (t.first(); !t.eof(); t.next()) v.push_back(t.asInt("id"));
  return v;
}

// id, name, x, y, xoa; record 6 has every field but id null.
Table points() {
  return Table("pts", {int32Field("id"), stringField("Sohieu", 6), doubleField("X"), doubleField("Y"),
                       boolField("Xoa")});
}

// Records 2 and 4 share the pair X = 10, Y = 2, and "a", "A", "b", "B" differ just in case. These
// ties show how equal keys are ordered.
void fill(Table &t) {
  t.appendRecord({1, "b", 10.0, 5.0, false});
  t.appendRecord({2, "B", 10.0, 2.0, true});
  t.appendRecord({3, "a", -1.5, 7.0, false});
  t.appendRecord({4, "ab", 10.0, 2.0, true});
  t.appendRecord({5, "A", 3.0, 1.0, false});
  t.appendRecord({6});
}

}  // namespace

TEST(TableIndex, Orders) {
  struct Case {
    IndexDef def;
    std::vector<int> order;
  };
  // The fourth member of a definition names the fields that run backwards: with "X;Y" and "Y", the
  // records at X = 10 come as 1 (Y = 5), then 2 and 4 (Y = 2). Ties stay oldest first in a
  // descending index too: XOA gives 2 before 4, then 1, 3, 5, and the null last.
  const std::vector<Case> cases = {
      {{"IDsh", "sohieu"}, {6, 5, 2, 3, 4, 1}},  // null first, then byte order: A B a ab b
      {{"IDsh", "SOHIEU", ixCaseInsensitive}, {6, 3, 5, 4, 1, 2}},
      {{"IDsh", "Sohieu", ixDescending}, {1, 4, 3, 2, 5, 6}},
      {{"IDxy", "X;Y"}, {6, 3, 5, 2, 4, 1}},  // equal keys: the older record first
      {{"IDxy", "X;Y", 0, "Y"}, {6, 3, 5, 1, 2, 4}},
      {{"IDXOA", "XOA", ixDescending}, {2, 4, 1, 3, 5, 6}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.def.fields);
    // defined before the records (maintained on each post) and after them (built at once)
    for (bool before : {true, false}) {
      Table t = points();
      if (before) t.addIndex(c.def);
      fill(t);
      if (!before) t.addIndex(c.def);
      t.setIndexName(c.def.name);
      EXPECT_EQ(ids(t), c.order);
    }
  }
}

TEST(TableIndex, DefineAgainDropAndSwitch) {
  Table t = points();
  fill(t);
  t.addIndex("IDx", "X");
  t.setIndexName("idx");  // index names without regard to case
  ASSERT_TRUE(t.locate("id", {4}));
  t.addIndex("IDX", "Sohieu");  // same name again: replaced, stays current, keeps the record
  EXPECT_EQ(t.indexName(), "IDX");
  EXPECT_EQ(t.asInt("id"), 4);
  EXPECT_EQ(ids(t), (std::vector<int>{6, 5, 2, 3, 4, 1}));
  EXPECT_EQ(t.indexDefs().size(), 1u);
  // An unknown field in the list is refused with an exception, as is the choice of an index that
  // does not exist.
  EXPECT_THROW(t.addIndex("IDbad", "X;nofield"), Error);
  EXPECT_THROW(t.setIndexName("IDnone"), Error);
  // Dropping the current index returns the table to insertion order with an empty index name. A
  // second drop returns false instead of throwing, but findKey() throws because there is no index
  // to search.
  EXPECT_TRUE(t.deleteIndex("IDX"));
  EXPECT_FALSE(t.deleteIndex("IDX"));
  EXPECT_EQ(t.indexName(), "");
  EXPECT_EQ(ids(t), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_THROW(t.findKey({1}), Error);
}

TEST(TableIndex, Searches) {
  Table t = points();
  t.addIndexes({{"IDxy", "X;Y"}, {"IDsh", "Sohieu"}});
  fill(t);
  t.setIndexName("IDxy");
  // Serves both searches. In the exact cases id is ignored when found is false; in the nearest
  // ones it is the record the cursor must reach either way.
  struct Case {
    std::vector<Value> key;
    bool found;
    int id;
  };
  // A key may give fewer values than the index has fields: {10.0} matches 2, 4 and 1 and stops at
  // 2, the first in key order. Integers and numeric texts are converted to the field's type, and a
  // null value finds the null key of record 6.
  const std::vector<Case> exact = {
      {{10.0, 2.0}, true, 2}, {{10, 5}, true, 1}, {{10.0}, true, 2},  {{3.0, 1.0}, true, 5},
      {{3.0, 1.5}, false, 0}, {{11.0}, false, 0}, {{Value()}, true, 6}, {{"10", "5"}, true, 1},
  };
  for (const Case &c : exact) {
    // The IDxy order is 6, 3, 5, 2, 4, 1, so this puts the cursor on record 1 before each search.
    t.last();
    EXPECT_EQ(t.findKey(c.key), c.found);
    EXPECT_EQ(t.asInt("id"), c.found ? c.id : 1);  // cursor unchanged (on the last) when not found
  }
  // The search stops at the first key not below the one given: {10, 3} reaches (10, 5) of record
  // 1, and {-100} passes the null key and reaches record 3. When all keys are lower, the cursor
  // goes to the last record with eof set.
  const std::vector<Case> nearest = {
      {{10.0, 3.0}, true, 1}, {{4.0}, true, 2}, {{-100.0}, true, 3}, {{10.0, 9.0}, false, 1}, {{50.0}, false, 1},
  };
  for (const Case &c : nearest) {
    EXPECT_EQ(t.findNearest(c.key), c.found);
    EXPECT_EQ(t.asInt("id"), c.id);
    EXPECT_EQ(t.eof(), !c.found);
  }
  // countKey() takes the index by name, so IDsh can be counted while IDxy is current. A short key
  // leaves out whole fields, not characters: "a" counts record 3 but not "ab".
  EXPECT_EQ(t.countKey("IDxy", {10.0}), 3);
  EXPECT_EQ(t.countKey("IDxy", {10.0, 2.0}), 2);
  EXPECT_EQ(t.countKey("IDsh", {"a"}), 1);
  // The filter leaves 2 and 4 in view, so the count for X = 10 falls from three to two.
  t.setFilter("Xoa");
  t.setFiltered(true);
  EXPECT_EQ(t.countKey("IDxy", {10.0}), 2);
  EXPECT_TRUE(t.findKey({10.0}));
  EXPECT_EQ(t.asInt("id"), 2);
  EXPECT_FALSE(t.findKey({10.0, 5.0}));  // record 1 is filtered out
  t.setFiltered(false);

  // a key longer than a string field is cut to its size, like the stored values
  t.setIndexName("IDsh");
  t.append();
  t.setInt("id", 7);
  t.setString("Sohieu", "1234567890");
  t.post();
  EXPECT_EQ(t.asString("Sohieu"), "123456");
  // Moves off the new record, so that the search has to find it again.
  t.first();
  EXPECT_TRUE(t.findKey({"123456789"}));
  EXPECT_EQ(t.asInt("id"), 7);
}

// Edits that keep each record's place in an index of several blocks (the
// last entry of every block among them), repeated so that every later edit
// and search relies on the entries updated where they were.
TEST(TableIndex, KeysChangedInPlaceAcrossBlocks) {
  // Keys lie 10 apart and grow by 1 in each of three rounds, so no key ever reaches its neighbour
  // and no record changes place.
  Table t("k", {int32Field("id"), int32Field("a")}, {{"IDa", "a"}});
  for (int i = 0; i < 1000; ++i) t.appendRecord({i, 10 * i});
  // No index is current during the edits, so the walk follows insertion order.
  for (int round = 0; round < 3; ++round)
    for (t.first(); !t.eof(); t.next()) {
      t.edit();
      t.setInt("a", t.asInt("a") + 1);
      t.post();
    }
  t.setIndexName("IDa");
  EXPECT_EQ(t.recordCount(), 1000);
  EXPECT_EQ(ids(t).size(), 1000u);
  // After three rounds record i has the key 10 * i + 3. For i = 7 that is 73, at position 8, since
  // key order still equals id order.
  for (int i = 0; i < 1000; i += 7) {
    ASSERT_TRUE(t.findKey({10 * i + 3})) << i;
    EXPECT_EQ(t.asInt("id"), i);
    EXPECT_EQ(t.recNo(), i + 1);
    // 10 * i + 2 was the key after the second round; an entry left behind by the last edit would
    // be counted here.
    EXPECT_EQ(t.countKey("IDa", {10 * i + 2}), 0);
  }
}

TEST(TableIndex, LocateAndLookup) {
  Table t = points();
  fill(t);
  struct Case {
    const char *fields;
    std::vector<Value> values;
    unsigned options;
    int id;  // 0: not found
  };
  // With loPartialKey the text need only start with the value: "a" fits records 3 and 4 and gives
  // 3, the older. "A" without regard to case also fits 5, and again gives 3.
  const std::vector<Case> cases = {
      {"sohieu", {"ab"}, 0, 4},           {"sohieu", {"AB"}, 0, 0},
      {"sohieu", {"AB"}, loCaseInsensitive, 4}, {"sohieu", {"a"}, loPartialKey, 3},
      {"sohieu", {"A"}, loPartialKey | loCaseInsensitive, 3}, {"X;Y", {10.0, 2.0}, 0, 2},
      {"x;y", {10, 2}, 0, 2},             {"Xoa;X", {true, 10.0}, 0, 2},
      {"sohieu", {Value()}, 0, 6},        {"X", {99.0}, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.fields);
    // Starting on record 1 shows that a failed locate() leaves the cursor where it was.
    t.first();
    EXPECT_EQ(t.locate(c.fields, c.values, c.options), c.id != 0);
    EXPECT_EQ(t.asInt("id"), c.id ? c.id : 1);
  }
  // The number of values must equal the number of fields, unlike the short keys findKey() accepts.
  EXPECT_THROW(t.locate("X;Y", {1.0}), Error);
  EXPECT_THROW(t.locate("Z", {1.0}), Error);
  // lookup() reads from another record without moving: the cursor is still on record 6 afterwards.
  // No match gives a null value.
  t.last();
  EXPECT_EQ(t.lookup("X;Y", {10.0, 2.0}, "sohieu"), Value("B"));
  EXPECT_TRUE(t.lookup("X", {99.0}, "sohieu").isNull());
  EXPECT_EQ(t.asInt("id"), 6);
}

TEST(TableFields, ValuesNullsAndConversions) {
  Table t("f", {stringField("s", 4), int16Field("i16"), int32Field("i32"), doubleField("d"), boolField("b"),
                autoIncField("n"), memoField("m"), blobField("bl")});
  EXPECT_THROW(t.setInt("i32", 1), Error);  // not in edit mode
  t.append();
  // A new record starts with all fields null, the autoinc one included; its number is not there
  // until after the post.
  for (int f = 0; f < t.fieldCount(); ++f) {
    EXPECT_TRUE(t.isNull(f));
    EXPECT_EQ(t.asString(f), "");
    EXPECT_EQ(t.asInt(f), 0);
    EXPECT_FALSE(t.asBool(f));
  }
  t.setString("s", "abcdef");
  EXPECT_EQ(t.asString("S"), "abcd");
  // 40000 does not fit 16 bits and is refused, while an overlong string is cut. An empty text sets
  // null, and trailing letters after a number throw.
  EXPECT_THROW(t.setInt("i16", 40000), Error);
  t.setString("i16", " -12");
  t.setString("i32", "");
  EXPECT_TRUE(t.isNull("i32"));
  EXPECT_THROW(t.setString("i32", "12x"), Error);
  t.setDouble("i32", 2.5);  // half to even
  EXPECT_EQ(t.asInt("i32"), 2);
  t.setString("d", "1e3");
  t.setString("b", "t");
  // The length is passed because the bytes start with a zero, at which a plain C string would end.
  t.setString("bl", std::string("\0\1\2", 3));
  t.setString("m", std::string(1000, 'x'));
  t.post();
  EXPECT_EQ(t.asInt("i16"), -12);
  EXPECT_EQ(t.asString("d"), "1000");
  EXPECT_EQ(t.asString("b"), "True");
  EXPECT_EQ(t.asInt("n"), 1);
  EXPECT_EQ(t.text("bl"), std::string_view("\0\1\2", 3));
  EXPECT_EQ(t.asString("m").size(), 1000u);
  // Fields are written in definition order with a tab after each one, the last included. Memo and
  // blob bytes go in as they are.
  EXPECT_EQ(t.recordLine(), "abcd\t-12\t2\t1000\tTrue\t1\t" + std::string(1000, 'x') + "\t" +
                                std::string("\0\1\2", 3) + "\t");
  t.edit();
  // The sum is 0.30000000000000004 as a double; its text form is rounded to "0.3".
  t.setDouble("d", 0.1 + 0.2);
  t.setString("s", "");
  t.post();
  EXPECT_EQ(t.asString("d"), "0.3");
  EXPECT_TRUE(t.isNull("s"));
  t.appendRecord({});
  EXPECT_EQ(t.asInt("n"), 2);
  EXPECT_THROW(t.asInt("nofield"), Error);
  t.first();
  t.edit();
  t.setString("s", "x1");
  // The text is stored in the edited record, but reading it as an integer throws. cancel() then
  // restores the null set by the earlier edit.
  EXPECT_THROW(t.asInt("s"), Error);
  t.cancel();
  EXPECT_TRUE(t.isNull("s"));
}

TEST(TableFields, RangeConstraints) {
  Table t("hatch", {stringField("Loaidat", 15), int16Field("Angle").range(0, 360)});
  t.append();
  t.setString("Loaidat", "LUC");
  // The setter accepts a value outside the range; the check comes at post().
  t.setInt("Angle", 400);
  EXPECT_THROW(t.post(), ConstraintError);
  // The refused record stays in insert state, so the value can be corrected and posted again. The
  // upper bound itself, 360, is allowed.
  EXPECT_EQ(t.state(), State::Insert);
  std::string err;
  EXPECT_FALSE(t.tryPost(&err));
  EXPECT_NE(err.find("Angle"), std::string::npos);
  t.setInt("Angle", 360);
  EXPECT_TRUE(t.tryPost(&err));
  // With constraints off, -5 is stored, and switching them on again leaves that record in place;
  // the next record out of range is refused.
  t.disableConstraints();
  t.appendRecord({"X", -5});
  t.enableConstraints();
  EXPECT_EQ(t.totalCount(), 2);
  EXPECT_THROW(t.appendRecord({"Y", 361}), ConstraintError);
}

TEST(TableHooks, PostAndFieldHooksAndListeners) {
  Table t("b", {int32Field("kt"), doubleField("dtbao"), doubleField("dtcong"), doubleField("dttru")});
  int fieldCalls = 0;
  // Setting field 3 here does not call the hook again. After dtbao = 10 the difference is 0 - 10 =
  // -10, and after dtcong = 12.5 it becomes 2.5.
  t.addFieldChange([&](Table &tb, int f) {
    ++fieldCalls;
    if (f == 1 || f == 2) tb.setDouble(3, tb.asDouble(2) - tb.asDouble(1));
  });
  int before = t.addBeforePost([](Table &tb) { tb.setInt("kt", 1); });
  int after = 0;
  t.addAfterPost([&](Table &) { ++after; });
  std::vector<Event> events;
  int l = t.addListener([&](Event e) { events.push_back(e); });
  t.append();
  t.setDouble("dtbao", 10);
  t.setDouble("dtcong", 12.5);
  t.post();
  EXPECT_EQ(t.asInt("kt"), 1);
  EXPECT_EQ(t.asDouble("dttru"), 2.5);
  EXPECT_EQ(fieldCalls, 3);  // two setters and the before-post hook's; not the field hook's own
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(events.empty());
  // Without this the hook would set kt back to 1 during the post implied by next().
  t.removeHook(before);
  t.edit();
  t.setInt("kt", 0);
  t.next();  // implied post
  EXPECT_EQ(t.asInt("kt"), 0);
  EXPECT_EQ(after, 2);

  events.clear();
  // The calls nest: the first enableControls() still holds events back, and the second sends a
  // single DataChanged for everything since.
  t.disableControls();
  t.disableControls();
  t.first();
  t.enableControls();
  EXPECT_TRUE(events.empty());
  t.enableControls();
  EXPECT_EQ(events, (std::vector<Event>{Event::DataChanged}));
  t.removeListener(l);
  t.first();
  EXPECT_EQ(events.size(), 1u);

  t.addBeforePost([](Table &) { throw Error("refused"); });
  t.edit();
  t.setInt("kt", 5);
  EXPECT_THROW(t.post(), Error);
  // A hook that throws stops the post and leaves the record in edit state, so it has to be
  // cancelled.
  EXPECT_EQ(t.state(), State::Edit);
  t.cancel();
}
