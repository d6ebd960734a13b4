/*
 * Checks the curve code by reaching the same group element along several routes and comparing
 * encodings, which are the common ground between the fractional Point and the WeierstrassPoint,
 * whose coordinates differ. The Curve tests use small multiples, edge scalars near the group order
 * n and random scalars. The CurvePublished tests hold both models to published vectors; there
 * FractionalOf and AffineOf turn an encoding into the point forms that the fractional routines
 * take.
 */
#include "quorlin/signer/ecgfp5.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "curve/curve_constants.hpp"
#include "support/published_vectors.hpp"
#include "support/test_util.hpp"

namespace {

using namespace quorlin::crypto;
using namespace quorlin::crypto::ecgfp5;
using goldilocks::kModulus;
using quorlin::test::GfEq;
using quorlin::test::OrderMinus;
using quorlin::test::RandomScalar;
using quorlin::test::ScalarFromU64;

const Element kFour = Element::FromBase(4);
// Negating a point negates its encoding, so -G, reached below as (n - 1) G, encodes as p - 4.
const Element kMinusFour = Element::FromBase(kModulus - 4);

TEST(Curve, StructuralEncodings) {
  EXPECT_TRUE(GfEq(Encode(Point::Generator()), kFour));
  EXPECT_TRUE(GfEq(Encode(Point::Neutral()), Element::Zero()));
  EXPECT_EQ(gfp5::ToLittleEndianBytes(Encode(Point::Neutral())), gfp5::Bytes40{});
  // The scalar n is passed unreduced and must behave like 0, giving the neutral, whose encoding is
  // zero.
  for (const Scalar& s : {ScalarFromU64(0), kOrder}) {
    EXPECT_TRUE(GfEq(Encode(Mul(Point::Generator(), s)), Element::Zero()));
    EXPECT_TRUE(GfEq(Encode(MulGenerator(s)), Element::Zero()));
  }
  EXPECT_TRUE(GfEq(Encode(Mul(Point::Generator(), OrderMinus(1))), kMinusFour));
  EXPECT_TRUE(GfEq(Encode(MulGenerator(OrderMinus(1))), kMinusFour));
  EXPECT_TRUE(GfEq(Encode(MulGenerator(ScalarFromU64(1))), kFour));
}

TEST(Curve, DecodeGeneratorAndInfinity) {
  const auto [g, ok] = DecodeFp5AsWeierstrass(kFour);
  ASSERT_TRUE(ok);
  EXPECT_FALSE(g.isInf);
  const WeierstrassPoint want = WeierstrassPoint::Generator();
  // The decoded limbs are reduced before the comparison but the generator's are not, so this also
  // requires the generator's limbs to be stored in canonical form.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(goldilocks::ToCanonicalUint64(g.X.limbs[i]), want.X.limbs[i]);
    EXPECT_EQ(goldilocks::ToCanonicalUint64(g.Y.limbs[i]), want.Y.limbs[i]);
  }
  EXPECT_TRUE(GfEq(want.Encode(), kFour));
  const auto [inf, infOk] = DecodeFp5AsWeierstrass(Element::Zero());
  EXPECT_TRUE(infOk);
  EXPECT_TRUE(inf.isInf);
  EXPECT_TRUE(GfEq(inf.Encode(), Element::Zero()));
  // MulAdd2VarTime(A, B, s, t) is s A + t B. Here that is G + (n - 1) G = n G, the neutral; the
  // next line reaches the neutral with both scalars zero instead.
  EXPECT_TRUE(MulAdd2VarTime(want, want, ScalarFromU64(1), OrderMinus(1)).isInf);
  EXPECT_TRUE(MulAdd2VarTime(want, want, ScalarFromU64(0), ScalarFromU64(0)).isInf);
}

// About half of all w fail (delta a non-square); every success re-encodes to the same
// value, and limbs given as word + p decode to the same point (the codec keeps them raw).
TEST(Curve, DecodeAcceptsExactlyTheEncodings) {
  int accepted = 0, rejected = 0;
  for (std::uint64_t i = 1; i <= 40; ++i) {
    // Odd i give the small base-field values 1, 3, ... 39 and even i give random elements, so
    // twenty inputs of each kind are tried.
    const Element w = i % 2 ? Element::FromBase(i) : quorlin::test::RandomElement();
    const auto [pt, ok] = DecodeFp5AsWeierstrass(w);
    if (!ok) {
      ++rejected;
      // A failed decode still returns a defined point, the neutral, so the flag is what tells it
      // apart from a decoded zero.
      EXPECT_TRUE(pt.isInf);
      continue;
    }
    ++accepted;
    EXPECT_TRUE(GfEq(pt.Encode(), w));
    // A group element has order n.
    EXPECT_TRUE(MulAdd2VarTime(pt, pt, OrderMinus(1), ScalarFromU64(1)).isInf);
    // (n - 2) P + P is -P, which is the neutral only if P is. Without this line, a routine that
    // returned the neutral every time would pass the check above.
    EXPECT_FALSE(MulAdd2VarTime(pt, pt, OrderMinus(2), ScalarFromU64(1)).isInf);
  }
  // The bounds are loose because half of the inputs are random; they only catch a decoder that
  // accepts or rejects nearly everything.
  EXPECT_GT(accepted, 5);
  EXPECT_GT(rejected, 5);

  Element generatorPlusP = kFour;
  // The sum 4 + p still fits in the word, since p = 2^64 - 2^32 + 1 leaves room for values below
  // 2^32 - 1.
  generatorPlusP.limbs[0] += kModulus;
  const auto [g2, ok2] = DecodeFp5AsWeierstrass(generatorPlusP);
  EXPECT_TRUE(ok2);
  EXPECT_TRUE(GfEq(g2.X, WeierstrassPoint::Generator().X));
}

