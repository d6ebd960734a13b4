#include "quorlin/signer/gfp5.hpp"

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace quorlin::crypto::goldilocks_quintic_extension {

using goldilocks::AddF;
using goldilocks::MulF;
using goldilocks::SubF;
using goldilocks::ToCanonicalUint64;

namespace {

#if defined(__wasm__)
// 3x in one pass: count the wraps of 2^64 (= eps) in x + 2x and fold them in at once,
// instead of two AddF with two corrections each (64-bit steps cost extra on wasm32).
constexpr GoldilocksField Times3(GoldilocksField x) {
  const std::uint64_t s = (x << 1) + x;
  const std::uint64_t wraps = (x >> 63) + (s < x);   // 0, 1 or 2
  const std::uint64_t fold = (wraps << 32) - wraps;  // wraps eps
  const std::uint64_t r = s + fold;
  return r + (goldilocks::detail::Mask(r < fold) & goldilocks::kEpsilon);  // r is then below 2^33
}
#else
constexpr GoldilocksField Times3(GoldilocksField x) { return AddF(AddF(x, x), x); }
#endif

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
  if (elements.size() < 5) Panic("FromGoldilocksElements: need at least 5 elements");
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

namespace {

#if defined(__wasm__)
// Column sums c0..c3 of weights 2^0, 2^32, 2^64, 2^96, each below 2^37 (at most ten
// 32-bit halves). With 2^64 = 2^32 - 1 and 2^96 = -1 (mod p) the value is
// c0 + b 2^32 - n, b = c1 + c2, n = c2 + c3. These bounds need one correction for the
// subtraction and one for the addition, where AddF and SubF would make two each.
inline GoldilocksField ReduceColumns(std::uint64_t c0, std::uint64_t b, std::uint64_t n) {
  using goldilocks::kEpsilon;
  using goldilocks::detail::Mask;
  // b 2^32 = (b mod 2^32) 2^32 + (b >> 32) 2^64, and 2^64 = eps.
  const std::uint64_t top = b << 32, rest = c0 + (b >> 32) * kEpsilon;  // rest < 2^39
  std::uint64_t d = top - n;
  d -= Mask(top < n) & kEpsilon;  // a borrow of 2^64 is -eps (d is then above 2^63)
  const std::uint64_t r = d + rest;
  return r + (Mask(r < rest) & kEpsilon);  // a carry of 2^64 is +eps (r is then below 2^39)
}
#endif

#if defined(__wasm_simd128__)
// wasm SIMD: one extending multiply gives two 32x32 -> 64 products. The left word is
// splatted to the 32-bit lanes (lo, hi, lo, hi) and the right one shuffled to (lo, lo,
// hi, hi), so the low and high extending products are (xl yl, xh yl) and (xl yh, xh yh),
// of weights (1, 2^32) and (2^32, 2^64). Their 32-bit halves are summed by weight at the
// end: at most ten halves of 2^32 a column, so nothing overflows.
// The left word's second copy goes through an empty asm: from a plain splat clang knows
// both halves are equal, rewrites some high extending products as low ones and, with the
// operands then mismatched, emits 64-bit lane multiplies (three 32-bit ones each in the engines).
inline std::uint64_t Opaque(std::uint64_t w) {
  __asm__("" : "+r"(w));
  return w;
}
struct Left {
  v128_t v;
  Left(std::uint64_t w)  // NOLINT: implicit by design
      : v(wasm_i64x2_make(static_cast<std::int64_t>(w), static_cast<std::int64_t>(Opaque(w)))) {}
};
struct Right {
  v128_t v;
  Right(std::uint64_t w) : v(wasm_i32x4_shuffle(Left(w).v, Left(w).v, 0, 0, 1, 1)) {}  // NOLINT: implicit by design
};

// Each lane sums whole 64-bit products, wrapping, beside the sum of their high halves:
// the low halves' sum (below 2^36) is then the wrapped sum less the high halves' sum times
// 2^32, exactly. That is three vector steps a product instead of four.
struct Accumulator {
  v128_t p = wasm_i64x2_splat(0), pHigh = wasm_i64x2_splat(0);  // weights 1, 2^32
  v128_t q = wasm_i64x2_splat(0), qHigh = wasm_i64x2_splat(0);  // weights 2^32, 2^64
  void MulAdd(const Left& x, const Right& y) {
    const v128_t lo = wasm_u64x2_extmul_low_u32x4(x.v, y.v), hi = wasm_u64x2_extmul_high_u32x4(x.v, y.v);
    p = wasm_i64x2_add(p, lo);
    pHigh = wasm_i64x2_add(pHigh, wasm_u64x2_shr(lo, 32));
    q = wasm_i64x2_add(q, hi);
    qHigh = wasm_i64x2_add(qHigh, wasm_u64x2_shr(hi, 32));
  }
  GoldilocksField Reduce() const {
    const auto first = [](v128_t v) { return static_cast<std::uint64_t>(wasm_i64x2_extract_lane(v, 0)); };
    const auto second = [](v128_t v) { return static_cast<std::uint64_t>(wasm_i64x2_extract_lane(v, 1)); };
    // Column sums by weight: low halves at 1, 2^32 (p), 2^32, 2^64 (q); high halves one column up.
    const v128_t low = wasm_i64x2_sub(p, wasm_i64x2_shl(pHigh, 32));
    const v128_t middle = wasm_i64x2_add(pHigh, wasm_i64x2_sub(q, wasm_i64x2_shl(qHigh, 32)));
    const v128_t c12 = wasm_i64x2_add(middle, wasm_i64x2_shuffle(low, qHigh, 1, 2));  // (c1, c2)
    const std::uint64_t c2 = second(c12);
    return ReduceColumns(first(low), first(c12) + c2, c2 + second(qHigh));
  }
};
#elif defined(__wasm__)
// wasm32 without SIMD has a 64-bit multiply but no wide one: each operand word is split into 32-bit
// halves once (Mul reuses the split of each word five times), and every 32x32 partial product lands in one of four
// 64-bit column sums (weights 2^0, 2^32, 2^64, 2^96) that cannot overflow, so no carries are tracked.
struct Halves {
  std::uint64_t lo, hi;
  Halves(std::uint64_t v) : lo(v & 0xFFFFFFFFu), hi(v >> 32) {}  // NOLINT: implicit by design
};
using Left = Halves;
using Right = Halves;

struct Columns {
  std::uint64_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
  void MulAdd(Halves x, Halves y) {
    const std::uint64_t p0 = x.lo * y.lo, p1 = x.lo * y.hi, p2 = x.hi * y.lo, p3 = x.hi * y.hi;
    c0 += p0 & 0xFFFFFFFFu;
    c1 += (p0 >> 32) + (p1 & 0xFFFFFFFFu) + (p2 & 0xFFFFFFFFu);
    c2 += (p1 >> 32) + (p2 >> 32) + (p3 & 0xFFFFFFFFu);
    c3 += p3 >> 32;
  }
  GoldilocksField Reduce() const { return ReduceColumns(c0, c1 + c2, c2 + c3); }
};

using Accumulator = Columns;
#else
using Left = std::uint64_t;
using Right = std::uint64_t;
// Sum of up to five 128-bit products, reduced once: the top word counts 2^128 = -2^32.
struct Accumulator {
  unsigned __int128 sum = 0;
  std::uint64_t top = 0;
  void MulAdd(std::uint64_t x, std::uint64_t y) {
    const unsigned __int128 p = static_cast<unsigned __int128>(x) * y;
    sum += p;
    top += (sum < p);
  }
  GoldilocksField Reduce() const {
    return SubF(goldilocks::Reduce128Bit(static_cast<std::uint64_t>(sum >> 64), static_cast<std::uint64_t>(sum)),
                top << 32);
  }
};
#endif

// A product that prepares its operands' vectors and accumulates in one function needs more
// than the 16 vector registers, and the V8 in Node 20 spills them badly: with the product
// out of line, its right operand prepared by the caller and read from memory, the curve
// addition runs about 30% faster there. Chromium 156 allocates well either way and pays
// for the extra call (about 2% on a signature).
#if defined(__wasm__)
#define WASM_OUT_OF_LINE [[gnu::noinline]]
#else
#define WASM_OUT_OF_LINE [[gnu::always_inline]] inline
#endif

// Folding z^5 = 3: products landing at degree 5..8 use 3 b_j, tripled up front. A right
// operand is prepared once (tripled limbs, and in wasm its lanes) for all its products.
struct RightOperand {
  Right y0, y1, y2, y3, y4, t1, t2, t3, t4;
  explicit RightOperand(const Element& b)
      : y0(b.limbs[0]),
        y1(b.limbs[1]),
        y2(b.limbs[2]),
        y3(b.limbs[3]),
        y4(b.limbs[4]),
        t1(Times3(b.limbs[1])),
        t2(Times3(b.limbs[2])),
        t3(Times3(b.limbs[3])),
        t4(Times3(b.limbs[4])) {}
};

WASM_OUT_OF_LINE Element MulPrepared(const Element& a, const RightOperand& b) {
  const Left x0(a.limbs[0]), x1(a.limbs[1]), x2(a.limbs[2]), x3(a.limbs[3]), x4(a.limbs[4]);
  const auto& [y0, y1, y2, y3, y4, t1, t2, t3, t4] = b;
  Accumulator c0, c1, c2, c3, c4;
  c0.MulAdd(x0, y0), c0.MulAdd(x1, t4), c0.MulAdd(x2, t3), c0.MulAdd(x3, t2), c0.MulAdd(x4, t1);
  c1.MulAdd(x0, y1), c1.MulAdd(x1, y0), c1.MulAdd(x2, t4), c1.MulAdd(x3, t3), c1.MulAdd(x4, t2);
  c2.MulAdd(x0, y2), c2.MulAdd(x1, y1), c2.MulAdd(x2, y0), c2.MulAdd(x3, t4), c2.MulAdd(x4, t3);
  c3.MulAdd(x0, y3), c3.MulAdd(x1, y2), c3.MulAdd(x2, y1), c3.MulAdd(x3, y0), c3.MulAdd(x4, t4);
  c4.MulAdd(x0, y4), c4.MulAdd(x1, y3), c4.MulAdd(x2, y2), c4.MulAdd(x3, y1), c4.MulAdd(x4, y0);
  return Element{{c0.Reduce(), c1.Reduce(), c2.Reduce(), c3.Reduce(), c4.Reduce()}};
}

// Cross products once, with a doubled limb; those landing at degree 5..8 with a tripled one.
struct SquareOperands {
  Left x0, x1, x2, x3, x4, d0, d1, d2, d3;  // limbs and doubled limbs
  Right y0, y1, y2, y3, y4, t3, t4;         // limbs and tripled limbs
  explicit SquareOperands(const Element& a)
      : x0(a.limbs[0]),
        x1(a.limbs[1]),
        x2(a.limbs[2]),
        x3(a.limbs[3]),
        x4(a.limbs[4]),
        d0(AddF(a.limbs[0], a.limbs[0])),
        d1(AddF(a.limbs[1], a.limbs[1])),
        d2(AddF(a.limbs[2], a.limbs[2])),
        d3(AddF(a.limbs[3], a.limbs[3])),
        y0(a.limbs[0]),
        y1(a.limbs[1]),
        y2(a.limbs[2]),
        y3(a.limbs[3]),
        y4(a.limbs[4]),
        t3(Times3(a.limbs[3])),
        t4(Times3(a.limbs[4])) {}
};

WASM_OUT_OF_LINE Element SquarePrepared(const SquareOperands& o) {
  const auto& [x0, x1, x2, x3, x4, d0, d1, d2, d3, y0, y1, y2, y3, y4, t3, t4] = o;
  Accumulator c0, c1, c2, c3, c4;
  c0.MulAdd(x0, y0), c0.MulAdd(d1, t4), c0.MulAdd(d2, t3);
  c1.MulAdd(d0, y1), c1.MulAdd(d2, t4), c1.MulAdd(x3, t3);
  c2.MulAdd(d0, y2), c2.MulAdd(x1, y1), c2.MulAdd(d3, t4);
  c3.MulAdd(d0, y3), c3.MulAdd(d1, y2), c3.MulAdd(x4, t4);
  c4.MulAdd(d0, y4), c4.MulAdd(d1, y3), c4.MulAdd(x2, y2);
  return Element{{c0.Reduce(), c1.Reduce(), c2.Reduce(), c3.Reduce(), c4.Reduce()}};
}

#undef WASM_OUT_OF_LINE

}  // namespace

Element Mul(const Element& a, const Element& b) { return MulPrepared(a, RightOperand(b)); }

std::pair<Element, Element> MulPair(const Element& a, const Element& c, const Element& b) {
  const RightOperand prepared(b);
  return {MulPrepared(a, prepared), MulPrepared(c, prepared)};
}

Element Square(const Element& a) { return SquarePrepared(SquareOperands(a)); }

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

// Norm method: x^-1 = x^(p+...+p^4) / N(x), with N(x) in the base field. Zero needs no
// branch: its cofactor and norm are zero, and the base-field InverseOrZero keeps it so.
Element InverseOrZero(const Element& x) {
  const Element t = NormCofactor(x);
  const GoldilocksField norm = ConstantLimbOfProduct(x, t);
  return ScalarMul(t, goldilocks::InverseOrZero(norm));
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
