// One order over the records of a table (an index, or insertion order):
// a list of blocks of record ids kept sorted by (key, insertion order), with
// block counts in Fenwick trees so that positions, counts and searches cost
// O(log n). Every entry carries a 64-bit prefix of its first key field so
// that most comparisons need not read the record.
#pragma once

#include "base/uint128.h"
#include "table/record.h"

#include <cstddef>
#include <cstring>
#include <cstdint>
#include <memory>
#include <vector>

namespace land::table::detail {

// Order-preserving digest of a record's key: the key fields packed from the
// top bit down (fixed widths per field), bit 0 set when some field did not
// fit whole, in which case equal digests say nothing and the records decide.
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
  T &operator[](size_t i) { return v_[i]; }
  const T &operator[](size_t i) const { return v_[i]; }
  const T &back() const { return v_[n_ - 1]; }
  T *begin() { return v_; }
  T *end() { return v_ + n_; }
  const T *begin() const { return v_; }
  const T *end() const { return v_ + n_; }
  void reserve(size_t) {}
  void push_back(const T &x) { v_[n_++] = x; }
  void resize(size_t n) { n_ = n; }  // shrinking only
  void insert(T *pos, const T &x) {
    std::memmove(pos + 1, pos, static_cast<size_t>(end() - pos) * sizeof(T));
    *pos = x;
    ++n_;
  }
  void insert(T *pos, const T *first, const T *last) {  // at the end only
    (void)pos;
    std::memcpy(end(), first, static_cast<size_t>(last - first) * sizeof(T));
    n_ += static_cast<size_t>(last - first);
  }
  void erase(T *pos) {
    std::memmove(pos, pos + 1, static_cast<size_t>(end() - pos - 1) * sizeof(T));
    --n_;
  }
  void assign(const T *first, const T *last) {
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

  uint32_t at(Pos p) const { return blocks_[p.b]->ids[p.i]; }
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
