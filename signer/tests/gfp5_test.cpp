/*
 * Checks the degree-five extension field through algebraic identities, through slower independent
 * routes (Pow and a schoolbook product) and through published values. Elements may hold raw limbs
 * of p or more, so results are mostly compared with GfEq, which goes by field value; limbs are
 * compared directly where the stored word itself is under test.
 */
#include "quorlin/signer/gfp5.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/published_vectors.hpp"
#include "support/test_util.hpp"

namespace {

using namespace quorlin::crypto;
using gfp5::Element;
using goldilocks::kModulus;
using quorlin::test::RandomElement;

using quorlin::test::GfEq;

// x^e for a multi-word exponent (little-endian words), by square and multiply.
Element Pow(const Element& x, std::vector<std::uint64_t> e) {
  Element r = Element::One();
  // Goes from the top word and top bit down; leading zero bits merely square one. For e = 5,
  // binary 101, r runs x, x^2, x^4 and, after the last multiplication, x^5.
  for (std::size_t i = e.size(); i-- > 0;)
    for (int bit = 63; bit >= 0; --bit) {
      r = gfp5::Square(r);
      if ((e[i] >> bit) & 1) r = gfp5::Mul(r, x);
    }
  return r;
}

TEST(Gfp5Codec, FortyBytesRawLimbsAndLengthError) {
  std::vector<std::uint8_t> bytes(40, 0);
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(kModulus >> (8 * i));  // limb 0 = p
  bytes[8] = 7;
  const Element x = gfp5::FromCanonicalLittleEndianBytes(bytes).value();
  EXPECT_EQ(x.limbs[0], kModulus);  // kept as the raw word
  EXPECT_TRUE(GfEq(x, Element{{0, 7, 0, 0, 0}}));
  // Encoding reduces where decoding did not, so the first eight bytes come back as zero and the
  // round trip does not reproduce the input.
  const auto canonical = gfp5::ToLittleEndianBytes(x);
  std::vector<std::uint8_t> want(40, 0);
  want[8] = 7;
  EXPECT_EQ(std::vector<std::uint8_t>(canonical.begin(), canonical.end()), want);

  // The lengths are empty and one byte to either side of 40.
  for (std::size_t len : {0u, 39u, 41u}) {
    const auto r = gfp5::FromCanonicalLittleEndianBytes(std::vector<std::uint8_t>(len, 1));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message, "invalid input length. Expected 40 bytes");
  }
}

TEST(Gfp5Arithmetic, NegAddSubAndBaseConversions) {
  // A limb equal to p stands for zero and must negate to 0, not to p. The limbs are compared raw,
  // so the result must already be canonical.
  EXPECT_EQ(gfp5::Neg(Element{{kModulus, 1, 0, 0, kModulus - 1}}).limbs,
            (std::array<std::uint64_t, 5>{0, kModulus - 1, 0, 0, 1}));
  const std::vector<goldilocks::GoldilocksElement> six = {goldilocks::FromUint64(1), goldilocks::FromUint64(2),
                                                          goldilocks::FromUint64(3), goldilocks::FromUint64(4),
                                                          goldilocks::FromUint64(5), goldilocks::FromUint64(6)};
  // Six elements go in and the sixth is ignored; only the first five fill the limbs.
  EXPECT_EQ(gfp5::FromGoldilocksElements(six).limbs, (std::array<std::uint64_t, 5>{1, 2, 3, 4, 5}));
  for (int i = 0; i < 50; ++i) {
    const Element a = RandomElement(), b = RandomElement(), c = RandomElement();
    EXPECT_TRUE(GfEq(gfp5::Sub(gfp5::Add(a, b), b), a));
    EXPECT_TRUE(GfEq(gfp5::Add(a, gfp5::Neg(a)), Element::Zero()));
    EXPECT_TRUE(GfEq(gfp5::Square(a), gfp5::Mul(a, a)));
    EXPECT_TRUE(GfEq(gfp5::Mul(a, gfp5::Add(b, c)), gfp5::Add(gfp5::Mul(a, b), gfp5::Mul(a, c))));
    EXPECT_TRUE(GfEq(gfp5::Mul(gfp5::Mul(a, b), c), gfp5::Mul(a, gfp5::Mul(b, c))));
    EXPECT_TRUE(GfEq(gfp5::Triple(a), gfp5::ScalarMul(a, 3)));
    // ExpPowerOf2(a, 3) squares three times, giving a^(2^3) = a^8.
    EXPECT_TRUE(GfEq(gfp5::ExpPowerOf2(a, 3), Pow(a, {8})));
  }
  // z^5 = 3
  const Element z{{0, 1, 0, 0, 0}};
  EXPECT_TRUE(GfEq(Pow(z, {5}), Element::FromBase(3)));
}

