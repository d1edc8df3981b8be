#include "table/order_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace land::table::detail {

namespace {

uint64_t intPrefix(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min()) v = std::numeric_limits<int32_t>::min();
  if (v > std::numeric_limits<int32_t>::max()) v = std::numeric_limits<int32_t>::max();
  return 1 + static_cast<uint64_t>(v + 2147483648LL);
}

uint64_t doublePrefix(double d) {
  if (d != d) return std::numeric_limits<uint64_t>::max() >> 1;  // NaN after every number
  if (d == 0) d = 0;                                             // -0 equals 0
  uint64_t bits;
  std::memcpy(&bits, &d, 8);
  const uint64_t sign = 1ULL << 63;
  uint64_t t = (bits & sign) ? ~bits : (bits | sign);
  return 1 + (t >> 1);
}

uint64_t textPrefix(std::string_view s, bool ci) {
  uint64_t p = 0;
  for (size_t i = 0; i < 7; ++i) {
    unsigned char c = i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
    if (ci && c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    p = (p << 8) | c;
  }
  return 1 + p;
}

}  // namespace

uint64_t OrderList::prefixOf(const Rec *r) const {
  if (parts.empty()) return r->ord;
  const KeyPart &k = parts[0];
  uint64_t p;
  if (!L_->present(r, k.field)) {
    p = 0;
  } else if (k.type == FieldType::Double) {
    p = doublePrefix(L_->dbl(r, k.field));
  } else if (isTextType(k.type)) {
    p = textPrefix(L_->str(r, k.field), k.ci);
  } else {
    p = intPrefix(L_->i32(r, k.field));
  }
  return k.desc ? ~p : p;
}

uint64_t OrderList::prefixOfKey(const KeyVal &v) const {
  const KeyPart &k = parts[0];
  uint64_t p;
  if (v.null) {
    p = 0;
  } else if (k.type == FieldType::Double) {
    p = doublePrefix(v.num);
  } else if (isTextType(k.type)) {
    p = textPrefix(v.str, k.ci);
  } else {
    double f = std::floor(v.num);
    if (f != f || f > 2147483647.0) p = intPrefix(std::numeric_limits<int32_t>::max());
    else if (f < -2147483648.0) p = intPrefix(std::numeric_limits<int32_t>::min());
    else p = intPrefix(static_cast<int64_t>(f));
  }
  return k.desc ? ~p : p;
}

void OrderList::clear() {
  blocks_.clear();
  sizeTree_.clear();
  passTree_.clear();
  count_ = 0;
  passTotal_ = 0;
  ++version_;
}

int OrderList::cmpEntry(uint64_t preA, const Rec *a, uint64_t preB, uint32_t idB) const {
  if (preA != preB) return preA < preB ? -1 : 1;
  if (parts.empty()) return 0;
  return compareRecs(*L_, parts, a, (*recs_)[idB]);
}

int OrderList::cmpKeyEntry(const KeyVal *key, size_t n, uint64_t preK, uint64_t preE,
                           uint32_t idE) const {
  if (preK != preE) return preK < preE ? -1 : 1;
  return compareKey(*L_, parts, key, n, (*recs_)[idE]);
}

void OrderList::build(std::vector<uint32_t> ids) {
  const std::vector<Rec *> &recs = *recs_;
  struct E {
    uint64_t pre;
    uint32_t id;
  };
  std::vector<E> es;
  es.reserve(ids.size());
  for (uint32_t id : ids) es.push_back({prefixOf(recs[id]), id});
  std::sort(es.begin(), es.end(), [&](const E &a, const E &b) {
    return cmpEntry(a.pre, recs[a.id], b.pre, b.id) < 0;
  });
  blocks_.clear();
  const size_t fill = kMax * 3 / 4;
  for (size_t i = 0; i < es.size(); i += fill) {
    Block blk;
    size_t e = std::min(es.size(), i + fill);
    blk.pre.reserve(kMax + 1);
    blk.ids.reserve(kMax + 1);
    for (size_t j = i; j < e; ++j) {
      blk.pre.push_back(es[j].pre);
      blk.ids.push_back(es[j].id);
    }
    blocks_.push_back(std::move(blk));
  }
  count_ = es.size();
  passTracked_ = false;
  passTotal_ = 0;
  rebuildTrees();
  ++version_;
}

size_t OrderList::findBlock(uint64_t pre, const Rec *r) const {
  size_t lo = 0, hi = blocks_.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    const Block &b = blocks_[mid];
    if (cmpEntry(pre, r, b.pre.back(), b.ids.back()) <= 0) hi = mid;
    else lo = mid + 1;
  }
  return lo;  // blocks_.size() when r is after every entry
}

