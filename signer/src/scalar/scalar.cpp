/*
 * Does arithmetic on 320-bit scalars modulo the group order n, held as five 64-bit limbs with the
 * lowest first. AddInner and SubInner are the raw carry chains; the reductions, Sub and MontyMul
 * pair SubInner's borrow mask with Select, so that choosing the result needs no branch on a
 * secret. Mul, Sub and MontyMul stop the process on operands that break their range rule, so an
 * integer of unknown size has to pass through FromNonCanonicalBigInt first. The recoding functions
 * at the end cut a scalar into small digits.
 */
#include "quorlin/signer/scalar.hpp"

#include <vector>

#include "platform/wipe.hpp"

namespace quorlin::crypto::ecgfp5 {

using goldilocks::detail::Mask;
using goldilocks::detail::Mul64;

namespace {

// R^2 mod n and -n^-1 mod 2^64, for Montgomery products with R = 2^320.
constexpr Scalar kR2{{0xA01001DCE33DC739ULL, 0x6C3228D33F62ACCFULL, 0xD1D796CC91CF8525ULL, 0xAADFFF5D1574C1D8ULL,
                      0x4ACA13B28CA251F5ULL}};
constexpr std::uint64_t kN0Inv = 0xD78BEF72057B7BDFULL;

// a * b + c + d, which always fits in 128 bits.
inline void MulAddAdd(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d, std::uint64_t& hi,
                      std::uint64_t& lo) {
  Mul64(a, b, hi, lo);
  lo += c;
  hi += (lo < c);
  lo += d;
  hi += (lo < d);
}

Scalar Select(std::uint64_t mask, const Scalar& ifSet, const Scalar& ifClear) {
  Scalar r;
  for (int i = 0; i < 5; ++i) r.limbs[i] = (ifSet.limbs[i] & mask) | (ifClear.limbs[i] & ~mask);
  return r;
}

}  // namespace

ScalarBytes ToLittleEndianBytes(const Scalar& s) {
  ScalarBytes out{};
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 8; ++j) out[8 * i + j] = static_cast<std::uint8_t>(s.limbs[i] >> (8 * j));
  return out;
}

Scalar ScalarElementFromLittleEndianBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 40) Panic("ScalarElementFromLittleEndianBytes: need at least 40 bytes");
  std::array<std::uint64_t, 5> limbs{};
  for (int i = 0; i < 5; ++i)
    for (int j = 7; j >= 0; --j) limbs[i] = (limbs[i] << 8) | bytes[8 * i + j];
  return FromNonCanonicalBigInt(limbs);
}

namespace {
// v mod n for v < 2^320: since 2^320 < 3n, at most two subtractions of n.
Scalar Reduce320(Scalar v) {
  for (int i = 0; i < 2; ++i) {
    auto [reduced, borrow] = SubInner(v, kOrder);
    v = Select(borrow, v, reduced);
  }
  return v;
}
}  // namespace

// Up to 320 bits: two conditional subtractions. Longer inputs: bit-serial, most
// significant bit first, keeping acc < n after each "acc = 2 acc + bit, minus n when
// that reached n". Both are constant-time for a given length.
Scalar FromNonCanonicalBigInt(std::span<const std::uint64_t> limbs) {
  if (limbs.size() <= 5) {
    Scalar v;
    for (std::size_t i = 0; i < limbs.size(); ++i) v.limbs[i] = limbs[i];
    return Reduce320(v);
  }
  Scalar acc;
  for (std::size_t li = limbs.size(); li-- > 0;) {
    for (int bit = 63; bit >= 0; --bit) {
      const std::uint64_t in = (limbs[li] >> bit) & 1;
      Scalar doubled;
      std::uint64_t carry = in;
      for (int i = 0; i < 5; ++i) {
        doubled.limbs[i] = (acc.limbs[i] << 1) | carry;
        carry = acc.limbs[i] >> 63;
      }
      // acc < n < 2^319, so carry is 0 and doubled < 2n.
      auto [reduced, borrow] = SubInner(doubled, kOrder);
      acc = Select(borrow, doubled, reduced);
    }
  }
  return acc;
}