TEST(Gfp5Arithmetic, InverseAndDivision) {
  EXPECT_TRUE(GfEq(gfp5::InverseOrZero(Element::Zero()), Element::Zero()));
  // Here zero is written as the raw word p, so the inverse has to recognise zero by value and not
  // by an all-zero word.
  EXPECT_TRUE(GfEq(gfp5::InverseOrZero(Element{{kModulus, 0, 0, 0, 0}}), Element::Zero()));
  for (int i = 0; i < 50; ++i) {
    const Element a = RandomElement(), b = RandomElement();
    EXPECT_TRUE(GfEq(gfp5::Mul(a, gfp5::InverseOrZero(a)), Element::One()));
    EXPECT_TRUE(GfEq(gfp5::Mul(gfp5::Div(a, b), b), a));
  }
}

// Mul and Square against the textbook product built from base-field MulF and AddF. Each
// target has its own product code with its own carry corrections; words on the edges of
// 2^32, 2^63 and p (raw, non-canonical included) drive the column sums to those corrections.
TEST(Gfp5Arithmetic, ProductsMatchTheBaseFieldSchoolbook) {
  using goldilocks::AddF;
  using goldilocks::MulF;
  const auto schoolbook = [](const Element& a, const Element& b) {
    Element r;
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 5; ++j) {
        const std::uint64_t t = MulF(a.limbs[i], b.limbs[j]);
        // Terms of degree five and up wrap round with a factor of 3. For i = 3 and j = 4 the term
        // in z^7 becomes 3 z^2 and lands in limb 2.
        r.limbs[(i + j) % 5] = AddF(r.limbs[(i + j) % 5], i + j >= 5 ? MulF(t, 3) : t);  // z^5 = 3
      }
    return r;
  };
  const std::uint64_t edges[] = {0,
                                 1,
                                 2,
                                 3,
                                 0xFFFFFFFFu,
                                 1ull << 32,
                                 (1ull << 32) + 1,
                                 1ull << 63,
                                 (1ull << 63) - 1,
                                 0xAAAAAAAAAAAAAAABull,
                                 kModulus - 1,
                                 kModulus,
                                 kModulus + 1,
                                 ~0ull - 1,
                                 ~0ull};
  auto& rng = quorlin::test::Rng();
  // Each limb is drawn on its own, so one element can mix small, unreduced and top-of-range words.
  const auto edgeElement = [&] {
    Element x;
    for (auto& l : x.limbs) l = edges[rng() % std::size(edges)];
    return x;
  };
  for (int i = 0; i < 2000; ++i) {
    // The periods 2, 3 and 5 have no common factor, so any 30 consecutive rounds cover every mix
    // of edge and random operands: i = 0 makes all three random, i = 1 all three edge elements.
    const Element a = i % 2 ? edgeElement() : RandomElement();
    const Element b = i % 3 ? edgeElement() : RandomElement();
    const Element c = i % 5 ? edgeElement() : RandomElement();
    ASSERT_TRUE(GfEq(gfp5::Mul(a, b), schoolbook(a, b))) << i;
    ASSERT_TRUE(GfEq(gfp5::Square(a), schoolbook(a, a))) << i;
    // The shared factor comes last in the call: the results are a b and c b.
    const auto [ab, cb] = gfp5::MulPair(a, c, b);  // b prepared once for both
    ASSERT_TRUE(GfEq(ab, schoolbook(a, b)) && GfEq(cb, schoolbook(c, b))) << i;
  }
}