void OrderList::insert(uint32_t id, bool pass) {
  const Rec *r = (*recs_)[id];
  uint64_t pre = prefixOf(r);
  if (blocks_.empty()) {
    Block blk;
    blk.pre.reserve(kMax + 1);
    blk.ids.reserve(kMax + 1);
    blocks_.push_back(std::move(blk));
    rebuildTrees();
  }
  size_t b = findBlock(pre, r);
  if (b == blocks_.size()) b = blocks_.size() - 1;
  Block &blk = blocks_[b];
  size_t lo = 0, hi = blk.ids.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (cmpEntry(pre, r, blk.pre[mid], blk.ids[mid]) <= 0) hi = mid;
    else lo = mid + 1;
  }
  blk.pre.insert(blk.pre.begin() + static_cast<ptrdiff_t>(lo), pre);
  blk.ids.insert(blk.ids.begin() + static_cast<ptrdiff_t>(lo), id);
  ++count_;
  addTree(sizeTree_, b, 1);
  if (passTracked_ && pass) {
    ++blk.pass;
    ++passTotal_;
    addTree(passTree_, b, 1);
  }
  ++version_;
  if (blk.ids.size() > kMax) splitOrMerge(b);
}

bool OrderList::find(uint32_t id, Pos &p) const {
  const Rec *r = (*recs_)[id];
  uint64_t pre = prefixOf(r);
  size_t b = findBlock(pre, r);
  if (b == blocks_.size()) return false;
  const Block &blk = blocks_[b];
  size_t lo = 0, hi = blk.ids.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (cmpEntry(pre, r, blk.pre[mid], blk.ids[mid]) <= 0) hi = mid;
    else lo = mid + 1;
  }
  if (lo >= blk.ids.size() || blk.ids[lo] != id) return false;
  p = {b, lo};
  return true;
}

void OrderList::remove(uint32_t id, bool pass) {
  Pos p;
  if (!find(id, p)) return;
  Block &blk = blocks_[p.b];
  blk.pre.erase(blk.pre.begin() + static_cast<ptrdiff_t>(p.i));
  blk.ids.erase(blk.ids.begin() + static_cast<ptrdiff_t>(p.i));
  --count_;
  addTree(sizeTree_, p.b, -1);
  if (passTracked_ && pass) {
    --blk.pass;
    --passTotal_;
    addTree(passTree_, p.b, -1);
  }
  ++version_;
  if (blk.ids.size() < kMax / 8) splitOrMerge(p.b);
}

void OrderList::splitOrMerge(size_t b) {
  Block &blk = blocks_[b];
  if (blk.ids.size() > kMax) {
    Block nb;
    size_t half = blk.ids.size() / 2;
    nb.pre.reserve(kMax + 1);
    nb.ids.reserve(kMax + 1);
    nb.pre.assign(blk.pre.begin() + static_cast<ptrdiff_t>(half), blk.pre.end());
    nb.ids.assign(blk.ids.begin() + static_cast<ptrdiff_t>(half), blk.ids.end());
    blk.pre.resize(half);
    blk.ids.resize(half);
    if (passTracked_) {
      int moved = 0;
      for (uint32_t id : nb.ids) moved += (*passVec_)[id] ? 1 : 0;
      nb.pass = moved;
      blk.pass -= moved;
    }
    blocks_.insert(blocks_.begin() + static_cast<ptrdiff_t>(b + 1), std::move(nb));
    rebuildTrees();
    return;
  }
  if (blk.ids.empty()) {
    blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(b));
    rebuildTrees();
    return;
  }
  if (b + 1 < blocks_.size() && blk.ids.size() + blocks_[b + 1].ids.size() <= kMax / 2) {
    Block &nx = blocks_[b + 1];
    blk.pre.insert(blk.pre.end(), nx.pre.begin(), nx.pre.end());
    blk.ids.insert(blk.ids.end(), nx.ids.begin(), nx.ids.end());
    blk.pass += nx.pass;
    blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(b + 1));
    rebuildTrees();
  }
}

bool OrderList::advance(Pos &p) const {
  if (p.i + 1 < blocks_[p.b].ids.size()) {
    ++p.i;
    return true;
  }
  for (size_t b = p.b + 1; b < blocks_.size(); ++b)
    if (!blocks_[b].ids.empty()) {
      p = {b, 0};
      return true;
    }
  return false;
}

bool OrderList::retreat(Pos &p) const {
  if (p.i > 0) {
    --p.i;
    return true;
  }
  for (size_t b = p.b; b-- > 0;)
    if (!blocks_[b].ids.empty()) {
      p = {b, blocks_[b].ids.size() - 1};
      return true;
    }
  return false;
}

size_t OrderList::global(Pos p) const { return static_cast<size_t>(sumTree(sizeTree_, p.b)) + p.i; }

Pos OrderList::posOf(size_t g) const {
  int64_t before = 0;
  size_t b = searchTree(sizeTree_, static_cast<int64_t>(g), before);
  return {b, g - static_cast<size_t>(before)};
}

