/*
 * Keeps record ids in the order of an index, or by ord when there are no key parts, in a row of
 * blocks. Beside each id lies a 128-bit digest packed from its key fields; differing digests
 * decide a comparison, and records are read only for ties whose digest does not hold the whole
 * key. Searches pick a block through the copies of each block's last entry, then a place inside
 * it. Two Fenwick trees over block sizes and passing counts turn positions into running numbers
 * and back; they are updated in place while current and rebuilt on demand after blocks change.
 */
#include "table/order_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace land::table::detail {

namespace {

// Folds ASCII letters only: with ci set, 'A' (65) becomes 97, while bytes of 128 and above stay as
// they are.
inline unsigned char foldByte(unsigned char c, bool ci) {
  return (ci && c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// Maps a double to an integer that sorts the same way. Positive numbers get the sign bit set and
// negative ones are inverted whole, which also reverses their order: -2 gives 0x3FFF..., -1 gives
// 0x400F... and 1 gives 0xBFF0..., so they ascend.
inline uint64_t doubleBits(double d) {
  if (d != d) return ~0ULL;  // NaN after every number
  if (d == 0) d = 0;         // -0 equals 0
  uint64_t bits;
  std::memcpy(&bits, &d, 8);
  const uint64_t sign = 1ULL << 63;
  return (bits & sign) ? ~bits : (bits | sign);  // never 0: 0 is null
}

// Packs fields from the top of a 127-bit space; bit 0 of the result is the
// "not whole" flag.
struct Packer {
  Prefix key = 0;
  int left = 127;
  bool inexact = false;
  void put(uint64_t v, int width, bool desc) {
    // Descending fields are inverted within their own width only. A null, coded 0, becomes all
    // ones and so moves from the front to the end.
    if (desc) v = (width == 64 ? ~v : (~v & ((1ULL << width) - 1)));
    if (left == 0) {
      inexact = true;
      return;
    }
    if (width <= left) {
      key = (key << width) | v;
      left -= width;
    } else {
      // Only the top bits of the value still fit. They keep the coarse order, and the flag sends
      // ties to the records.
      key = (key << left) | (v >> (width - left));
      left = 0;
      inexact = true;
    }
  }
  void putText(std::string_view s, bool present, const KeyPart &k, int size) {
    // With all 127 bits free this is 127 / 8 - 1 = 14 text bytes and one length byte, 120 bits
    // together, leaving 7.
    int avail = left / 8 - 1;  // bytes, keeping one for the length
    if (avail < 1) {
      put(present && !s.empty() ? foldByte(static_cast<unsigned char>(s[0]), k.ci) : 0, 8, k.desc);
      inexact = true;
      return;
    }
    // A String field shorter than the room takes just its declared size, so later fields get the
    // rest: size 8 uses 72 bits and leaves 55.
    int nb = (k.type == FieldType::String && size < avail) ? size : avail;
    size_t len = present ? s.size() : 0;
    // Short texts are padded with zero bytes to keep the width fixed; every record must spend the
    // same number of bits on a field for later fields to line up.
    for (int i = 0; i < nb; ++i)
      put(static_cast<size_t>(i) < len ? foldByte(static_cast<unsigned char>(s[static_cast<size_t>(i)]), k.ci) : 0, 8,
          k.desc);
    // The length tells padding from real zero bytes and puts the shorter text first. Since nb is
    // at most 14, 255 cannot be a real length and marks a text that was cut. A null and an empty
    // text get the same code.
    put(len <= static_cast<size_t>(nb) ? len : 255, 8, k.desc);
    if (len > static_cast<size_t>(nb)) inexact = true;
  }
  // Moves the packed bits to the top and leaves bit 0 for the flag. The shift is done in two steps
  // because an empty key has left = 127, and a single shift by 128 would be undefined.
  Prefix finish() const { return ((key << left) << 1) | (inexact ? 1 : 0); }
};

// One code more than the type has values is needed, as 0 stands for null. Int16 codes run up to
// 65536, which takes 17 bits, and 32-bit integers up to 2^32, which takes 33.
int widthOf(FieldType t) {
  switch (t) {
    case FieldType::Bool: return 2;
    case FieldType::Int16: return 17;
    case FieldType::Double: return 64;
    default: return 33;
  }
}

// Shifts the range so that the smallest value becomes 1, above the null code 0: for Int16, -32768
// gives 1, 0 gives 32769 and 32767 gives 65536.
uint64_t intCode(FieldType t, int64_t v) {
  if (t == FieldType::Bool) return v ? 2 : 1;
  if (t == FieldType::Int16) return 1 + static_cast<uint64_t>(v + 32768);
  return 1 + static_cast<uint64_t>(v + 2147483648LL);
}


// One entry of an index being built: its digest in two words, and its record.
struct SortKey {
  uint64_t hi, lo;
  uint32_t id;
};

// Sorts keys by digest, then id. Only the bytes in which some keys differ are
// sorted on, one stable counting pass each from the lowest; an index on a
// few numbers then takes a handful of passes over the entries instead of
// n log n comparisons of 128 bits. Where most bytes differ (texts), a
// comparison sort is quicker.
void sortByDigest(std::vector<SortKey> &v) {
  auto less = [](const SortKey &a, const SortKey &b) {
    if (a.hi != b.hi) return a.hi < b.hi;
    if (a.lo != b.lo) return a.lo < b.lo;
    return a.id < b.id;
  };
  const size_t n = v.size();
  if (n < 1024) {
    std::sort(v.begin(), v.end(), less);
    return;
  }
  // which bytes differ; ids count only when they do not come ascending
  uint64_t dh = 0, dl = 0, di = 0;
  bool ascending = true;
  for (size_t k = 1; k < n; ++k) {
    // Collects every bit in which some key differs from the first one. A byte that stays zero is
    // equal in all keys and needs no pass.
    dh |= v[k].hi ^ v[0].hi;
    dl |= v[k].lo ^ v[0].lo;
    ascending = ascending && v[k].id > v[k - 1].id;
  }
  // When ids already ascend, the stable passes keep them so among equal digests, and sorting on id
  // bytes can be left out.
  if (!ascending)
    for (size_t k = 1; k < n; ++k) di |= v[k].id ^ v[0].id;
  struct Digit {
    int word;  // 0 id, 1 lo, 2 hi
    int shift;
  };
  // Digits are listed from least to most significant: id, then lo, then hi. The passes run in this
  // order, so the last one, on the highest byte, has the final say.
  std::vector<Digit> digits;
  for (int b = 0; b < 4; ++b)
    if ((di >> (8 * b)) & 0xFF) digits.push_back({0, 8 * b});
  for (int b = 0; b < 8; ++b)
    if ((dl >> (8 * b)) & 0xFF) digits.push_back({1, 8 * b});
  for (int b = 0; b < 8; ++b)
    if ((dh >> (8 * b)) & 0xFF) digits.push_back({2, 8 * b});
  if (digits.size() > 8) {
    std::sort(v.begin(), v.end(), less);
    return;
  }
  auto digit = [](const SortKey &k, const Digit &d) {
    const uint64_t w = d.word == 0 ? k.id : d.word == 1 ? k.lo : k.hi;
    return static_cast<size_t>((w >> d.shift) & 0xFF);
  };
  // All histograms are counted in one walk. They stay valid for the later passes, since reordering
  // the keys does not change how often a byte value occurs.
  std::vector<std::array<uint32_t, 256>> count(digits.size());  // zeroed
  for (const SortKey &k : v)
    for (size_t d = 0; d < digits.size(); ++d) ++count[d][digit(k, digits[d])];
  std::vector<SortKey> other(n);
  for (size_t d = 0; d < digits.size(); ++d) {
    uint32_t at[256], sum = 0;
    for (size_t b = 0; b < 256; ++b) {
      // The start of each byte value's range in the output: counts of 3, 0 and 2 give starts 0, 3
      // and 3.
      at[b] = sum;
      sum += count[d][b];
    }
    // Taking keys front to back and filling each range upwards keeps equal digits in their former
    // order, on which the result of the earlier passes depends.
    for (const SortKey &k : v) other[at[digit(k, digits[d])]++] = k;
    v.swap(other);
  }
}
}  // namespace

Prefix OrderList::prefixOf(const Rec *r) const {
  // Without key parts ord alone is the digest. Bit 0 stays clear, so comparisons never turn to
  // compareRecs.
  if (parts.empty()) return static_cast<Prefix>(r->ord) << 64;
  Packer p;
  for (const KeyPart &k : parts) {
    // The digest is full but key fields remain, so equal digests no longer prove equal keys.
    if (p.left == 0) {
      p.inexact = true;
      break;
    }
    bool present = L_->present(r, k.field);
    if (isTextType(k.type)) {
      p.putText(present ? L_->str(r, k.field) : std::string_view(), present, k, k.size);
    } else if (k.type == FieldType::Double) {
      p.put(present ? doubleBits(L_->dbl(r, k.field)) : 0, 64, k.desc);
    } else {
      p.put(present ? intCode(k.type, L_->i32(r, k.field)) : 0, widthOf(k.type), k.desc);
    }
  }
  return p.finish();
}

// Packs a search key in the same layout as prefixOf. The key may give fewer fields than the index
// has; the mask then limits comparison to the bits that were packed.
KeyPrefix OrderList::prefixOfKey(const KeyVal *key, size_t n) const {
  Packer p;
  bool exact = true;
  for (size_t i = 0; i < n && i < parts.size(); ++i) {
    const KeyPart &k = parts[i];
    const KeyVal &v = key[i];
    if (p.left == 0) {
      exact = false;
      break;
    }
    if (isTextType(k.type)) {
      p.putText(v.str, !v.null, k, k.size);
    } else if (k.type == FieldType::Double) {
      p.put(v.null ? 0 : doubleBits(v.num), 64, k.desc);
    } else if (v.null) {
      p.put(0, widthOf(k.type), k.desc);
    } else {
      double lo = k.type == FieldType::Bool ? 0 : (k.type == FieldType::Int16 ? -32768.0 : -2147483648.0);
      double hi = k.type == FieldType::Bool ? 1 : (k.type == FieldType::Int16 ? 32767.0 : 2147483647.0);
      double f = std::floor(v.num);
      if (f != v.num) exact = false;  // NaN, or a fraction: between two stored values
      // Written as a negated test so that NaN takes this branch too. After both branches f lies
      // within the field's range, which the cast to int64_t below needs.
      if (!(f >= lo)) {
        f = lo;
        exact = false;
      } else if (f > hi) {
        f = hi;
        exact = false;
      }
      p.put(intCode(k.type, static_cast<int64_t>(f)), widthOf(k.type), k.desc);
    }
  }
  KeyPrefix kp;
  int used = 127 - p.left;
  kp.bits = p.finish() & ~static_cast<Prefix>(1);
  // Covers the top bits that were used: a single Int16 field uses 17, so the mask is shifted by
  // 111. The empty key is handled apart because a shift by 128 would be undefined.
  kp.mask = used == 0 ? 0 : (~static_cast<Prefix>(0) << (128 - used));
  kp.exact = exact && !p.inexact;
  return kp;
}

void OrderList::clear() {
  blocks_.clear();
  lastPre_.clear();
  lastId_.clear();
  count_ = 0;
  passTotal_ = 0;
  treesChanged();
  ++version_;
}

std::unique_ptr<OrderList::Block> OrderList::newBlock() const {
  auto b = std::make_unique<Block>();
  // One entry more than kMax, because insert places the new entry first and splits the block
  // afterwards.
  b->pre.reserve(kMax + 1);
  b->ids.reserve(kMax + 1);
  return b;
}

// Returns the sign of a against b. Where the digests are equal, so are their flags, and testing
// one is enough; with the flag clear the keys are equal and the id breaks the tie without reading
// the second record.
int OrderList::cmpEntry(Prefix preA, const Rec *a, Prefix preB, uint32_t idB) const {
  if (preA != preB) return preA < preB ? -1 : 1;
  if (parts.empty() || !(preA & 1)) return a->id < idB ? -1 : (a->id > idB ? 1 : 0);
  return compareRecs(*L_, parts, a, (*recs_)[idB]);
}

// Negative means that the key goes before the entry. The entry's digest is cut to the key's bits,
// so with an exact key every entry sharing those leading fields counts as equal, and no record is
// read for it.
int OrderList::cmpKeyEntry(const KeyVal *key, size_t n, const KeyPrefix &k, Prefix preE, uint32_t idE) const {
  Prefix e = preE & k.mask;
  if (k.bits != e) return k.bits < e ? -1 : 1;
  if (k.exact) return 0;
  return compareKey(*L_, parts, key, n, (*recs_)[idE]);
}

// Replaces the whole content with the given ids. Pass tracking is switched off by this, so
// rebuildPass has to run before passing entries are asked for again.
void OrderList::build(std::vector<uint32_t> ids) {
  const std::vector<Rec *> &recs = *recs_;
  if (parts.empty()) {
    // insertion order: the ids come in that order (or are sorted by ord here)
    auto byOrd = [&](uint32_t a, uint32_t b) { return recs[a]->ord < recs[b]->ord; };
    if (!std::is_sorted(ids.begin(), ids.end(), byOrd)) std::sort(ids.begin(), ids.end(), byOrd);
    blocks_.clear();
    // Blocks are filled to three quarters, leaving a quarter free so that the next inserts do not
    // split them at once.
    const size_t fill = kMax * 3 / 4;
    for (size_t i = 0; i < ids.size(); i += fill) {
      auto blk = newBlock();
      size_t e = std::min(ids.size(), i + fill);
      for (size_t j = i; j < e; ++j) {
        blk->pre.push_back(static_cast<Prefix>(recs[ids[j]]->ord) << 64);
        blk->ids.push_back(ids[j]);
      }
      blocks_.push_back(std::move(blk));
    }
    lastPre_.resize(blocks_.size());
    lastId_.resize(blocks_.size());
    for (size_t b = 0; b < blocks_.size(); ++b) setLast(b);
    count_ = ids.size();
    passTracked_ = false;
    passTotal_ = 0;
    treesChanged();
    ++version_;
    assert(checkInvariants().empty());
    return;
  }
  std::vector<SortKey> es;
  es.reserve(ids.size());
  for (uint32_t id : ids) {
    const Prefix pre = prefixOf(recs[id]);
    es.push_back({static_cast<uint64_t>(pre >> 64), static_cast<uint64_t>(pre), id});
  }
  // One sort by digest and id, reading no record; then only the runs of equal
  // digests that do not hold their key whole are put in order by the records.
  sortByDigest(es);
  auto byRecord = [&](const SortKey &a, const SortKey &b) {
    int c = compareRecs(*L_, parts, recs[a.id], recs[b.id]);
    return c != 0 ? c < 0 : a.id < b.id;
  };
  auto sameDigest = [](const SortKey &a, const SortKey &b) { return a.hi == b.hi && a.lo == b.lo; };
  for (size_t i = 0; i < es.size();) {
    size_t j = i + 1;
    while (j < es.size() && sameDigest(es[j], es[i])) ++j;
    // Only a run of at least two entries with bit 0 set needs its records; a run with the bit
    // clear is already in order by id.
    if (j - i > 1 && (es[i].lo & 1) && !std::is_sorted(es.begin() + i, es.begin() + j, byRecord))
      std::sort(es.begin() + i, es.begin() + j, byRecord);
    i = j;
  }
  blocks_.clear();
  const size_t fill = kMax * 3 / 4;
  for (size_t i = 0; i < es.size(); i += fill) {
    auto blk = newBlock();
    size_t e = std::min(es.size(), i + fill);
    for (size_t j = i; j < e; ++j) {
      // Joins the two sorted words back into the digest, so the records need not be packed a
      // second time.
      blk->pre.push_back((static_cast<Prefix>(es[j].hi) << 64) | static_cast<Prefix>(es[j].lo));
      blk->ids.push_back(es[j].id);
    }
    blocks_.push_back(std::move(blk));
  }
  lastPre_.resize(blocks_.size());
  lastId_.resize(blocks_.size());
  for (size_t b = 0; b < blocks_.size(); ++b) setLast(b);
  count_ = es.size();
  passTracked_ = false;
  passTotal_ = 0;
  treesChanged();
  ++version_;
  assert(checkInvariants().empty());
}

// Finds the first block whose last entry is not before r: with last entries 10, 20 and 30, an
// entry 15 belongs to block 1. The digest passed in must be that of r.
size_t OrderList::findBlock(Prefix pre, const Rec *r) const {
  size_t lo = 0, hi = blocks_.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (cmpEntry(pre, r, lastPre_[mid], lastId_[mid]) <= 0) hi = mid;
    else lo = mid + 1;
  }
  return lo;  // blocks_.size() when r is after every entry
}

// Expects the record to hold its final field values and, while passes are tracked, the pass vector
// to hold its bit already, since a split recounts the moved entries from that vector.
void OrderList::insert(uint32_t id, bool pass) {
  const Rec *r = (*recs_)[id];
  Prefix pre = prefixOf(r);
  ++version_;
  ++count_;
  const bool counted = passTracked_ && pass;
  if (counted) ++passTotal_;
  if (blocks_.empty()) {
    auto blk = newBlock();
    blk->pre.push_back(pre);
    blk->ids.push_back(id);
    blk->pass = counted ? 1 : 0;
    blocks_.push_back(std::move(blk));
    lastPre_.assign(1, pre);
    lastId_.assign(1, id);
    treesChanged();
    return;
  }
  size_t b = findBlock(pre, r);
  // An entry after all others has no block of its own and is appended to the last one.
  if (b == blocks_.size()) b = blocks_.size() - 1;
  Block &blk = *blocks_[b];
  // the binary search below waits on one line of digests after the other:
  // they are all asked for first
  const char *digests = reinterpret_cast<const char *>(blk.pre.begin());
  for (size_t off = 0; off < blk.pre.size() * sizeof(Prefix); off += 64) __builtin_prefetch(digests + off);
  size_t lo = 0, hi = blk.ids.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (cmpEntry(pre, r, blk.pre[mid], blk.ids[mid]) <= 0) hi = mid;
    else lo = mid + 1;
  }
  // a record already in the list would compare equal to its own entry, found here
  assert(lo == blk.ids.size() || blk.ids[lo] != id);
  blk.pre.insert(blk.pre.begin() + static_cast<ptrdiff_t>(lo), pre);
  blk.ids.insert(blk.ids.begin() + static_cast<ptrdiff_t>(lo), id);
  setLast(b);
  // Remembered for splitOrMerge, which splits differently when entries arrive in ascending order.
  lastAppend_ = lo + 1 == blk.ids.size();
  // Trees that are out of date are left alone here; the next ensureTrees rebuilds them from the
  // blocks, this entry included.
  if (!treesDirty_) addTree(sizeTree_, b, 1);
  if (counted) {
    ++blk.pass;
    if (!treesDirty_) addTree(passTree_, b, 1);
  }
  if (blk.ids.size() > kMax) splitOrMerge(b);
}