// The designer's published a, b with their sum, difference, product and quotient.
TEST(Gfp5Arithmetic, MatchesThePublishedOperations) {
  const auto& ops = quorlin::test::PublishedCurveVectors().at("gfp5_ops");
  const Element a = quorlin::test::ElementOf(ops.at("a")), b = quorlin::test::ElementOf(ops.at("b"));
  // The name serves both as the key of the published result and as the label on failure.
  const struct {
    const char* name;
    Element got;
  } rows[] = {
      {"a_plus_b", gfp5::Add(a, b)},
      {"a_minus_b", gfp5::Sub(a, b)},
      {"a_times_b", gfp5::Mul(a, b)},
      {"a_div_b", gfp5::Div(a, b)},
  };
  for (const auto& row : rows) EXPECT_TRUE(GfEq(row.got, quorlin::test::ElementOf(ops.at(row.name)))) << row.name;
  // Multiplying the published product by the inverse of b must give a back, which ties the
  // inversion to data it did not produce.
  EXPECT_TRUE(GfEq(gfp5::Mul(gfp5::InverseOrZero(b), quorlin::test::ElementOf(ops.at("a_times_b"))), a));
}

TEST(Gfp5Frobenius, IsThePowerMapAndHasOrderFive) {
  const std::uint64_t p = kModulus;
  for (int i = 0; i < 10; ++i) {
    const Element x = RandomElement();
    // One Frobenius step is x^p, computed here the long way with p as a one-word exponent.
    EXPECT_TRUE(GfEq(gfp5::RepeatedFrobenius(x, 1), Pow(x, {p})));
    EXPECT_TRUE(GfEq(gfp5::RepeatedFrobenius(x, 0), x));
    EXPECT_TRUE(GfEq(gfp5::RepeatedFrobenius(x, 5), x));
    // Five steps are the identity, so the count matters only modulo 5 and 7 steps equal 2.
    EXPECT_TRUE(GfEq(gfp5::RepeatedFrobenius(x, 7), gfp5::RepeatedFrobenius(x, 2)));
    Element y = x;
    for (int k = 0; k < 5; ++k) y = gfp5::RepeatedFrobenius(y, 1);
    EXPECT_TRUE(GfEq(y, x));
  }
}

TEST(Gfp5SquareRoot, SquaresNonSquaresAndSign) {
  // The symbol is returned as a base-field value, so a non-square gives -1 in the form p - 1.
  EXPECT_EQ(gfp5::Legendre(Element{{0, 263, 0, 0, 0}}), kModulus - 1);
  EXPECT_EQ(gfp5::Legendre(Element::Zero()), 0u);
  auto [zeroRoot, zeroOk] = gfp5::Sqrt(Element::Zero());
  EXPECT_TRUE(zeroOk);
  EXPECT_TRUE(GfEq(zeroRoot, Element::Zero()));
  const Element nonSquare{{0, 263, 0, 0, 0}};
  for (int i = 0; i < 30; ++i) {
    const Element x = RandomElement();
    const Element sq = gfp5::Square(x);
    EXPECT_EQ(gfp5::Legendre(sq), 1u);
    auto [r, ok] = gfp5::Sqrt(sq);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(GfEq(gfp5::Square(r), sq));
    auto [c, cok] = gfp5::CanonicalSqrt(sq);
    ASSERT_TRUE(cok);
    EXPECT_TRUE(GfEq(gfp5::Square(c), sq));
    // The canonical root is the one whose first non-zero limb is even. Since p is odd, l and p - l
    // have opposite parity, so exactly one of r and -r qualifies: a limb of 3 turns into p - 3,
    // which is even.
    std::uint64_t firstNonZero = 0;
    for (auto l : c.limbs)
      if (goldilocks::ToCanonicalUint64(l) != 0) {
        firstNonZero = goldilocks::ToCanonicalUint64(l);
        break;
      }
    EXPECT_EQ(firstNonZero % 2, 0u);
    // A non-zero square times a non-square is a non-square, which gives a fresh failing input each
    // round.
    const Element ns = gfp5::Mul(sq, nonSquare);
    EXPECT_EQ(gfp5::Legendre(ns), kModulus - 1);
    auto [nr, nok] = gfp5::Sqrt(ns);
    EXPECT_FALSE(nok);
    // On failure the root is zero, the same value as the root of zero, so callers have to look at
    // the flag.
    EXPECT_TRUE(GfEq(nr, Element::Zero()));
    EXPECT_FALSE(gfp5::CanonicalSqrt(ns).second);
  }
}

}  // namespace
