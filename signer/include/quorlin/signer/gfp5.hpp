// GF(p^5) = GF(p)[z] / (z^5 - 3): the field of the curve's coordinates and of every
// transaction hash. Limbs are raw GoldilocksField words (maybe non-canonical); equality,
// zero tests and the 40-byte encoding look at canonical values only.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "quorlin/signer/goldilocks.hpp"
#include "quorlin/signer/result.hpp"

namespace quorlin::crypto::goldilocks_quintic_extension {

using goldilocks::GoldilocksElement;
using goldilocks::GoldilocksField;

// e0 + e1 z + e2 z^2 + e3 z^3 + e4 z^4.
struct Element {
  std::array<GoldilocksField, 5> limbs{};

  static constexpr Element Zero() { return {}; }
  static constexpr Element One() { return Element{{1, 0, 0, 0, 0}}; }
  static constexpr Element FromBase(GoldilocksField c) { return Element{{c, 0, 0, 0, 0}}; }
};

inline constexpr std::size_t kEncodedSize = 40;
using Bytes40 = std::array<std::uint8_t, kEncodedSize>;

Bytes40 ToLittleEndianBytes(const Element& x);
// Exactly 40 bytes; limbs are taken as raw words without a range check.
Result<Element> FromCanonicalLittleEndianBytes(std::span<const std::uint8_t> bytes);
// Canonical values of the first five (there must be at least five).
Element FromGoldilocksElements(std::span<const GoldilocksElement> elements);

bool Equals(const Element& a, const Element& b);
bool IsZero(const Element& x);
Element Neg(const Element& x);  // result canonical
// Limbwise sums are inline: the curve formulas make dozens between products, and a call
// per element costs more than the five additions, in wasm above all.
inline Element Add(const Element& a, const Element& b) {
  Element r;
  for (int i = 0; i < 5; ++i) r.limbs[i] = goldilocks::AddF(a.limbs[i], b.limbs[i]);
  return r;
}
inline Element Sub(const Element& a, const Element& b) {
  Element r;
  for (int i = 0; i < 5; ++i) r.limbs[i] = goldilocks::SubF(a.limbs[i], b.limbs[i]);
  return r;
}
inline Element Double(const Element& x) { return Add(x, x); }
Element Mul(const Element& a, const Element& b);
// (a b, c b), preparing b once for both products.
std::pair<Element, Element> MulPair(const Element& a, const Element& c, const Element& b);
Element Square(const Element& x);
Element Triple(const Element& x);
Element ScalarMul(const Element& x, GoldilocksField c);
Element Div(const Element& a, const Element& b);  // panics "division by zero" for b = 0
Element ExpPowerOf2(const Element& x, unsigned n);
Element InverseOrZero(const Element& x);
Element RepeatedFrobenius(const Element& x, unsigned k);
// 1 for a non-zero square, p - 1 for a non-square, 0 for zero.
GoldilocksField Legendre(const Element& x);
// (root, true), or (0, false) when x is not a square.
std::pair<Element, bool> Sqrt(const Element& x);
// As Sqrt, with the root whose first non-zero canonical limb is even.
std::pair<Element, bool> CanonicalSqrt(const Element& x);

}  // namespace quorlin::crypto::goldilocks_quintic_extension

namespace quorlin::crypto {
namespace gfp5 = goldilocks_quintic_extension;
}
