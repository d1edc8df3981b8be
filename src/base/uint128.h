// An unsigned 128-bit integer for sort keys: the compiler's own where it has
// one (64-bit targets), else a pair of 64-bit words with the same operations
// (32-bit targets). Only what keys need: shifts, bit operations, addition and
// subtraction modulo 2^128, comparisons and conversions to and from the
// built-in integers.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>

namespace land::base {

// The value is hi_ * 2^64 + lo_. The binary operators work on the two words and build their result
// with make, and the compound forms assign the result of the binary ones, so carry and shift rules
// stand in one place.
class PortableUint128 {
 public:
  constexpr PortableUint128() = default;
  template <std::unsigned_integral T>
  constexpr PortableUint128(T v) : hi_(0), lo_(v) {}
  // A negative value is sign-extended as in a conversion to a built-in unsigned type: -2 gives a
  // high word of all ones and a low word ending in FE.
  template <std::signed_integral T>
  constexpr PortableUint128(T v)
      : hi_(v < 0 ? ~std::uint64_t{0} : 0), lo_(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))) {}

  template <std::integral T>
  explicit constexpr operator T() const {
    // The high word is dropped, so the result is the value modulo 2^64, narrowed further for
    // smaller types.
    return static_cast<T>(lo_);
  }
  // bool is an integral type too, but this non-template operator is preferred over the template.
  // It tests both words because 2^64 has a zero low word.
  explicit constexpr operator bool() const { return (hi_ | lo_) != 0; }

  constexpr std::uint64_t high() const { return hi_; }
  constexpr std::uint64_t low() const { return lo_; }

  // The hand-written <=> below does not supply ==, so equality is declared separately.
  friend constexpr bool operator==(const PortableUint128 &, const PortableUint128 &) = default;
  friend constexpr std::strong_ordering operator<=>(const PortableUint128 &a, const PortableUint128 &b) {
    if (a.hi_ != b.hi_) return a.hi_ <=> b.hi_;
    return a.lo_ <=> b.lo_;
  }

  friend constexpr PortableUint128 operator~(PortableUint128 a) { return make(~a.hi_, ~a.lo_); }
  friend constexpr PortableUint128 operator&(PortableUint128 a, PortableUint128 b) {
    return make(a.hi_ & b.hi_, a.lo_ & b.lo_);
  }
  friend constexpr PortableUint128 operator|(PortableUint128 a, PortableUint128 b) {
    return make(a.hi_ | b.hi_, a.lo_ | b.lo_);
  }
  friend constexpr PortableUint128 operator^(PortableUint128 a, PortableUint128 b) {
    return make(a.hi_ ^ b.hi_, a.lo_ ^ b.lo_);
  }
  friend constexpr PortableUint128 operator+(PortableUint128 a, PortableUint128 b) {
    std::uint64_t lo = a.lo_ + b.lo_;
    // An unsigned sum that wrapped is smaller than either operand: low words 2^64-1 and 1 add to
    // 0, so 1 is carried into the high word.
    return make(a.hi_ + b.hi_ + (lo < a.lo_ ? 1 : 0), lo);
  }
  friend constexpr PortableUint128 operator-(PortableUint128 a, PortableUint128 b) {
    // A smaller low word borrows from the high one: 0 - 1 gives two words of all ones, which is
    // 2^128-1.
    return make(a.hi_ - b.hi_ - (a.lo_ < b.lo_ ? 1 : 0), a.lo_ - b.lo_);
  }
  // Shifts by 0 to 127 bits, as for the built-in type.
  friend constexpr PortableUint128 operator<<(PortableUint128 a, int n) {
    // Without this return the last line would shift a 64-bit word by 64, which is undefined.
    if (n == 0) return a;
    // The low word moves wholly into the high one: 1 << 70 gives a high word of 1 << 6 = 64.
    if (n >= 64) return make(a.lo_ << (n - 64), 0);
    return make((a.hi_ << n) | (a.lo_ >> (64 - n)), a.lo_ << n);
  }
  friend constexpr PortableUint128 operator>>(PortableUint128 a, int n) {
    if (n == 0) return a;
    if (n >= 64) return make(0, a.hi_ >> (n - 64));
    // The bits leaving the high word enter the top of the low one: a high word of 1 shifted by 4
    // sets bit 60 there.
    return make(a.hi_ >> n, (a.lo_ >> n) | (a.hi_ << (64 - n)));
  }

  constexpr PortableUint128 &operator&=(PortableUint128 b) { return *this = *this & b; }
  constexpr PortableUint128 &operator|=(PortableUint128 b) { return *this = *this | b; }
  constexpr PortableUint128 &operator^=(PortableUint128 b) { return *this = *this ^ b; }
  constexpr PortableUint128 &operator+=(PortableUint128 b) { return *this = *this + b; }
  constexpr PortableUint128 &operator-=(PortableUint128 b) { return *this = *this - b; }
  constexpr PortableUint128 &operator<<=(int n) { return *this = *this << n; }
  constexpr PortableUint128 &operator>>=(int n) { return *this = *this >> n; }

 private:
  static constexpr PortableUint128 make(std::uint64_t hi, std::uint64_t lo) {
    PortableUint128 r;
    r.hi_ = hi;
    r.lo_ = lo;
    return r;
  }
  // The initializers make a default-constructed value 0; a local unsigned __int128 starts
  // indeterminate, so code using Uint128 must set its variables.
  std::uint64_t hi_ = 0, lo_ = 0;
};

#if defined(__SIZEOF_INT128__) && !defined(LAND_PORTABLE_UINT128)
using Uint128 = unsigned __int128;
#else
using Uint128 = PortableUint128;
#endif

}  // namespace land::base
