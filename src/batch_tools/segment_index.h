// The search structures behind the segment table: for each end of the
// segments (first, second) the order of the table's index over that end
// ("X;Y", ties in insertion order) with O(log n) ranks, and a grid of cells
// that answers window queries without walking a strip of the drawing.
//
// Segments are numbered in insertion order; the number is the tie-breaker of
// the order, as insertion order is for the table's index, so a rank here is
// the record's position in the table's index.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/uint128.h"
#include "table/table.h"

namespace land::batch_tools {

// An allocator for the large arrays that are read at random places: on
// Linux, blocks of 2 MB and more are mapped on their own and marked for huge
// pages, so that a search does not also miss the address translation cache.
void *allocateLarge(size_t bytes);
void freeLarge(void *p, size_t bytes);
template <class T>
struct LargeAlloc {
  using value_type = T;
  LargeAlloc() = default;
  template <class U>
  LargeAlloc(const LargeAlloc<U> &) {}
  T *allocate(size_t n) { return static_cast<T *>(allocateLarge(n * sizeof(T))); }
  void deallocate(T *p, size_t n) { freeLarge(p, n * sizeof(T)); }
  // resize() leaves new elements default-initialised (not zeroed): the large
  // arrays are filled right after, and zeroing them would be a pass more.
  template <class U>
  void construct(U *p) {
    ::new (static_cast<void *>(p)) U;
  }
  template <class U, class... Args>
  void construct(U *p, Args &&...args) {
    ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const LargeAlloc<U> &) const { return true; }
};
template <class T>
using LargeVector = std::vector<T, LargeAlloc<T>>;

// (X, Y, segment number) packed so that unsigned order is the index order.
using Key = base::Uint128;

inline uint64_t biased(int64_t v) {  // v clamped into [INT32_MIN, INT32_MAX + 1]
  if (v < INT32_MIN) return 0;
  if (v > static_cast<int64_t>(INT32_MAX) + 1) return uint64_t{1} << 32;
  return static_cast<uint64_t>(v - INT32_MIN);
}
inline Key makeKey(int32_t x, int32_t y, uint32_t seq) {
  return (static_cast<Key>(biased(x)) << 64) | (static_cast<Key>(biased(y)) << 32) | seq;
}
// The smallest key whose X is at least x (x may lie outside 32 bits).
inline Key keyOfX(int64_t x) { return static_cast<Key>(biased(x)) << 64; }
inline int32_t keyX(Key k) { return static_cast<int32_t>(static_cast<int64_t>(static_cast<uint64_t>(k >> 64)) + INT32_MIN); }
inline int32_t keyY(Key k) { return static_cast<int32_t>(static_cast<int64_t>(static_cast<uint32_t>(k >> 32)) + INT32_MIN); }
inline uint32_t keySeq(Key k) { return static_cast<uint32_t>(k); }

// A sorted set of keys: a sorted array as of the last rebuild, searched
// through the X of every 256th key (small enough to stay in cache), then of
// every 16th, then of each key, one cache line a level; plus the keys added
// and removed since, in two small sorted arrays. Ranks and the
// keys next to a rank cost a few cache misses; the arrays are merged back
// into one when the changes grow.
//
// Invariants between two calls (checkInvariants tells the first one that
// does not hold):
//  - base_ is strictly ascending; baseX_[i] is keyX(base_[i]), fences_[j]
//    is baseX_[j * kFence] and tops_[j] is fences_[j * kFence], for every i
//    and j in range.
//  - added_ is strictly ascending and holds no key of base_; removed_ is
//    strictly ascending and holds only keys of base_. The keys in the order
//    are base_ less removed_, plus added_, each once (a key holds its
//    segment's number, so no key is inserted twice).
//  - size() is base_.size() - removed_.size() + added_.size().
class KeyOrder {
 public:
  void clear();
  void build(LargeVector<Key> sorted);
  size_t size() const { return size_; }
  // Keys below k; baseAt (when given) keeps where k lies in the sorted array,
  // so that near() on the same k need not search again.
  size_t rank(Key k, size_t *baseAt = nullptr) const;
  Key select(size_t i) const;  // i < size()
  // The key at rank(k) + d, for a small d; false outside the order.
  bool near(Key k, ptrdiff_t d, Key &out, const size_t *baseAt = nullptr) const;
  void insert(Key k);
  bool erase(Key k);
  static constexpr size_t kNoFence = ~size_t{0};
  // Keys whose X is below x, i.e. rank(keyOfX(x)); fence, when prefetchX(x)
  // gave it for the same x, spares the search through the small arrays.
  size_t belowX(int64_t x, size_t fence = kNoFence) const;
  // Starts fetching the X that belowX(x) reads and those of the few keys
  // beside that rank; returns the fence to pass to belowX (kNoFence when
  // there is none to keep).
  size_t prefetchX(int64_t x) const;
  // With no change since the last rebuild the order is the sorted array
  // itself: the key at rank i and its X are read directly (i < size()).
  bool settled() const { return added_.empty() && removed_.empty(); }
  int32_t settledX(size_t i) const {
    assert(settled() && i < baseX_.size());
    return baseX_[i];
  }
  Key settledKey(size_t i) const {
    assert(settled() && i < base_.size());
    return base_[i];
  }
  // The first invariant above that does not hold, "" when all do (reads
  // every key: for tests and debug checks at rare points).
  std::string checkInvariants() const;

