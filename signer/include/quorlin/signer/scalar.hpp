// Scalars of the curve group: integers modulo the prime group order n (319 bits), five
// 64-bit limbs, least significant first, always canonical (< n) unless a function says
// otherwise. Products use Montgomery multiplication (R = 2^320) internally; every
// result is the plain value mod n. All operations are constant-time.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "quorlin/signer/gfp5.hpp"
#include "quorlin/signer/random.hpp"
#include "quorlin/signer/result.hpp"

namespace quorlin::crypto::ecgfp5 {

struct Scalar {
  std::array<std::uint64_t, 5> limbs{};
};

// n, little-endian limbs.
inline constexpr Scalar kOrder{{0xE80FD996948BFFE1ULL, 0xE8885C39D724A09CULL, 0x7FFFFFE6CFB80639ULL,
                                0x7FFFFFF100000016ULL, 0x7FFFFFFD80000007ULL}};

using ScalarBytes = std::array<std::uint8_t, 40>;

ScalarBytes ToLittleEndianBytes(const Scalar& s);
// Reads the first 40 bytes (there must be at least 40) and reduces mod n.
Scalar ScalarElementFromLittleEndianBytes(std::span<const std::uint8_t> bytes);
// Any non-negative integer given as little-endian 64-bit limbs, reduced mod n.
Scalar FromNonCanonicalBigInt(std::span<const std::uint64_t> limbs);
std::array<std::uint64_t, 5> ToNonCanonicalBigInt(const Scalar& s);
// (sum of canonical limbs * 2^(64 i)) mod n.
Scalar FromGfp5(const gfp5::Element& x);
// Uniform in [0, n); the error is "failed to read random bytes into buffer".
Result<Scalar> SampleScalar(const RandomSource& random);

bool IsCanonical(const Scalar& s);
bool Equals(const Scalar& a, const Scalar& b);
// Raw 320-bit sum, carry dropped.
Scalar AddInner(const Scalar& a, const Scalar& b);
// Raw difference and a mask that is all ones when it borrowed.
std::pair<Scalar, std::uint64_t> SubInner(const Scalar& a, const Scalar& b);
Scalar Sub(const Scalar& s, const Scalar& r);       // both canonical
Scalar Mul(const Scalar& s, const Scalar& r);       // both canonical
Scalar MontyMul(const Scalar& s, const Scalar& r);  // s * r / 2^320 mod n; s canonical

// Signed digits d_i in [-2^(w-1)+1, 2^(w-1)] with value = sum d_i 2^(w i).
void RecodeSignedFromLimbs(std::span<const std::uint64_t> limbs, std::span<std::int32_t> digits, unsigned w);
// 64 digits of 5 bits.
std::array<std::int32_t, 64> RecodeSigned(const Scalar& s);
// 80 nibbles, lowest first.
std::array<std::uint8_t, 80> SplitTo4BitLimbs(const Scalar& s);

}  // namespace quorlin::crypto::ecgfp5