// Packs the digest from the record as it is now, so this has to run before a key field is changed.
// The result can be handed to findIn, which then looks for the id alone.
size_t OrderList::blockOf(uint32_t id) const {
  const Rec *r = (*recs_)[id];
  size_t b = findBlock(prefixOf(r), r);
  if (b < blocks_.size()) {
    // the scan of findIn will read these lines
    const char *ids = reinterpret_cast<const char *>(blocks_[b]->ids.begin());
    const size_t bytes = blocks_[b]->ids.size() * sizeof(uint32_t);
    for (size_t off = 0; off < bytes; off += 64) __builtin_prefetch(ids + off);
  }
  return b;
}

bool OrderList::findIn(size_t b, uint32_t id, Pos &p) const {
  if (b >= blocks_.size()) return false;
  // Ids are unique within a list: a scan of the block's ids loads a few
  // adjacent cache lines at once where a binary search over the digests
  // waits for one line after the other.
  const Block &blk = *blocks_[b];
  const uint32_t *ids = blk.ids.begin();
  const size_t n = blk.ids.size();
  for (size_t i = 0; i < n; ++i)
    if (ids[i] == id) {
      p = {b, i};
      return true;
    }
  return false;
}

// Works only while the record still has the key it was stored with; after a key change the search
// may lead to another block and return false. In that case p is left as it was.
bool OrderList::find(uint32_t id, Pos &p) const {
  const Rec *r = (*recs_)[id];
  return findIn(findBlock(prefixOf(r), r), id, p);
}

