#include "batch_tools/segment_index.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "port/port.h"

namespace land::batch_tools {

// ---------------------------------------------------------------- large arrays

void *allocateLarge(size_t bytes) { return port::allocateLarge(bytes); }

void freeLarge(void *p, size_t bytes) { port::freeLarge(p, bytes); }

// ---------------------------------------------------------------- KeyOrder

void KeyOrder::clear() {
  // Swapping with an empty temporary gives the memory back, which clear() alone would not do.
  LargeVector<Key>().swap(base_);
  LargeVector<int32_t>().swap(baseX_);
  std::vector<int32_t>().swap(fences_);
  std::vector<int32_t>().swap(tops_);
  added_.clear();
  removed_.clear();
  size_ = 0;
}

// The keys must be sorted and distinct. They are taken by value, so the clear() below cannot touch
// them even when rebuild() made them from the old base_.
void KeyOrder::build(LargeVector<Key> sorted) {
  clear();
  base_ = std::move(sorted);
  size_ = base_.size();
  baseX_.resize(base_.size());
  for (size_t i = 0; i < base_.size(); ++i) baseX_[i] = keyX(base_[i]);
  // fences_ holds every kFence-th X and tops_ every kFence-th fence, so a search reads two small
  // arrays before it touches one block of baseX_.
  for (size_t i = 0; i < baseX_.size(); i += kFence) fences_.push_back(baseX_[i]);
  for (size_t i = 0; i < fences_.size(); i += kFence) tops_.push_back(fences_[i]);
  assert(checkInvariants().empty());  // the keys came sorted, each once
}

namespace {
// The first index in [lo, hi) of a sorted array whose value is >= v; hi when none.
// Without branches on the values: the searches land at random places, where
// a branch would be mispredicted about every second step.
template <class Array>
size_t firstAtLeast(const Array &a, size_t lo, size_t hi, int32_t v) {
  hi = std::min(hi, a.size());
  if (lo >= hi) return hi;
  const int32_t *base = a.data() + lo;
  for (size_t n = hi - lo; n > 1;) {
    const size_t half = n / 2;
    base = base[half] < v ? base + half : base;
    n -= half;
  }
  return static_cast<size_t>(base - a.data()) + (*base < v ? 1 : 0);
}
}  // namespace

// Merges base_, removed_ and added_ in one pass, all three being sorted. With base 10, 20, 30,
// removed 20 and added 15, 25 the result is 10, 15, 25, 30.
void KeyOrder::rebuild() {
  LargeVector<Key> merged;
  merged.reserve(size_);
  auto r = removed_.begin();
  auto a = added_.begin();
  for (Key k : base_) {
    while (r != removed_.end() && *r < k) ++r;
    // Skipping before the added keys are copied loses nothing: those below k are still below the
    // next live key, or go in with the tail after the loop.
    if (r != removed_.end() && *r == k) continue;
    while (a != added_.end() && *a < k) merged.push_back(*a++);
    merged.push_back(k);
  }
  merged.insert(merged.end(), a, added_.end());
  build(std::move(merged));
}

size_t KeyOrder::fenceBelow(int32_t v) const {
  // Each level: the entry before the one found is below v, the one found is
  // not, so the answer lies in the kFence entries of the next level up to it.
  const size_t t = firstAtLeast(tops_, 0, tops_.size(), v);
  return t == 0 ? 0 : firstAtLeast(fences_, (t - 1) * kFence + 1, t * kFence, v);
}

size_t KeyOrder::baseBelowX(int64_t x, size_t fence) const {
  if (x <= INT32_MIN) return 0;
  if (x > INT32_MAX) return base_.size();
  const int32_t v = static_cast<int32_t>(x);
  assert(fence == kNoFence || fence == fenceBelow(v));
  const size_t f = fence == kNoFence ? fenceBelow(v) : fence;
  if (f == 0) return 0;
  return firstAtLeast(baseX_, (f - 1) * kFence + 1, f * kFence, v);
}

size_t KeyOrder::belowX(int64_t x, size_t fence) const {
  size_t r = baseBelowX(x, fence);
  if (added_.empty() && removed_.empty()) return r;
  const Key k = keyOfX(x);
  r += static_cast<size_t>(std::lower_bound(added_.begin(), added_.end(), k) - added_.begin());
  r -= static_cast<size_t>(std::lower_bound(removed_.begin(), removed_.end(), k) - removed_.begin());
  return r;
}

size_t KeyOrder::prefetchX(int64_t x) const {
  if (x <= INT32_MIN || x > INT32_MAX || base_.empty()) return kNoFence;
  // The tops and the fences are small enough to stay in the caches: the
  // search through them here finds the 16 X that belowX() will read, which
  // are fetched with those of the keys beside them while the caller does
  // other work.
  const size_t f = fenceBelow(static_cast<int32_t>(x));
  // belowX() reads from (f - 1) * kFence + 1 to f * kFence; a walk's start
  // lies up to two places before that rank and one after it.
  const size_t from = f < 1 ? 0 : std::max<size_t>((f - 1) * kFence, 2) - 2;
  const size_t to = std::min(f * kFence + 2, baseX_.size() - 1);
  for (size_t i = from; i < to; i += 64 / sizeof(int32_t)) __builtin_prefetch(&baseX_[i]);
  __builtin_prefetch(&baseX_[to]);
  return f;
}

size_t KeyOrder::baseBelow(Key k) const {
  // Stored keys fit in 96 bits, so a key with higher bits set serves as a bound above all of them.
  if ((k >> 96) != 0) return base_.size();
  const int32_t x = keyX(k);
  const size_t lo = baseBelowX(x);
  // The lowest possible key of this X needs no search among the keys that share it; the run starts
  // at lo.
  if (k == keyOfX(x)) return lo;
  const size_t hi = baseBelowX(static_cast<int64_t>(x) + 1);
  return static_cast<size_t>(std::lower_bound(base_.begin() + static_cast<ptrdiff_t>(lo),
                                              base_.begin() + static_cast<ptrdiff_t>(hi), k) -
                             base_.begin());
}

// Live keys below k are the base keys below it plus the added and minus the removed ones. With
// base 10, 20, 30, added 25 and removed 20, rank(30) is 2 + 1 - 1 = 2. baseAt hands the base
// position to near(), which can then skip the same search.
size_t KeyOrder::rank(Key k, size_t *baseAt) const {
  size_t r = baseBelow(k);
  if (baseAt) *baseAt = r;
  if (!added_.empty()) r += static_cast<size_t>(std::lower_bound(added_.begin(), added_.end(), k) - added_.begin());
  if (!removed_.empty())
    r -= static_cast<size_t>(std::lower_bound(removed_.begin(), removed_.end(), k) - removed_.begin());
  return r;
}

// The inverse of rank(): the key with exactly i live keys below it. It searches added_ first and
// then base_, both by counts that never fall as the index grows.
Key KeyOrder::select(size_t i) const {
  assert(i < size_);
  if (added_.empty() && removed_.empty()) return base_[i];
  // Live keys of base_ below base index j.
  auto liveBase = [&](size_t j) {
    if (j == 0) return size_t{0};
    // Every removed key is also a base key, so those up to base_[j - 1] are exactly the dead ones
    // among the first j.
    return j - static_cast<size_t>(std::upper_bound(removed_.begin(), removed_.end(), base_[j - 1]) - removed_.begin());
  };
  // An added key is the answer when exactly i live keys lie below it.
  size_t lo = 0, hi = added_.size();
  while (lo < hi) {  // first added key with rank >= i
    size_t mid = (lo + hi) / 2;
    if (mid + liveBase(baseBelow(added_[mid])) < i)
      lo = mid + 1;
    else
      hi = mid;
  }
  // With base 10, 20, 30, added 25 and removed 20, select(1) finds 25 here, because its rank is 0
  // + (2 - 1) = 1.
  if (lo < added_.size() && lo + liveBase(baseBelow(added_[lo])) == i) return added_[lo];
  // Otherwise the (i - lo)-th live key of base_ (lo added keys lie below it).
  const size_t b = i - lo;
  size_t jl = 0, jh = base_.size();
  while (jl < jh) {  // first j with liveBase(j + 1) > b
    size_t mid = (jl + jh) / 2;
    if (liveBase(mid + 1) <= b)
      jl = mid + 1;
    else
      jh = mid;
  }
  // The first j where the live count passes b is itself live, since a removed key does not raise
  // the count. In the example above select(2) has lo = 1 and b = 1, and the count reaches 2 only
  // at 30.
  return base_[jl];
}

// Steps d live keys from the bound of k: 0 is the first key not below k, -1 the last one below it.
// k need not be present. With base 10, 20, 30, added 25 and removed 20, k = 20 gives 25 for d = 0,
// 30 for 1 and 10 for -1. Past either end it returns false and leaves out alone. The cost grows
// with the distance while changes are pending.
bool KeyOrder::near(Key k, ptrdiff_t d, Key &out, const size_t *baseAt) const {
  assert(!baseAt || *baseAt == baseBelow(k));  // kept by rank() for this very key
  const size_t j = baseAt ? *baseAt : baseBelow(k);
  if (added_.empty() && removed_.empty()) {
    const ptrdiff_t at = static_cast<ptrdiff_t>(j) + d;
    if (at < 0 || at >= static_cast<ptrdiff_t>(base_.size())) return false;
    out = base_[static_cast<size_t>(at)];
    return true;
  }
  // Merge the live keys of both arrays outwards from the bound.
  size_t a = static_cast<size_t>(std::lower_bound(added_.begin(), added_.end(), k) - added_.begin());
  if (d >= 0) {
    size_t bj = j;
    for (ptrdiff_t step = 0;; ++step) {
      while (bj < base_.size() && removed(base_[bj])) ++bj;
      const bool hasB = bj < base_.size(), hasA = a < added_.size();
      if (!hasB && !hasA) return false;
      // added_ and base_ share no key, so the comparison never meets a tie.
      const bool takeA = hasA && (!hasB || added_[a] < base_[bj]);
      const Key next = takeA ? added_[a] : base_[bj];
      if (step == d) {
        out = next;
        return true;
      }
      if (takeA)
        ++a;
      else
        ++bj;
    }
  }
  size_t bj = j;
  // Going down, bj and a each point one past their next candidate, so the count starts at -1 and
  // the elements read are bj - 1 and a - 1.
  for (ptrdiff_t step = -1;; --step) {
    while (bj > 0 && removed(base_[bj - 1])) --bj;
    const bool hasB = bj > 0, hasA = a > 0;
    if (!hasB && !hasA) return false;
    const bool takeA = hasA && (!hasB || added_[a - 1] > base_[bj - 1]);
    const Key prev = takeA ? added_[a - 1] : base_[bj - 1];
    if (step == d) {
      out = prev;
      return true;
    }
    if (takeA)
      --a;
    else
      --bj;
  }
}

void KeyOrder::insert(Key k) {
  auto r = std::lower_bound(removed_.begin(), removed_.end(), k);
  if (r != removed_.end() && *r == k) {
    // The key never left base_, so dropping the removal mark revives it. Putting it in added_ as
    // well would list it twice.
    removed_.erase(r);  // back in base_
  } else {
    const auto a = std::lower_bound(added_.begin(), added_.end(), k);
    // a key is in the order at most once: not added before, nor in base_
    assert(a == added_.end() || *a != k);
    assert(baseBelow(k) == base_.size() || base_[baseBelow(k)] != k);
    added_.insert(a, k);
  }
  ++size_;
  // Inserting into a sorted vector shifts its tail, so the pending changes are kept few. With
  // 1,048,576 keys the merge comes after 2048 + 4096 = 6144 of them.
  if (added_.size() + removed_.size() > 2048 + size_ / 256) rebuild();
}

bool KeyOrder::erase(Key k) {
  auto a = std::lower_bound(added_.begin(), added_.end(), k);
  if (a != added_.end() && *a == k) {
    added_.erase(a);
  } else {
    const size_t j = baseBelow(k);
    // A key that was never there or is already removed changes nothing and returns false; marking
    // it twice would make size_ and the ranks wrong.
    if (j >= base_.size() || base_[j] != k || removed(k)) return false;
    removed_.insert(std::lower_bound(removed_.begin(), removed_.end(), k), k);
  }
  --size_;
  if (added_.size() + removed_.size() > 2048 + size_ / 256) rebuild();
  return true;
}

// ---------------------------------------------------------------- CellGrid

void CellGrid::clear() {
  nx_ = ny_ = 0;
  start_.clear();
  entries_.clear();
  head_.clear();
  nodes_.clear();
}

// Points outside the extent of the last build fall into the border cells, so later inserts need no
// new grid. The grid must have cells: with nx_ at 0 the clamp bounds would be reversed.
int64_t CellGrid::cellX(int64_t x) const { return std::clamp<int64_t>((x - ox_) >> shift_, 0, nx_ - 1); }
int64_t CellGrid::cellY(int64_t y) const { return std::clamp<int64_t>((y - oy_) >> shift_, 0, ny_ - 1); }

void CellGrid::shape(size_t n, int64_t x0, int64_t x1, int64_t y0, int64_t y1) {
  ox_ = x0;
  oy_ = y0;
  // About two ends a cell over the extent; never more cells than twice the ends.
  const double area = static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1);
  const double cells = std::max(1.0, static_cast<double>(n) / 2);
  shift_ = 0;
  while (shift_ < 33 && std::ldexp(1.0, 2 * shift_) * cells < area) ++shift_;
  for (;;) {
    nx_ = ((x1 - x0) >> shift_) + 1;
    ny_ = ((y1 - y0) >> shift_) + 1;
    if (nx_ * ny_ <= static_cast<int64_t>(2 * n + 64) || shift_ >= 33) break;
    ++shift_;
  }
  start_.assign(static_cast<size_t>(nx_ * ny_) + 1, 0);
}