size_t OrderList::bound(const KeyVal *key, size_t n, bool upper) const {
  if (blocks_.empty() || n == 0) return upper ? count_ : 0;
  uint64_t preK = prefixOfKey(key[0]);
  auto goesAfter = [&](uint64_t pre, uint32_t id) {
    // true when the entry belongs at or past the bound
    int c = cmpKeyEntry(key, n, preK, pre, id);
    return upper ? c < 0 : c <= 0;
  };
  size_t lo = 0, hi = blocks_.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    const Block &b = blocks_[mid];
    if (goesAfter(b.pre.back(), b.ids.back())) hi = mid;
    else lo = mid + 1;
  }
  if (lo == blocks_.size()) return count_;
  const Block &blk = blocks_[lo];
  size_t l = 0, h = blk.ids.size();
  while (l < h) {
    size_t mid = (l + h) / 2;
    if (goesAfter(blk.pre[mid], blk.ids[mid])) h = mid;
    else l = mid + 1;
  }
  return static_cast<size_t>(sumTree(sizeTree_, lo)) + l;
}

size_t OrderList::lowerBound(const KeyVal *key, size_t n) const { return bound(key, n, false); }
size_t OrderList::upperBound(const KeyVal *key, size_t n) const { return bound(key, n, true); }

int OrderList::compareAt(const KeyVal *key, size_t n, Pos p) const {
  if (n == 0) return 0;
  return compareKey(*L_, parts, key, n, (*recs_)[blocks_[p.b].ids[p.i]]);
}

void OrderList::rebuildPass(const std::vector<uint8_t> &pass) {
  passVec_ = &pass;
  passTracked_ = true;
  passTotal_ = 0;
  for (Block &b : blocks_) {
    int n = 0;
    for (uint32_t id : b.ids) n += pass[id] ? 1 : 0;
    b.pass = n;
    passTotal_ += static_cast<size_t>(n);
  }
  rebuildTrees();
}

size_t OrderList::passBefore(size_t g, const std::vector<uint8_t> &pass) const {
  if (g >= count_) return passTotal_;
  Pos p = posOf(g);
  size_t n = static_cast<size_t>(sumTree(passTree_, p.b));
  const Block &blk = blocks_[p.b];
  for (size_t j = 0; j < p.i; ++j) n += pass[blk.ids[j]] ? 1 : 0;
  return n;
}

bool OrderList::nthPass(size_t k, const std::vector<uint8_t> &pass, Pos &p) const {
  if (k >= passTotal_) return false;
  int64_t before = 0;
  size_t b = searchTree(passTree_, static_cast<int64_t>(k), before);
  size_t left = k - static_cast<size_t>(before);
  const Block &blk = blocks_[b];
  for (size_t j = 0; j < blk.ids.size(); ++j) {
    if (pass[blk.ids[j]]) {
      if (left == 0) {
        p = {b, j};
        return true;
      }
      --left;
    }
  }
  return false;
}

void OrderList::rebuildTrees() {
  size_t nb = blocks_.size();
  sizeTree_.assign(nb + 1, 0);
  for (size_t b = 0; b < nb; ++b) sizeTree_[b + 1] = static_cast<int64_t>(blocks_[b].ids.size());
  for (size_t i = 1; i <= nb; ++i) {
    size_t j = i + (i & (~i + 1));
    if (j <= nb) sizeTree_[j] += sizeTree_[i];
  }
  if (passTracked_) {
    passTree_.assign(nb + 1, 0);
    for (size_t b = 0; b < nb; ++b) passTree_[b + 1] = blocks_[b].pass;
    for (size_t i = 1; i <= nb; ++i) {
      size_t j = i + (i & (~i + 1));
      if (j <= nb) passTree_[j] += passTree_[i];
    }
  }
}

void OrderList::addTree(std::vector<int64_t> &t, size_t b, int64_t delta) {
  size_t nb = t.size() - 1;
  for (size_t i = b + 1; i <= nb; i += i & (~i + 1)) t[i] += delta;
}

int64_t OrderList::sumTree(const std::vector<int64_t> &t, size_t b) const {
  int64_t s = 0;
  for (size_t i = b; i > 0; i -= i & (~i + 1)) s += t[i];
  return s;
}

size_t OrderList::searchTree(const std::vector<int64_t> &t, int64_t target, int64_t &before) const {
  size_t nb = t.size() - 1;
  size_t pos = 0;
  int64_t rem = target;
  size_t step = 1;
  while (step * 2 <= nb) step *= 2;
  for (; step; step >>= 1) {
    if (pos + step <= nb && t[pos + step] <= rem) {
      pos += step;
      rem -= t[pos];
    }
  }
  before = target - rem;
  return pos;
}

}  // namespace land::table::detail
