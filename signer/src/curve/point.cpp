#include "quorlin/signer/ecgfp5.hpp"

#include "curve/curve_constants.hpp"
#include "platform/wipe.hpp"

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace quorlin::crypto::ecgfp5 {

using namespace gfp5;
using namespace detail;
using goldilocks::MulSmallF;

namespace {

// Costs are counted in GF(p^5) products (M) and squares (S); a product by b is five
// base-field products.

// b t with b = 263 z: multiplying by z rotates the limbs, the wrapped one times 3.
Element MulByB(const Element& t) {
  const auto& l = t.limbs;
  return Element{{MulSmallF(l[4], 3 * 263), MulSmallF(l[0], 263), MulSmallF(l[1], 263), MulSmallF(l[2], 263),
                  MulSmallF(l[3], 263)}};
}

Element SelectElement(std::uint64_t mask, const Element& ifSet, const Element& ifClear) {
  Element r;
  for (int i = 0; i < 5; ++i) r.limbs[i] = (ifSet.limbs[i] & mask) | (ifClear.limbs[i] & ~mask);
  return r;
}

// Shared tail of Add and AddAffine, from the products t1..t6: 4M + 3 products by b.
Point AddTail(const Element& t1, const Element& t2, const Element& t3, const Element& t4, const Element& t5,
              const Element& t6) {
  const Element bt2 = MulByB(t2);
  const Element t7 = gfp5::Add(t1, bt2);
  const Element t8 = gfp5::Mul(t4, t7);
  const Element t9 = gfp5::Mul(t3, gfp5::Add(MulByB(gfp5::Double(t5)), gfp5::Double(t7)));
  const Element t10 = gfp5::Mul(gfp5::Add(t4, gfp5::Double(t3)), gfp5::Add(t5, t7));
  return Point{MulByB(gfp5::Sub(t10, t8)), gfp5::Sub(t8, t9), gfp5::Mul(t6, gfp5::Sub(bt2, t1)), gfp5::Add(t8, t9)};
}

}  // namespace

Point Point::Neutral() { return Point{Element::Zero(), Element::One(), Element::Zero(), Element::One()}; }
Point Point::Generator() { return Point{kGeneratorX, Element::One(), Element::One(), Element::FromBase(4)}; }

// Complete addition: 10M + 3 products by b.
Point Add(const Point& p, const Point& q) {
  const Element t1 = gfp5::Mul(p.X, q.X);
  const Element t2 = gfp5::Mul(p.Z, q.Z);
  const Element t3 = gfp5::Mul(p.U, q.U);
  const Element t4 = gfp5::Mul(p.T, q.T);
  const Element t5 = gfp5::Sub(gfp5::Mul(gfp5::Add(p.X, p.Z), gfp5::Add(q.X, q.Z)), gfp5::Add(t1, t2));
  const Element t6 = gfp5::Sub(gfp5::Mul(gfp5::Add(p.U, p.T), gfp5::Add(q.U, q.T)), gfp5::Add(t3, t4));
  return AddTail(t1, t2, t3, t4, t5, t6);
}

// Mixed addition (Z2 = T2 = 1): 8M + 3 products by b.
Point AddAffine(const Point& p, const AffinePoint& q) {
  const auto [t1, xz] = gfp5::MulPair(p.X, p.Z, q.x);
  const auto [t3, ut] = gfp5::MulPair(p.U, p.T, q.u);
  return AddTail(t1, p.Z, t3, p.T, gfp5::Add(p.X, xz), gfp5::Add(p.U, ut));
}

// Doubling: 4M + 5S + 1 product by b.
Point Double(const Point& p) {
  const Element t1 = gfp5::Mul(p.Z, p.T);
  const Element t2 = gfp5::Mul(t1, p.T);
  const Element x1 = gfp5::Square(t2);
  const Element z1 = gfp5::Mul(t1, p.U);
  const Element t3 = gfp5::Square(p.U);
  const Element w1 = gfp5::Sub(t2, gfp5::Mul(gfp5::Double(gfp5::Add(p.X, p.Z)), t3));
  const Element t4 = gfp5::Square(z1);
  const Element z = gfp5::Square(w1);
  return Point{gfp5::Double(gfp5::Double(MulByB(t4))), z, gfp5::Sub(gfp5::Square(gfp5::Add(w1, z1)), gfp5::Add(t4, z)),
               gfp5::Sub(gfp5::Double(x1), gfp5::Add(gfp5::Double(gfp5::Double(t4)), z))};
}

// m doublings in the group are 2^m P + N on the curve (P is the point that carries the
// element). The curve doublings run in coordinates (X, W, Z) with x = X/Z^2 and
// w = y/x = W/Z, where one costs 1M + 7S instead of 4M + 5S:
//   D = 2X - W^2 + a Z^2,  X' = D^4,  W' = W^4 - (a^2 - 4b) Z^4,  Z' = 2 W Z D;
// adding N at the end maps (x, w) to (b/x, -w). The neutral (U = 0) gives Z = 0, which
// the formulas keep and which converts back to the neutral, so there is no branch.
Point SetMDouble(const Point& p, unsigned m) {
  if (m == 0) return p;
  if (m == 1) return Double(p);
  Element z = gfp5::Mul(p.Z, p.U);
  Element w = gfp5::Mul(p.T, p.Z);
  Element x = gfp5::Mul(gfp5::Mul(p.X, p.U), z);
  for (unsigned i = 0; i < m; ++i) {
    const Element ww = gfp5::Square(w);
    const Element zz = gfp5::Square(z);
    const Element d = gfp5::Add(gfp5::Sub(gfp5::Double(x), ww), gfp5::Double(zz));  // a = 2
    const Element z4 = gfp5::Square(zz);
    const Element dd = gfp5::Square(d);
    const Element fourZ4 = gfp5::Double(gfp5::Double(z4));
    // W^4 - (4 - 4b) Z^4
    const Element nextW = gfp5::Add(gfp5::Sub(gfp5::Square(ww), fourZ4), MulByB(fourZ4));
    z = gfp5::Mul(gfp5::Sub(gfp5::Square(gfp5::Add(w, z)), gfp5::Add(ww, zz)), d);  // 2 W Z D
    x = gfp5::Square(dd);
    w = nextW;
  }
  return Point{MulByB(gfp5::Square(z)), x, gfp5::Neg(z), w};
}

std::vector<AffinePoint> BatchToAffine(std::span<const Point> points) {
  std::vector<AffinePoint> out(points.size());
  if (points.empty()) return out;
  // prefix[i] = product of Z_j T_j for j < i; one inversion serves the whole list.
  std::vector<Element> denominators(points.size()), prefix(points.size());
  Element acc = Element::One();
  for (std::size_t i = 0; i < points.size(); ++i) {
    denominators[i] = gfp5::Mul(points[i].Z, points[i].T);
    prefix[i] = acc;
    acc = gfp5::Mul(acc, denominators[i]);
  }
  Element inv = gfp5::InverseOrZero(acc);
  for (std::size_t i = points.size(); i-- > 0;) {
    const Element d = gfp5::Mul(inv, prefix[i]);
    inv = gfp5::Mul(inv, denominators[i]);
    out[i].x = gfp5::Mul(gfp5::Mul(points[i].X, points[i].T), d);
    out[i].u = gfp5::Mul(gfp5::Mul(points[i].U, points[i].Z), d);
  }
  return out;
}

AffineWindow MakeWindowAffine(const Point& p) {
  std::array<Point, 16> multiples;
  multiples[0] = p;
  for (std::size_t i = 2; i <= 16; ++i)
    multiples[i - 1] = (i % 2 == 1) ? Add(p, multiples[i - 2]) : Double(multiples[i / 2 - 1]);
  const auto affine = BatchToAffine(multiples);
  AffineWindow table;
  for (std::size_t i = 0; i < 16; ++i) table[i] = affine[i];
  return table;
}

namespace {
#if defined(__wasm_simd128__)
// wasm32 has no 64-bit registers to select in: the scan moves the 80-byte entries as five
// 16-byte vectors instead of ten words.
AffinePoint ScanTable(const AffineWindow& table, std::uint32_t magnitude) {
  static_assert(sizeof(AffinePoint) == 80);
  v128_t r[5];
  for (auto& v : r) v = wasm_i64x2_splat(0);
  for (std::uint32_t j = 0; j < 16; ++j) {
    const v128_t hit =
        wasm_i64x2_splat(static_cast<std::int64_t>(goldilocks::detail::Mask(((j + 1) ^ magnitude) == 0)));
    const auto* entry = reinterpret_cast<const unsigned char*>(&table[j]);
    for (int k = 0; k < 5; ++k) r[k] = wasm_v128_bitselect(wasm_v128_load(entry + 16 * k), r[k], hit);
  }
  AffinePoint out;
  for (int k = 0; k < 5; ++k) wasm_v128_store(reinterpret_cast<unsigned char*>(&out) + 16 * k, r[k]);
  return out;
}
#else
AffinePoint ScanTable(const AffineWindow& table, std::uint32_t magnitude) {
  AffinePoint r = AffinePoint::Neutral();
  for (std::uint32_t j = 0; j < 16; ++j) {
    const std::uint64_t hit = goldilocks::detail::Mask(((j + 1) ^ magnitude) == 0);
    r.x = SelectElement(hit, table[j].x, r.x);
    r.u = SelectElement(hit, table[j].u, r.u);
  }
  return r;
}
#endif
}  // namespace

AffinePoint Lookup(const AffineWindow& table, std::int32_t k) {
  const std::uint32_t sign = static_cast<std::uint32_t>(k) >> 31;
  const std::uint32_t magnitude = (static_cast<std::uint32_t>(k) ^ (0u - sign)) + sign;
  AffinePoint r = ScanTable(table, magnitude);
  r.u = SelectElement(goldilocks::detail::Mask(sign != 0), gfp5::Neg(r.u), r.u);
  return r;
}

AffinePoint LookupVarTime(const AffineWindow& table, std::int32_t k) {
  if (k == 0) return AffinePoint::Neutral();
  AffinePoint r = table[static_cast<std::size_t>((k < 0 ? -k : k) - 1)];
  if (k < 0) r.u = gfp5::Neg(r.u);
  return r;
}

namespace {
Point FromAffine(const AffinePoint& a) { return Point{a.x, Element::One(), a.u, Element::One()}; }
}  // namespace

// The top digit is read through the scanning lookup too: it is as secret as the rest.
Point Mul(const Point& p, const Scalar& s) {
  const AffineWindow table = MakeWindowAffine(p);
  auto digits = RecodeSigned(s);
  Point q = FromAffine(Lookup(table, digits[63]));
  for (int i = 62; i >= 0; --i) {
    q = SetMDouble(q, 5);
    q = AddAffine(q, Lookup(table, digits[i]));
  }
  SecureWipe(digits);
  return q;
}

namespace {
// kGeneratorTables[i][j] = (j + 1) 32^i G: one window per signed 5-bit digit, so a
// fixed-base product is 64 scanned lookups and 63 additions, with no doublings.
struct GeneratorTables {
  std::array<AffineWindow, 64> windows;
};

const GeneratorTables& Tables() {
  static const GeneratorTables tables = [] {
    std::vector<Point> points;
    points.reserve(64 * 16);
    Point base = Point::Generator();
    for (int i = 0; i < 64; ++i) {
      const std::size_t first = points.size();
      points.push_back(base);
      for (std::size_t k = 2; k <= 16; ++k)
        points.push_back((k % 2 == 1) ? Add(base, points[first + k - 2]) : Double(points[first + k / 2 - 1]));
      base = Double(points[first + 15]);
    }
    const auto affine = BatchToAffine(points);
    GeneratorTables t;
    for (int i = 0; i < 64; ++i)
      for (int j = 0; j < 16; ++j) t.windows[i][j] = affine[16 * i + j];
    return t;
  }();
  return tables;
}

// Built when the module starts (about 1.4 ms natively, 13 ms in wasm) rather than inside
// the first signature; the function-local static still guards any earlier caller.
[[maybe_unused]] const bool kGeneratorTablesBuilt = (Tables(), true);
}  // namespace

Point MulGenerator(const Scalar& s) {
  const GeneratorTables& t = Tables();
  auto digits = RecodeSigned(s);
  Point q = FromAffine(Lookup(t.windows[0], digits[0]));
  for (int i = 1; i < 64; ++i) q = AddAffine(q, Lookup(t.windows[i], digits[i]));
  SecureWipe(digits);
  return q;
}

Element Encode(const Point& p) { return gfp5::Mul(p.T, gfp5::InverseOrZero(p.U)); }

}  // namespace quorlin::crypto::ecgfp5