void CellGrid::prefetch(int64_t x0, int64_t x1, int64_t y0, int64_t y1, int stage) const {
  if (x0 > x1 || y0 > y1 || nx_ == 0) return;
  const int64_t cx0 = cellX(x0), cy0 = cellY(y0), cy1 = std::min(cellY(y1), cy0 + 3);
  for (int64_t cy = cy0; cy <= cy1; ++cy) {
    const size_t c = static_cast<size_t>(cy * nx_ + cx0);
    if (stage == 0)
      __builtin_prefetch(&start_[c]);
    else
      __builtin_prefetch(entries_.data() + start_[c]);
  }
}

void CellGrid::build(const LargeVector<Entry> &entries) {
  buildFrom(entries.size(), [&](auto &&f) {
    for (const Entry &e : entries) f(e);
  });
}

// x and y must be the values the entry was inserted with, since they pick the only cell that is
// searched.
void CellGrid::erase(int32_t x, int32_t y, uint32_t seq) {
  if (nx_ == 0) return;
  const size_t c = static_cast<size_t>(cellY(y) * nx_ + cellX(x));
  for (uint32_t i = start_[c]; i < start_[c + 1]; ++i)
    if (entries_[i].seq == seq) {
      // The entry is marked rather than taken out, because closing the gap would shift the offsets
      // of all later cells.
      entries_[i].seq = kDead;
      return;
    }
  if (!head_.empty())
    for (uint32_t n = head_[c]; n != 0xFFFFFFFFu; n = nodes_[n].next)
      if (nodes_[n].e.seq == seq) {
        nodes_[n].e.seq = kDead;
        return;
      }
  assert(!"the entry is not in the cell of its point");
}

