#include "quorlin/signer/gfp5.hpp"

namespace quorlin::crypto::goldilocks_quintic_extension {

using goldilocks::AddF;
using goldilocks::MulF;
using goldilocks::SubF;
using goldilocks::ToCanonicalUint64;

namespace {

constexpr GoldilocksField Times3(GoldilocksField x) { return AddF(AddF(x, x), x); }

constexpr GoldilocksField PowConst(GoldilocksField x, unsigned e) {
  GoldilocksField r = 1;
  for (unsigned i = 0; i < e; ++i) r = MulF(r, x);
  return r;
}

// kFrobenius[k][i] = omega^(k i): limb i of x^(p^k) is x_i times this.
constexpr std::array<std::array<GoldilocksField, 5>, 5> MakeFrobeniusTable() {
  std::array<std::array<GoldilocksField, 5>, 5> t{};
  for (unsigned k = 0; k < 5; ++k) {
    for (unsigned i = 0; i < 5; ++i) t[k][i] = ToCanonicalUint64(PowConst(goldilocks::kOmega, k * i));
  }
  return t;
}
constexpr auto kFrobenius = MakeFrobeniusTable();

Element Frobenius(const Element& x, unsigned k) {
  Element r;
  for (unsigned i = 0; i < 5; ++i) r.limbs[i] = MulF(x.limbs[i], kFrobenius[k][i]);
  return r;
}

// Constant limb of a * b: the norm when b = a^(p + p^2 + p^3 + p^4).
GoldilocksField ConstantLimbOfProduct(const Element& a, const Element& b) {
  const auto& x = a.limbs;
  const auto& t = b.limbs;
  GoldilocksField folded = MulF(x[1], t[4]);
  folded = AddF(folded, MulF(x[2], t[3]));
  folded = AddF(folded, MulF(x[3], t[2]));
  folded = AddF(folded, MulF(x[4], t[1]));
  return AddF(MulF(x[0], t[0]), Times3(folded));
}

// x^(p + p^2 + p^3 + p^4).
Element NormCofactor(const Element& x) {
  const Element f1 = Frobenius(x, 1);
  const Element f2 = Frobenius(f1, 1);
  const Element t = Mul(f1, f2);
  return Mul(t, Frobenius(t, 2));
}

}  // namespace

Bytes40 ToLittleEndianBytes(const Element& x) {
  Bytes40 out{};
  for (int i = 0; i < 5; ++i) {
    const auto b = goldilocks::ToLittleEndianBytesF(x.limbs[i]);
    for (int j = 0; j < 8; ++j) out[8 * i + j] = b[j];
  }
  return out;
}

Result<Element> FromCanonicalLittleEndianBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kEncodedSize) return Error{"invalid input length. Expected 40 bytes"};
  Element x;
  for (int i = 0; i < 5; ++i) {
    std::uint64_t v = 0;
    for (int j = 7; j >= 0; --j) v = (v << 8) | bytes[8 * i + j];
    x.limbs[i] = v;
  }
  return x;
}

Element FromGoldilocksElements(std::span<const GoldilocksElement> elements) {
  Element x;
  for (int i = 0; i < 5; ++i) x.limbs[i] = elements[i].Uint64();
  return x;
}

bool Equals(const Element& a, const Element& b) {
  std::uint64_t diff = 0;
  for (int i = 0; i < 5; ++i) diff |= ToCanonicalUint64(a.limbs[i]) ^ ToCanonicalUint64(b.limbs[i]);
  return diff == 0;
}

bool IsZero(const Element& x) {
  std::uint64_t acc = 0;
  for (int i = 0; i < 5; ++i) acc |= ToCanonicalUint64(x.limbs[i]);
  return acc == 0;
}

Element Neg(const Element& x) {
  Element r;
  for (int i = 0; i < 5; ++i) {
    const std::uint64_t c = ToCanonicalUint64(x.limbs[i]);
    r.limbs[i] = (goldilocks::kModulus - c) & goldilocks::detail::Mask(c != 0);
  }
  return r;
}

Element Add(const Element& a, const Element& b) {
  Element r;
  for (int i = 0; i < 5; ++i) r.limbs[i] = AddF(a.limbs[i], b.limbs[i]);
  return r;
}

Element Sub(const Element& a, const Element& b) {
  Element r;
  for (int i = 0; i < 5; ++i) r.limbs[i] = SubF(a.limbs[i], b.limbs[i]);
  return r;
}

Element Double(const Element& x) { return Add(x, x); }

Element Triple(const Element& x) {
  Element r;
  for (int i = 0; i < 5; ++i) r.limbs[i] = Times3(x.limbs[i]);
  return r;
}

Element ScalarMul(const Element& x, GoldilocksField c) {
  Element r;
  for (int i = 0; i < 5; ++i) r.limbs[i] = MulF(x.limbs[i], c);
  return r;
}

