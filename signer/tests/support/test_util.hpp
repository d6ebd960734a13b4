// Shared helpers for the signer tests: deterministic randomness and small builders.
#pragma once

#include <cstdint>
#include <random>
#include <span>

#include "quorlin/signer/gfp5.hpp"
#include "quorlin/signer/random.hpp"
#include "quorlin/signer/scalar.hpp"

namespace quorlin::test {

inline std::mt19937_64& Rng() {
  static std::mt19937_64 rng(0x51CA7E5EEDULL);
  return rng;
}

inline crypto::gfp5::Element RandomElement() {
  crypto::gfp5::Element x;
  for (auto& l : x.limbs) l = Rng()();
  return x;
}

// Random scalar below n (deterministic, not for secrets).
inline crypto::ecgfp5::Scalar RandomScalar() {
  std::uint64_t limbs[6];
  for (auto& l : limbs) l = Rng()();
  return crypto::ecgfp5::FromNonCanonicalBigInt(limbs);
}

inline crypto::ecgfp5::Scalar ScalarFromU64(std::uint64_t v) { return crypto::ecgfp5::Scalar{{v, 0, 0, 0, 0}}; }

inline crypto::ecgfp5::Scalar OrderMinus(std::uint64_t k) {
  return crypto::ecgfp5::SubInner(crypto::ecgfp5::kOrder, ScalarFromU64(k)).first;
}

// A deterministic byte stream standing in for the system generator.
inline crypto::RandomSource TestRandomSource() {
  return [](std::span<std::uint8_t> out) {
    for (auto& b : out) b = static_cast<std::uint8_t>(Rng()());
    return true;
  };
}

}  // namespace quorlin::test

#include <gtest/gtest.h>

namespace quorlin::test {

inline ::testing::AssertionResult GfEq(const crypto::gfp5::Element& a, const crypto::gfp5::Element& b) {
  if (crypto::gfp5::Equals(a, b)) return ::testing::AssertionSuccess();
  auto r = ::testing::AssertionFailure();
  for (int i = 0; i < 5; ++i) r << std::hex << a.limbs[i] << "/" << b.limbs[i] << " ";
  return r;
}

}  // namespace quorlin::test