// Must be called before the record's key fields change. An id that is not found is passed over
// without any effect.
void OrderList::remove(uint32_t id, bool pass) {
  Pos p;
  if (find(id, p)) eraseAt(p, pass);
}

// The pass argument is the state under which the entry was counted, not a new one; a different
// value would put the counts out of step.
void OrderList::eraseAt(Pos p, bool pass) {
  assert(p.b < blocks_.size() && p.i < blocks_[p.b]->ids.size() && count_ > 0);
  Block &blk = *blocks_[p.b];
  blk.pre.erase(blk.pre.begin() + static_cast<ptrdiff_t>(p.i));
  blk.ids.erase(blk.ids.begin() + static_cast<ptrdiff_t>(p.i));
  --count_;
  ++version_;
  if (!treesDirty_) addTree(sizeTree_, p.b, -1);
  if (passTracked_ && pass) {
    assert(blk.pass > 0 && passTotal_ > 0);  // the entry was counted as passing
    --blk.pass;
    --passTotal_;
    if (!treesDirty_) addTree(passTree_, p.b, -1);
  }
  // An emptied block has no last entry to copy; splitOrMerge drops it on the next line.
  if (!blk.ids.empty()) setLast(p.b);
  if (blk.ids.size() < kMax / 8) splitOrMerge(p.b);
}

