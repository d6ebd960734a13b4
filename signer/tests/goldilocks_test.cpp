/*
 * Checks base-field arithmetic, byte codecs and roots modulo p, with the arithmetic held against a
 * plain model that works in 128-bit integers and reduces with %. The field functions take and
 * return 64-bit words that may be p or more, so results are reduced with ToCanonicalUint64 before
 * they meet the model. The exceptions are the tests that pin an exact word.
 */
#include "quorlin/signer/goldilocks.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "field/goldilocks_pairs.hpp"
#include "support/test_util.hpp"

namespace {

using namespace quorlin::crypto::goldilocks;
using quorlin::test::Rng;
constexpr std::uint64_t P = kModulus;
using Bytes = std::vector<std::uint8_t>;

// Gives the little-endian layout the decoders read, lowest byte first: 12345 = 0x3039 starts 39
// 30.
Bytes Le(std::uint64_t v) {
  Bytes b(8);
  for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
  return b;
}

// Independent model: full-width arithmetic mod p.
std::uint64_t ModelMul(std::uint64_t a, std::uint64_t b) {
  return static_cast<std::uint64_t>(static_cast<unsigned __int128>(a) * b % P);
}
std::uint64_t ModelAdd(std::uint64_t a, std::uint64_t b) {
  // Widening before the addition keeps the carry, which a 64-bit sum would lose before the
  // reduction.
  return static_cast<std::uint64_t>((static_cast<unsigned __int128>(a) + b) % P);
}
std::uint64_t ModelSub(std::uint64_t a, std::uint64_t b) {
  // Adding P first keeps the unsigned difference from wrapping: 1 - 2 becomes 1 + P - 2 = P - 1.
  return static_cast<std::uint64_t>((static_cast<unsigned __int128>(a % P) + P - b % P) % P);
}

TEST(GoldilocksConversions, SignedAndUnsignedIntegers) {
  // The first two rows show why FromInt64 and a bare cast are not interchangeable. FromInt64(-1)
  // is the field's -1, p - 1, while the cast gives the word 2^64 - 1, which is p + 2^32 - 2 and so
  // reduces to 0xFFFFFFFE.
  struct Case {
    std::uint64_t got, want;
  } cases[] = {
      {FromInt64(-1).Uint64(), P - 1},
      {ToCanonicalUint64(static_cast<GoldilocksField>(-1)), 0xFFFFFFFEULL},  // raw word of -1
      {FromUint64(~0ULL).Uint64(), 0xFFFFFFFEULL},
      {FromUint64(P).Uint64(), 0},
      {FromInt64(INT64_MIN).Uint64(), P - (1ULL << 63)},
      {FromInt64(INT64_MAX).Uint64(), 0x7FFFFFFFFFFFFFFFULL},
      {FromInt64(-5).Uint64(), P - 5},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(ToLittleEndianBytes(std::vector{FromInt64(-1)}), (Bytes{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  const auto rawMinusOne = ToLittleEndianBytesF(static_cast<GoldilocksField>(-1));
  EXPECT_EQ(Bytes(rawMinusOne.begin(), rawMinusOne.end()), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
}

TEST(GoldilocksCodec, DecodesOnlyCanonicalEightByteValues) {
  EXPECT_EQ(FromCanonicalLittleEndianBytes(Le(P - 1)).value().Uint64(), P - 1);
  // Unlike a limb in the five-limb codec, a single element must be below p and exactly eight bytes
  // long.
  for (const Bytes& bad : {Le(P), Le(~0ULL), Bytes(7, 0), Bytes(9, 0)}) {
    const auto r = FromCanonicalLittleEndianBytes(bad);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message.rfind("failed to convert bytes to field element: ", 0), 0u) << r.error().message;
  }
}

TEST(GoldilocksCodec, ArrayChunksAndFailures) {
  // Nine bytes split into a full chunk and a one-byte tail, and the tail is read as if padded with
  // zeros on its high side.
  Bytes nine = Le(12345);
  nine.push_back(0xAB);
  const auto two = ArrayFromCanonicalLittleEndianBytes(nine).value();
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].Uint64(), 12345u);
  EXPECT_EQ(two[1].Uint64(), 0xABu);
  EXPECT_TRUE(ArrayFromCanonicalLittleEndianBytes({}).value().empty());

  Bytes withBad = Le(1);
  const Bytes p = Le(P);
  withBad.insert(withBad.end(), p.begin(), p.end());
  const auto r = ArrayFromCanonicalLittleEndianBytes(withBad);
  ASSERT_FALSE(r.ok());
  // The bytes quoted are those of p, the second chunk, so the message names the chunk that failed
  // and not the whole input.
  EXPECT_EQ(r.error().message.rfind("failed to convert bytes to field element. bytes: [1 0 0 0 255 255 255 255], "
                                    "error: failed to convert bytes to field element: ",
                                    0),
            0u)
      << r.error().message;
}

TEST(GoldilocksArithmetic, RawWordsAgreeWithModel) {
  std::vector<std::uint64_t> words = {0,     1,     2,         kEpsilon,   kEpsilon + 1, P - 1,           P,
                                      P + 1, ~0ULL, ~0ULL - 1, 1ULL << 63, 1ULL << 32,   (1ULL << 32) - 2};
  for (int i = 0; i < 2000; ++i) words.push_back(Rng()());
  // The mask keeps 36 bits, so these words lie within 2^36 of the top, a range that reaches to
  // both sides of p.
  for (int i = 0; i < 200; ++i) words.push_back(~0ULL - (Rng()() & 0xFFFFFFFFF));  // near the top
  const std::uint32_t smalls[] = {0, 1, 3, 263, 3 * 263, 0x80000000u, 0xFFFFFFFFu};
  for (std::size_t i = 0; i < words.size(); ++i) {
    for (std::uint32_t c : smalls) ASSERT_EQ(ToCanonicalUint64(MulSmallF(words[i], c)), ModelMul(words[i], c));
    // Takes a 32-bit factor from the middle of the word itself, so the small operand varies beyond
    // the fixed list.
    ASSERT_EQ(ToCanonicalUint64(MulSmallF(words[i], static_cast<std::uint32_t>(words[i] >> 17))),
              ModelMul(words[i], static_cast<std::uint32_t>(words[i] >> 17)));
    // The stride thins the quadratic number of pairs: i = 0 meets every word, i = 36 only every
    // 37th. Starting at i visits a pair in one order only.
    for (std::size_t j = i; j < words.size(); j += 1 + (i % 37)) {
      const std::uint64_t a = words[i], b = words[j];
      ASSERT_EQ(ToCanonicalUint64(AddF(a, b)), ModelAdd(a, b)) << a << " " << b;
      ASSERT_EQ(ToCanonicalUint64(SubF(a, b)), ModelSub(a, b)) << a << " " << b;
      ASSERT_EQ(ToCanonicalUint64(MulF(a, b)), ModelMul(a, b)) << a << " " << b;
      // The accumulator is the first argument: MulAccF(a, b, c) is a + b c.
      ASSERT_EQ(ToCanonicalUint64(MulAccF(a, b, words[(i + j) % words.size()])),
                ModelAdd(ModelMul(b, words[(i + j) % words.size()]), a));
    }
  }
}

#if defined(__wasm_simd128__)
// The two-lane products of the wasm build against the model, each lane with its own
// operands, over the same words (those near the top reach the reduction's corrections).
TEST(GoldilocksArithmetic, LanePairsAgreeWithModel) {
  std::vector<std::uint64_t> words = {0, 1, kEpsilon, kEpsilon + 1, P - 1, P, P + 1, ~0ULL, 1ULL << 63, 1ULL << 32};
  for (int i = 0; i < 500; ++i) words.push_back(Rng()());
  for (int i = 0; i < 200; ++i) words.push_back(~0ULL - (Rng()() & 0xFFFFFFFFF));
  const std::size_t n = words.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; j += 1 + (i % 29)) {
      // The lanes get different operands so that a swap or a carry leaking from one lane to the
      // other shows up.
      const std::uint64_t a[2] = {words[i], words[j]}, b[2] = {words[j], words[(i + 1) % n]},
                          acc[2] = {words[(i + j) % n], words[(3 * i + j) % n]};
      std::uint64_t r[2];
      using namespace quorlin::crypto::goldilocks::pairs;
      Store(r, MulAcc(Load(acc), Load(a), Load(b)));
      for (int k = 0; k < 2; ++k)
        ASSERT_EQ(ToCanonicalUint64(r[k]), ModelAdd(ModelMul(a[k], b[k]), acc[k]))
            << a[k] << " " << b[k] << " " << acc[k];
    }
  }
}
#endif

// Exact raw words on the rare second-correction paths (worked by hand from the steps).
TEST(GoldilocksArithmetic, SecondCorrectionPathsGiveExactWords) {
  // The sum wraps to 2^64 - 2; adding 2^32 - 1 for the lost 2^64 wraps again to 2^32 - 3, and a
  // second correction gives 2^33 - 4.
  EXPECT_EQ(AddF(~0ULL, ~0ULL), 0x1FFFFFFFCULL);
  // 0 - (2^64 - 1) wraps to 1; taking off 2^32 - 1 borrows again, and the second correction leaves
  // 2^64 - 2^33 + 3.
  EXPECT_EQ(SubF(0, ~0ULL), 0xFFFFFFFE00000003ULL);
  // Modulo p, 2^128 is (2^32 - 1)^2 = 2^64 - 2^33 + 1, so 2^128 - 1 reduces to 2^64 - 2^33.
  EXPECT_EQ(Reduce128Bit(~0ULL, ~0ULL), 0xFFFFFFFE00000000ULL);
  EXPECT_EQ(MulF(~0ULL, ~0ULL), ModelMul(~0ULL, ~0ULL));
}

TEST(GoldilocksArithmetic, InverseSqrtAndRootsOfUnity) {
  EXPECT_EQ(InverseOrZero(0), 0u);
  // A fifth power of 1 together with kOmega not being 1 proves order exactly five, because five is
  // prime.
  EXPECT_EQ(ToCanonicalUint64(ExpF(kOmega, 5)), 1u);
  EXPECT_NE(ToCanonicalUint64(kOmega), 1u);
  EXPECT_EQ(ToCanonicalUint64(kOmega), ToCanonicalUint64(ExpF(3, (P - 1) / 5)));
  // Reaching -1 after 31 squarings and 1 after 32 proves order exactly 2^32, the whole power of
  // two in p - 1.
  EXPECT_EQ(ToCanonicalUint64(ExpPowerOf2(kSqrtGenerator, 31)), P - 1);
  EXPECT_EQ(ToCanonicalUint64(ExpPowerOf2(kSqrtGenerator, 32)), 1u);
  EXPECT_EQ(SqrtF(0), std::optional<GoldilocksField>(0));
  EXPECT_FALSE(IsQuadraticResidueF(7));  // 7 generates the multiplicative group
  EXPECT_FALSE(SqrtF(7).has_value());
  const auto powers = PowersF(3, 4);
  EXPECT_EQ(powers, (std::vector<GoldilocksField>{1, 3, 9, 27}));
  for (int i = 0; i < 300; ++i) {
    const std::uint64_t x = Rng()();
    // Zero, as 0 or p, has no inverse, and its product with 7 would still be a square, so the last
    // check would fail.
    if (IsZero(x)) continue;
    ASSERT_EQ(ToCanonicalUint64(MulF(x, InverseOrZero(x))), 1u);
    const GoldilocksField sq = MulF(x, x);
    const auto r = SqrtF(sq);
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(ToCanonicalUint64(MulF(*r, *r)), ToCanonicalUint64(sq));
    ASSERT_FALSE(SqrtF(MulF(sq, 7)).has_value());
  }
}

}  // namespace
