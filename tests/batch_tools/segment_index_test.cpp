// The ranked orders and the cell grid behind the segment searches, against
// plain containers, through enough inserts and removals to split and drop
// blocks and to rebuild the grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <vector>

#include "batch_tools/segment_index.h"

namespace {

using namespace land::batch_tools;

TEST(KeyOrder, RankSelectInsertEraseMatchAMultiset) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-50, 50);
  KeyOrder order;
  std::multiset<Key> plain;
  LargeVector<Key> initial;
  uint32_t seq = 0;
  for (int i = 0; i < 3000; ++i) initial.push_back(makeKey(coord(rng), coord(rng), seq++));
  std::sort(initial.begin(), initial.end());
  order.build(initial);
  plain.insert(initial.begin(), initial.end());
  ASSERT_TRUE(order.settled());
  for (size_t i = 0; i < initial.size(); i += 7) ASSERT_EQ(order.settledX(i), keyX(initial[i])) << i;
  for (int op = 0; op < 25000; ++op) {
    if (rng() % 3 != 0 || plain.empty()) {
      Key k = makeKey(coord(rng), coord(rng), seq++);
      order.insert(k);
      plain.insert(k);
    } else {
      auto it = plain.begin();
      std::advance(it, static_cast<long>(rng() % plain.size()));
      ASSERT_TRUE(order.erase(*it));
      plain.erase(it);
    }
    ASSERT_EQ(order.size(), plain.size());
    if (op % 97 == 0) {
      ASSERT_EQ(order.checkInvariants(), "") << "op " << op;
      if (!plain.empty()) {
        size_t i = rng() % plain.size();
        ASSERT_EQ(order.select(i), *std::next(plain.begin(), static_cast<long>(i)));
      }
      Key probe = rng() % 2 ? keyOfX(coord(rng)) : makeKey(coord(rng), coord(rng), 0);
      const auto at = std::distance(plain.begin(), plain.lower_bound(probe));
      ASSERT_EQ(order.rank(probe), static_cast<size_t>(at));
      // The rank of an X alone (beyond 32 bits too), with the fence its
      // prefetch gives and without.
      const int64_t px = op % 5 == 0 ? (op % 2 ? int64_t{INT32_MIN} - 1 : int64_t{INT32_MAX} + 1) : coord(rng);
      const auto belowPx = std::distance(plain.begin(), plain.lower_bound(keyOfX(px)));
      ASSERT_EQ(order.belowX(px), static_cast<size_t>(belowPx)) << px;
      ASSERT_EQ(order.belowX(px, order.prefetchX(px)), static_cast<size_t>(belowPx)) << px;
      // The keys a few places either side of a rank.
      for (ptrdiff_t d = -4; d <= 4; ++d) {
        Key k = 0;
        const bool inside = at + d >= 0 && at + d < static_cast<ptrdiff_t>(plain.size());
        ASSERT_EQ(order.near(probe, d, k), inside) << d;
        if (inside) {
          ASSERT_EQ(k, *std::next(plain.begin(), at + d)) << d;
        }
      }
    }
  }
  // Erasing everything drops every block; the order is usable again after.
  while (!plain.empty()) {
    ASSERT_TRUE(order.erase(*plain.begin()));
    plain.erase(plain.begin());
  }
  EXPECT_EQ(order.size(), 0u);
  EXPECT_EQ(order.checkInvariants(), "");
  EXPECT_EQ(order.rank(keyOfX(0)), 0u);
  EXPECT_FALSE(order.erase(makeKey(1, 1, 1)));
  order.insert(makeKey(1, 1, 1));
  EXPECT_EQ(order.select(0), makeKey(1, 1, 1));
}

TEST(LargeVector, GrowsAcrossTheLargeBlockSize) {
  LargeVector<uint64_t> v;
  for (uint64_t i = 0; i < 600000; ++i) v.push_back(i * 3);  // past 2 MB, then 4 MB
  uint64_t sum = 0;
  for (uint64_t x : v) sum += x;
  EXPECT_EQ(sum, 3 * (uint64_t{600000} * 599999 / 2));
  // The temporary with the first ten elements trades buffers with v and frees the large one at the
  // end of the statement. The last element left is 9 * 3 = 27.
  LargeVector<uint64_t>(v.begin(), v.begin() + 10).swap(v);
  EXPECT_EQ(v.back(), 27u);
}

TEST(KeyOrder, KeysOrderByXThenYThenNumber) {
  // Negative x must sort below positive x, which the raw bits compared as unsigned would not give.
  EXPECT_LT(makeKey(-2147483647 - 1, 5, 0), makeKey(-1, 0, 0));
  EXPECT_LT(makeKey(-1, 2147483647, 9), makeKey(0, -5, 0));
  EXPECT_LT(makeKey(3, 4, 1), makeKey(3, 4, 2));
  // An x one past the largest int still gives a key above all keys at the largest point, whatever
  // their number.
  EXPECT_LT(makeKey(2147483647, 2147483647, 0xFFFFFFFFu), keyOfX(int64_t{2147483647} + 1));
  EXPECT_EQ(keyX(makeKey(-7, 3, 3)), -7);
  EXPECT_EQ(keyOfX(-int64_t{1} << 40), Key{0});
}