 private:
  static constexpr size_t kFence = 16;
  size_t baseBelow(Key k) const;   // keys of base_ below k
  // Keys of base_ whose X is below x; fence as for belowX.
  size_t baseBelowX(int64_t x, size_t fence = kNoFence) const;
  size_t fenceBelow(int32_t v) const;  // the fence the search of v ends at
  bool removed(Key k) const { return std::binary_search(removed_.begin(), removed_.end(), k); }
  void rebuild();
  LargeVector<Key> base_;         // sorted, removed_ keys included
  LargeVector<int32_t> baseX_;    // X of base_
  std::vector<int32_t> fences_;   // baseX_[j * kFence]
  std::vector<int32_t> tops_;     // baseX_[j * kFence * kFence]
  std::vector<Key> added_;        // sorted, not in base_
  std::vector<Key> removed_;      // sorted, in base_
  size_t size_ = 0;
};

// A uniform grid of square cells (a power of two wide) over points, stored
// cell by cell; points added later go to per-cell lists.
//
// Invariants between two calls: before the first build there is no cell
// (nx_ == 0) and no entry. After it, start_ holds nx_ * ny_ + 1 ascending
// offsets from 0 to entries_.size(), and entries_ from start_[c] to
// start_[c + 1] are those of cell c (points outside the extent belong to
// its border cells); head_ is empty or one list head per cell, and the
// nodes of cell c's list (0xFFFFFFFF ends it) are points of cell c. An
// erased entry stays where it is with the number kDead.
class CellGrid {
 public:
  struct Entry {
    int32_t x, y;
    uint32_t seq;
  };
  static constexpr uint32_t kDead = 0xFFFFFFFFu;
  void clear();
  void build(const LargeVector<Entry> &entries);
  struct Extent {
    int64_t x0, x1, y0, y1;  // bounds inclusive
  };
  // Builds from n entries that each(f) gives, calling f(entry) for each, in
  // the same order every call (it is called three times, twice when the
  // entries' extent is given); no copy of them is made before they are placed.
  template <class Each>
  void buildFrom(size_t n, Each each, std::optional<Extent> extent = std::nullopt);
  void insert(const Entry &e);
  // Marks the entry of seq at (x, y) dead; queries skip it.
  void erase(int32_t x, int32_t y, uint32_t seq);
  size_t added() const { return nodes_.size(); }
  // Starts fetching what query() reads first: the cells' offsets (stage 0),
  // or, reading those, the cells' first entries (stage 1, best called a
  // while after stage 0).
  void prefetch(int64_t x0, int64_t x1, int64_t y0, int64_t y1, int stage) const;
  // Calls f(entry) for every stored entry inside the window (bounds inclusive).
  template <class F>
  void query(int64_t x0, int64_t x1, int64_t y0, int64_t y1, F &&f) const;
  // Calls f(entry) for every entry, dead ones included.
  template <class F>
  void forEach(F &&f) const;
  // The first invariant above that does not hold, "" when all do.
  std::string checkInvariants() const;

