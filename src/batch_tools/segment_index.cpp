#include "batch_tools/segment_index.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace land::batch_tools {

// ---------------------------------------------------------------- KeyOrder

void KeyOrder::clear() {
  blocks_.clear();
  last_.clear();
  tree_.clear();
  size_ = 0;
}

void KeyOrder::build(std::vector<Key> sorted) {
  clear();
  size_ = sorted.size();
  for (size_t i = 0; i < sorted.size(); i += kFill) {
    size_t e = std::min(sorted.size(), i + kFill);
    blocks_.emplace_back(sorted.begin() + static_cast<ptrdiff_t>(i), sorted.begin() + static_cast<ptrdiff_t>(e));
    last_.push_back(sorted[e - 1]);
  }
  rebuildTree();
}

void KeyOrder::rebuildTree() {
  const size_t nb = blocks_.size();
  tree_.assign(nb + 1, 0);
  for (size_t b = 0; b < nb; ++b) {
    size_t i = b + 1;
    tree_[i] += static_cast<int64_t>(blocks_[b].size());
    size_t parent = i + (i & (~i + 1));
    if (parent <= nb) tree_[parent] += tree_[i];
  }
}

void KeyOrder::addTree(size_t b, int64_t d) {
  for (size_t i = b + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += d;
}

size_t KeyOrder::prefix(size_t b) const {
  int64_t s = 0;
  for (size_t i = b; i > 0; i -= i & (~i + 1)) s += tree_[i];
  return static_cast<size_t>(s);
}

size_t KeyOrder::rank(Key k) const {
  size_t b = static_cast<size_t>(std::lower_bound(last_.begin(), last_.end(), k) - last_.begin());
  if (b == blocks_.size()) return size_;
  const auto &blk = blocks_[b];
  return prefix(b) + static_cast<size_t>(std::lower_bound(blk.begin(), blk.end(), k) - blk.begin());
}

Key KeyOrder::select(size_t i) const {
  // Fenwick descent to the block holding position i.
  size_t pos = 0;
  int64_t rest = static_cast<int64_t>(i);
  size_t step = 1;
  while (step * 2 < tree_.size()) step *= 2;
  for (; step > 0; step /= 2) {
    size_t nxt = pos + step;
    if (nxt < tree_.size() && tree_[nxt] <= rest) {
      pos = nxt;
      rest -= tree_[nxt];
    }
  }
  return blocks_[pos][static_cast<size_t>(rest)];
}

void KeyOrder::insert(Key k) {
  if (blocks_.empty()) {
    blocks_.push_back({k});
    last_.push_back(k);
    size_ = 1;
    rebuildTree();
    return;
  }
  size_t b = static_cast<size_t>(std::lower_bound(last_.begin(), last_.end(), k) - last_.begin());
  if (b == blocks_.size()) b = blocks_.size() - 1;
  auto &blk = blocks_[b];
  blk.insert(std::lower_bound(blk.begin(), blk.end(), k), k);
  last_[b] = blk.back();
  ++size_;
  if (blk.size() < kMax) {
    addTree(b, 1);
    return;
  }
  std::vector<Key> upper(blk.begin() + static_cast<ptrdiff_t>(blk.size() / 2), blk.end());
  blk.resize(blk.size() / 2);
  last_[b] = blk.back();
  blocks_.insert(blocks_.begin() + static_cast<ptrdiff_t>(b + 1), std::move(upper));
  last_.insert(last_.begin() + static_cast<ptrdiff_t>(b + 1), blocks_[b + 1].back());
  rebuildTree();
}

bool KeyOrder::erase(Key k) {
  size_t b = static_cast<size_t>(std::lower_bound(last_.begin(), last_.end(), k) - last_.begin());
  if (b == blocks_.size()) return false;
  auto &blk = blocks_[b];
  auto it = std::lower_bound(blk.begin(), blk.end(), k);
  if (it == blk.end() || *it != k) return false;
  blk.erase(it);
  --size_;
  if (blk.empty()) {
    blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(b));
    last_.erase(last_.begin() + static_cast<ptrdiff_t>(b));
    rebuildTree();
  } else {
    last_[b] = blk.back();
    addTree(b, -1);
  }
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

void CellGrid::build(const std::vector<Entry> &entries) {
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

void CellGrid::insert(const Entry &e) {
  if (nx_ == 0) {
    build({e});
    return;
  }
  if (head_.empty()) head_.assign(static_cast<size_t>(nx_ * ny_), 0xFFFFFFFFu);
  const size_t c = static_cast<size_t>(cellY(e.y) * nx_ + cellX(e.x));
  nodes_.push_back({e, head_[c]});
  head_[c] = static_cast<uint32_t>(nodes_.size() - 1);
}

// ---------------------------------------------------------------- SegmentIndex

void SegmentIndex::clear() {
  std::vector<Segment>().swap(segs_);
  std::vector<uint32_t>().swap(byRecord_);
  live_ = 0;
  built_ = false;
  for (int e = 0; e < 2; ++e) {
    order_[e].clear();
    grid_[e].clear();
  }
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
  std::memcpy(s.hand, hand.data(), s.handLen);
  s.bm = bm;
  const uint32_t seq = static_cast<uint32_t>(segs_.size());
  segs_.push_back(s);
  if (bm.id >= byRecord_.size()) byRecord_.resize(std::max<size_t>(bm.id + 1, byRecord_.size() * 2), kNone);
  byRecord_[bm.id] = seq;
  ++live_;
  if (built_)
    for (int e = 0; e < 2; ++e) {
      order_[e].insert(makeKey(s.x[e], s.y[e], seq));
      grid_[e].insert({s.x[e], s.y[e], seq});
    }
  if (built_ && grid_[0].added() > live_ / 4 + 4096) rebuildGrids();
  return seq;
}

void SegmentIndex::remove(uint32_t seq) {
  Segment &s = segs_[seq];
  if (!s.alive) return;
  s.alive = false;
  if (s.bm.id < byRecord_.size()) byRecord_[s.bm.id] = kNone;
  --live_;
  if (!built_) return;
  for (int e = 0; e < 2; ++e) order_[e].erase(makeKey(s.x[e], s.y[e], seq));
  // The grids keep the dead entry (window() skips it) until they are rebuilt.
  if (++removedSinceGrid_ > live_ / 4 + 4096) rebuildGrids();
}

void SegmentIndex::build() {
  built_ = true;
  for (int e = 0; e < 2; ++e) {
    std::vector<Key> keys;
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
  std::vector<CellGrid::Entry> entries;
  entries.reserve(live_);
  for (int e = 0; e < 2; ++e) {
    entries.clear();
    for (uint32_t i = 0; i < segs_.size(); ++i)
      if (segs_[i].alive) entries.push_back({segs_[i].x[e], segs_[i].y[e], i});
    grid_[e].build(entries);
  }
}

void SegmentIndex::window(End e, int64_t x, int64_t y, int64_t r, std::vector<Key> &out) const {
  const size_t from = out.size();
  grid_[e].query(x - r, x + r, y - r, y + r, [&](const CellGrid::Entry &en) {
    if (segs_[en.seq].alive) out.push_back(makeKey(en.x, en.y, en.seq));
  });
  std::sort(out.begin() + static_cast<ptrdiff_t>(from), out.end());
}

}  // namespace land::batch_tools