// Tells whether the entry at p could stay there with the digest pre. Only the neighbours are
// compared, across block borders too; the entry's own stored digest is the old one and is not
// looked at.
bool OrderList::fitsAt(Pos p, Prefix pre, const Rec *r) const {
  const Block &blk = *blocks_[p.b];
  if (p.i > 0) {
    if (cmpEntry(pre, r, blk.pre[p.i - 1], blk.ids[p.i - 1]) <= 0) return false;
  } else if (p.b > 0 && cmpEntry(pre, r, lastPre_[p.b - 1], lastId_[p.b - 1]) <= 0) {
    return false;
  }
  if (p.i + 1 < blk.ids.size()) return cmpEntry(pre, r, blk.pre[p.i + 1], blk.ids[p.i + 1]) < 0;
  if (p.b + 1 < blocks_.size()) {
    const Block &nx = *blocks_[p.b + 1];
    return cmpEntry(pre, r, nx.pre[0], nx.ids[0]) < 0;
  }
  return true;
}

// Called after the record has its new values, with the position found before the change. An entry
// that no longer fits is erased under its old pass state and inserted again under the new one.
void OrderList::rekey(Pos p, uint32_t id, bool oldPass, bool newPass) {
  assert(at(p) == id);  // the entry was found with the record's old key
  const Rec *r = (*recs_)[id];
  Prefix pre = prefixOf(r);
  if (!fitsAt(p, pre, r)) {
    eraseAt(p, oldPass);
    insert(id, newPass);
    return;
  }
  // still between its neighbours: only the digest (and the pass count)
  // change, every position stays as it was
  Block &blk = *blocks_[p.b];
  blk.pre[p.i] = pre;
  // The last entry's digest is held twice, and findBlock reads the copy, so the copy has to
  // follow.
  if (p.i + 1 == blk.ids.size()) setLast(p.b);
  if (oldPass != newPass) changePass(p, newPass);
}

