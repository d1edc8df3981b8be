// One order over the records of a table (an index, or insertion order): a
// list of blocks of record ids sorted by key and, among equal keys, by
// record id (the older record first), with the block sizes and filter pass
// counts in Fenwick trees so that positions, counts and searches cost
// O(log n).
//
// Every entry carries a 128-bit digest of its record's key, taken from every
// key field in turn (see Prefix), so that most comparisons compare two
// digests and read no record. In insertion order the digest is the record's
// place in that order (Rec::ord) in the top 64 bits.
#pragma once

#include "base/uint128.h"
#include "table/record.h"

#include <cassert>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace land::table::detail {

// Order-preserving digest of a record's key: the key fields packed from the
// top bit down in key order, each in a fixed width with 0 for null (a Bool
// in 2 bits, an Int16 in 17, other integers in 33, a Double in 64 bits of
// its value's order; a text as its first bytes, ASCII letters folded for a
// case-blind field, padded with 0 to the field's size or to what room is
// left, then a length byte), every bit inverted for a descending field.
// Bit 0 is set when some field did not fit whole (a longer text, or no room
// left for the later fields): equal digests then say nothing and the records
// decide. Without it, equal digests are equal keys.
using Prefix = base::Uint128;

struct KeyPrefix {
  Prefix bits = 0;
  Prefix mask = 0;     // the bits that belong to the key's fields
  bool exact = false;  // every key field encoded whole
};

// A vector of at most N elements kept inside its owner (a block is one
// allocation: no pointer to follow before its entries).
template <class T, size_t N>
class FixedVec {
 public:
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  T &operator[](size_t i) {
    assert(i < n_);
    return v_[i];
  }
  const T &operator[](size_t i) const {
    assert(i < n_);
    return v_[i];
  }
  const T &back() const {
    assert(n_ > 0);
    return v_[n_ - 1];
  }
  T *begin() { return v_; }
  T *end() { return v_ + n_; }
  const T *begin() const { return v_; }
  const T *end() const { return v_ + n_; }
  void reserve(size_t) {}
  void push_back(const T &x) {
    assert(n_ < N);
    v_[n_++] = x;
  }
  void resize(size_t n) {  // shrinking only
    assert(n <= n_);
    n_ = n;
  }
  void insert(T *pos, const T &x) {
    assert(n_ < N && pos >= begin() && pos <= end());
    std::memmove(pos + 1, pos, static_cast<size_t>(end() - pos) * sizeof(T));
    *pos = x;
    ++n_;
  }
  void insert(T *pos, const T *first, const T *last) {  // at the end only
    (void)pos;
    assert(pos == end() && n_ + static_cast<size_t>(last - first) <= N);
    std::memcpy(end(), first, static_cast<size_t>(last - first) * sizeof(T));
    n_ += static_cast<size_t>(last - first);
  }
  void erase(T *pos) {
    assert(pos >= begin() && pos < end());
    std::memmove(pos, pos + 1, static_cast<size_t>(end() - pos - 1) * sizeof(T));
    --n_;
  }
  void assign(const T *first, const T *last) {
    assert(static_cast<size_t>(last - first) <= N);
    n_ = static_cast<size_t>(last - first);
    std::memcpy(v_, first, n_ * sizeof(T));
  }

 private:
  T v_[N];
  size_t n_ = 0;
};

struct Pos {
  size_t b = 0;  // block
  size_t i = 0;  // entry in the block
};

// Invariants between two calls (checkInvariants tells the first one that
// does not hold):
//  - No block is empty, none holds more than kMax entries, and a block's
//    digests and ids are as many.
//  - Block after block, the entries are in strictly ascending order of
//    cmpEntry (digest, then the records' keys, then the record ids), so a
//    record has at most one entry.
//  - An entry's digest is prefixOf its record as stored: a record whose key
//    changes is rekeyed (or removed and inserted) before the next search.
//  - lastPre_[b] and lastId_[b] are the last entry of block b; size() is the
//    number of entries.
//  - While passes are tracked, a block's pass is the number of its entries
//    whose bit in the pass vector is set, and passTotal() their sum: the
//    table sets a bit before it tells the list (insert, rekey, changePass).
//  - Unless treesDirty_, sizeTree_ and passTree_ are the Fenwick trees of
//    the block sizes and pass counts, one slot per block after slot 0.
//  - version() changes whenever an entry may have changed position (build,
//    clear, insert, remove, a rekey that moves the entry).
class OrderList {
 public:
  // Parts of the key; empty for insertion order.
  std::vector<KeyPart> parts;

  void attach(const Layout *L, const std::vector<Rec *> *recs) {
    L_ = L;
    recs_ = recs;
  }
  size_t size() const { return count_; }
  uint64_t version() const { return version_; }
  void clear();

  // Rebuilds from every given record id (any order; sorted here).
  void build(std::vector<uint32_t> ids);

  void insert(uint32_t id, bool pass);
  void remove(uint32_t id, bool pass);
  bool find(uint32_t id, Pos &p) const;
  // find in two steps, so that the blocks of several lists load together:
  // the block that holds id (asked for at once), then the entry in it.
  size_t blockOf(uint32_t id) const;
  bool findIn(size_t b, uint32_t id, Pos &p) const;
  // The record of the entry at p (found with its old key) now holds a new
  // key: the entry moves to its new place, or is updated where it is when
  // that place did not change (positions, and version(), then stay).
  void rekey(Pos p, uint32_t id, bool oldPass, bool newPass);

