// The Goldilocks prime field GF(p), p = 2^64 - 2^32 + 1, in two representations:
//  - GoldilocksField: any 64-bit word, denoting its value mod p (words >= p are legal,
//    non-canonical). The fast arithmetic takes and returns such words; canonical form
//    appears only where a value leaves the arithmetic (bytes, comparisons, integers).
//  - GoldilocksElement: always canonical (< p); the plain hash set and the integer and
//    byte conversions use it.
// The word arithmetic is branch-free so it is safe on secret values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "quorlin/signer/result.hpp"

namespace quorlin::crypto::goldilocks {

inline constexpr std::uint64_t kModulus = 0xFFFFFFFF00000001ULL;        // p
inline constexpr std::uint64_t kEpsilon = 0xFFFFFFFFULL;                // 2^64 mod p
inline constexpr std::uint64_t kOmega = 0x0E736627A0AEB983ULL;          // 3^((p-1)/5)
inline constexpr std::uint64_t kSqrtGenerator = 0x64FDD1A46201E246ULL;  // order 2^32

using GoldilocksField = std::uint64_t;

namespace detail {
inline constexpr std::uint64_t Mask(bool bit) { return std::uint64_t{0} - std::uint64_t{bit}; }

// 64x64 -> 128-bit product. wasm32 has a native i64.mul but no wide multiply, and
// clang's __int128 there becomes a library call, so four 32x32 products are faster.
inline constexpr void Mul64(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo) {
#if defined(__SIZEOF_INT128__) && !defined(__wasm__)
  const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
  hi = static_cast<std::uint64_t>(r >> 64);
  lo = static_cast<std::uint64_t>(r);
#else
  const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
  const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  lo = (mid << 32) | (p00 & 0xFFFFFFFFu);
  hi = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
#endif
}
}  // namespace detail

inline constexpr std::uint64_t ToCanonicalUint64(GoldilocksField x) {
  return x - (kModulus & detail::Mask(x >= kModulus));
}

inline constexpr GoldilocksField AddF(GoldilocksField a, GoldilocksField b) {
  const std::uint64_t s = a + b;
  const std::uint64_t adj = detail::Mask(s < a) & kEpsilon;
  const std::uint64_t s2 = s + adj;
  return s2 + (detail::Mask(s2 < adj) & kEpsilon);
}

inline constexpr GoldilocksField SubF(GoldilocksField a, GoldilocksField b) {
  const std::uint64_t d = a - b;
  const std::uint64_t adj = detail::Mask(a < b) & kEpsilon;
  const std::uint64_t d2 = d - adj;
  return d2 - (detail::Mask(d < adj) & kEpsilon);
}

inline constexpr GoldilocksField Reduce128Bit(std::uint64_t hi, std::uint64_t lo) {
  const std::uint64_t hh = hi >> 32;
  const std::uint64_t hl = hi & kEpsilon;
  std::uint64_t t0 = lo - hh;
  t0 -= detail::Mask(lo < hh) & kEpsilon;
  const std::uint64_t t1 = hl * kEpsilon;
  const std::uint64_t r = t0 + t1;
  return r + (detail::Mask(r < t1) & kEpsilon);
}

inline constexpr GoldilocksField MulF(GoldilocksField a, GoldilocksField b) {
  std::uint64_t hi = 0, lo = 0;
  detail::Mul64(a, b, hi, lo);
  return Reduce128Bit(hi, lo);
}

inline constexpr GoldilocksField MulAccF(GoldilocksField acc, GoldilocksField a, GoldilocksField b) {
  std::uint64_t hi = 0, lo = 0;
  detail::Mul64(a, b, hi, lo);
  lo += acc;
  hi += (lo < acc);
  return Reduce128Bit(hi, lo);
}

inline constexpr GoldilocksField SquareF(GoldilocksField a) { return MulF(a, a); }

// a c for a constant c below 2^32 (the curve's 263 z). In wasm32 it takes two 32x64
// products instead of four, and the high word stays below 2^32, which halves the
// reduction; natively the wide product is one instruction either way.
inline constexpr GoldilocksField MulSmallF(GoldilocksField a, std::uint32_t c) {
#if defined(__wasm__)
  const std::uint64_t p0 = (a & kEpsilon) * c, p1 = (a >> 32) * c;
  const std::uint64_t lo = p0 + (p1 << 32);
  const std::uint64_t hi = (p1 >> 32) + (lo < p0);  // below 2^32
  const std::uint64_t t = (hi << 32) - hi;          // hi eps
  const std::uint64_t r = lo + t;
  return r + (detail::Mask(r < t) & kEpsilon);
#else
  return MulF(a, c);
#endif
}

GoldilocksField ExpF(GoldilocksField x, std::uint64_t e);
GoldilocksField ExpPowerOf2(GoldilocksField x, unsigned n);
std::vector<GoldilocksField> PowersF(GoldilocksField x, std::size_t count);
inline constexpr bool IsZero(GoldilocksField x) { return ToCanonicalUint64(x) == 0; }
std::array<std::uint8_t, 8> ToLittleEndianBytesF(GoldilocksField x);
GoldilocksField InverseOrZero(GoldilocksField x);
GoldilocksField Inverse(GoldilocksField x);  // panics "inverse of zero" on 0
bool IsQuadraticResidueF(GoldilocksField x);
std::optional<GoldilocksField> SqrtF(GoldilocksField x);

// Canonical element (< p).
class GoldilocksElement {
 public:
  constexpr GoldilocksElement() = default;
  // v must already be below p.
  static constexpr GoldilocksElement FromCanonical(std::uint64_t v) { return GoldilocksElement(v); }
  static constexpr GoldilocksElement FromWord(GoldilocksField w) { return GoldilocksElement(ToCanonicalUint64(w)); }
  constexpr std::uint64_t Uint64() const { return v_; }

  friend constexpr GoldilocksElement operator+(GoldilocksElement a, GoldilocksElement b) {
    return FromWord(AddF(a.v_, b.v_));
  }
  friend constexpr GoldilocksElement operator-(GoldilocksElement a, GoldilocksElement b) {
    return FromWord(SubF(a.v_, b.v_));
  }
  friend constexpr GoldilocksElement operator*(GoldilocksElement a, GoldilocksElement b) {
    return FromWord(MulF(a.v_, b.v_));
  }
  friend constexpr bool operator==(GoldilocksElement a, GoldilocksElement b) = default;
  constexpr GoldilocksElement Double() const { return *this + *this; }
  constexpr GoldilocksElement Square() const { return *this * *this; }

 private:
  constexpr explicit GoldilocksElement(std::uint64_t v) : v_(v) {}
  std::uint64_t v_ = 0;
};

inline constexpr GoldilocksElement FromUint64(std::uint64_t v) { return GoldilocksElement::FromWord(v); }
// Negative v gives p - |v| (so -1 is p - 1), unlike the raw word of its bit pattern.
GoldilocksElement FromInt64(std::int64_t v);

Result<GoldilocksElement> FromCanonicalLittleEndianBytes(std::span<const std::uint8_t> bytes);
// 8-byte little-endian chunks; a short last chunk is zero-padded at its high end.
Result<std::vector<GoldilocksElement>> ArrayFromCanonicalLittleEndianBytes(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> ToLittleEndianBytes(std::span<const GoldilocksElement> elements);

}  // namespace quorlin::crypto::goldilocks