TEST(SegmentIndexGrid, WindowsMatchAScanThroughAddsAndRemovals) {
  std::mt19937 rng(11);
  for (int spread : {40, 100000}) {
    SCOPED_TRACE(spread);
    std::uniform_int_distribution<int> coord(-spread, spread);
    SegmentIndex index;
    std::vector<uint32_t> alive;
    uint32_t records = 0;  // each segment has a record of its own
    auto addOne = [&] {
      land::table::Bookmark bm{++records, 1};
      // The order in which the four coordinates are drawn is unspecified, which does no harm
      // because the scan below reads the ends back from the index.
      alive.push_back(index.add("h", coord(rng), coord(rng), coord(rng), coord(rng), 0, false, bm));
    };
    for (int i = 0; i < 2000; ++i) addOne();
    // Each erase shifts the rest down, so a step of 7 drops every eighth original entry, 250 of
    // the 2000.
    for (size_t i = 0; i < alive.size(); i += 7) {
      index.remove(alive[i]);
      alive.erase(alive.begin() + static_cast<long>(i));
    }
    ASSERT_EQ(index.checkInvariants(), "");
    index.build();
    ASSERT_EQ(index.checkInvariants(), "");
    for (int op = 0; op < 12000; ++op) {
      if (rng() % 4 != 0 || alive.size() < 10) {
        // Ends far outside the built extent go to the border cells.
        if (op % 50 == 0) {
          land::table::Bookmark bm{++records, 1};
          alive.push_back(index.add("far", 50 * spread, -50 * spread, 0, 0, 0, false, bm));
        } else {
          addOne();
        }
      } else {
        size_t i = rng() % alive.size();
        index.remove(alive[i]);
        alive.erase(alive.begin() + static_cast<long>(i));
      }
      if (op % 997 == 0) {
        ASSERT_EQ(index.checkInvariants(), "") << "op " << op;
      }
      if (op % 61 != 0) continue;
      int64_t x = coord(rng), y = coord(rng), r = rng() % 3 == 0 ? 0 : spread / (1 + static_cast<int>(rng() % 8));
      // 305 is 5 * 61, so every fifth window that is checked centres on the far corner, where the
      // "far" segments have their first ends.
      if (op % 305 == 0) x = 50 * spread, y = -50 * spread;
      std::vector<Key> got[2], want[2];
      index.window(x, y, r, got[FirstEnd], got[SecondEnd]);
      for (uint32_t s : alive)
        for (End e : {FirstEnd, SecondEnd}) {
          const Segment &sg = index.seg(s);
          // The window is a closed square: with r = 0 only ends exactly on the point count.
          if (std::abs(sg.x[e] - x) <= r && std::abs(sg.y[e] - y) <= r) want[e].push_back(makeKey(sg.x[e], sg.y[e], s));
        }
      for (End e : {FirstEnd, SecondEnd}) {
        std::sort(want[e].begin(), want[e].end());
        // Only the expected list is sorted, so window itself has to deliver its keys in ascending
        // order.
        ASSERT_EQ(got[e], want[e]) << "op " << op << " end " << e;
        ASSERT_EQ(index.order(e).size(), alive.size());
      }
    }
    EXPECT_EQ(index.checkInvariants(), "");
  }
}

// Past 8192 segments the orders are sorted by a radix sort over the extent's
// bits: ties of a point must stay in number order, and an extent as wide as
// 32 bits in X and Y must still sort (and grid) every end.
TEST(SegmentIndexBuild, LargeDrawingsSortAndGridEveryEnd) {
  struct Case {
    const char *name;
    int64_t lo, hi;  // coordinates drawn from [lo, hi]
  };
  const Case cases[] = {
      {"many equal points", -20, 20},
      {"the whole 32-bit range", INT32_MIN, INT32_MAX},
      {"one point", 7, 7},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 rng(5);
    std::uniform_int_distribution<int64_t> coord(c.lo, c.hi);
    auto at = [&] { return static_cast<int32_t>(rng() % 16 == 0 ? (rng() % 2 ? c.lo : c.hi) : coord(rng)); };
    SegmentIndex index;
    constexpr uint32_t kSegs = 12000;
    for (uint32_t i = 0; i < kSegs; ++i) index.add("h", at(), at(), at(), at(), 0, false, {i + 1, 1});
    for (uint32_t i = 0; i < kSegs; i += 5) index.remove(i);
    index.build();
    ASSERT_EQ(index.checkInvariants(), "");
    for (End e : {FirstEnd, SecondEnd}) {
      const KeyOrder &o = index.order(e);
      ASSERT_EQ(o.size(), kSegs - kSegs / 5);
      for (size_t i = 1; i < o.size(); ++i) ASSERT_LT(o.select(i - 1), o.select(i)) << i;
    }
    // A window around a drawn end finds exactly the ends a scan finds.
    for (int q = 0; q < 20; ++q) {
      const uint32_t seq = 1 + static_cast<uint32_t>(rng() % (kSegs - 1)) / 5 * 5;
      const Segment &s = index.seg(seq);
      const int64_t r = (c.hi - c.lo) / 50;
      std::vector<Key> got[2], want[2];
      index.window(s.x[0], s.y[0], r, got[FirstEnd], got[SecondEnd]);
      for (uint32_t i = 0; i < kSegs; ++i)
        for (End e : {FirstEnd, SecondEnd}) {
          const Segment &t = index.seg(i);
          if (t.alive && std::abs(int64_t{t.x[e]} - s.x[0]) <= r && std::abs(int64_t{t.y[e]} - s.y[0]) <= r)
            want[e].push_back(makeKey(t.x[e], t.y[e], i));
        }
      for (End e : {FirstEnd, SecondEnd}) {
        std::sort(want[e].begin(), want[e].end());
        ASSERT_EQ(got[e], want[e]) << "window " << q << " end " << e;
      }
    }
  }
}

}  // namespace
