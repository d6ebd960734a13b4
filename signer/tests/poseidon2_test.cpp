/*
 * Checks the Poseidon2 hash over the Goldilocks field in its two forms: one works on raw 64-bit
 * words that may exceed the modulus, the other on canonical elements. The constant tables are
 * pinned by checksum first, then the permutation, the sponge and the byte digest built on it are
 * compared. Raw results are reduced to canonical form before they are compared with the other
 * form, because two different words can stand for the same field value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hash/poseidon2_constants.hpp"
#include "quorlin/signer/poseidon2.hpp"
#include "quorlin/signer/poseidon2_plonky2.hpp"
#include "support/sha256.hpp"
#include "support/test_util.hpp"

namespace {

using namespace quorlin::crypto;
namespace plonky2 = poseidon2_goldilocks_plonky2;
namespace plain = poseidon2_goldilocks;
using goldilocks::GoldilocksElement;
using goldilocks::GoldilocksField;
using quorlin::test::GfEq;
using quorlin::test::Rng;

// Writes the low byte first, so 0x0102 becomes 02 01 followed by six zeros. The checksums below
// depend on this byte order.
void AppendLe(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

TEST(Poseidon2Constants, TablesMatchTheirChecksums) {
  using namespace poseidon2_detail;
  std::vector<std::uint8_t> rc, rci, d;
  for (const auto& row : kExternalRoundConstants)
    for (auto v : row) AppendLe(rc, v);
  for (auto v : kInternalRoundConstants) AppendLe(rci, v);
  for (auto v : kInternalDiagonal) AppendLe(d, v);
  // The published SHA-256 test value for "abc" checks the helper itself, so a mismatch further
  // down points to the tables.
  EXPECT_EQ(quorlin::test::Sha256Hex({'a', 'b', 'c'}),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(quorlin::test::Sha256Hex(rc), "adec7b78d6ef2f695a68c135b29b1e82571aadb23d7126647fa0521f61593fff");
  EXPECT_EQ(quorlin::test::Sha256Hex(rci), "85efcde5f91358c1e1dbb6040abe580d94788ff23eb9d68879f29300d3b46f86");
  EXPECT_EQ(quorlin::test::Sha256Hex(d), "cb2248bb5ba7492b63e41e29ddfa78d5060531c69ee9b3333daeb6b578140bbe");
  // Covers the tables joined in a fixed order: external constants, internal constants, diagonal.
  std::vector<std::uint8_t> all = rc;
  all.insert(all.end(), rci.begin(), rci.end());
  all.insert(all.end(), d.begin(), d.end());
  EXPECT_EQ(quorlin::test::Sha256Hex(all), "92b422fb9dc0633ea6ad121642645b2617aa1ba522c77c6ba51ef2b9d2a1bccd");
}

// The words are deliberately left unreduced, so some may lie at or above the modulus.
std::vector<GoldilocksField> RandomWords(std::size_t n) {
  std::vector<GoldilocksField> w(n);
  for (auto& x : w) x = Rng()();
  return w;
}

std::vector<GoldilocksElement> Canonical(const std::vector<GoldilocksField>& words) {
  std::vector<GoldilocksElement> out;
  for (auto w : words) out.push_back(GoldilocksElement::FromWord(w));
  return out;
}

// The lazily reduced permutation on raw words equals the plain one on canonical values,
// including inputs at the top of the word range.
TEST(Poseidon2Permutation, LazyRawWordsMatchCanonicalArithmetic) {
  for (int i = 0; i < 200; ++i) {
    plonky2::State raw;
    // Every fourth round draws from the top 2^32 words, 2^64 - 2^32 to 2^64 - 1. The modulus is
    // 2^64 - 2^32 + 1, so all of these but the lowest are unreduced, a range that plain random
    // words would hardly ever reach.
    for (auto& x : raw) x = (i % 4 == 0) ? ~0ULL - (Rng()() & 0xFFFFFFFF) : Rng()();
    plain::State canon;
    for (int k = 0; k < 12; ++k) canon[k] = GoldilocksElement::FromWord(raw[k]);
    plonky2::Permute(raw);
    plain::Permute(canon);
    for (int k = 0; k < 12; ++k) ASSERT_EQ(goldilocks::ToCanonicalUint64(raw[k]), canon[k].Uint64());
  }
  plonky2::State zero{};
  plonky2::Permute(zero);
  bool anyNonZero = false;
  for (auto x : zero) anyNonZero |= goldilocks::ToCanonicalUint64(x) != 0;
  EXPECT_TRUE(anyNonZero);
}

TEST(Poseidon2Sponge, AbsorbByOverwriteWithoutPadding) {
  EXPECT_TRUE(GfEq(plonky2::HashToQuinticExtension({}), gfp5::Element::Zero()));
  EXPECT_TRUE(GfEq(plain::HashToQuinticExtension({}), gfp5::Element::Zero()));
  EXPECT_EQ(plonky2::HashNoPad({}), (plonky2::HashOut{0, 0, 0, 0}));

  const auto nine = RandomWords(9);
  // Rebuilds the sponge by hand: eight of the twelve state words take input, and the remaining
  // four are never written directly.
  plonky2::State s{};
  for (int k = 0; k < 8; ++k) s[k] = nine[k];
  plonky2::Permute(s);
  const plonky2::State afterEight = s;
  const auto eight = plonky2::HashNToMNoPad(std::span(nine).first(8), 12);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(eight[k], afterEight[k]);  // squeeze: x0..x7, then permute
  plonky2::State next = afterEight;
  plonky2::Permute(next);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(eight[8 + k], next[k]);

  // Positions 1 to 7 keep the previous output and are not cleared; zeroing them would give a
  // different hash.
  s[0] = nine[8];  // the ninth word overwrites x0 only
  plonky2::Permute(s);
  const auto h9 = plonky2::HashToQuinticExtension(nine);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(h9.limbs[k], s[k]);
}

TEST(Poseidon2Sponge, TwoToOneAndFold) {
  const auto w = RandomWords(12);
  const plonky2::HashOut a{w[0], w[1], w[2], w[3]}, b{w[4], w[5], w[6], w[7]}, c{w[8], w[9], w[10], w[11]};
  EXPECT_EQ(plonky2::HashTwoToOne(a, b), plonky2::HashNoPad(std::span(w).first(8)));
  const std::vector<plonky2::HashOut> one{a}, three{a, b, c};
  // A single hash is returned as it is, without a permutation. Three are folded from the left, so
  // their order matters.
  EXPECT_EQ(plonky2::HashNToOne(one), a);
  EXPECT_EQ(plonky2::HashNToOne(three), plonky2::HashTwoToOne(plonky2::HashTwoToOne(a, b), c));
}

TEST(Poseidon2Sponge, BothSetsAgreeAndRawWordsHashByValue) {
  // The lengths cover less than one block of eight, exactly one, exactly three, and full blocks
  // followed by a partial one.
  for (std::size_t n : {1u, 5u, 8u, 10u, 17u, 24u}) {
    const auto words = RandomWords(n);
    EXPECT_EQ(gfp5::ToLittleEndianBytes(plonky2::HashToQuinticExtension(words)),
              gfp5::ToLittleEndianBytes(plain::HashToQuinticExtension(Canonical(words))));
    const auto m7 = plonky2::HashNToMNoPad(words, 7);
    const auto e7 = plain::HashNToMNoPad(Canonical(words), 7);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(goldilocks::ToCanonicalUint64(m7[k]), e7[k].Uint64());
  }
  // ~0 is 2^64 - 1, which is the modulus plus 0xFFFFFFFE, so both lists hold the same field values
  // in different words and must hash alike.
  const std::vector<GoldilocksField> minusOne{~0ULL, 5}, value{0xFFFFFFFEULL, 5};
  EXPECT_EQ(gfp5::ToLittleEndianBytes(plonky2::HashToQuinticExtension(minusOne)),
            gfp5::ToLittleEndianBytes(plonky2::HashToQuinticExtension(value)));
}

TEST(Poseidon2Digest, ChunkedWritesSumAndErrors) {
  std::vector<std::uint8_t> sixteen;
  AppendLe(sixteen, 123456789);
  // The largest value that still counts as canonical; the modulus itself is refused further down.
  AppendLe(sixteen, goldilocks::kModulus - 1);
  plain::Digest one, two;
  EXPECT_EQ(one.Write(sixteen).first, 16u);
  EXPECT_EQ(two.Write(std::span(sixteen).first(8)).first, 8u);
  EXPECT_EQ(two.Write(std::span(sixteen).subspan(8)).first, 8u);
  const std::vector<std::uint8_t> prefix{0xAA};
  const auto sum = one.Sum(prefix);
  EXPECT_EQ(sum, two.Sum(prefix));
  // Sum puts the hash after the prefix: 1 byte + 4 elements * 8 bytes = 33.
  ASSERT_EQ(sum.size(), 33u);
  EXPECT_EQ(sum[0], 0xAA);

  const auto expected = plain::HashNToMNoPad(goldilocks::ArrayFromCanonicalLittleEndianBytes(sixteen).value(), 4);
  plain::HashOut h;
  for (int k = 0; k < 4; ++k) h.elements[k] = expected[k];
  const auto hb = h.ToLittleEndianBytes();
  EXPECT_TRUE(std::equal(hb.begin(), hb.end(), sum.begin() + 1));

  // Sum empties the digest: a second Sum hashes nothing (four zeros).
  EXPECT_EQ(one.Sum({}), std::vector<std::uint8_t>(32, 0));

  // A refused write reports 0 bytes taken along with the error, so a caller can tell that the
  // digest did not move.
  auto [n7, err7] = one.Write(std::vector<std::uint8_t>(7, 0));
  EXPECT_EQ(n7, 0u);
  ASSERT_TRUE(err7.has_value());
  EXPECT_EQ(err7->message, "input bytes len should be multiple of 8 but is 7");
  std::vector<std::uint8_t> bad;
  AppendLe(bad, goldilocks::kModulus);
  auto [nb, errb] = one.Write(bad);
  EXPECT_EQ(nb, 0u);
  EXPECT_TRUE(errb.has_value());
  EXPECT_EQ(one.Sum({}), std::vector<std::uint8_t>(32, 0));  // nothing was absorbed
  EXPECT_EQ(plain::Digest::BlockSize(), 8u);
}

}  // namespace