// Brings one block back within its limits after an insert or an erase: it is split when above
// kMax, dropped when empty, and joined with its successor when both are small.
void OrderList::splitOrMerge(size_t b) {
  Block &blk = *blocks_[b];
  if (blk.ids.size() > kMax) {
    auto nb = newBlock();
    // appends at the very end leave the full block as it is
    size_t half = (b + 1 == blocks_.size() && lastAppend_) ? kMax : blk.ids.size() / 2;
    assert(half > 0 && half < blk.ids.size());  // neither part empty
    nb->pre.assign(blk.pre.begin() + static_cast<ptrdiff_t>(half), blk.pre.end());
    nb->ids.assign(blk.ids.begin() + static_cast<ptrdiff_t>(half), blk.ids.end());
    blk.pre.resize(half);
    blk.ids.resize(half);
    if (passTracked_) {
      int moved = 0;
      for (uint32_t id : nb->ids) moved += (*passVec_)[id] ? 1 : 0;
      nb->pass = moved;
      blk.pass -= moved;
    }
    // The blocks are held by pointer, so blk stays valid although this insertion moves the
    // vector's elements.
    blocks_.insert(blocks_.begin() + static_cast<ptrdiff_t>(b + 1), std::move(nb));
    // Placeholders that keep both arrays at one entry per block; the two setLast calls fill in the
    // real values.
    lastPre_.insert(lastPre_.begin() + static_cast<ptrdiff_t>(b + 1), Prefix());
    lastId_.insert(lastId_.begin() + static_cast<ptrdiff_t>(b + 1), 0);
    setLast(b);
    setLast(b + 1);
    treesChanged();
    return;
  }
  if (blk.ids.empty()) {
    blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(b));
    lastPre_.erase(lastPre_.begin() + static_cast<ptrdiff_t>(b));
    lastId_.erase(lastId_.begin() + static_cast<ptrdiff_t>(b));
    treesChanged();
    return;
  }
  // Joins only when the result is at most half full, so the merged block does not soon have to be
  // split again.
  if (b + 1 < blocks_.size() && blk.ids.size() + blocks_[b + 1]->ids.size() <= kMax / 2) {
    Block &nx = *blocks_[b + 1];
    blk.pre.insert(blk.pre.end(), nx.pre.begin(), nx.pre.end());
    blk.ids.insert(blk.ids.end(), nx.ids.begin(), nx.ids.end());
    blk.pass += nx.pass;
    blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(b + 1));
    lastPre_.erase(lastPre_.begin() + static_cast<ptrdiff_t>(b + 1));
    lastId_.erase(lastId_.begin() + static_cast<ptrdiff_t>(b + 1));
    setLast(b);
    treesChanged();
  }
}