TEST(Curve, MulAgreesWithRepeatedAddition) {
  Point acc = Point::Neutral();
  const Point g = Point::Generator();
  WeierstrassPoint wacc = WeierstrassPoint::Neutral();
  // At the top of each pass acc and wacc both hold k G. The pass for k = 0 therefore adds G to the
  // neutral and the pass for k = 1 adds G to itself, two cases in which an addition formula may
  // break down.
  for (std::uint64_t k = 0; k <= 40; ++k) {
    const Element want = Encode(acc);
    EXPECT_TRUE(GfEq(Encode(Mul(g, ScalarFromU64(k))), want)) << k;
    EXPECT_TRUE(GfEq(Encode(MulGenerator(ScalarFromU64(k))), want)) << k;
    EXPECT_TRUE(GfEq(wacc.Encode(), want)) << k;
    acc = Add(acc, g);
    wacc = wacc.Add(WeierstrassPoint::Generator());
  }
  EXPECT_TRUE(GfEq(Encode(Double(g)), Encode(Add(g, g))));
  // The chained doubling formulas against single doublings, from a point with Z, T != 1
  // and from the neutral.
  const Point start = Add(Double(g), g);
  Point doubled = start;
  // On entry doubled is 2^m times start. As start is 3 G, m = 2 compares against 12 G, and m = 0
  // must give the point back unchanged.
  for (unsigned m = 0; m <= 7; ++m) {
    EXPECT_TRUE(GfEq(Encode(SetMDouble(start, m)), Encode(doubled))) << m;
    EXPECT_TRUE(GfEq(Encode(SetMDouble(Point::Neutral(), m)), Element::Zero())) << m;
    doubled = Double(doubled);
  }
}

TEST(Curve, MulMulGeneratorAndMulAdd2VarTimeAgree) {
  const WeierstrassPoint gw = WeierstrassPoint::Generator();
  for (int i = 0; i < 6; ++i) {
    const Scalar a = RandomScalar(), b = RandomScalar();
    const Point pa = MulGenerator(a);
    EXPECT_TRUE(GfEq(Encode(Mul(Point::Generator(), a)), Encode(pa)));
    // b (a G) through the fractional path and through the Weierstrass model.
    const auto [paw, ok] = DecodeFp5AsWeierstrass(Encode(pa));
    ASSERT_TRUE(ok);
    // This is b (a G) + a G, the same sum MulAdd2VarTime forms below from the bases G and a G with
    // scalars a and b.
    const Element viaMul = Encode(Add(Mul(pa, b), MulGenerator(a)));
    EXPECT_TRUE(GfEq(MulAdd2VarTime(gw, paw, a, b).Encode(), viaMul));
    // The inner Mul multiplies two scalars. The equality holds only if that product is reduced
    // modulo the group order.
    EXPECT_TRUE(GfEq(Encode(Mul(pa, b)), Encode(MulGenerator(Mul(a, b)))));
  }
}

