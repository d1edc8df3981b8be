// The order list under the inserts, removals, key changes and pass changes a
// table makes, checked against a plain sort and against the list's own
// invariants; and the check itself finds a list that a caller let go stale.
#include "table/order_list.h"
#include "table/record_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace land::table;
using namespace land::table::detail;

namespace {

// Records with the fields a (int32), s (string of 3), m (memo), d (double),
// kept as a table keeps them: by id, id 0 unused, null when removed.
struct Records {
  Layout L;
  RecordHeap heap;
  std::vector<Rec *> recs{nullptr};
  std::vector<uint8_t> pass{0};
  uint64_t ord = 0;

  Records() { L.setup({int32Field("a"), stringField("s", 3), memoField("m"), doubleField("d")}); }
  Rec *make(uint32_t id, uint64_t o, int a, const std::string &s, const std::string &m, double d) {
    Buffer b;
    b.reset(L);
    b.setI32(0, a);
    b.setText(1, s);
    b.setText(2, m);
    if (d >= 0) b.setDbl(3, d);  // a negative d stands for null
    return encode(L, b, id, o, heap);
  }
  uint32_t add(int a, const std::string &s, const std::string &m, double d, bool passes) {
    uint32_t id = static_cast<uint32_t>(recs.size());
    recs.push_back(make(id, ord += 1000, a, s, m, d));
    pass.push_back(passes ? 1 : 0);
    return id;
  }
  void replace(uint32_t id, int a, const std::string &s, const std::string &m, double d) {
    Rec *old = recs[id];
    recs[id] = make(id, old->ord, a, s, m, d);
    heap.free(old);
  }
};

KeyPart part(int field, FieldType type, bool desc = false, bool ci = false, int size = 0) {
  KeyPart k;
  k.field = field;
  k.type = type;
  k.desc = desc;
  k.ci = ci;
  k.size = size;
  return k;
}

// The entries of the list, walked from the first position.
std::vector<uint32_t> walk(const OrderList &o) {
  std::vector<uint32_t> ids;
  if (o.size() == 0) return ids;
  Pos p = o.posOf(0);
  do ids.push_back(o.at(p));
  while (o.advance(p));
  return ids;
}

// The live records sorted afresh: by key, equal keys by id.
std::vector<uint32_t> sorted(const Records &r, const std::vector<KeyPart> &parts) {
  std::vector<uint32_t> ids;
  for (uint32_t id = 1; id < r.recs.size(); ++id)
    if (r.recs[id]) ids.push_back(id);
  std::sort(ids.begin(), ids.end(), [&](uint32_t x, uint32_t y) {
    if (parts.empty()) return r.recs[x]->ord < r.recs[y]->ord;
    return compareRecs(r.L, parts, r.recs[x], r.recs[y]) < 0;
  });
  return ids;
}

TEST(OrderList, KeepsItsInvariantsThroughATablesChanges) {
  const struct {
    const char *name;
    std::vector<KeyPart> parts;
  } orders[] = {
      {"insertion order", {}},
      {"a", {part(0, FieldType::Int32)}},
      // a case-blind text, then a descending number: digests exact
      {"s ci; a desc", {part(1, FieldType::String, false, true, 3), part(0, FieldType::Int32, true)}},
      // a memo fills what room is left: long texts are decided by the records
      {"m; d desc", {part(2, FieldType::Memo), part(3, FieldType::Double, true)}},
  };
  for (const auto &order : orders) {
    SCOPED_TRACE(order.name);
    std::mt19937 rng(5);
    Records r;
    auto text = [&](size_t longest) {
      std::string t(rng() % (longest + 1), 'a');
      for (char &c : t) c = "aAbBz"[rng() % 5];
      return t;
    };
    // half the keys in a narrow range (many equal keys), half far apart
    auto value = [&] { return rng() % 2 ? static_cast<int>(rng() % 40) - 20 : static_cast<int>(rng() % 100000); };
    auto number = [&] { return rng() % 6 == 0 ? -1.0 : static_cast<double>(rng() % 30) / 4; };
    OrderList o;
    o.parts = order.parts;
    o.attach(&r.L, &r.recs);
    std::vector<uint32_t> live;
    for (int i = 0; i < 1500; ++i) live.push_back(r.add(value(), text(3), text(20), number(), rng() % 2));
    o.build(live);
    o.rebuildPass(r.pass);
    ASSERT_EQ(o.checkInvariants(), "");
    for (int op = 0; op < 6000; ++op) {
      const unsigned what = rng() % 8;
      if (what < 3 || live.size() < 100) {
        // runs of appends at the end split the last block without halving it
        const int a = what == 0 ? 1000 + op : value();
        uint32_t id = r.add(a, text(3), text(20), number(), rng() % 2);
        o.insert(id, r.pass[id] != 0);
        live.push_back(id);
      } else if (what < 5) {
        size_t i = rng() % live.size();
        o.remove(live[i], r.pass[live[i]] != 0);
        r.heap.free(r.recs[live[i]]);
        r.recs[live[i]] = nullptr;
        live.erase(live.begin() + static_cast<long>(i));
      } else if (what < 7) {
        // a post: the entry found with the old key, then the new key
        uint32_t id = live[rng() % live.size()];
        Pos p;
        ASSERT_TRUE(o.find(id, p));
        const bool oldPass = r.pass[id] != 0;
        if (what == 5) {
          r.replace(id, value(), text(3), text(20), number());
        } else {
          // a small change of a: the entry mostly keeps its place, with a new digest
          const Rec *old = r.recs[id];
          r.replace(id, r.L.i32(old, 0) + 1, std::string(r.L.str(old, 1)), std::string(r.L.str(old, 2)),
                    r.L.present(old, 3) ? r.L.dbl(old, 3) : -1.0);
        }
        r.pass[id] = rng() % 2;
        o.rekey(p, id, oldPass, r.pass[id] != 0);
      } else {
        uint32_t id = live[rng() % live.size()];
        Pos p;
        ASSERT_TRUE(o.find(id, p));
        r.pass[id] = r.pass[id] ? 0 : 1;
        o.changePass(p, r.pass[id] != 0);
      }
      if (op % 97 == 0) (void)o.global(o.posOf(0));  // the trees in use, so they are updated in place
      if (op % 149 == 0) {
        ASSERT_EQ(o.checkInvariants(), "") << "op " << op;
        ASSERT_EQ(walk(o), sorted(r, order.parts)) << "op " << op;
      }
    }
    EXPECT_EQ(o.checkInvariants(), "");
    EXPECT_EQ(walk(o), sorted(r, order.parts));
    // built again from the records in any order (a sort that must not rely on
    // ascending ids among equal keys)
    std::shuffle(live.begin(), live.end(), rng);
    o.build(live);
    EXPECT_EQ(o.checkInvariants(), "");
    EXPECT_EQ(walk(o), sorted(r, order.parts));
  }
}

// A list whose caller changed a key or a pass bit without telling it.
TEST(OrderList, CheckFindsWhatACallerLeftStale) {
  Records r;
  OrderList o;
  o.parts = {part(0, FieldType::Int32)};
  o.attach(&r.L, &r.recs);
  std::vector<uint32_t> ids;
  for (int i = 0; i < 400; ++i) ids.push_back(r.add(i, "x", "", 1, i % 3 == 0));
  o.build(ids);
  o.rebuildPass(r.pass);
  ASSERT_EQ(o.checkInvariants(), "");

  r.replace(ids[10], 5000, "x", "", 1);  // no rekey
  EXPECT_NE(o.checkInvariants(), "");
  r.replace(ids[10], 10, "x", "", 1);
  ASSERT_EQ(o.checkInvariants(), "");

  r.pass[ids[20]] ^= 1;  // no changePass
  EXPECT_NE(o.checkInvariants().find("pass count"), std::string::npos) << o.checkInvariants();
}

}  // namespace