void CellGrid::insert(const Entry &e) {
  if (nx_ == 0) {
    // A grid without cells is built around this one point. It has a single cell, into which all
    // later inserts clamp until the next build.
    build(LargeVector<Entry>{e});
    return;
  }
  // The list heads are made only when the first entry arrives after a build, so a grid that is
  // never changed does not pay for them.
  if (head_.empty()) head_.assign(static_cast<size_t>(nx_ * ny_), 0xFFFFFFFFu);
  const size_t c = static_cast<size_t>(cellY(e.y) * nx_ + cellX(e.x));
  // The new node goes to the front of its cell's list. Links are indexes, not pointers, so they
  // survive a reallocation of nodes_.
  nodes_.push_back({e, head_[c]});
  head_[c] = static_cast<uint32_t>(nodes_.size() - 1);
}

// ---------------------------------------------------------------- SegmentIndex

void SegmentIndex::clear() {
  LargeVector<Segment>().swap(segs_);
  std::vector<uint32_t>().swap(byRecord_);
  live_ = 0;
  built_ = false;
  for (int e = 0; e < 2; ++e) order_[e].clear();
  grid_.clear();
  removedSinceGrid_ = 0;
}

uint32_t SegmentIndex::add(std::string_view hand, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t layer,
                           bool aux, table::Bookmark bm) {
  Segment s{};
  s.x[0] = x1;
  s.y[0] = y1;
  s.x[1] = x2;
  s.y[1] = y2;
  s.layer = layer;
  s.aux = aux;
  s.alive = true;
  // A handle longer than kHandSize is cut to that length without notice.
  s.handLen = static_cast<uint8_t>(std::min(hand.size(), kHandSize));
  if (s.handLen) std::memcpy(s.hand, hand.data(), s.handLen);  // an empty handle may have no data
  s.bm = bm;
  // a record holds one segment: its entry in byRecord_ is free
  assert(bm.id >= byRecord_.size() || byRecord_[bm.id] == kNone);
  // The sequence number is the position in segs_. Slots are not reused after remove(), so a number
  // stays good until clear().
  const uint32_t seq = static_cast<uint32_t>(segs_.size());
  segs_.push_back(s);
  // Growing to at least double keeps rising record ids from resizing on each add: with 100
  // entries, id 100 gives 200. New places hold kNone.
  if (bm.id >= byRecord_.size()) byRecord_.resize(std::max<size_t>(bm.id + 1, byRecord_.size() * 2), kNone);
  byRecord_[bm.id] = seq;
  ++live_;
  if (built_)
    for (int e = 0; e < 2; ++e) {
      order_[e].insert(makeKey(s.x[e], s.y[e], seq));
      // The grid number packs segment and end: segment 5 is stored as 10 and 11. window() unpacks
      // it with the low bit and a shift.
      grid_.insert({s.x[e], s.y[e], seq * 2 + static_cast<uint32_t>(e)});
    }
  // Added entries sit in per-cell lists and may crowd the border cells, so a large share of them
  // triggers a new grid fitted to the current extent.
  if (built_ && grid_.added() > live_ / 2 + 8192) rebuildGrids();
  return seq;
}