TEST(Curve, AffineHelpers) {
  const Point g = Point::Generator();
  const AffineWindow w = MakeWindowAffine(g);
  // The range covers each signed digit from -16 to 16: zero must yield the neutral and a negative
  // digit the negated entry. The two lookups must agree on every one of them.
  for (std::int32_t k = -16; k <= 16; ++k) {
    const AffinePoint a = Lookup(w, k), b = LookupVarTime(w, k);
    EXPECT_TRUE(GfEq(a.x, b.x));
    EXPECT_TRUE(GfEq(a.u, b.u));
    const Point viaTable = AddAffine(Point::Neutral(), a);
    // Scalars have no sign, so a negative digit becomes n - |k|; k = -3 is compared with (n - 3)
    // G.
    const Scalar s = k >= 0 ? ScalarFromU64(k) : OrderMinus(-k);
    EXPECT_TRUE(GfEq(Encode(viaTable), Encode(MulGenerator(s)))) << k;
  }
  // The neutral shares a batch with an ordinary point to show that it maps to x = 0, u = 0 and
  // leaves its neighbour's result intact.
  const std::vector<Point> pts{Point::Neutral(), Double(g)};
  const auto aff = BatchToAffine(pts);
  EXPECT_TRUE(GfEq(aff[0].x, Element::Zero()));
  EXPECT_TRUE(GfEq(aff[0].u, Element::Zero()));
  EXPECT_TRUE(GfEq(Encode(AddAffine(Point::Neutral(), aff[1])), Encode(Double(g))));
  // A width of 3 gives 2^3 = 8 entries, where entry i is i G and entry 0 is the neutral.
  const auto window = PrecomputeWindow(WeierstrassPoint::Generator(), 3);
  ASSERT_EQ(window.size(), 8u);
  EXPECT_TRUE(window[0].isInf);
  EXPECT_TRUE(GfEq(window[7].Encode(), Encode(MulGenerator(ScalarFromU64(7)))));
}

// Rows published by the curve's designer. Each is checked on both models: the
// fractional one that signs and the Weierstrass one that verifies.
using quorlin::test::ElementOf;
using quorlin::test::LimbsOfDecimal;
using quorlin::test::PublishedCurveVectors;

// The fractional point of an encoding: decoding yields the group element g (on the
// Weierstrass model), while (x, u) describe g + N, whose x is b / x(g) and u = 1/w.
Point FractionalOf(const Element& w) {
  const auto [g, ok] = DecodeFp5AsWeierstrass(w);
  EXPECT_TRUE(ok);
  // The neutral has to leave here: it has no usable x for the division below, and its w of zero
  // has no inverse for u.
  if (g.isInf) return Point::Neutral();
  // Takes off the shift of two thirds between the Weierstrass X and the x in which the formula b /
  // x(g) is stated.
  const Element xg = gfp5::Sub(g.X, Element::FromBase(detail::kTwoThirds));
  // The coordinates are kept as two fractions, x over 1 and 1 over w, so u = 1/w needs no
  // inversion.
  return Point{gfp5::Div(detail::kB, xg), Element::One(), Element::One(), w};
}

AffinePoint AffineOf(const Point& p) { return BatchToAffine(std::vector<Point>{p})[0]; }

TEST(CurvePublished, EncodingsDecodeAndReencode) {
  const auto& v = PublishedCurveVectors();
  for (const auto& row : v.at("points").at("w")) {
    const Element w = ElementOf(row);
    const auto [pt, ok] = DecodeFp5AsWeierstrass(w);
    ASSERT_TRUE(ok) << row;
    EXPECT_TRUE(GfEq(pt.Encode(), w)) << row;
    EXPECT_TRUE(GfEq(Encode(FractionalOf(w)), w)) << row;
  }
  for (const auto& row : v.at("non_decodable").at("values")) {
    const auto [pt, ok] = DecodeFp5AsWeierstrass(ElementOf(row));
    EXPECT_FALSE(ok) << row;
    EXPECT_TRUE(pt.isInf) << row;
  }
}

TEST(CurvePublished, SumsDoublesAndProducts) {
  const auto& points = PublishedCurveVectors().at("points");
  // The three lists share one index: w[i], pw[i] and pf[i] are the same element as an encoding, a
  // Weierstrass point and a fractional point.
  std::vector<Element> w;
  std::vector<WeierstrassPoint> pw;
  std::vector<Point> pf;
  for (const auto& row : points.at("w")) {
    w.push_back(ElementOf(row));
    pw.push_back(DecodeFp5AsWeierstrass(w.back()).first);
    pf.push_back(FractionalOf(w.back()));
  }
  const Scalar e = LimbsOfDecimal(points.at("e").get<std::string>());
  ASSERT_TRUE(IsCanonical(e));
  // Each row computes w[want] once per model. The rows fix how the published points relate: p2 = e
  // p1, p3 = p1 + p2, p4 = 2 p1, p5 = 2 p2, p6 = 2 p1 + p2 and p7 = p1 + 2 p2. Row 0 expects p0 +
  // p0 = p0, which only the neutral satisfies. Repeated indices reach the same point by another
  // routine or operand order.
  const struct {
    std::size_t want;
    Element fractional, weierstrass;
  } rows[] = {
      {0, Encode(Add(pf[0], pf[0])), pw[0].Add(pw[0]).Encode()},
      {1, Encode(Add(pf[0], pf[1])), pw[0].Add(pw[1]).Encode()},
      {2, Encode(Mul(pf[1], e)), MulAdd2VarTime(pw[1], pw[0], e, ScalarFromU64(0)).Encode()},
      {3, Encode(Add(pf[1], pf[2])), pw[1].Add(pw[2]).Encode()},
      {3, Encode(AddAffine(pf[1], AffineOf(pf[2]))), pw[2].Add(pw[1]).Encode()},
      {4, Encode(Double(pf[1])), pw[1].Double().Encode()},
      {4, Encode(SetMDouble(pf[1], 1)), pw[1].Add(pw[1]).Encode()},
      {5, Encode(Double(pf[2])), pw[2].Double().Encode()},
      {6, Encode(Add(Double(pf[1]), pf[2])), pw[4].Add(pw[2]).Encode()},
      {6, Encode(Add(pf[4], pf[2])), MulAdd2VarTime(pw[1], pw[2], ScalarFromU64(2), ScalarFromU64(1)).Encode()},
      {7, Encode(Add(pf[1], Double(pf[2]))), pw[1].Add(pw[5]).Encode()},
      {7, Encode(Add(pf[1], pf[5])), MulAdd2VarTime(pw[1], pw[2], ScalarFromU64(1), ScalarFromU64(2)).Encode()},
  };
  for (const auto& row : rows) {
    EXPECT_TRUE(GfEq(row.fractional, w[row.want])) << "w[" << row.want << "]";
    EXPECT_TRUE(GfEq(row.weierstrass, w[row.want])) << "w[" << row.want << "]";
  }
}

