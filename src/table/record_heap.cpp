#include "table/record_heap.h"

// Under AddressSanitizer the parts of a chunk that hold no record are marked
// unreadable, so that a read of a freed record, or of a table's kept chunk,
// is still reported as the allocator's own blocks would be.
#if defined(__SANITIZE_ADDRESS__)
#define LAND_RECORD_HEAP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LAND_RECORD_HEAP_ASAN 1
#endif
#endif
#ifdef LAND_RECORD_HEAP_ASAN
#include <sanitizer/asan_interface.h>
#endif

#include <algorithm>
#include <cassert>
#include <cstring>
#include <atomic>
#include <thread>
#include <type_traits>
#include <new>
#include <utility>

namespace land::table::detail {

namespace {

constexpr size_t kAlign = alignof(Rec);

size_t roundUp(size_t bytes) { return (bytes + kAlign - 1) & ~(kAlign - 1); }

#ifdef LAND_RECORD_HEAP_ASAN
void hide(const void *p, size_t n) { __asan_poison_memory_region(p, n); }
void show(const void *p, size_t n) { __asan_unpoison_memory_region(p, n); }
#else
void hide(const void *, size_t) {}
void show(const void *, size_t) {}
#endif

// Chunks of the largest regular size that tables gave back, kept for the
// next table (a table loaded again, a copy): memory fresh from the system
// costs a page fault every 4 KB, more than filling it. At most kKept are
// kept; the storage is trivially destructible, so a table destroyed after
// the library's statics still finds it, and Reaper gives the chunks back
// when the library is unloaded. The lock is a flag made before any code runs
// and never torn down (it is taken once a chunk: no contention to speak of).
constexpr size_t kKept = 512;  // 32 MB
constinit std::atomic_flag keptBusy;
static_assert(std::is_trivially_destructible_v<std::atomic_flag>);

struct KeptLock {
  KeptLock() {
    while (keptBusy.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  ~KeptLock() { keptBusy.clear(std::memory_order_release); }
  KeptLock(const KeptLock &) = delete;
  KeptLock &operator=(const KeptLock &) = delete;
};

void *kept[kKept];
size_t keptCount = 0;
bool keptClosed = false;

struct Reaper {
  ~Reaper() {
    KeptLock held;
    for (size_t i = 0; i < keptCount; ++i) {
      show(kept[i], RecordHeap::kLastChunk);
      ::operator delete(kept[i]);
    }
    keptCount = 0;
    keptClosed = true;
  }
} reaper;

void *newChunk(size_t cap) {
  void *p = nullptr;
  if (cap == RecordHeap::kLastChunk) {
    KeptLock held;
    if (keptCount) p = kept[--keptCount];
  }
  if (!p) p = ::operator new(cap);
  hide(p, cap);
  return p;
}

void deleteChunk(void *p, size_t cap) {
  hide(p, cap);
  if (cap == RecordHeap::kLastChunk) {
    KeptLock held;
    if (!keptClosed && keptCount < kKept) {
      kept[keptCount++] = p;
      return;
    }
  }
  show(p, cap);
  ::operator delete(p);
}

}  // namespace

RecordHeap::RecordHeap(RecordHeap &&other) noexcept { *this = std::move(other); }

RecordHeap &RecordHeap::operator=(RecordHeap &&other) noexcept {
  if (this != &other) {
    clear();
    chunks_ = std::move(other.chunks_);
    bump_ = other.bump_;
    nextCap_ = other.nextCap_;
    other.chunks_.clear();
    other.bump_ = 0;
    other.nextCap_ = kFirstChunk;
  }
  return *this;
}

Rec *RecordHeap::carve(Chunk &c, size_t bytes) {
  Rec *r = reinterpret_cast<Rec *>(c.start + c.used);
  show(r, bytes);
  c.used += bytes;
  ++c.live;
  return r;
}

size_t RecordHeap::addChunk(size_t cap) {
  Chunk c;
  c.start = static_cast<unsigned char *>(newChunk(cap));
  c.cap = cap;
  auto at = std::upper_bound(chunks_.begin(), chunks_.end(), c.start,
                             [](const unsigned char *p, const Chunk &k) { return p < k.start; });
  const size_t i = static_cast<size_t>(at - chunks_.begin());
  try {
    chunks_.insert(at, c);
  } catch (...) {
    deleteChunk(c.start, cap);
    throw;
  }
  if (bump_ >= i && bump_ < chunks_.size() - 1) ++bump_;
  else if (bump_ == chunks_.size() - 1) bump_ = chunks_.size();  // "none" keeps meaning none
  return i;
}

void RecordHeap::dropChunk(size_t i) {
  deleteChunk(chunks_[i].start, chunks_[i].cap);
  chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(i));
  if (bump_ > i) --bump_;
  else if (bump_ == i) bump_ = chunks_.size();
}

Rec *RecordHeap::alloc(size_t bytes) {
  bytes = roundUp(bytes);
  if (bump_ < chunks_.size()) {
    Chunk &c = chunks_[bump_];
    if (c.cap - c.used >= bytes) return carve(c, bytes);
  }
  // A record longer than a quarter of the chunks to come (a long memo or
  // picture) has a chunk of its own, and the current chunk stays.
  if (!carves(bytes)) return carve(chunks_[addChunk(bytes)], bytes);
  const size_t i = addChunk(nextCap_);
  bump_ = i;
  nextCap_ = std::min(nextCap_ * 2, kLastChunk);
  return carve(chunks_[bump_], bytes);
}

void RecordHeap::shrinkLast(Rec *r, size_t bytes) {
  assert(bump_ < chunks_.size());
  Chunk &c = chunks_[bump_];
  const size_t at = static_cast<size_t>(reinterpret_cast<unsigned char *>(r) - c.start);
  assert(at < c.used && at + roundUp(bytes) <= c.used);
  hide(c.start + at + roundUp(bytes), c.used - (at + roundUp(bytes)));
  c.used = at + roundUp(bytes);
}

Rec *RecordHeap::copy(const Rec *r) {
  const size_t bytes = sizeof(Rec) + r->size;
  Rec *c = alloc(bytes);
  std::memcpy(static_cast<void *>(c), r, bytes);
  return c;
}

void RecordHeap::free(Rec *r) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(r);
  auto at = std::upper_bound(chunks_.begin(), chunks_.end(), p,
                             [](const unsigned char *q, const Chunk &k) { return q < k.start; });
  assert(at != chunks_.begin());
  const size_t i = static_cast<size_t>(at - chunks_.begin()) - 1;
  Chunk &c = chunks_[i];
  hide(r, sizeof(Rec) + r->size);
  if (--c.live > 0) return;
  if (i == bump_) {
    c.used = 0;  // the chunk in use starts again
    hide(c.start, c.cap);
  }
  else dropChunk(i);
}

void RecordHeap::clear() {
  for (Chunk &c : chunks_) deleteChunk(c.start, c.cap);
  chunks_.clear();
  bump_ = 0;
  nextCap_ = kFirstChunk;
}

}  // namespace land::table::detail