std::array<std::uint64_t, 5> ToNonCanonicalBigInt(const Scalar& s) { return s.limbs; }

Scalar FromGfp5(const gfp5::Element& x) {
  std::array<std::uint64_t, 5> limbs{};
  for (int i = 0; i < 5; ++i) limbs[i] = goldilocks::ToCanonicalUint64(x.limbs[i]);
  return FromNonCanonicalBigInt(limbs);
}

// Rejection sampling over 319-bit draws: n is within 2^-30 of 2^319, so a retry is rare.
Result<Scalar> SampleScalar(const RandomSource& random) {
  while (true) {
    std::array<std::uint8_t, 40> buf{};
    if (!random || !random(buf)) return Error{"failed to read random bytes into buffer"};
    Scalar s;
    for (int i = 0; i < 5; ++i)
      for (int j = 7; j >= 0; --j) s.limbs[i] = (s.limbs[i] << 8) | buf[8 * i + j];
    // Clearing the top bit makes this a 319-bit draw; with all 320 bits about half of the draws
    // would be n or more and be thrown away.
    s.limbs[4] &= 0x7FFFFFFFFFFFFFFFULL;
    SecureWipe(buf);
    // Redrawing instead of reducing keeps each scalar below n equally likely.
    if (IsCanonical(s)) return s;
    SecureWipe(s.limbs);
  }
}

bool IsCanonical(const Scalar& s) { return SubInner(s, kOrder).second != 0; }

bool Equals(const Scalar& a, const Scalar& b) {
  std::uint64_t diff = 0;
  for (int i = 0; i < 5; ++i) diff |= a.limbs[i] ^ b.limbs[i];
  return diff == 0;
}

// The carry out of the top limb is dropped, so the sum is taken modulo 2^320; Sub relies on this.
Scalar AddInner(const Scalar& a, const Scalar& b) {
  Scalar r;
  std::uint64_t carry = 0;
  for (int i = 0; i < 5; ++i) {
    const std::uint64_t s = a.limbs[i] + carry;
    const std::uint64_t c1 = s < carry;
    r.limbs[i] = s + b.limbs[i];
    carry = c1 | (r.limbs[i] < s);
  }
  return r;
}

std::pair<Scalar, std::uint64_t> SubInner(const Scalar& a, const Scalar& b) {
  Scalar r;
  std::uint64_t borrow = 0;
  for (int i = 0; i < 5; ++i) {
    const std::uint64_t d = a.limbs[i] - b.limbs[i];
    const std::uint64_t b1 = a.limbs[i] < b.limbs[i];
    r.limbs[i] = d - borrow;
    // At most one of the two is set: after a borrow in the first subtraction d is at least 1, so
    // the second cannot wrap.
    borrow = b1 | (d < borrow);
  }
  return {r, Mask(borrow != 0)};
}

Scalar Sub(const Scalar& s, const Scalar& r) {
  if (!IsCanonical(s)) Panic("Sub: first operand 's' must be canonical (< n)");
  if (!IsCanonical(r)) Panic("Sub: second operand 'rhs' must be canonical (< n)");
  auto [d, mask] = SubInner(s, r);
  // When s < r the difference has wrapped to s - r + 2^320, and adding n wraps it back: 0 - 1
  // gives 2^320 - 1, then n - 1.
  return AddInner(d, Select(mask, kOrder, Scalar{}));
}