void SegmentIndex::remove(uint32_t seq) {
  assert(seq < segs_.size());
  Segment &s = segs_[seq];
  // Removing the same segment twice is harmless: the second call returns before any count changes.
  if (!s.alive) return;
  s.alive = false;
  if (s.bm.id < byRecord_.size()) byRecord_[s.bm.id] = kNone;
  --live_;
  if (!built_) return;
  for (int e = 0; e < 2; ++e) {
    [[maybe_unused]] const bool had = order_[e].erase(makeKey(s.x[e], s.y[e], seq));
    assert(had);  // every alive segment is in both orders once they are built
    grid_.erase(s.x[e], s.y[e], seq * 2 + static_cast<uint32_t>(e));  // marked dead until the grid is rebuilt
  }
  // Dead entries still take up room in their cells. With 40,000 segments alive the grid is rebuilt
  // at the 14,097th removal since the last build.
  if (++removedSinceGrid_ > live_ / 4 + 4096) rebuildGrids();
}

namespace {

// Sorts keys that come in ascending segment number by their point (X, Y),
// all of them inside [x0, x1] x [y0, y1]: a stable radix sort over the point
// taken relative to that extent ((X - x0) above (Y - y0), as few bits as the
// extent needs, in digits of at most 12 bits), so that the numbers stay
// ascending among equal points. scratch holds keys.size() keys.
void sortByPoint(LargeVector<Key> &keys, Key *scratch, int64_t x0, int64_t x1, int64_t y0, int64_t y1) {
  const size_t n = keys.size();
  if (n < 8192) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  auto width = [](uint64_t v) {
    int b = 0;
    while (b < 64 && (v >> b) != 0) ++b;
    return b;
  };
  const int yBits = width(static_cast<uint64_t>(y1 - y0)), bits = width(static_cast<uint64_t>(x1 - x0)) + yBits;
  if (bits == 0) return;  // one point: already in number order
  const int passes = (bits + 11) / 12, digitBits = (bits + passes - 1) / passes;
  const uint64_t mask = (uint64_t{1} << digitBits) - 1;
  auto code = [&](const Key &k) {
    return (static_cast<uint64_t>(keyX(k) - x0) << yBits) | static_cast<uint64_t>(keyY(k) - y0);
  };
  std::vector<size_t> count(size_t{1} << digitBits);
  Key *src = keys.data(), *dst = scratch;
  for (int pass = 0; pass < passes; ++pass) {
    const int shift = pass * digitBits;
    std::fill(count.begin(), count.end(), 0);
    for (size_t i = 0; i < n; ++i) ++count[(code(src[i]) >> shift) & mask];
    size_t sum = 0;
    for (size_t &c : count) sum += std::exchange(c, sum);
    for (size_t i = 0; i < n; ++i) dst[count[(code(src[i]) >> shift) & mask]++] = src[i];
    std::swap(src, dst);
  }
  if (src != keys.data()) std::copy(src, src + n, keys.data());
}

// Raw memory for keys, from the allocator of the large arrays.
struct KeyBuffer {
  explicit KeyBuffer(size_t n) : n(n), p(static_cast<Key *>(allocateLarge(std::max<size_t>(n, 1) * sizeof(Key)))) {}
  ~KeyBuffer() { freeLarge(p, std::max<size_t>(n, 1) * sizeof(Key)); }
  KeyBuffer(const KeyBuffer &) = delete;
  KeyBuffer &operator=(const KeyBuffer &) = delete;
  size_t n;
  Key *p;
};

}  // namespace