TEST(CurvePublished, ScalarMultiplication) {
  const auto& v = PublishedCurveVectors().at("scalar_multiplication");
  const Element w1 = ElementOf(v.at("w1")), w2 = ElementOf(v.at("w2"));
  const auto bytes = quorlin::test::BytesOf(v.at("e_le_bytes"));
  const Scalar e = ScalarElementFromLittleEndianBytes(bytes);
  const auto back = ToLittleEndianBytes(e);
  EXPECT_EQ(std::vector<std::uint8_t>(back.begin(), back.end()), bytes) << "e is below n";
  EXPECT_TRUE(GfEq(Encode(Mul(FractionalOf(w1), e)), w2));
  const WeierstrassPoint p1 = DecodeFp5AsWeierstrass(w1).first;
  // The zero scalar cancels the second base, leaving e p1 alone.
  EXPECT_TRUE(GfEq(MulAdd2VarTime(p1, WeierstrassPoint::Generator(), e, ScalarFromU64(0)).Encode(), w2));
}

// The generator and i 2^k G for every k of the published tables, through the variable-
// base product, the fixed-base tables and the affine windows.
TEST(CurvePublished, GeneratorAndItsMultiples) {
  const auto& v = PublishedCurveVectors();
  const AffinePoint g = AffineOf(Point::Generator());
  EXPECT_TRUE(GfEq(g.x, ElementOf(v.at("generator").at("x"))));
  EXPECT_TRUE(GfEq(g.u, ElementOf(v.at("generator").at("u"))));
  EXPECT_TRUE(GfEq(WeierstrassPoint::Generator().Encode(), Encode(Point::Generator())));

  for (const auto& [k, rows] : v.at("generator_multiples").at("by_k").items()) {
    const unsigned shift = static_cast<unsigned>(std::stoul(k));
    // Doubling G shift times gives 2^k G, so window[i - 1] should hold i 2^k G. The table starts
    // at the first multiple, hence the offset by one, and i must lie in 1..16.
    const AffineWindow window = MakeWindowAffine(SetMDouble(Point::Generator(), shift));
    for (const auto& row : rows) {
      const auto i = row.at("i").get<std::uint64_t>();
      const Element x = ElementOf(row.at("x")), u = ElementOf(row.at("u"));
      Scalar s{};
      // Places i 2^k across 64-bit limbs. For k = 62 and i = 5, limb 0 gets 2^62 and limb 1 gets 5
      // >> 2 = 1, together 5 * 2^62.
      s.limbs[shift / 64] = i << (shift % 64);
      // When shift is a multiple of 64 nothing spills over, and the right shift would be by 64,
      // which is undefined. The second condition keeps the write inside the five limbs.
      if (shift % 64 != 0 && shift / 64 + 1 < 5) s.limbs[shift / 64 + 1] = i >> (64 - shift % 64);
      const std::string where = "k " + k + ", i " + std::to_string(i);
      const AffinePoint fixed = AffineOf(MulGenerator(s)), variable = AffineOf(Mul(Point::Generator(), s));
      EXPECT_TRUE(GfEq(fixed.x, x) && GfEq(fixed.u, u)) << where;
      EXPECT_TRUE(GfEq(variable.x, x) && GfEq(variable.u, u)) << where;
      EXPECT_TRUE(GfEq(window[i - 1].x, x) && GfEq(window[i - 1].u, u)) << where;
    }
  }
}

}  // namespace
