#include "batch_tools/segment_index.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "port/port.h"

namespace land::batch_tools {

// ---------------------------------------------------------------- large arrays

void *allocateLarge(size_t bytes) { return port::allocateLarge(bytes); }

void freeLarge(void *p, size_t bytes) { port::freeLarge(p, bytes); }

// ---------------------------------------------------------------- KeyOrder

void KeyOrder::clear() {
  LargeVector<Key>().swap(base_);
  LargeVector<int32_t>().swap(baseX_);
  std::vector<int32_t>().swap(fences_);
  std::vector<int32_t>().swap(tops_);
  added_.clear();
  removed_.clear();
  size_ = 0;
}

void KeyOrder::build(LargeVector<Key> sorted) {
  clear();
  base_ = std::move(sorted);
  size_ = base_.size();
  baseX_.resize(base_.size());
  for (size_t i = 0; i < base_.size(); ++i) baseX_[i] = keyX(base_[i]);
  for (size_t i = 0; i < baseX_.size(); i += kFence) fences_.push_back(baseX_[i]);
  for (size_t i = 0; i < fences_.size(); i += kFence) tops_.push_back(fences_[i]);
}

namespace {
// The first index in [lo, hi) of a sorted array whose value is >= v; hi when none.
template <class Array>
size_t firstAtLeast(const Array &a, size_t lo, size_t hi, int32_t v) {
  hi = std::min(hi, a.size());
  if (lo >= hi) return hi;
  return static_cast<size_t>(std::lower_bound(a.begin() + static_cast<ptrdiff_t>(lo), a.begin() + static_cast<ptrdiff_t>(hi), v) -
                             a.begin());
}
}  // namespace

void KeyOrder::rebuild() {
  LargeVector<Key> merged;
  merged.reserve(size_);
  auto r = removed_.begin();
  auto a = added_.begin();
  for (Key k : base_) {
    while (r != removed_.end() && *r < k) ++r;
    if (r != removed_.end() && *r == k) continue;
    while (a != added_.end() && *a < k) merged.push_back(*a++);
    merged.push_back(k);
  }
  merged.insert(merged.end(), a, added_.end());
  build(std::move(merged));
}

size_t KeyOrder::baseBelowX(int64_t x) const {
  if (x <= INT32_MIN) return 0;
  if (x > INT32_MAX) return base_.size();
  const int32_t v = static_cast<int32_t>(x);
  // Each level: the entry before the one found is below v, the one found is
  // not, so the answer lies in the kFence entries of the next level up to it.
  const size_t t = firstAtLeast(tops_, 0, tops_.size(), v);
  const size_t f = t == 0 ? 0 : firstAtLeast(fences_, (t - 1) * kFence + 1, t * kFence, v);
  if (f == 0) return 0;
  return firstAtLeast(baseX_, (f - 1) * kFence + 1, f * kFence, v);
}

void KeyOrder::prefetch(Key k) const {
  if ((k >> 96) != 0 || base_.empty()) return;
  const int32_t v = keyX(k);
  const size_t t = firstAtLeast(tops_, 0, tops_.size(), v);
  if (t == 0) return;
  __builtin_prefetch(&fences_[(t - 1) * kFence]);
  __builtin_prefetch(&fences_[std::min(t * kFence, fences_.size() - 1)]);
  // The X of the keys between two tops are about evenly spread: fetch the
  // lines around where v should lie as well.
  const size_t span = kFence * kFence, lo = (t - 1) * span;
  size_t guess = lo;
  if (t < tops_.size() && tops_[t] > tops_[t - 1])
    guess += static_cast<size_t>(static_cast<double>(v - tops_[t - 1]) / (static_cast<double>(tops_[t]) - tops_[t - 1]) *
                                 static_cast<double>(span));
  guess = std::min(guess, base_.size() - 1);
  const size_t from = guess > 8 ? guess - 8 : 0, to = std::min(guess + 8, base_.size() - 1);
  __builtin_prefetch(&baseX_[from]);
  __builtin_prefetch(&baseX_[to]);
  for (size_t i = from; i <= to; i += 4) __builtin_prefetch(&base_[i]);
}

size_t KeyOrder::baseBelow(Key k) const {
  if ((k >> 96) != 0) return base_.size();
  const int32_t x = keyX(k);
  const size_t lo = baseBelowX(x);
  if (k == keyOfX(x)) return lo;
  const size_t hi = baseBelowX(static_cast<int64_t>(x) + 1);
  return static_cast<size_t>(std::lower_bound(base_.begin() + static_cast<ptrdiff_t>(lo),
                                              base_.begin() + static_cast<ptrdiff_t>(hi), k) -
                             base_.begin());
}

size_t KeyOrder::rank(Key k, size_t *baseAt) const {
  size_t r = baseBelow(k);
  if (baseAt) *baseAt = r;
  if (!added_.empty()) r += static_cast<size_t>(std::lower_bound(added_.begin(), added_.end(), k) - added_.begin());
  if (!removed_.empty())
    r -= static_cast<size_t>(std::lower_bound(removed_.begin(), removed_.end(), k) - removed_.begin());
  return r;
}

Key KeyOrder::select(size_t i) const {
  if (added_.empty() && removed_.empty()) return base_[i];
  // Live keys of base_ below base index j.
  auto liveBase = [&](size_t j) {
    if (j == 0) return size_t{0};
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
  return base_[jl];
}

bool KeyOrder::near(Key k, ptrdiff_t d, Key &out, const size_t *baseAt) const {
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
    removed_.erase(r);  // back in base_
  } else {
    added_.insert(std::lower_bound(added_.begin(), added_.end(), k), k);
  }
  ++size_;
  if (added_.size() + removed_.size() > 2048 + size_ / 256) rebuild();
}

bool KeyOrder::erase(Key k) {
  auto a = std::lower_bound(added_.begin(), added_.end(), k);
  if (a != added_.end() && *a == k) {
    added_.erase(a);
  } else {
    const size_t j = baseBelow(k);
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

int64_t CellGrid::cellX(int64_t x) const { return std::clamp<int64_t>((x - ox_) >> shift_, 0, nx_ - 1); }
int64_t CellGrid::cellY(int64_t y) const { return std::clamp<int64_t>((y - oy_) >> shift_, 0, ny_ - 1); }

void CellGrid::build(const LargeVector<Entry> &entries) {
  clear();
  const size_t n = entries.size();
  int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  if (n) {
    x0 = x1 = entries[0].x;
    y0 = y1 = entries[0].y;
    for (const Entry &e : entries) {
      x0 = std::min<int64_t>(x0, e.x);
      x1 = std::max<int64_t>(x1, e.x);
      y0 = std::min<int64_t>(y0, e.y);
      y1 = std::max<int64_t>(y1, e.y);
    }
  }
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
  const size_t nc = static_cast<size_t>(nx_ * ny_);
  start_.assign(nc + 1, 0);
  std::vector<uint32_t> cellOf(n);
  for (size_t i = 0; i < n; ++i) {
    cellOf[i] = static_cast<uint32_t>(cellY(entries[i].y) * nx_ + cellX(entries[i].x));
    ++start_[cellOf[i] + 1];
  }
  for (size_t c = 0; c < nc; ++c) start_[c + 1] += start_[c];
  entries_.resize(n);
  std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
  for (size_t i = 0; i < n; ++i) entries_[fill[cellOf[i]]++] = entries[i];
}

void CellGrid::erase(int32_t x, int32_t y, uint32_t seq) {
  if (nx_ == 0) return;
  const size_t c = static_cast<size_t>(cellY(y) * nx_ + cellX(x));
  for (uint32_t i = start_[c]; i < start_[c + 1]; ++i)
    if (entries_[i].seq == seq) {
      entries_[i].seq = kDead;
      return;
    }
  if (!head_.empty())
    for (uint32_t n = head_[c]; n != 0xFFFFFFFFu; n = nodes_[n].next)
      if (nodes_[n].e.seq == seq) {
        nodes_[n].e.seq = kDead;
        return;
      }
}

void CellGrid::insert(const Entry &e) {
  if (nx_ == 0) {
    build(LargeVector<Entry>{e});
    return;
  }
  if (head_.empty()) head_.assign(static_cast<size_t>(nx_ * ny_), 0xFFFFFFFFu);
  const size_t c = static_cast<size_t>(cellY(e.y) * nx_ + cellX(e.x));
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
  s.handLen = static_cast<uint8_t>(std::min(hand.size(), kHandSize));
  if (s.handLen) std::memcpy(s.hand, hand.data(), s.handLen);  // an empty handle may have no data
  s.bm = bm;
  const uint32_t seq = static_cast<uint32_t>(segs_.size());
  segs_.push_back(s);
  if (bm.id >= byRecord_.size()) byRecord_.resize(std::max<size_t>(bm.id + 1, byRecord_.size() * 2), kNone);
  byRecord_[bm.id] = seq;
  ++live_;
  if (built_)
    for (int e = 0; e < 2; ++e) {
      order_[e].insert(makeKey(s.x[e], s.y[e], seq));
      grid_.insert({s.x[e], s.y[e], seq * 2 + static_cast<uint32_t>(e)});
    }
  if (built_ && grid_.added() > live_ / 2 + 8192) rebuildGrids();
  return seq;
}

void SegmentIndex::remove(uint32_t seq) {
  Segment &s = segs_[seq];
  if (!s.alive) return;
  s.alive = false;
  if (s.bm.id < byRecord_.size()) byRecord_[s.bm.id] = kNone;
  --live_;
  if (!built_) return;
  for (int e = 0; e < 2; ++e) {
    order_[e].erase(makeKey(s.x[e], s.y[e], seq));
    grid_.erase(s.x[e], s.y[e], seq * 2 + static_cast<uint32_t>(e));  // marked dead until the grid is rebuilt
  }
  if (++removedSinceGrid_ > live_ / 4 + 4096) rebuildGrids();
}

void SegmentIndex::build() {
  built_ = true;
  for (int e = 0; e < 2; ++e) {
    LargeVector<Key> keys;
    keys.reserve(live_);
    for (uint32_t i = 0; i < segs_.size(); ++i)
      if (segs_[i].alive) keys.push_back(makeKey(segs_[i].x[e], segs_[i].y[e], i));
    std::sort(keys.begin(), keys.end());
    order_[e].build(std::move(keys));
  }
  rebuildGrids();
}

void SegmentIndex::rebuildGrids() {
  removedSinceGrid_ = 0;
  LargeVector<CellGrid::Entry> entries;
  entries.reserve(2 * live_);
  for (uint32_t i = 0; i < segs_.size(); ++i)
    if (segs_[i].alive)
      for (uint32_t e = 0; e < 2; ++e) entries.push_back({segs_[i].x[e], segs_[i].y[e], i * 2 + e});
  grid_.build(entries);
}

void SegmentIndex::window(int64_t x, int64_t y, int64_t r, std::vector<Key> &first,
                          std::vector<Key> &second) const {
  first.clear();
  second.clear();
  grid_.query(x - r, x + r, y - r, y + r, [&](const CellGrid::Entry &en) {
    (en.seq & 1 ? second : first).push_back(makeKey(en.x, en.y, en.seq >> 1));
  });
  std::sort(first.begin(), first.end());
  std::sort(second.begin(), second.end());
}

}  // namespace land::batch_tools