void SegmentIndex::build() {
  built_ = true;
  // One pass over the segments makes both ends' keys and the extent; the
  // two sorts share one scratch buffer, and the grid is made from the sorted
  // keys: every large array is touched no more than its work needs (the
  // first touch of fresh memory costs as much as the work itself).
  LargeVector<Key> keys[2];
  keys[0].resize(live_);
  keys[1].resize(live_);
  int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  size_t n = 0;
  for (uint32_t i = 0; i < segs_.size(); ++i) {
    const Segment &s = segs_[i];
    if (!s.alive) continue;
    if (n == 0) x0 = x1 = s.x[0], y0 = y1 = s.y[0];
    for (int e = 0; e < 2; ++e) {
      keys[e][n] = makeKey(s.x[e], s.y[e], i);
      x0 = std::min<int64_t>(x0, s.x[e]), x1 = std::max<int64_t>(x1, s.x[e]);
      y0 = std::min<int64_t>(y0, s.y[e]), y1 = std::max<int64_t>(y1, s.y[e]);
    }
    ++n;
  }
  assert(n == live_);
  {
    KeyBuffer scratch(live_);
    for (int e = 0; e < 2; ++e) sortByPoint(keys[e], scratch.p, x0, x1, y0, y1);
  }
  removedSinceGrid_ = 0;
  grid_.buildFrom(
      2 * live_,
      [&](auto &&f) {
        for (uint32_t e = 0; e < 2; ++e)
          for (const Key &k : keys[e]) f(CellGrid::Entry{keyX(k), keyY(k), keySeq(k) * 2 + e});
      },
      CellGrid::Extent{x0, x1, y0, y1});
  for (int e = 0; e < 2; ++e) order_[e].build(std::move(keys[e]));
}

