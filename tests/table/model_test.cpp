// Random operations on a table, checked step by step against a plain model
// (a vector sorted afresh for every view) that follows the same cursor rules.
// Enough records are kept to split and merge the engine's blocks.
#include "table/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

using namespace land::table;

namespace {

// An empty b stands for null as well, since the table reads a null string back as "". For c the
// difference matters and is kept.
struct Row {
  int id;
  int a;
  std::string b;
  std::optional<double> c;
};

// The order must match the index names listed in step(), which casts a random number from 0 to 3
// to this type.
enum class Ix { Natural, A, BA, CDesc };

// The id 0 means "no record" in cur and in the successor results, so real ids start at 1.
struct Model {
  std::vector<int> rows;                // ids in insertion order
  std::unordered_map<int, Row> data;
  Ix ix = Ix::Natural;
  int filter = 0;  // 0 none, 1 "a>50", 2 "b='k' or c>40"
  bool rangeOn = false;
  int rangeLo = 0, rangeHi = 0;  // on field a (index A or BA's... only A)
  int cur = 0;
  // Both flags are set while the table is empty, and place() keeps it so whenever there is no
  // record.
  bool bof = true, eof = true;

  // Returns -1, 0 or 1 by key alone and leaves ties to the caller. Null sorts below any number,
  // and CDesc negates the result, so nulls come last there.
  static int cmpKey(Ix ix, const Row &x, const Row &y) {
    auto cmpC = [](const std::optional<double> &p, const std::optional<double> &q) {
      if (!p || !q) return p.has_value() == q.has_value() ? 0 : (p ? 1 : -1);
      return *p < *q ? -1 : (*p > *q ? 1 : 0);
    };
    switch (ix) {
      case Ix::Natural: return 0;
      case Ix::A: return x.a < y.a ? -1 : (x.a > y.a ? 1 : 0);
      case Ix::BA: {
        int c = x.b.compare(y.b);
        if (c) return c < 0 ? -1 : 1;
        return x.a < y.a ? -1 : (x.a > y.a ? 1 : 0);
      }
      case Ix::CDesc: return -cmpC(x.c, y.c);
    }
    return 0;
  }
  // every record in the current order (equal keys: older first); cached until touch()
  mutable std::vector<int> cached;
  // Must be set through touch() after a change to rows, data or ix, or order() returns the old
  // sequence. Filter and range need no touch(), as visible() applies them on each call.
  mutable bool dirty = true;
  void touch() { dirty = true; }
  const std::vector<int> &order() const {
    if (!dirty) return cached;
    dirty = false;
    return cached = sortedOrder();
  }
  std::vector<int> sortedOrder() const {
    std::vector<const Row *> rs;
    for (int id : rows) rs.push_back(&data.at(id));
    // Insertion order is the order of rows, not of ids: a record inserted before another has a
    // higher id but an earlier place.
    if (ix == Ix::Natural) {
      std::vector<int> out(rows);
      return out;
    }
    // equal keys: the older record (smaller id) first
    std::sort(rs.begin(), rs.end(), [&](const Row *p, const Row *q) {
      int c = cmpKey(ix, *p, *q);
      return c ? c < 0 : p->id < q->id;
    });
    std::vector<int> out;
    for (const Row *r : rs) out.push_back(r->id);
    return out;
  }
  const Row &row(int id) const { return data.at(id); }
  // A null c counts as 0 and so fails c > 40, as nulls do in the table's filter texts. Both range
  // ends are included.
  bool visible(int id) const {
    const Row &r = row(id);
    if (filter == 1 && !(r.a > 50)) return false;
    if (filter == 2 && !(r.b == "k" || r.c.value_or(0) > 40)) return false;
    if (rangeOn && (r.a < rangeLo || r.a > rangeHi)) return false;
    return true;
  }
  std::vector<int> view() const {
    std::vector<int> v;
    for (int id : order())
      if (visible(id)) v.push_back(id);
    return v;
  }
  // The id must be in ord, since the search steps past it without a check; it need not be visible
  // itself. Returns 0 when nothing visible follows.
  int nextVisibleAfter(int id, const std::vector<int> &ord) const {
    auto it = std::find(ord.begin(), ord.end(), id);
    for (++it; it != ord.end(); ++it)
      if (visible(*it)) return *it;
    return 0;
  }
  void place(int id, bool b, bool e) {
    cur = id;
    bof = b || id == 0;
    eof = e || id == 0;
  }
  // Places the cursor after its record has left the view: on the successor, or else on the last
  // visible record with eof set. If the view is 4, 7, 9 and 9 goes, the cursor lands on 7 at eof.
  void settle(int successor) {
    if (successor) return place(successor, false, false);
    auto v = view();
    place(v.empty() ? 0 : v.back(), false, true);
  }
  void first() {
    auto v = view();
    place(v.empty() ? 0 : v.front(), true, false);
  }
  // Keeps the current record if it is still visible, clearing both flags, and otherwise goes to
  // the first one.
  void resync() {
    if (cur && visible(cur)) place(cur, false, false);
    else first();
  }
};

struct Rig {
  Table t{"m", {int32Field("id"), int32Field("a"), stringField("b", 4), doubleField("c")}};
  Model m;
  // The fixed seed repeats the same sequence of operations on every run, so a failure can be
  // reproduced.
  std::mt19937 rng{12345};
  int nextId = 1;

