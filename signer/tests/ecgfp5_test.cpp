#include "quorlin/signer/ecgfp5.hpp"

#include <gtest/gtest.h>

#include <vector>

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
const Element kMinusFour = Element::FromBase(kModulus - 4);

TEST(Curve, StructuralEncodings) {
  EXPECT_TRUE(GfEq(Encode(Point::Generator()), kFour));
  EXPECT_TRUE(GfEq(Encode(Point::Neutral()), Element::Zero()));
  EXPECT_EQ(gfp5::ToLittleEndianBytes(Encode(Point::Neutral())), gfp5::Bytes40{});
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
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(goldilocks::ToCanonicalUint64(g.X.limbs[i]), want.X.limbs[i]);
    EXPECT_EQ(goldilocks::ToCanonicalUint64(g.Y.limbs[i]), want.Y.limbs[i]);
  }
  EXPECT_TRUE(GfEq(want.Encode(), kFour));
  const auto [inf, infOk] = DecodeFp5AsWeierstrass(Element::Zero());
  EXPECT_TRUE(infOk);
  EXPECT_TRUE(inf.isInf);
  EXPECT_TRUE(GfEq(inf.Encode(), Element::Zero()));
  EXPECT_TRUE(MulAdd2(want, want, ScalarFromU64(1), OrderMinus(1)).isInf);
  EXPECT_TRUE(MulAdd2(want, want, ScalarFromU64(0), ScalarFromU64(0)).isInf);
}

// About half of all w fail (delta a non-square); every success re-encodes to the same
// value, and limbs given as word + p decode to the same point (the codec keeps them raw).
TEST(Curve, DecodeAcceptsExactlyTheEncodings) {
  int accepted = 0, rejected = 0;
  for (std::uint64_t i = 1; i <= 40; ++i) {
    const Element w = i % 2 ? Element::FromBase(i) : quorlin::test::RandomElement();
    const auto [pt, ok] = DecodeFp5AsWeierstrass(w);
    if (!ok) {
      ++rejected;
      EXPECT_TRUE(pt.isInf);
      continue;
    }
    ++accepted;
    EXPECT_TRUE(GfEq(pt.Encode(), w));
    // A group element has order n.
    EXPECT_TRUE(MulAdd2(pt, pt, OrderMinus(1), ScalarFromU64(1)).isInf);
    EXPECT_FALSE(MulAdd2(pt, pt, OrderMinus(2), ScalarFromU64(1)).isInf);
  }
  EXPECT_GT(accepted, 5);
  EXPECT_GT(rejected, 5);

  Element generatorPlusP = kFour;
  generatorPlusP.limbs[0] += kModulus;
  const auto [g2, ok2] = DecodeFp5AsWeierstrass(generatorPlusP);
  EXPECT_TRUE(ok2);
  EXPECT_TRUE(GfEq(g2.X, WeierstrassPoint::Generator().X));
}

TEST(Curve, MulAgreesWithRepeatedAddition) {
  Point acc = Point::Neutral();
  const Point g = Point::Generator();
  WeierstrassPoint wacc = WeierstrassPoint::Neutral();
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
  for (unsigned m = 0; m <= 7; ++m) {
    EXPECT_TRUE(GfEq(Encode(SetMDouble(start, m)), Encode(doubled))) << m;
    EXPECT_TRUE(GfEq(Encode(SetMDouble(Point::Neutral(), m)), Element::Zero())) << m;
    doubled = Double(doubled);
  }
}

TEST(Curve, MulMulGeneratorAndMulAdd2Agree) {
  const WeierstrassPoint gw = WeierstrassPoint::Generator();
  for (int i = 0; i < 6; ++i) {
    const Scalar a = RandomScalar(), b = RandomScalar();
    const Point pa = MulGenerator(a);
    EXPECT_TRUE(GfEq(Encode(Mul(Point::Generator(), a)), Encode(pa)));
    // b (a G) through the fractional path and through the Weierstrass model.
    const auto [paw, ok] = DecodeFp5AsWeierstrass(Encode(pa));
    ASSERT_TRUE(ok);
    const Element viaMul = Encode(Add(Mul(pa, b), MulGenerator(a)));
    EXPECT_TRUE(GfEq(MulAdd2(gw, paw, a, b).Encode(), viaMul));
    EXPECT_TRUE(GfEq(Encode(Mul(pa, b)), Encode(MulGenerator(Mul(a, b)))));
  }
}

TEST(Curve, AffineHelpers) {
  const Point g = Point::Generator();
  const AffineWindow w = MakeWindowAffine(g);
  for (std::int32_t k = -16; k <= 16; ++k) {
    const AffinePoint a = Lookup(w, k), b = LookupVarTime(w, k);
    EXPECT_TRUE(GfEq(a.x, b.x));
    EXPECT_TRUE(GfEq(a.u, b.u));
    const Point viaTable = AddAffine(Point::Neutral(), a);
    const Scalar s = k >= 0 ? ScalarFromU64(k) : OrderMinus(-k);
    EXPECT_TRUE(GfEq(Encode(viaTable), Encode(MulGenerator(s)))) << k;
  }
  const std::vector<Point> pts{Point::Neutral(), Double(g)};
  const auto aff = BatchToAffine(pts);
  EXPECT_TRUE(GfEq(aff[0].x, Element::Zero()));
  EXPECT_TRUE(GfEq(aff[0].u, Element::Zero()));
  EXPECT_TRUE(GfEq(Encode(AddAffine(Point::Neutral(), aff[1])), Encode(Double(g))));
  const auto window = PrecomputeWindow(WeierstrassPoint::Generator(), 3);
  ASSERT_EQ(window.size(), 8u);
  EXPECT_TRUE(window[0].isInf);
  EXPECT_TRUE(GfEq(window[7].Encode(), Encode(MulGenerator(ScalarFromU64(7)))));
}

}  // namespace
