/*
 * Computes powers, inverses, square roots and byte encodings modulo p = 2^64 - 2^32 + 1. A
 * GoldilocksField word may be a non-canonical form of its value, so tests against 1 or p - 1 and
 * byte output go through ToCanonicalUint64 first. Decoding works the other way: it rejects words
 * at or above p before building a GoldilocksElement. SqrtF relies on IsQuadraticResidueF to turn
 * away inputs on which its loop would not work.
 */
#include "quorlin/signer/goldilocks.hpp"

#include <string>

namespace quorlin::crypto::goldilocks {

// Square-and-multiply from the lowest bit: for e = 5 the result takes in x and x^4 and skips x^2.
// e = 0 gives 1, even for x = 0.
GoldilocksField ExpF(GoldilocksField x, std::uint64_t e) {
  GoldilocksField result = 1;
  GoldilocksField base = x;
  while (e != 0) {
    if (e & 1) result = MulF(result, base);
    base = SquareF(base);
    e >>= 1;
  }
  return result;
}

GoldilocksField ExpPowerOf2(GoldilocksField x, unsigned n) {
  for (unsigned i = 0; i < n; ++i) x = SquareF(x);
  return x;
}

std::vector<GoldilocksField> PowersF(GoldilocksField x, std::size_t count) {
  std::vector<GoldilocksField> out;
  out.reserve(count);
  GoldilocksField acc = 1;
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(acc);
    acc = MulF(acc, x);
  }
  return out;
}

std::array<std::uint8_t, 8> ToLittleEndianBytesF(GoldilocksField x) {
  const std::uint64_t v = ToCanonicalUint64(x);
  std::array<std::uint8_t, 8> out{};
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
  return out;
}

// x^(p-2) by a fixed chain, so the time does not depend on x.
GoldilocksField InverseOrZero(GoldilocksField x) {
  const GoldilocksField t2 = MulF(SquareF(x), x);               // x^3
  const GoldilocksField t3 = MulF(SquareF(t2), x);              // x^7
  const GoldilocksField t6 = MulF(ExpPowerOf2(t3, 3), t3);      // x^63
  const GoldilocksField t12 = MulF(ExpPowerOf2(t6, 6), t6);     // x^(2^12-1)
  const GoldilocksField t24 = MulF(ExpPowerOf2(t12, 12), t12);  // x^(2^24-1)
  const GoldilocksField t30 = MulF(ExpPowerOf2(t24, 6), t6);    // x^(2^30-1)
  const GoldilocksField t31 = MulF(SquareF(t30), x);            // x^(2^31-1)
  const GoldilocksField t63 = MulF(ExpPowerOf2(t31, 32), t31);  // x^((2^31-1)(2^32+1))
  // t63 has exponent 2^63 - 2^31 - 1; doubling it and adding one gives 2^64 - 2^32 - 1 = p - 2.
  // Zero stays zero through every product.
  return MulF(SquareF(t63), x);
}

GoldilocksField Inverse(GoldilocksField x) {
  if (IsZero(x)) Panic("inverse of zero");
  return InverseOrZero(x);
}

// Euler's criterion: the exponent is (p - 1) / 2 = 2^63 - 2^31, which sends a nonzero x to 1 or
// -1. Zero counts as a residue, being its own root.
bool IsQuadraticResidueF(GoldilocksField x) {
  if (IsZero(x)) return true;
  const std::uint64_t r = ToCanonicalUint64(ExpF(x, 0x7FFFFFFF80000000ULL));
  if (r == 1) return true;
  if (r == kModulus - 1) return false;
  Panic("unreachable");
}

// Tonelli-Shanks with p - 1 = 2^32 (2^32 - 1).
std::optional<GoldilocksField> SqrtF(GoldilocksField x) {
  if (IsZero(x)) return GoldilocksField{0};
  if (!IsQuadraticResidueF(x)) return std::nullopt;
  // From here r = x^(2^31) and b = x^(2^32 - 1), so r^2 = x b. Each round keeps that relation, and
  // r is the root once b is 1.
  const GoldilocksField w = ExpF(x, 0x7FFFFFFFULL);
  GoldilocksField r = MulF(x, w);
  GoldilocksField b = MulF(r, w);
  GoldilocksField c = kSqrtGenerator;
  unsigned v = 32;
  while (ToCanonicalUint64(b) != 1) {
    // Finds k such that b has order 2^k. k < v holds because x is a residue; otherwise v - k - 1
    // would wrap.
    unsigned k = 0;
    GoldilocksField bk = b;
    while (ToCanonicalUint64(bk) != 1) {
      bk = SquareF(bk);
      ++k;
    }
    // c has order 2^v, so g^2 has order 2^k and multiplying b by it lowers b's order; v therefore
    // shrinks each round. With v = 32 and k = 31, g is c itself.
    const GoldilocksField g = ExpPowerOf2(c, v - k - 1);
    c = SquareF(g);
    b = MulF(b, c);
    r = MulF(r, g);
    v = k;
  }
  return r;
}

GoldilocksElement FromInt64(std::int64_t v) {
  if (v >= 0) return FromUint64(static_cast<std::uint64_t>(v));
  const std::uint64_t magnitude = std::uint64_t{0} - static_cast<std::uint64_t>(v);  // |v|, even for -2^63
  const std::uint64_t r = FromUint64(magnitude).Uint64();
  return GoldilocksElement::FromCanonical(r == 0 ? 0 : kModulus - r);
}

namespace {
std::string ByteList(std::span<const std::uint8_t> bytes) {
  std::string s = "[";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) s += ' ';
    s += std::to_string(bytes[i]);
  }
  return s + "]";
}
}  // namespace

Result<GoldilocksElement> FromCanonicalLittleEndianBytes(std::span<const std::uint8_t> bytes) {
  const char* const prefix = "failed to convert bytes to field element: ";
  if (bytes.size() != 8) return Error{std::string(prefix) + "invalid encoding: expected 8 bytes"};
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | bytes[i];
  // Refusing values from p up leaves each element exactly one accepted encoding.
  if (v >= kModulus) return Error{std::string(prefix) + "invalid encoding: value not below the modulus"};
  return GoldilocksElement::FromCanonical(v);
}

// A short last chunk is filled with zero high bytes: 11 bytes give two elements, the second from 3
// bytes. The first bad chunk fails the whole call.
Result<std::vector<GoldilocksElement>> ArrayFromCanonicalLittleEndianBytes(std::span<const std::uint8_t> bytes) {
  std::vector<GoldilocksElement> out;
  out.reserve((bytes.size() + 7) / 8);
  for (std::size_t i = 0; i < bytes.size(); i += 8) {
    std::array<std::uint8_t, 8> chunk{};
    const std::size_t n = std::min<std::size_t>(8, bytes.size() - i);
    for (std::size_t j = 0; j < n; ++j) chunk[j] = bytes[i + j];
    auto element = FromCanonicalLittleEndianBytes(chunk);
    if (!element) {
      return Error{"failed to convert bytes to field element. bytes: " + ByteList(chunk) +
                   ", error: " + element.error().message};
    }
    out.push_back(element.value());
  }
  return out;
}

std::vector<std::uint8_t> ToLittleEndianBytes(std::span<const GoldilocksElement> elements) {
  std::vector<std::uint8_t> out;
  out.reserve(8 * elements.size());
  for (const GoldilocksElement& e : elements) {
    const auto b = ToLittleEndianBytesF(e.Uint64());
    out.insert(out.end(), b.begin(), b.end());
  }
  return out;
}

}  // namespace quorlin::crypto::goldilocks
