// The two-word 128-bit integer of 32-bit targets against the compiler's own.
#include <gtest/gtest.h>

#include <random>

#include "base/uint128.h"

#if defined(__SIZEOF_INT128__)

namespace {

using land::base::PortableUint128;
using Native = unsigned __int128;

// Joins the halves with the shift and OR of the class under test, so an error in either shows up
// in the comparisons too.
PortableUint128 portable(Native v) {
  return (PortableUint128(static_cast<std::uint64_t>(v >> 64)) << 64) | PortableUint128(static_cast<std::uint64_t>(v));
}

void expectSame(PortableUint128 p, Native n) {
  EXPECT_EQ(p.high(), static_cast<std::uint64_t>(n >> 64));
  EXPECT_EQ(p.low(), static_cast<std::uint64_t>(n));
}

TEST(Uint128, AgreesWithTheCompilersOwn) {
  std::mt19937_64 rng(12345);
  // Edge words and random ones: carries and borrows across the halves.
  std::vector<std::uint64_t> words = {0, 1, ~std::uint64_t{0}, std::uint64_t{1} << 63, 0xFFFFFFFFu};
  for (int i = 0; i < 20; ++i) words.push_back(rng());
  for (std::uint64_t ah : words)
    for (std::uint64_t al : words) {
      Native a = (static_cast<Native>(ah) << 64) | al;
      // Reuses the two loop words crosswise. When ah equals al the high halves are equal, and the
      // order of a and b rests on the low halves.
      Native b = (static_cast<Native>(al) << 64) | (ah ^ 0x9E3779B97F4A7C15ull);
      PortableUint128 pa = portable(a), pb = portable(b);
      expectSame(pa + pb, a + b);
      expectSame(pa - pb, a - b);
      expectSame(pa & pb, a & b);
      expectSame(pa | pb, a | b);
      expectSame(pa ^ pb, a ^ b);
      expectSame(~pa, ~a);
      EXPECT_EQ(pa < pb, a < b);
      EXPECT_EQ(pa == pb, a == b);
      // The pairs above are never equal, because the XOR constant is not zero; this line covers
      // the true result.
      EXPECT_EQ(pa == pa, true);
      // The counts lie around the 32-bit and 64-bit borders. They stop at 127 because shifting the
      // native type by 128 is undefined.
      for (int n : {0, 1, 31, 32, 63, 64, 65, 96, 127}) {
        expectSame(pa << n, a << n);
        expectSame(pa >> n, a >> n);
      }
    }
}

TEST(Uint128, ConvertsLikeTheCompilersOwn) {
  // Negative values extend their sign into the high half: -1 sets all 128 bits.
  expectSame(PortableUint128(-1), static_cast<Native>(-1));
  expectSame(PortableUint128(std::int32_t{-5}), static_cast<Native>(std::int32_t{-5}));
  expectSame(PortableUint128(std::uint32_t{7}), static_cast<Native>(std::uint32_t{7}));
  PortableUint128 v = (PortableUint128(0x1234u) << 64) | PortableUint128(0xAABBCCDDEEFF0011ull);
  // Narrowing keeps the low bits: 0xAABBCCDDEEFF0011 becomes 0xEEFF0011.
  EXPECT_EQ(static_cast<std::uint32_t>(v), 0xEEFF0011u);
  EXPECT_EQ(static_cast<std::uint64_t>(v >> 64), 0x1234u);
  EXPECT_TRUE(static_cast<bool>(v));
  EXPECT_FALSE(static_cast<bool>(PortableUint128()));
}

}  // namespace

#endif