  int rnd(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
  // The braces evaluate the draws from left to right, which keeps the random sequence fixed. About
  // one c in four stays null; the others run from 0.0 to 79.9.
  Row randomRow(int id) {
    static const char *bs[] = {"", "k", "ka", "b", "zz", "K"};
    Row r{id, rnd(100), bs[rnd(6)], std::nullopt};
    if (rnd(4)) r.c = rnd(800) / 10.0;
    return r;
  }
  void setFields(const Row &r) {
    t.setInt("id", r.id);
    t.setInt("a", r.a);
    t.setString("b", r.b);
    if (r.c) t.setDouble("c", *r.c);
    else t.setNull("c");
  }
  // A failed ASSERT leaves just this function, so the loop in the test checks for fatal failures
  // itself. With no current record the field checks are skipped.
  void checkCursor(const char *op) {
    SCOPED_TRACE(op);
    std::vector<int> v = m.view();
    ASSERT_EQ(t.recordCount(), static_cast<int>(v.size()));
    ASSERT_EQ(t.eof(), m.eof);
    ASSERT_EQ(t.bof(), m.bof);
    if (m.cur == 0) {
      ASSERT_TRUE(v.empty());
      return;
    }
    ASSERT_EQ(t.asInt("id"), m.cur);
    const Row &r = m.row(m.cur);
    ASSERT_EQ(t.asInt("a"), r.a);
    ASSERT_EQ(t.asString("b"), r.b);
    ASSERT_EQ(t.isNull("c"), !r.c);
    if (r.c) {
      ASSERT_EQ(t.asDouble("c"), *r.c);
    }
    auto pos = std::find(v.begin(), v.end(), m.cur) - v.begin();
    ASSERT_EQ(t.recNo(), pos + 1);
  }
  void checkView(bool whole = false) {
    std::vector<int> v = m.view();
    int f = t.fieldIndex("id");
    // Unless the whole view is asked for, about fifty rows are sampled: 1000 rows give a step of
    // 21.
    for (size_t i = 0; i < v.size(); i += whole ? 1 : 1 + v.size() / 50)
      ASSERT_EQ(t.asStringAt(static_cast<int>(i + 1), f), std::to_string(v[i]));
  }

  void step() {
    // Appends and inserts take 35 of 100 draws and deletes 13, so the table tends to grow during
    // the run.
    int op = rnd(100);
    // Must be a copy: order() returns a reference to the cache, which is overwritten after the
    // change, and edits and deletes need the old order.
    const std::vector<int> before = m.order();
    if (op < 30) {  // append
      Row r = randomRow(nextId++);
      t.append();
      setFields(r);
      t.post();
      m.rows.push_back(r.id);
      m.data[r.id] = r;
      m.touch();
      if (m.visible(r.id)) m.place(r.id, false, false);
      else m.settle(m.nextVisibleAfter(r.id, m.order()));
      checkCursor("append");
    } else if (op < 35) {  // insert before the current record
      Row r = randomRow(nextId++);
      t.insert();
      setFields(r);
      t.post();
      // The model's cursor has not moved yet, so cur is still the record that was current before
      // insert(). With none, the new record goes to the end.
      auto it = m.cur ? std::find(m.rows.begin(), m.rows.end(), m.cur) : m.rows.end();
      m.rows.insert(it, r.id);
      m.data[r.id] = r;
      m.touch();
      if (m.visible(r.id)) m.place(r.id, false, false);
      else m.settle(m.nextVisibleAfter(r.id, m.order()));
      checkCursor("insert");
    } else if (op < 55) {  // edit the current record: every field, or one
      if (!m.cur) return;
      Row r = randomRow(m.cur);
      t.edit();
      // Half of the edits set all fields, a quarter move a by at most one, and a quarter change c
      // alone.
      int k = rnd(4);
      if (k < 2) {
        setFields(r);
      } else if (k == 2) {  // a nudged: the record often keeps its place
        r = m.row(m.cur);
        r.a = std::clamp(r.a + rnd(3) - 1, 0, 99);
        t.setInt("a", r.a);
      } else {
        // The new c is saved before r is replaced by the stored row, so the other fields keep
        // their values.
        std::optional<double> c = r.c;
        r = m.row(m.cur);
        r.c = c;
        if (c) t.setDouble("c", *c);
        else t.setNull("c");
      }
      bool in = t.post();
      // The successor comes from the order before the edit. With a>50 on index IDa and keys 60,
      // 70, 80, changing 70 to 10 moves the cursor to 80; the new order would give 60.
      int successor = m.nextVisibleAfter(m.cur, before);
      m.data[r.id] = r;
      m.touch();
      if (m.visible(r.id)) m.place(r.id, false, false);
      else m.settle(successor);
      // post() returns whether the edited record is still in view.
      ASSERT_EQ(in, m.cur == r.id && m.visible(r.id));
      checkCursor("edit");
      if (k == 2) checkView(true);  // kept in place or moved, the order holds
    } else if (op < 68) {  // delete
      if (!m.cur) return;
      t.deleteRecord();
      int successor = m.nextVisibleAfter(m.cur, before);
      m.rows.erase(std::find(m.rows.begin(), m.rows.end(), m.cur));
      m.data.erase(m.cur);
      m.touch();
      m.cur = 0;
      m.settle(successor);
      checkCursor("delete");
    } else if (op < 80) {  // move
      int k = rnd(5);
      std::vector<int> v = m.view();
      if (k == 0) {
        t.first();
        m.first();
      } else if (k == 1) {
        t.last();
        // last() sets eof but not bof, even when the view holds a single record; first() does the
        // reverse.
        m.place(v.empty() ? 0 : v.back(), false, true);
      } else if (k == 2 || k == 3) {
        if (k == 2) t.next();
        else t.prior();
        if (m.cur) {
          auto pos = std::find(v.begin(), v.end(), m.cur) - v.begin();
          // A step past either end keeps the current record and sets the flag for that end,
          // leaving the other flag as it was.
          if (k == 2) {
            if (pos + 1 < static_cast<long>(v.size())) m.place(v[pos + 1], false, false);
            else m.eof = true;
          } else {
            if (pos > 0) m.place(v[pos - 1], false, false);
            else m.bof = true;
          }
        }
      } else if (!v.empty()) {
        int n = 1 + rnd(static_cast<int>(v.size()));
        ASSERT_TRUE(t.setRecNo(n));
        m.place(v[n - 1], false, false);
      }
      checkCursor("move");
    } else if (op < 86) {  // index
      Ix ix = static_cast<Ix>(rnd(4));
      static const char *names[] = {"", "IDa", "IDba", "IDc"};
      t.setIndexName(names[static_cast<int>(ix)]);
      if (ix != m.ix) {  // the same index again changes nothing
        // A range belongs to the index it was set on, so changing the index drops it.
        m.rangeOn = false;
        m.ix = ix;
        m.touch();
        m.resync();
      }
      checkCursor("index");
      checkView();
    } else if (op < 92) {  // filter
      int f = rnd(3);
      static const char *texts[] = {"", "a>50", "b='k' or c>40"};
      ASSERT_TRUE(t.setFilter(texts[f]));
      t.setFiltered(true);
      // Going from no filter to no filter leaves the cursor alone. Setting a non-empty text moves
      // it to the first record, even if the text is the same as before.
      bool changed = (m.filter != 0) || f != 0;
      m.filter = f;
      if (changed) m.first();
      checkCursor("filter");
      checkView();
    } else if (op < 97) {  // range on a (index IDa only)
      if (m.ix != Ix::A) return;
      // hi can exceed 99, the highest a, and the range may contain no record at all.
      int lo = rnd(100), hi = lo + rnd(40);
      t.setRange({lo}, {hi});
      m.rangeOn = true;
      m.rangeLo = lo;
      m.rangeHi = hi;
      m.first();
      checkCursor("range");
      checkView();
    } else {
      t.cancelRange();
      // Cancelling without a range must change nothing, not even the bof and eof flags, which
      // resync() would clear.
      if (m.rangeOn) {
        m.rangeOn = false;
        m.resync();
      }
      checkCursor("cancel range");
    }
  }
};

}  // namespace

TEST(TableModel, RandomOperationsFollowTheModel) {
  Rig r;
  r.t.addIndexes({{"IDa", "a"}, {"IDba", "b;a"}, {"IDc", "c", ixDescending}});
  // grow past several blocks, then mix everything
  for (int i = 0; i < 1300; ++i) {
    Row x = r.randomRow(r.nextId++);
    r.t.append();
    r.setFields(x);
    r.t.post();
    r.m.rows.push_back(x.id);
    r.m.data[x.id] = x;
  }
  // Once is enough here, because nothing reads the order while the records are added.
  r.m.touch();
  r.m.place(r.m.rows.back(), false, false);
  for (int i = 0; i < 4000 && !testing::Test::HasFatalFailure(); ++i) r.step();
  // empty it by deletes (blocks merge and vanish)
  r.t.setFiltered(false);
  // With a filter or range still on, the deletes would stop when the view is empty and leave
  // hidden records behind.
  r.t.cancelRange();
  r.t.first();
  while (!r.t.isEmpty()) r.t.deleteRecord();
  EXPECT_TRUE(r.t.eof());
  EXPECT_EQ(r.t.totalCount(), 0);
}