Element Mul(const Element& a, const Element& b) {
  const auto& x = a.limbs;
  const auto& y = b.limbs;
  Element r;
  r.limbs[0] = AddF(MulF(x[0], y[0]),
                    Times3(AddF(AddF(MulF(x[1], y[4]), MulF(x[2], y[3])), AddF(MulF(x[3], y[2]), MulF(x[4], y[1])))));
  r.limbs[1] = AddF(AddF(MulF(x[0], y[1]), MulF(x[1], y[0])),
                    Times3(AddF(AddF(MulF(x[2], y[4]), MulF(x[3], y[3])), MulF(x[4], y[2]))));
  r.limbs[2] = AddF(AddF(AddF(MulF(x[0], y[2]), MulF(x[1], y[1])), MulF(x[2], y[0])),
                    Times3(AddF(MulF(x[3], y[4]), MulF(x[4], y[3]))));
  r.limbs[3] = AddF(AddF(AddF(MulF(x[0], y[3]), MulF(x[1], y[2])), AddF(MulF(x[2], y[1]), MulF(x[3], y[0]))),
                    Times3(MulF(x[4], y[4])));
  r.limbs[4] = AddF(AddF(AddF(MulF(x[0], y[4]), MulF(x[1], y[3])), AddF(MulF(x[2], y[2]), MulF(x[3], y[1]))),
                    MulF(x[4], y[0]));
  return r;
}

Element Square(const Element& a) {
  const auto& x = a.limbs;
  const GoldilocksField d0 = AddF(x[0], x[0]), d1 = AddF(x[1], x[1]), d2 = AddF(x[2], x[2]), d3 = AddF(x[3], x[3]);
  Element r;
  r.limbs[0] = AddF(MulF(x[0], x[0]), Times3(AddF(MulF(d1, x[4]), MulF(d2, x[3]))));
  r.limbs[1] = AddF(MulF(d0, x[1]), Times3(AddF(MulF(d2, x[4]), MulF(x[3], x[3]))));
  r.limbs[2] = AddF(AddF(MulF(d0, x[2]), MulF(x[1], x[1])), Times3(MulF(d3, x[4])));
  r.limbs[3] = AddF(AddF(MulF(d0, x[3]), MulF(d1, x[2])), Times3(MulF(x[4], x[4])));
  r.limbs[4] = AddF(AddF(MulF(d0, x[4]), MulF(d1, x[3])), MulF(x[2], x[2]));
  return r;
}

Element ExpPowerOf2(const Element& x, unsigned n) {
  Element r = x;
  for (unsigned i = 0; i < n; ++i) r = Square(r);
  return r;
}

Element RepeatedFrobenius(const Element& x, unsigned k) {
  k %= 5;
  if (k == 0) return x;
  return Frobenius(x, k);
}

// Norm method: x^-1 = x^(p+...+p^4) / N(x), with N(x) in the base field.
Element InverseOrZero(const Element& x) {
  if (IsZero(x)) return Element::Zero();
  const Element t = NormCofactor(x);
  const GoldilocksField norm = ConstantLimbOfProduct(x, t);
  return ScalarMul(t, goldilocks::Inverse(norm));
}

Element Div(const Element& a, const Element& b) {
  if (IsZero(b)) Panic("division by zero");
  return Mul(a, InverseOrZero(b));
}

GoldilocksField Legendre(const Element& x) {
  const GoldilocksField norm = Mul(x, NormCofactor(x)).limbs[0];
  // norm^((p-1)/2) = norm^(2^63) / norm^(2^31)
  const GoldilocksField s = goldilocks::ExpPowerOf2(norm, 31);
  return ToCanonicalUint64(MulF(goldilocks::ExpPowerOf2(s, 32), goldilocks::InverseOrZero(s)));
}

std::pair<Element, bool> Sqrt(const Element& x) {
  const Element v = ExpPowerOf2(x, 31);
  const Element d = Mul(Mul(x, ExpPowerOf2(v, 32)), InverseOrZero(v));  // x^((p+1)/2)
  const Element e = Frobenius(Mul(d, Frobenius(d, 2)), 1);
  const Element f = Square(e);
  const GoldilocksField g = ConstantLimbOfProduct(x, f);  // the norm of x
  const auto s = goldilocks::SqrtF(g);
  if (!s) return {Element::Zero(), false};
  return {ScalarMul(InverseOrZero(e), *s), true};
}

std::pair<Element, bool> CanonicalSqrt(const Element& x) {
  auto [r, ok] = Sqrt(x);
  if (!ok) return {Element::Zero(), false};
  bool sign = false;
  bool allZero = true;
  for (int i = 0; i < 5; ++i) {
    const std::uint64_t c = ToCanonicalUint64(r.limbs[i]);
    sign = sign || (allZero && (c & 1) == 1);
    allZero = allZero && c == 0;
  }
  return {sign ? Neg(r) : r, true};
}

}  // namespace quorlin::crypto::goldilocks_quintic_extension