 private:
  int64_t cellX(int64_t x) const;
  int64_t cellY(int64_t y) const;
  // The cell size and count for n entries over [x0, x1] x [y0, y1]; start_
  // zeroed, one more than the cells.
  void shape(size_t n, int64_t x0, int64_t x1, int64_t y0, int64_t y1);
  int64_t ox_ = 0, oy_ = 0;
  int shift_ = 0;
  int64_t nx_ = 0, ny_ = 0;
  LargeVector<uint32_t> start_;  // nx*ny + 1
  LargeVector<Entry> entries_;
  struct Node {
    Entry e;
    uint32_t next;
  };
  std::vector<uint32_t> head_;  // per cell, into nodes_; empty until an insert
  std::vector<Node> nodes_;
};

enum End : int { FirstEnd = 0, SecondEnd = 1 };

struct Segment {
  int32_t x[2], y[2];  // first and second end
  int16_t layer;
  bool aux;
  bool alive;
  uint8_t handLen;
  char hand[10];
  table::Bookmark bm;  // the segment's record in the table
  std::string_view handle() const { return {hand, handLen}; }
};

// Invariants between two calls (checkInvariants tells the first one that
// does not hold):
//  - A segment's number is its place in segs_: numbers are given in the
//    order of add() and never reused; live() counts the alive segments.
//  - segOfRecord maps the table record of every alive segment to its number
//    (alive segments have records of their own) and no record to a removed
//    segment.
//  - Until build() the orders and the grid are empty. From then on order(e)
//    holds exactly the keys makeKey(x[e], y[e], seq) of the alive segments,
//    and the grid one entry (x[e], y[e], seq * 2 + e) for each end of every
//    alive segment, besides the dead entries of segments removed since the
//    grid was last rebuilt.
class SegmentIndex {
 public:
  static constexpr size_t kHandSize = 10;

  void clear();
  // Records a segment appended to the table; returns its number.
  uint32_t add(std::string_view hand, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t layer, bool aux,
               table::Bookmark bm);
  void remove(uint32_t seq);
  // Builds the orders and grids over the live segments (AddIndex); later adds
  // and removals keep them up to date.
  void build();
  bool built() const { return built_; }

  const Segment &seg(uint32_t seq) const {
    assert(seq < segs_.size());
    return segs_[seq];
  }
  void prefetch(uint32_t seq) const { __builtin_prefetch(&segs_[seq]); }
  size_t live() const { return live_; }
  uint32_t segOfRecord(uint32_t recordId) const {
    return recordId < byRecord_.size() ? byRecord_[recordId] : kNone;
  }
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  const KeyOrder &order(End e) const { return order_[e]; }
  // Live segments whose first (second) end lies in the window |X - x| <= r,
  // |Y - y| <= r, as keys in index order: into first (second), emptied first.
  void window(int64_t x, int64_t y, int64_t r, std::vector<Key> &first, std::vector<Key> &second) const;
  // Starts fetching what window() with the same arguments reads first, in
  // two stages (see CellGrid::prefetch).
  void prefetchWindow(int64_t x, int64_t y, int64_t r, int stage) const {
    grid_.prefetch(x - r, x + r, y - r, y + r, stage);
  }

  // The first invariant above that does not hold, "" when all do (those of
  // the orders and the grid included). Reads everything: for tests.
  std::string checkInvariants() const;