void SegmentIndex::rebuildGrids() {
  removedSinceGrid_ = 0;
  grid_.buildFrom(2 * live_, [&](auto &&f) {
    for (uint32_t i = 0; i < segs_.size(); ++i)
      if (segs_[i].alive)
        for (uint32_t e = 0; e < 2; ++e) f(CellGrid::Entry{segs_[i].x[e], segs_[i].y[e], i * 2 + e});
  });
}

// Fills first with keys of start ends and second with keys of far ends around x, y. The 64-bit
// arguments keep x - r and x + r from wrapping at the limits of the coordinates. A segment with
// both ends inside appears in both lists.
void SegmentIndex::window(int64_t x, int64_t y, int64_t r, std::vector<Key> &first,
                          std::vector<Key> &second) const {
  first.clear();
  second.clear();
  grid_.query(x - r, x + r, y - r, y + r, [&](const CellGrid::Entry &en) {
    (en.seq & 1 ? second : first).push_back(makeKey(en.x, en.y, en.seq >> 1));
  });
  // The grid hands out entries cell by cell, so the lists need sorting to follow the same key
  // order as KeyOrder.
  std::sort(first.begin(), first.end());
  std::sort(second.begin(), second.end());
}

// ---------------------------------------------------------------- invariants

std::string KeyOrder::checkInvariants() const {
  // Comes first because the binary searches in base_ further down are only valid on sorted keys.
  // The strict comparison also rules out duplicates.
  for (size_t i = 1; i < base_.size(); ++i)
    if (!(base_[i - 1] < base_[i])) return "base keys out of order at " + std::to_string(i);
  if (baseX_.size() != base_.size()) return "X of the base keys: not one per key";
  for (size_t i = 0; i < base_.size(); ++i)
    if (baseX_[i] != keyX(base_[i])) return "a stale X of base key " + std::to_string(i);
  // The division rounds up, since a short last block has a fence or top of its own.
  if (fences_.size() != (baseX_.size() + kFence - 1) / kFence || tops_.size() != (fences_.size() + kFence - 1) / kFence)
    return "fences or tops: not one per kFence entries";
  for (size_t j = 0; j < fences_.size(); ++j)
    if (fences_[j] != baseX_[j * kFence]) return "a stale fence " + std::to_string(j);
  for (size_t j = 0; j < tops_.size(); ++j)
    if (tops_[j] != fences_[j * kFence]) return "a stale top " + std::to_string(j);
  for (size_t i = 0; i < added_.size(); ++i) {
    if (i > 0 && !(added_[i - 1] < added_[i])) return "added keys out of order at " + std::to_string(i);
    if (std::binary_search(base_.begin(), base_.end(), added_[i])) return "an added key is a base key";
  }
  for (size_t i = 0; i < removed_.size(); ++i) {
    if (i > 0 && !(removed_[i - 1] < removed_[i])) return "removed keys out of order at " + std::to_string(i);
    if (!std::binary_search(base_.begin(), base_.end(), removed_[i])) return "a removed key is no base key";
  }
  if (size_ != base_.size() - removed_.size() + added_.size()) return "size() is not the number of keys";
  return {};
}

