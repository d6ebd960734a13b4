/*
 * Checks scalar arithmetic modulo the group order n by comparing each fast routine with something
 * that reaches the same answer another way. Products are compared with a schoolbook model, the
 * short reduction with the bit-serial one, digit recodings with the value rebuilt from them, and a
 * chain of reduce, power and recode with published answers. AddInner and SubInner serve as raw,
 * unreduced 320-bit steps, so the tests can build values at or above n on purpose. Random inputs
 * come from one generator shared by the test helpers, so the values a test sees depend on the
 * draws made before it.
 */
#include "quorlin/signer/scalar.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/published_vectors.hpp"
#include "support/test_util.hpp"

namespace {

using namespace quorlin::crypto;
using namespace quorlin::crypto::ecgfp5;
using quorlin::test::OrderMinus;
using quorlin::test::RandomScalar;
using quorlin::test::ScalarFromU64;

std::vector<std::uint8_t> Bytes(const Scalar& s) {
  const auto b = ToLittleEndianBytes(s);
  return {b.begin(), b.end()};
}

// Independent model of s r mod n: schoolbook 640-bit product, then the generic reduction.
Scalar ModelMul(const Scalar& a, const Scalar& b) {
  // Row i writes words i to i+4 and then stores its carry in word i+5, which no earlier row has
  // touched, so a plain assignment is enough there.
  std::uint64_t prod[10] = {};
  for (int i = 0; i < 5; ++i) {
    unsigned __int128 carry = 0;
    for (int j = 0; j < 5; ++j) {
      // The sum cannot overflow 128 bits: (2^64-1)^2 + 2(2^64-1) is exactly 2^128-1.
      const unsigned __int128 t = static_cast<unsigned __int128>(a.limbs[i]) * b.limbs[j] + prod[i + j] + carry;
      prod[i + j] = static_cast<std::uint64_t>(t);
      carry = t >> 64;
    }
    prod[i + 5] = static_cast<std::uint64_t>(carry);
  }
  // Ten limbs are too many for the short reduction, so the model goes through the bit-serial one.
  return FromNonCanonicalBigInt(prod);
}

// The all-ones input is 2^320-1, which lies between 2n and 3n, so its expected value is the input
// less 2n. The raw AddInner can form 2n because it still fits in 320 bits.
TEST(Scalar, ByteFormReducesModuloOrder) {
  struct Case {
    Scalar input, want;
  } cases[] = {
      {kOrder, ScalarFromU64(0)},
      {AddInner(kOrder, ScalarFromU64(1)), ScalarFromU64(1)},
      {OrderMinus(1), OrderMinus(1)},
      {Scalar{{~0ULL, ~0ULL, ~0ULL, ~0ULL, ~0ULL}},
       SubInner(Scalar{{~0ULL, ~0ULL, ~0ULL, ~0ULL, ~0ULL}}, AddInner(kOrder, kOrder)).first},
  };
  for (const auto& c : cases) {
    const auto bytes = Bytes(c.input);
    EXPECT_TRUE(Equals(ScalarElementFromLittleEndianBytes(bytes), c.want));
  }
  EXPECT_EQ(Bytes(ScalarFromU64(0x0102030405060708ULL))[0], 0x08);
  // The canonical range is 0 to n-1, so n itself is already outside.
  EXPECT_TRUE(IsCanonical(OrderMinus(1)));
  EXPECT_FALSE(IsCanonical(kOrder));
}

// Inputs of up to five limbs take the short reduction; a sixth, zero limb forces the
// bit-serial one. Both must agree, including values above 2n.
TEST(Scalar, ShortAndLongReductionsAgree) {
  for (int i = 0; i < 200; ++i) {
    // The array is zeroed on each pass and only five limbs are filled, so the five-limb and
    // six-limb views stand for the same integer.
    std::array<std::uint64_t, 6> limbs{};
    for (int k = 0; k < 5; ++k) limbs[k] = quorlin::test::Rng()();
    // A random top limb would almost never land above 2n, where n has to be taken off twice, so
    // every third pass forces it there.
    if (i % 3 == 0) limbs[4] |= 0xFFFFFFFF00000000ULL;  // above 2n
    const Scalar shortPath = FromNonCanonicalBigInt(std::span(limbs).first(5));
    ASSERT_TRUE(Equals(shortPath, FromNonCanonicalBigInt(limbs)));
    ASSERT_TRUE(IsCanonical(shortPath));
  }
}

TEST(Scalar, FromGfp5ReadsCanonicalLimbs) {
  // The limb p+5 is another form of the field element 5. It must be brought below p before the
  // limbs are read as an integer, or the result would be p+5. Limb k then carries weight 2^(64k),
  // so the element with a one in its second limb reads as 2^64.
  EXPECT_TRUE(Equals(FromGfp5(gfp5::Element{{goldilocks::kModulus + 5, 0, 0, 0, 0}}), ScalarFromU64(5)));
  EXPECT_TRUE(Equals(FromGfp5(gfp5::Element::One()), ScalarFromU64(1)));
  EXPECT_TRUE(Equals(FromGfp5(gfp5::Element{{0, 1, 0, 0, 0}}), Scalar{{0, 1, 0, 0, 0}}));
  // A top limb near p makes the integer exceed n: reduced.
  const gfp5::Element big{{1, 2, 3, 4, goldilocks::kModulus - 1}};
  std::array<std::uint64_t, 5> raw{1, 2, 3, 4, goldilocks::kModulus - 1};
  EXPECT_TRUE(Equals(FromGfp5(big), FromNonCanonicalBigInt(raw)));
  EXPECT_TRUE(IsCanonical(FromGfp5(big)));
}

TEST(Scalar, SubAndMulAgainstModel) {
  // Edge cases around minus one: 0-1 wraps to n-1, and (n-1)(n-1) is (-1)(-1) = 1.
  EXPECT_TRUE(Equals(Sub(ScalarFromU64(0), ScalarFromU64(1)), OrderMinus(1)));
  EXPECT_TRUE(Equals(Mul(OrderMinus(1), OrderMinus(1)), ScalarFromU64(1)));
  EXPECT_TRUE(Equals(Mul(OrderMinus(1), ScalarFromU64(0)), ScalarFromU64(0)));
  for (int i = 0; i < 300; ++i) {
    const Scalar a = RandomScalar(), b = RandomScalar();
    const Scalar product = Mul(a, b);
    ASSERT_TRUE(Equals(product, ModelMul(a, b)));
    ASSERT_TRUE(IsCanonical(product));
    const Scalar d = Sub(a, b);
    ASSERT_TRUE(IsCanonical(d));
    // AddInner does not reduce, hence the two accepted outcomes. With a = 2 and b = 5, d is n-3
    // and d+b is n+2, which matches a only after n is taken off.
    const Scalar back = AddInner(d, b);  // d + b is a or a + n
    ASSERT_TRUE(Equals(back, a) || Equals(SubInner(back, kOrder).first, a));
  }
}

TEST(Scalar, RecodingReproducesTheValue) {
  // 16 and 17 sit on either side of the carry: 16 fits in one digit, while 17 has to become 1*32 -
  // 15.
  for (const Scalar& s :
       {OrderMinus(1), ScalarFromU64(0), ScalarFromU64(16), ScalarFromU64(17), RandomScalar(), RandomScalar()}) {
    const auto digits = RecodeSigned(s);
    // Rebuild sum d_i 32^i with a signed accumulator, top digit first.
    Scalar acc;
    for (int i = 63; i >= 0; --i) {
      ASSERT_GE(digits[i], -15);
      ASSERT_LE(digits[i], 16);
      // Horner's rule: shift by one base-32 digit, then add the next one. For 17 the accumulator
      // goes from 1 to 32 and then to 32-15 = 17. Negative digits go through Sub with their
      // magnitude, as a scalar holds no sign.
      acc = Mul(acc, ScalarFromU64(32));
      acc = digits[i] >= 0 ? FromNonCanonicalBigInt(AddInner(acc, ScalarFromU64(digits[i])).limbs)
                           : Sub(acc, ScalarFromU64(-digits[i]));
    }
    EXPECT_TRUE(Equals(acc, s));
    const auto nibbles = SplitTo4BitLimbs(s);
    Scalar rebuilt;
    // Nibble i lands in limb i/16 at bit 4(i mod 16), so nibble 17 fills bits 4 to 7 of limb 1.
    // Eighty nibbles cover all 320 bits.
    for (int i = 0; i < 80; ++i) rebuilt.limbs[i / 16] |= std::uint64_t{nibbles[i]} << (4 * (i % 16));
    EXPECT_TRUE(Equals(rebuilt, s));
  }
}

// The designer's published order, a 512-bit reduction, a power and its recodings.
TEST(Scalar, MatchesThePublishedValues) {
  const auto& v = quorlin::test::PublishedCurveVectors();
  EXPECT_TRUE(Equals(kOrder, quorlin::test::LimbsOfDecimal(v.at("group_order_n").get<std::string>())));

  const auto& r = v.at("scalar_reduction");
  const auto wide = quorlin::test::BytesOf(r.at("value_512bit_le"));
  ASSERT_EQ(wide.size(), 64u);
  std::array<std::uint64_t, 8> limbs{};
  // Packs little-endian bytes into limbs: byte 9 goes to limb 1, shifted by 8.
  for (std::size_t i = 0; i < wide.size(); ++i) limbs[i / 8] |= std::uint64_t{wide[i]} << (8 * (i % 8));
  Scalar s = FromNonCanonicalBigInt(limbs);
  EXPECT_EQ(Bytes(s), quorlin::test::BytesOf(r.at("mod_n_le")));

  // Eight squarings raise s to 2^8 = 256. The recodings below are taken of this power, not of the
  // reduced input.
  for (int i = 0; i < 8; ++i) s = Mul(s, s);
  EXPECT_EQ(Bytes(s), quorlin::test::BytesOf(r.at("pow_256_le")));

  const auto w5 = RecodeSigned(s);
  EXPECT_EQ(std::vector<std::int32_t>(w5.begin(), w5.end()), r.at("recode_w5").get<std::vector<std::int32_t>>());
  // The recoder writes into the caller's buffer, so it is sized first: 80 digits of 4 bits span
  // 320 bits.
  std::vector<std::int32_t> w4(80);
  RecodeSignedFromLimbs(s.limbs, w4, 4);
  EXPECT_EQ(w4, r.at("recode_w4").get<std::vector<std::int32_t>>());
}

TEST(Scalar, SamplingIsUniformCanonicalAndFailsCleanly) {
  const RandomSource failing = [](std::span<std::uint8_t>) { return false; };
  const auto r = SampleScalar(failing);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message, "failed to read random bytes into buffer");
  // All-ones draws are above n after masking, so sampling must retry rather than reduce.
  int calls = 0;
  // Fills the buffer with 0xFF on the first call and 0x01 afterwards. Two calls in total show one
  // rejected draw and one accepted draw.
  const RandomSource highThenLow = [&](std::span<std::uint8_t> out) {
    for (auto& b : out) b = calls == 0 ? 0xFF : 0x01;
    ++calls;
    return true;
  };
  const Scalar s = SampleScalar(highThenLow).value();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(s.limbs[0], 0x0101010101010101ULL);
  const Scalar os = SampleScalar(OsRandomSource()).value();
  EXPECT_TRUE(IsCanonical(os));
  // Two system draws would be equal by chance about once in n tries, so equality here means the
  // source is repeating itself.
  EXPECT_FALSE(Equals(os, SampleScalar(OsRandomSource()).value()));
}

}  // namespace