 private:
  void rebuildGrids();
  LargeVector<Segment> segs_;
  std::vector<uint32_t> byRecord_;  // table record id -> segment number
  size_t live_ = 0;
  bool built_ = false;
  KeyOrder order_[2];
  CellGrid grid_;  // both ends; an entry's number is seq * 2 + end
  size_t removedSinceGrid_ = 0;
};

template <class Each>
void CellGrid::buildFrom(size_t n, Each each, std::optional<Extent> extent) {
  clear();
  if (!extent) {
    Extent b{0, 0, 0, 0};
    bool first = true;
    each([&](const Entry &e) {
      if (first) {
        b = {e.x, e.x, e.y, e.y};
        first = false;
      }
      b.x0 = std::min<int64_t>(b.x0, e.x);
      b.x1 = std::max<int64_t>(b.x1, e.x);
      b.y0 = std::min<int64_t>(b.y0, e.y);
      b.y1 = std::max<int64_t>(b.y1, e.y);
    });
    extent = b;
  }
  shape(n, extent->x0, extent->x1, extent->y0, extent->y1);
  auto cellOf = [&](const Entry &e) { return static_cast<size_t>(cellY(e.y) * nx_ + cellX(e.x)); };
  each([&](const Entry &e) { ++start_[cellOf(e) + 1]; });
  for (size_t c = 0; c + 1 < start_.size(); ++c) start_[c + 1] += start_[c];
  entries_.resize(n);
  // start_[c] is the next free place of cell c while the entries are placed,
  // then the end of cell c: moved up one place, it is the start again.
  each([&](const Entry &e) { entries_[start_[cellOf(e)]++] = e; });
  std::copy_backward(start_.begin(), start_.end() - 1, start_.end());
  start_[0] = 0;
}

template <class F>
void CellGrid::query(int64_t x0, int64_t x1, int64_t y0, int64_t y1, F &&f) const {
  if (x0 > x1 || y0 > y1 || nx_ == 0) return;
  if (x1 < INT32_MIN || x0 > INT32_MAX || y1 < INT32_MIN || y0 > INT32_MAX) return;
  assert(start_.size() == static_cast<size_t>(nx_ * ny_) + 1 && (head_.empty() || head_.size() + 1 == start_.size()));
  // The entries' coordinates are 32-bit: so are the bounds they are tested
  // against, and the cells' numbers, which a 32-bit build compares in one
  // instruction each.
  const int32_t qx0 = static_cast<int32_t>(std::max<int64_t>(x0, INT32_MIN));
  const int32_t qx1 = static_cast<int32_t>(std::min<int64_t>(x1, INT32_MAX));
  const int32_t qy0 = static_cast<int32_t>(std::max<int64_t>(y0, INT32_MIN));
  const int32_t qy1 = static_cast<int32_t>(std::min<int64_t>(y1, INT32_MAX));
  const size_t nx = static_cast<size_t>(nx_);
  const size_t cx0 = static_cast<size_t>(cellX(x0)), cx1 = static_cast<size_t>(cellX(x1));
  const size_t cy0 = static_cast<size_t>(cellY(y0)), cy1 = static_cast<size_t>(cellY(y1));
  if (cy1 - cy0 < 4) {
    // A small window: the rows' offsets, then their entries, are fetched
    // together rather than one row's after the other's.
    for (size_t cy = cy0; cy <= cy1; ++cy) __builtin_prefetch(&start_[cy * nx + cx0]);
    for (size_t cy = cy0; cy <= cy1; ++cy) __builtin_prefetch(entries_.data() + start_[cy * nx + cx0]);
  }
  for (size_t cy = cy0; cy <= cy1; ++cy) {
    const size_t row = cy * nx;
    // the cells of a row are side by side: their entries are one run
    for (uint32_t i = start_[row + cx0], e = start_[row + cx1 + 1]; i < e; ++i) {
      const Entry &en = entries_[i];
      if (en.x >= qx0 && en.x <= qx1 && en.y >= qy0 && en.y <= qy1 && en.seq != kDead) f(en);
    }
    if (!head_.empty())
      for (size_t c = row + cx0; c <= row + cx1; ++c)
        for (uint32_t n = head_[c]; n != 0xFFFFFFFFu; n = nodes_[n].next) {
          const Entry &en = nodes_[n].e;
          if (en.x >= qx0 && en.x <= qx1 && en.y >= qy0 && en.y <= qy1 && en.seq != kDead) f(en);
        }
  }
}

template <class F>
void CellGrid::forEach(F &&f) const {
  for (const Entry &en : entries_) f(en);
  for (const Node &n : nodes_) f(n.e);
}

}  // namespace land::batch_tools