std::string CellGrid::checkInvariants() const {
  if (nx_ == 0) {
    if (!start_.empty() || !entries_.empty() || !head_.empty() || !nodes_.empty()) return "entries without cells";
    return {};
  }
  const size_t cells = static_cast<size_t>(nx_ * ny_);
  if (start_.size() != cells + 1 || start_[0] != 0 || start_[cells] != entries_.size())
    return "cell offsets do not span the entries";
  auto cellOf = [&](const Entry &e) { return static_cast<size_t>(cellY(e.y) * nx_ + cellX(e.x)); };
  for (size_t c = 0; c < cells; ++c) {
    if (start_[c] > start_[c + 1]) return "cell offsets out of order at cell " + std::to_string(c);
    // Dead entries are checked too: marking changes only seq, so their coordinates still lead to
    // the same cell.
    for (uint32_t i = start_[c]; i < start_[c + 1]; ++i)
      if (cellOf(entries_[i]) != c) return "an entry outside its cell " + std::to_string(c);
  }
  if (head_.empty()) return nodes_.empty() ? std::string() : "added entries without list heads";
  if (head_.size() != cells) return "list heads: not one per cell";
  size_t listed = 0;
  for (size_t c = 0; c < cells; ++c)
    for (uint32_t n = head_[c]; n != 0xFFFFFFFFu; n = nodes_[n].next) {
      // The count of visited nodes can pass the number of nodes only if a list loops or two lists
      // share nodes, so this also guarantees that the walk ends.
      if (n >= nodes_.size() || ++listed > nodes_.size()) return "a broken list of cell " + std::to_string(c);
      if (cellOf(nodes_[n].e) != c) return "an added entry outside its cell " + std::to_string(c);
    }
  if (listed != nodes_.size()) return "added entries in no list";
  return {};
}