// Steps to the next entry whether it passes or not. Blocks are never left empty, so index 0 of the
// next block exists; at the end p stays where it was.
bool OrderList::advance(Pos &p) const {
  assert(p.b < blocks_.size());
  if (p.i + 1 < blocks_[p.b]->ids.size()) {
    ++p.i;
    return true;
  }
  if (p.b + 1 < blocks_.size()) {
    p = {p.b + 1, 0};
    return true;
  }
  return false;
}

bool OrderList::retreat(Pos &p) const {
  assert(p.b < blocks_.size());
  if (p.i > 0) {
    --p.i;
    return true;
  }
  if (p.b > 0) {
    p = {p.b - 1, blocks_[p.b - 1]->ids.size() - 1};
    return true;
  }
  return false;
}

// The running number of an entry is the size of all earlier blocks plus its place in its own: with
// sizes 3, 5 and 2, block 2 index 1 is number 9. posOf is the inverse.
size_t OrderList::global(Pos p) const {
  ensureTrees();
  return static_cast<size_t>(sumTree(sizeTree_, p.b)) + p.i;
}

Pos OrderList::posOf(size_t g) const {
  assert(g < count_);
  ensureTrees();
  int64_t before = 0;
  size_t b = searchTree(sizeTree_, static_cast<int64_t>(g), before);
  assert(b < blocks_.size() && g - static_cast<size_t>(before) < blocks_[b]->ids.size());
  return {b, g - static_cast<size_t>(before)};
}

// Two binary searches, one over the blocks' last entries and one inside the chosen block. The
// predicate must be false up to some entry and true from there on; when it never holds, the block
// number returned equals the number of blocks.
template <class GoesAfter>
Pos OrderList::firstWhere(GoesAfter goesAfter) const {
  size_t lo = 0, hi = blocks_.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (goesAfter(lastPre_[mid], lastId_[mid])) hi = mid;
    else lo = mid + 1;
  }
  if (lo == blocks_.size()) return {lo, 0};
  const Block &blk = *blocks_[lo];
  // The search below reads its digests and ids one after another: asked for
  // at once, they arrive together instead of one cache miss at a time.
  // (The whole room is asked for: its count lies past it, a miss of its own.)
  const char *pre = reinterpret_cast<const char *>(blk.pre.begin());
  for (size_t off = 0; off < (kMax + 1) * sizeof(Prefix); off += 64) __builtin_prefetch(pre + off);
  const char *ids = reinterpret_cast<const char *>(blk.ids.begin());
  for (size_t off = 0; off < (kMax + 1) * sizeof(uint32_t); off += 64) __builtin_prefetch(ids + off);
  size_t l = 0, h = blk.ids.size();
  while (l < h) {
    size_t mid = (l + h) / 2;
    if (goesAfter(blk.pre[mid], blk.ids[mid])) h = mid;
    else l = mid + 1;
  }
  return {lo, l};
}

size_t OrderList::bound(const KeyVal *key, size_t n, bool upper) const {
  // An empty key matches every entry, so its lower bound is 0 and its upper bound is the end.
  if (blocks_.empty() || n == 0) return upper ? count_ : 0;
  KeyPrefix kp = prefixOfKey(key, n);
  const Pos p = firstWhere([&](Prefix pre, uint32_t id) {
    // true when the entry belongs at or past the bound
    int c = cmpKeyEntry(key, n, kp, pre, id);
    // The lower bound stops at the first entry not before the key, the upper one at the first
    // entry after it: in 3, 5, 5, 8 the key 5 gives 1 and 3.
    return upper ? c < 0 : c <= 0;
  });
  if (p.b == blocks_.size()) return count_;
  ensureTrees();
  return static_cast<size_t>(sumTree(sizeTree_, p.b)) + p.i;
}