// Returns s * r / 2^320 mod n, taking one limb of r per round. Only s has to be below n: with r
// under 2^320 the value before the last subtraction is still below 2n.
Scalar MontyMul(const Scalar& s, const Scalar& r) {
  if (!IsCanonical(s)) Panic("MontyMul: first operand 's' must be canonical (< n)");
  const auto& a = s.limbs;
  const auto& n = kOrder.limbs;
  std::array<std::uint64_t, 6> t{};
  for (int i = 0; i < 5; ++i) {
    std::uint64_t carry = 0, hi = 0, lo = 0;
    for (int j = 0; j < 5; ++j) {
      MulAddAdd(a[j], r.limbs[i], t[j], carry, hi, lo);
      t[j] = lo;
      carry = hi;
    }
    const std::uint64_t top = t[5] + carry;
    const std::uint64_t topCarry = top < carry;
    // m makes t + m * n divisible by 2^64, so the lowest word becomes zero; storing each later
    // word one place down then divides by 2^64.
    const std::uint64_t m = t[0] * kN0Inv;
    MulAddAdd(m, n[0], t[0], 0, hi, lo);
    carry = hi;
    for (int j = 1; j < 5; ++j) {
      MulAddAdd(m, n[j], t[j], carry, hi, lo);
      t[j - 1] = lo;
      carry = hi;
    }
    t[4] = top + carry;
    t[5] = topCarry + (t[4] < carry);
  }
  // t < 2n < 2^320 here, so t[5] is 0 and one conditional subtraction is enough.
  const Scalar v{{t[0], t[1], t[2], t[3], t[4]}};
  auto [reduced, borrow] = SubInner(v, kOrder);
  return Select(borrow, v, reduced);
}

Scalar Mul(const Scalar& s, const Scalar& r) {
  if (!IsCanonical(s)) Panic("Mul: first operand 's' must be canonical (< n)");
  if (!IsCanonical(r)) Panic("Mul: second operand 'rhs' must be canonical (< n)");
  // The inner product yields s * 2^320 mod n and the outer one divides that factor out again,
  // leaving s * r mod n.
  return MontyMul(MontyMul(s, kR2), r);
}

// Writes digits, lowest first, whose sum of digit[i] * 2^(w * i) is the input, each from -(2^(w-1)
// - 1) to 2^(w-1). A carry left after the last digit is dropped, so digits must be long enough to
// absorb it. The limit of 30 keeps d and carry << w inside an int32.
void RecodeSignedFromLimbs(std::span<const std::uint64_t> limbs, std::span<std::int32_t> digits, unsigned w) {
  if (w < 2 || w > 30) Panic("RecodeSignedFromLimbs: window must be 2 to 30 bits");
  const std::uint64_t window = (std::uint64_t{1} << w) - 1;
  const std::int32_t half = std::int32_t{1} << (w - 1);
  std::int32_t carry = 0;
  std::size_t bitPos = 0;
  for (std::int32_t& digit : digits) {
    const std::size_t li = bitPos / 64, off = bitPos % 64;
    std::uint64_t bits = 0;
    if (li < limbs.size()) {
      bits = limbs[li] >> off;
      // A window may straddle two limbs: with w = 5 and off = 60, four bits come from this limb
      // and one from the next. off is above 0 here, so the shift stays below 64.
      if (off + w > 64 && li + 1 < limbs.size()) bits |= limbs[li + 1] << (64 - off);
    }
    const std::int32_t d = static_cast<std::int32_t>(bits & window) + carry;
    // carry = 1 exactly when d > 2^(w-1), without a branch on the secret digit.
    carry = static_cast<std::int32_t>(static_cast<std::uint32_t>(half - d) >> 31);
    // For w = 5, d = 20 becomes -12 with a carry of 1, while d = 16 stays 16.
    digit = d - (carry << w);
    bitPos += w;
  }
}

std::array<std::int32_t, 64> RecodeSigned(const Scalar& s) {
  std::array<std::int32_t, 64> digits{};
  // 64 digits of 5 bits cover 320 bits; for s < n < 2^319 the last window is at most 15, so no
  // carry is lost.
  RecodeSignedFromLimbs(s.limbs, digits, 5);
  return digits;
}

std::array<std::uint8_t, 80> SplitTo4BitLimbs(const Scalar& s) {
  std::array<std::uint8_t, 80> digits{};
  for (int l = 0; l < 5; ++l)
    for (int j = 0; j < 16; ++j) digits[16 * l + j] = static_cast<std::uint8_t>((s.limbs[l] >> (4 * j)) & 0xF);
  return digits;
}

}  // namespace quorlin::crypto::ecgfp5
