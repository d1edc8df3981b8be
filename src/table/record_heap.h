// The memory of one table's records: blocks carved one after another from
// large chunks, so that a table of a million records makes a few hundred
// allocations instead of a million, and a record costs no allocator header.
// A chunk goes back when its last record is freed; a table that is cleared
// or destroyed gives back every chunk at once.
#pragma once

#include "table/record.h"

#include <cstddef>
#include <vector>

namespace land::table::detail {

class RecordHeap {
 public:
  RecordHeap() = default;
  RecordHeap(RecordHeap &&other) noexcept;
  RecordHeap &operator=(RecordHeap &&other) noexcept;
  RecordHeap(const RecordHeap &) = delete;
  RecordHeap &operator=(const RecordHeap &) = delete;
  ~RecordHeap() { clear(); }

  // A block for a record of the given bytes (its header included), aligned
  // for the header. Throws std::bad_alloc.
  Rec *alloc(size_t bytes);
  // Whether a block of the given bytes comes from the chunk in use (one
  // longer has a chunk of its own).
  bool carves(size_t bytes) const { return bytes <= nextCap_ / 4; }
  // Gives back the end of r, the block this heap carved last, which needs
  // only the given bytes (a record built in a block of its longest size).
  void shrinkLast(Rec *r, size_t bytes);
  // A copy of the record r in a block of this heap (header and payload).
  Rec *copy(const Rec *r);
  // Gives back the block of r, a record of this heap.
  void free(Rec *r);
  // Gives back every block.
  void clear();

  size_t chunkCount() const { return chunks_.size(); }

  // Chunks double from the first size to the last.
  static constexpr size_t kFirstChunk = size_t(16) << 10;
  static constexpr size_t kLastChunk = size_t(64) << 10;

 private:
  struct Chunk {
    unsigned char *start = nullptr;
    size_t cap = 0;
    size_t used = 0;
    size_t live = 0;  // records not freed
  };
  Rec *carve(Chunk &c, size_t bytes);
  size_t addChunk(size_t cap);  // its index (chunks_ stay sorted by address)
  void dropChunk(size_t i);

  std::vector<Chunk> chunks_;  // by address
  size_t bump_ = 0;            // the chunk new blocks come from (== size: none)
  size_t nextCap_ = kFirstChunk;
};

}  // namespace land::table::detail