size_t OrderList::lowerBound(const KeyVal *key, size_t n) const { return bound(key, n, false); }

// Gives the lower bound as a position, so the trees are not needed. The caller supplies kp, which
// must come from prefixOfKey for the same key and n; p is written only when an entry was found.
bool OrderList::seekLower(const KeyVal *key, size_t n, const KeyPrefix &kp, Pos &p) const {
  if (blocks_.empty()) return false;
  const Pos at = firstWhere([&](Prefix pre, uint32_t id) { return cmpKeyEntry(key, n, kp, pre, id) <= 0; });
  if (at.b == blocks_.size()) return false;
  p = at;
  return at.i < blocks_[at.b]->ids.size();
}

size_t OrderList::upperBound(const KeyVal *key, size_t n) const { return bound(key, n, true); }

int OrderList::compareAt(const KeyVal *key, size_t n, Pos p) const {
  if (n == 0) return 0;
  return compareKey(*L_, parts, key, n, (*recs_)[blocks_[p.b]->ids[p.i]]);
}

// Keeps the address of the vector, which therefore has to outlive the tracking, and which is
// indexed by record id, not by position.
void OrderList::rebuildPass(const std::vector<uint8_t> &pass) {
  passVec_ = &pass;
  passTracked_ = true;
  passTotal_ = 0;
  for (auto &b : blocks_) {
    int n = 0;
    for (uint32_t id : b->ids) n += pass[id] ? 1 : 0;
    b->pass = n;
    passTotal_ += static_cast<size_t>(n);
  }
  treesChanged();
}

// Adjusts the counts only and does not write the pass vector. It must be called once for each real
// change of a bit, or the totals drift away from the vector.
void OrderList::changePass(Pos p, bool now) {
  if (!passTracked_) return;
  assert(now ? blocks_[p.b]->pass < static_cast<int>(blocks_[p.b]->ids.size()) : blocks_[p.b]->pass > 0);
  int d = now ? 1 : -1;
  blocks_[p.b]->pass += d;
  if (now) ++passTotal_;
  else --passTotal_;
  if (!treesDirty_) addTree(passTree_, p.b, d);
}

bool OrderList::nextPassing(Pos &p) const {
  assert(passTracked_ && p.b < blocks_.size());
  // first passing entry at or after p, through the block counts
  const Block &blk = *blocks_[p.b];
  if (blk.pass > 0)
    for (size_t j = p.i; j < blk.ids.size(); ++j)
      if ((*passVec_)[blk.ids[j]]) {
        p.i = j;
        return true;
      }
  ensureTrees();
  // Counts the passing entries up to the end of this block, which is also the zero-based number of
  // the first one after it. With 2, 0 and 3 passing per block, leaving block 0 gives 2, the first
  // in block 2.
  size_t k = static_cast<size_t>(sumTree(passTree_, p.b + 1));
  return nthPass(k, *passVec_, p);
}

bool OrderList::priorPassing(Pos &p) const {
  assert(passTracked_ && p.b < blocks_.size());
  const Block &blk = *blocks_[p.b];
  if (blk.pass > 0)
    for (size_t j = p.i + 1; j-- > 0;)
      if ((*passVec_)[blk.ids[j]]) {
        p.i = j;
        return true;
      }
  ensureTrees();
  size_t k = static_cast<size_t>(sumTree(passTree_, p.b));
  // No passing entry lies in an earlier block; k - 1 below would wrap round.
  if (k == 0) return false;
  return nthPass(k - 1, *passVec_, p);
}

size_t OrderList::passBefore(size_t g, const std::vector<uint8_t> &pass) const {
  assert(passTracked_);
  if (g >= count_) return passTotal_;
  // posOf also brings the trees up to date, which the sum on the next line relies on.
  Pos p = posOf(g);
  size_t n = static_cast<size_t>(sumTree(passTree_, p.b));
  const Block &blk = *blocks_[p.b];
  for (size_t j = 0; j < p.i; ++j) n += pass[blk.ids[j]] ? 1 : 0;
  return n;
}

bool OrderList::nthPass(size_t k, const std::vector<uint8_t> &pass, Pos &p) const {
  if (k >= passTotal_) return false;
  ensureTrees();
  int64_t before = 0;
  // Blocks without a passing entry add nothing to the running sum, so the search steps over them
  // and lands in the block that holds the wanted entry.
  size_t b = searchTree(passTree_, static_cast<int64_t>(k), before);
  assert(b < blocks_.size());
  size_t left = k - static_cast<size_t>(before);
  const Block &blk = *blocks_[b];
  for (size_t j = 0; j < blk.ids.size(); ++j) {
    if (pass[blk.ids[j]]) {
      if (left == 0) {
        p = {b, j};
        return true;
      }
      --left;
    }
  }
  assert(!"a block's pass count is above its passing entries");
  return false;
}