std::string SegmentIndex::checkInvariants() const {
  size_t alive = 0;
  for (uint32_t seq = 0; seq < segs_.size(); ++seq) {
    const Segment &s = segs_[seq];
    if (!s.alive) continue;
    ++alive;
    // Checks the map from segment to record and back. The loop over byRecord_ below covers the
    // other direction, a record left pointing at a removed segment.
    if (segOfRecord(s.bm.id) != seq) return "the record of segment " + std::to_string(seq) + " maps elsewhere";
  }
  if (alive != live_) return "live() is not the number of alive segments";
  for (size_t r = 0; r < byRecord_.size(); ++r)
    if (byRecord_[r] != kNone && (byRecord_[r] >= segs_.size() || !segs_[byRecord_[r]].alive))
      return "record " + std::to_string(r) + " maps to no alive segment";
  for (int e = 0; e < 2; ++e) {
    std::string why = order_[e].checkInvariants();
    if (!why.empty()) return "order " + std::to_string(e) + ": " + why;
  }
  std::string why = grid_.checkInvariants();
  if (!why.empty()) return "grid: " + why;
  if (!built_) {
    size_t entries = 0;
    grid_.forEach([&](const CellGrid::Entry &) { ++entries; });
    return order_[0].size() || order_[1].size() || entries ? "orders or grid filled before build()" : std::string();
  }
  std::vector<uint32_t> ends(segs_.size(), 0);  // bit e: the live grid entry of end e was seen
  bool twice = false, stray = false;
  grid_.forEach([&](const CellGrid::Entry &en) {
    if (en.seq == CellGrid::kDead) return;
    const uint32_t seq = en.seq >> 1, e = en.seq & 1;
    if (seq >= segs_.size() || !segs_[seq].alive || segs_[seq].x[e] != en.x || segs_[seq].y[e] != en.y) {
      stray = true;
      return;
    }
    // The bit of this end is tested before it is set. A segment ends at 3 when both its ends were
    // seen, and a second entry for either end is reported.
    twice |= (ends[seq] >> e) & 1;
    ends[seq] |= 1u << e;
  });
  if (stray) return "a live grid entry of no alive segment end";
  if (twice) return "a segment end twice in the grid";
  for (int e = 0; e < 2; ++e) {
    // The equal size rules out surplus keys, and the lookups below show that no alive segment is
    // missing; together they prove the order holds just the alive ones.
    if (order_[e].size() != live_) return "order " + std::to_string(e) + " does not hold every alive segment";
    for (uint32_t seq = 0; seq < segs_.size(); ++seq) {
      const Segment &s = segs_[seq];
      if (!s.alive) continue;
      if (!((ends[seq] >> e) & 1)) return "segment " + std::to_string(seq) + " missing from the grid";
      const Key k = makeKey(s.x[e], s.y[e], seq);
      Key at = 0;
      // near() with 0 gives the first key not below k, so a missing k shows up as a different key
      // or as no key at all.
      if (!order_[e].near(k, 0, at) || at != k)
        return "segment " + std::to_string(seq) + " missing from order " + std::to_string(e);
    }
  }
  return {};
}

}  // namespace land::batch_tools