  uint32_t at(Pos p) const {
    assert(p.b < blocks_.size());
    return blocks_[p.b]->ids[p.i];
  }
  bool advance(Pos &p) const;  // false at the end (p unchanged)
  bool retreat(Pos &p) const;  // false at the start (p unchanged)
  size_t global(Pos p) const;  // 0-based position
  Pos posOf(size_t g) const;   // g < size()

  // First position whose leading n key fields are >= key (lower) / > key (upper).
  size_t lowerBound(const KeyVal *key, size_t n) const;
  size_t upperBound(const KeyVal *key, size_t n) const;
  // Order of a key against the record at a position.
  int compareAt(const KeyVal *key, size_t n, Pos p) const;
  // The same with the key's digest (most comparisons then read no record).
  int compareAt(const KeyVal *key, size_t n, const KeyPrefix &kp, Pos p) const {
    return n == 0 ? 0 : cmpKeyEntry(key, n, kp, blocks_[p.b]->pre[p.i], blocks_[p.b]->ids[p.i]);
  }
  // Position of the lower bound; false when it is past the end.
  bool seekLower(const KeyVal *key, size_t n, const KeyPrefix &kp, Pos &p) const;

  // Pass counts (the filter) per block: tracked after rebuildPass, until dropPass.
  void rebuildPass(const std::vector<uint8_t> &pass);
  void dropPass() { passTracked_ = false; }
  bool passTracked() const { return passTracked_; }
  size_t passTotal() const { return passTotal_; }
  size_t passBefore(size_t g, const std::vector<uint8_t> &pass) const;  // passing at positions < g
  bool nthPass(size_t k, const std::vector<uint8_t> &pass, Pos &p) const;  // k-th (0-based) passing
  int blockPass(size_t b) const { return blocks_[b]->pass; }
  // The pass bit of the entry at p changed to now (the caller updated the bits).
  void changePass(Pos p, bool now);
  // Moves p to the first passing entry at or after it (before it, for prior);
  // false when there is none. Needs tracked passes.
  bool nextPassing(Pos &p) const;
  bool priorPassing(Pos &p) const;
  size_t blockCount() const { return blocks_.size(); }
  size_t blockSize(size_t b) const { return blocks_[b]->ids.size(); }

  Prefix prefixOf(const Rec *r) const;
  KeyPrefix prefixOfKey(const KeyVal *key, size_t n) const;

  // The first invariant above that does not hold, "" when all do. Reads every
  // entry (and its record): for tests and debug checks at rare points.
  std::string checkInvariants() const;

 private:
  static constexpr size_t kMax = 128;
  struct Block {
    FixedVec<Prefix, kMax + 1> pre;
    FixedVec<uint32_t, kMax + 1> ids;
    int pass = 0;
  };

  int cmpEntry(Prefix preA, const Rec *a, Prefix preB, uint32_t idB) const;
  int cmpKeyEntry(const KeyVal *key, size_t n, const KeyPrefix &k, Prefix preE, uint32_t idE) const;
  size_t findBlock(Prefix pre, const Rec *r) const;
  void eraseAt(Pos p, bool pass);
  // Whether an entry (pre, r) at p would still lie between its neighbours.
  bool fitsAt(Pos p, Prefix pre, const Rec *r) const;
  size_t bound(const KeyVal *key, size_t n, bool upper) const;
  // The first entry for which goesAfter(prefix, id) holds, the entries being
  // ordered so that it holds from some entry on; b == number of blocks when
  // there is none.
  template <class GoesAfter>
  Pos firstWhere(GoesAfter goesAfter) const;
  // Block counts live in Fenwick trees, rebuilt on demand after blocks were
  // split, merged or dropped (a push of records asks for no position).
  void treesChanged() { treesDirty_ = true; }
  void ensureTrees() const;
  void addTree(std::vector<int64_t> &t, size_t b, int64_t delta) const;
  int64_t sumTree(const std::vector<int64_t> &t, size_t b) const;  // blocks < b
  size_t searchTree(const std::vector<int64_t> &t, int64_t target, int64_t &before) const;
  void splitOrMerge(size_t b);
  void setLast(size_t b) {
    assert(b < blocks_.size() && b < lastPre_.size() && b < lastId_.size());
    lastPre_[b] = blocks_[b]->pre.back();
    lastId_[b] = blocks_[b]->ids.back();
  }
  std::unique_ptr<Block> newBlock() const;

  const Layout *L_ = nullptr;
  const std::vector<Rec *> *recs_ = nullptr;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::vector<Prefix> lastPre_;    // last entry of each block, for the search over blocks
  std::vector<uint32_t> lastId_;
  mutable std::vector<int64_t> sizeTree_, passTree_;
  mutable bool treesDirty_ = true;
  bool lastAppend_ = false;  // the last insert went to the end of its block
  size_t count_ = 0;
  size_t passTotal_ = 0;
  bool passTracked_ = false;
  const std::vector<uint8_t> *passVec_ = nullptr;
  uint64_t version_ = 0;
};

}  // namespace land::table::detail