void OrderList::ensureTrees() const {
  if (!treesDirty_) return;
  treesDirty_ = false;
  size_t nb = blocks_.size();
  sizeTree_.assign(nb + 1, 0);
  for (size_t b = 0; b < nb; ++b) sizeTree_[b + 1] = static_cast<int64_t>(blocks_[b]->ids.size());
  // Builds the tree in one linear pass: each slot, complete when reached, is added to its parent,
  // found by adding the lowest set bit (6 leads to 8). Sizes 3, 5, 2, 4 become 3, 8, 2, 14.
  for (size_t i = 1; i <= nb; ++i) {
    size_t j = i + (i & (~i + 1));
    if (j <= nb) sizeTree_[j] += sizeTree_[i];
  }
  // Sized even without tracking, so both trees have the same number of slots; the entries are then
  // zero.
  passTree_.assign(nb + 1, 0);
  if (passTracked_) {
    for (size_t b = 0; b < nb; ++b) passTree_[b + 1] = blocks_[b]->pass;
    for (size_t i = 1; i <= nb; ++i) {
      size_t j = i + (i & (~i + 1));
      if (j <= nb) passTree_[j] += passTree_[i];
    }
  }
}

void OrderList::addTree(std::vector<int64_t> &t, size_t b, int64_t delta) const {
  assert(!treesDirty_ && t.size() == blocks_.size() + 1 && b < blocks_.size());
  size_t nb = t.size() - 1;
  // Block b is slot b + 1. With four blocks a change in block 2 touches slots 3 and 4, the ones
  // whose ranges include it.
  for (size_t i = b + 1; i <= nb; i += i & (~i + 1)) t[i] += delta;
}

// Sums the blocks before b, not b itself. With slots 3, 8, 2, 14, b = 3 adds slots 3 and 2: 2 + 8
// = 10.
int64_t OrderList::sumTree(const std::vector<int64_t> &t, size_t b) const {
  int64_t s = 0;
  for (size_t i = b; i > 0; i -= i & (~i + 1)) s += t[i];
  return s;
}

// Finds the block that holds entry number target and sets before to the total of the earlier
// blocks. With slots 3, 8, 2, 14 and target 9, slot 4 is too large, slot 2 is taken (8, leaving 1)
// and slot 3 is too large: block 2, before = 8. The target must be below the total, which the
// callers ensure.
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

// Returns the first mismatch as text, or an empty string. It packs every record's digest anew, so
// its cost grows with the whole list.
std::string OrderList::checkInvariants() const {
  auto at = [](const char *what, size_t b) { return std::string(what) + " (block " + std::to_string(b) + ")"; };
  if (lastPre_.size() != blocks_.size() || lastId_.size() != blocks_.size())
    return "the last entries are not one per block";
  size_t entries = 0, passing = 0;
  const Rec *prev = nullptr;
  Prefix prevPre = 0;
  for (size_t b = 0; b < blocks_.size(); ++b) {
    const Block &blk = *blocks_[b];
    if (blk.ids.empty()) return at("an empty block", b);
    if (blk.ids.size() > kMax) return at("a block above its size", b);
    if (blk.pre.size() != blk.ids.size()) return at("digests and ids are not as many", b);
    if (lastPre_[b] != blk.pre.back() || lastId_[b] != blk.ids.back()) return at("a stale last entry", b);
    int blockPassing = 0;
    for (size_t i = 0; i < blk.ids.size(); ++i) {
      const uint32_t id = blk.ids[i];
      if (!recs_ || id >= recs_->size() || !(*recs_)[id]) return at("an entry of no record", b);
      const Rec *r = (*recs_)[id];
      if (blk.pre[i] != prefixOf(r)) return at("a digest that is not its record's", b);
      // The previous entry is carried over from block to block, so the order is checked across
      // block borders as well; equal neighbours count as an error.
      if (prev && cmpEntry(prevPre, prev, blk.pre[i], id) >= 0) return at("entries out of order", b);
      prev = r;
      prevPre = blk.pre[i];
      if (passTracked_) {
        if (!passVec_ || id >= passVec_->size()) return at("an entry without a pass bit", b);
        blockPassing += (*passVec_)[id] ? 1 : 0;
      }
    }
    if (passTracked_ && blk.pass != blockPassing) return at("a pass count out of step", b);
    entries += blk.ids.size();
    passing += static_cast<size_t>(blockPassing);
  }
  if (entries != count_) return "size() is not the number of entries";
  if (passTracked_ && passing != passTotal_) return "passTotal() is not the sum of the pass counts";
  // Trees marked out of date may differ from the blocks until the next rebuild, so only current
  // ones are compared.
  if (!treesDirty_) {
    if (sizeTree_.size() != blocks_.size() + 1 || passTree_.size() != blocks_.size() + 1)
      return "the trees are not one slot per block";
    for (size_t b = 0; b < blocks_.size(); ++b) {
      if (sumTree(sizeTree_, b + 1) - sumTree(sizeTree_, b) != static_cast<int64_t>(blocks_[b]->ids.size()))
        return at("the size tree is out of step", b);
      if (passTracked_ && sumTree(passTree_, b + 1) - sumTree(passTree_, b) != blocks_[b]->pass)
        return at("the pass tree is out of step", b);
    }
  }
  return {};
}

}  // namespace land::table::detail
