// The blocks of a record heap under a random mix of records, long ones
// among them, freed in any order: no two live blocks overlap (each keeps the
// bytes written into it), and a heap whose records are all freed holds no
// chunk but the one new records come from.
#include "table/record_heap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using namespace land::table::detail;

namespace {

struct Live {
  Rec *r;
  size_t bytes;
  unsigned char fill;
};

void write(const Live &l) { std::memset(reinterpret_cast<unsigned char *>(l.r) + sizeof(Rec), l.fill, l.bytes - sizeof(Rec)); }

bool intact(const Live &l) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(l.r) + sizeof(Rec);
  for (size_t i = 0; i < l.bytes - sizeof(Rec); ++i)
    if (p[i] != l.fill) return false;
  return true;
}

TEST(RecordHeap, BlocksKeepTheirBytesAndChunksGoBackWhenEmpty) {
  std::mt19937 rng(11);
  RecordHeap heap;
  std::vector<Live> live;
  for (int round = 0; round < 3; ++round) {
    for (int op = 0; op < 20000; ++op) {
      if (live.empty() || rng() % 3 != 0) {
        // mostly short records, now and then one longer than a chunk
        size_t payload = rng() % 200;
        if (rng() % 500 == 0) payload = (size_t(1) << 20) + rng() % 100000;
        Live l{heap.alloc(sizeof(Rec) + payload), sizeof(Rec) + payload, static_cast<unsigned char>(rng())};
        ASSERT_EQ(reinterpret_cast<uintptr_t>(l.r) % alignof(Rec), 0u);
        l.r->size = static_cast<uint32_t>(payload);
        write(l);
        live.push_back(l);
      } else {
        size_t i = rng() % live.size();
        ASSERT_TRUE(intact(live[i]));
        heap.free(live[i].r);
        live[i] = live.back();
        live.pop_back();
      }
    }
    for (const Live &l : live) ASSERT_TRUE(intact(l));
    // a copy is a block of its own with the same bytes
    Live c{heap.copy(live.front().r), live.front().bytes, live.front().fill};
    ASSERT_NE(c.r, live.front().r);
    ASSERT_TRUE(intact(c));
    live.push_back(c);
    while (!live.empty()) {
      size_t i = rng() % live.size();
      heap.free(live[i].r);
      live[i] = live.back();
      live.pop_back();
    }
    EXPECT_LE(heap.chunkCount(), 1u) << "round " << round;
  }
  RecordHeap moved = std::move(heap);
  EXPECT_EQ(heap.chunkCount(), 0u);
  Rec *r = moved.alloc(sizeof(Rec) + 10);
  moved.free(r);
  moved.clear();
  EXPECT_EQ(moved.chunkCount(), 0u);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The heap tells AddressSanitizer which bytes hold no record: a read of a
// freed record, or of a block that a load gave back, is reported.
TEST(RecordHeapDeathTest, AFreedRecordIsUnreadableUnderAddressSanitizer) {
  auto readFreed = [](bool shrunk) {
    RecordHeap heap;
    Rec *keep = heap.alloc(sizeof(Rec) + 64);
    keep->size = 64;
    Rec *r = heap.alloc(sizeof(Rec) + 200);
    r->size = 200;
    volatile const unsigned char *p = r->payload();
    if (shrunk) {
      heap.shrinkLast(r, sizeof(Rec) + 16);
      return static_cast<int>(p[100]);
    }
    heap.free(r);
    return static_cast<int>(p[0]);
  };
  EXPECT_DEATH(readFreed(false), "use-after-poison");
  EXPECT_DEATH(readFreed(true), "use-after-poison");
}
#endif
