/*
 * Exercises Schnorr key derivation, signing and validation, mostly through the byte forms that
 * Validate takes. MakeSigned produces a matching key, message and signature, and the tests then
 * alter one part and look at the returned error, where an empty optional means the signature was
 * accepted. ReferenceVerify repeats the check with slower point arithmetic, so the fast path has
 * something to agree with. Nonces come from a RandomSource argument: the test source draws from
 * the shared seeded generator, the system source gives fresh ones, and a failing one must stop
 * signing.
 */
#include "quorlin/signer/schnorr.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "quorlin/signer/poseidon2_plonky2.hpp"
#include "support/test_util.hpp"

namespace {

using namespace quorlin::crypto;
using namespace quorlin::crypto::schnorr;
using goldilocks::kModulus;
using quorlin::test::GfEq;
using quorlin::test::OrderMinus;
using quorlin::test::RandomElement;
using quorlin::test::RandomScalar;
using quorlin::test::ScalarFromU64;
using quorlin::test::TestRandomSource;
using Bytes = std::vector<std::uint8_t>;

Bytes ToVec(std::span<const std::uint8_t> b) { return {b.begin(), b.end()}; }

// Verification exactly as the Weierstrass-model steps run it, to pin the fast path.
bool ReferenceVerify(const Element& pk, const Element& m, const Signature& sig) {
  // Out-of-range scalars are refused before any point work, as the fast path does with a signature
  // whose s is n or more.
  if (!IsCanonical(sig)) return false;
  const auto [p, ok] = ecgfp5::DecodeFp5AsWeierstrass(pk);
  if (!ok) return false;
  // Computes s*G + e*pk, which gives back the signer's nonce point when the signature is valid.
  const Element r = ecgfp5::MulAdd2VarTime(ecgfp5::WeierstrassPoint::Generator(), p, sig.s, sig.e).Encode();
  std::vector<goldilocks::GoldilocksField> words(r.limbs.begin(), r.limbs.end());
  // The hash input is ten words, the encoded point first and the message second. Swapping them
  // would give another challenge and reject valid signatures.
  words.insert(words.end(), m.limbs.begin(), m.limbs.end());
  const Scalar e = ecgfp5::FromGfp5(poseidon2_goldilocks_plonky2::HashToQuinticExtension(words));
  return ecgfp5::Equals(e, sig.e);
}

// Byte forms as Validate receives them: 40 bytes of key, 40 of message and 80 of signature.
// Keeping bytes rather than parsed values lets tests damage lengths and single bits.
struct Signed {
  Bytes pk, m, sig;
};

// Signs a random message with the seeded source. The message bytes are written from the same
// element that was signed, so the three parts belong together.
Signed MakeSigned(const Scalar& sk) {
  const Element m = RandomElement();
  const auto sig = SchnorrSignHashedMessage(m, sk, TestRandomSource()).value();
  const auto sigBytes = ToBytes(sig);
  return {ToVec(gfp5::ToLittleEndianBytes(SchnorrPkFromSk(sk))), ToVec(gfp5::ToLittleEndianBytes(m)), ToVec(sigBytes)};
}

TEST(Schnorr, PublicKeysOfExtremeSecrets) {
  // Secret 1 gives the generator's own encoding, the field element 4 in the lowest limb.
  Bytes four(40, 0);
  four[0] = 4;
  EXPECT_EQ(ToVec(gfp5::ToLittleEndianBytes(SchnorrPkFromSk(ScalarFromU64(1)))), four);
  // Secret n-1 gives the negated generator, encoded as -4. That is p-4 = 0xFFFFFFFEFFFFFFFD,
  // listed here lowest byte first; the resize below pads the other four limbs with zeros.
  const Bytes minusFour{0xFD, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF};
  Bytes want = minusFour;
  want.resize(40, 0);
  EXPECT_EQ(ToVec(gfp5::ToLittleEndianBytes(SchnorrPkFromSk(OrderMinus(1)))), want);
  EXPECT_EQ(goldilocks::ToCanonicalUint64(SchnorrPkFromSk(OrderMinus(1)).limbs[0]), kModulus - 4);
}

TEST(Schnorr, SignThenVerifyAndFreshNonces) {
  for (int i = 0; i < 4; ++i) {
    const Scalar sk = RandomScalar();
    const Signed a = MakeSigned(sk);
    EXPECT_FALSE(Validate(a.pk, a.m, a.sig).has_value());
    // Parses the message back so that the second signature covers the same element. A different
    // result can then come only from the nonce.
    const Element m = gfp5::FromCanonicalLittleEndianBytes(a.m).value();
    const auto second = ToVec(ToBytes(SchnorrSignHashedMessage(m, sk, OsRandomSource()).value()));
    EXPECT_NE(second, a.sig);
    EXPECT_FALSE(Validate(a.pk, a.m, second).has_value());
    EXPECT_TRUE(ReferenceVerify(gfp5::FromCanonicalLittleEndianBytes(a.pk).value(), m, SigFromBytes(a.sig).value()));
  }
  // Every limb is 0x0909090909090909, below p, so these raw bytes are already a canonical message.
  const Bytes m(40, 9);
  const auto bytes = SchnorrSign(ScalarFromU64(77), std::span<const std::uint8_t, 40>(m.data(), 40), OsRandomSource());
  ASSERT_TRUE(bytes.ok());
  EXPECT_FALSE(Validate(ToVec(gfp5::ToLittleEndianBytes(SchnorrPkFromSk(ScalarFromU64(77)))), m, ToVec(bytes.value()))
                   .has_value());
}

TEST(Schnorr, AnyFlippedBitFails) {
  const Signed a = MakeSigned(RandomScalar());
  auto flipEach = [&](int which) {
    const Bytes& original = which == 0 ? a.pk : which == 1 ? a.m : a.sig;
    for (std::size_t bit = 0; bit < original.size() * 8; ++bit) {
      // Starts from a fresh copy each time, so exactly one bit differs from the valid set. In the
      // message, a flip changes a limb by a power of two up to 2^63, which is never a multiple of
      // p, so the field element really changes.
      Signed t = a;
      Bytes& target = which == 0 ? t.pk : which == 1 ? t.m : t.sig;
      target[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
      const auto err = Validate(t.pk, t.m, t.sig);
      ASSERT_TRUE(err.has_value()) << which << " " << bit;
      // The text is the same whichever part was damaged, including keys that no longer decode.
      ASSERT_EQ(err->message, "signature is invalid");
    }
  };
  flipEach(0);
  flipEach(1);
  flipEach(2);
}

TEST(Schnorr, RepresentationsThatVerifyAlike) {
  const Signed a = MakeSigned(RandomScalar());
  // A message limb given as limb + p (when it fits) hashes like its canonical value.
  Signed t = a;
  std::uint64_t limb = 0;
  // Reads the first message limb, from byte 7 down to byte 0, as the bytes are little-endian.
  for (int i = 7; i >= 0; --i) limb = (limb << 8) | t.m[i];
  // 2^64 - p is 2^32-1, so limb + p fits in 64 bits only below that bound. The largest case,
  // 2^32-2, gives exactly 2^64-1.
  if (limb < (1ULL << 32) - 1) {
    limb += kModulus;
    for (int i = 0; i < 8; ++i) t.m[i] = static_cast<std::uint8_t>(limb >> (8 * i));
    EXPECT_FALSE(Validate(t.pk, t.m, t.sig).has_value());
  }
  // s + n in the first 40 bytes reduces to s before the check.
  Signature sig = SigFromBytes(a.sig).value();
  Signature widened = sig;
  // The raw addition keeps s+n unreduced; it stays below 2n and so still fits in the 40 bytes for
  // s.
  widened.s = ecgfp5::AddInner(sig.s, ecgfp5::kOrder);
  EXPECT_FALSE(Validate(a.pk, a.m, ToVec(ToBytes(widened))).has_value());
  // The byte entry point reduces s while parsing, but the call on a parsed Signature does not:
  // there s+n is out of range and is refused.
  EXPECT_FALSE(IsCanonical(widened));
  EXPECT_FALSE(IsSchnorrSignatureValid(gfp5::FromCanonicalLittleEndianBytes(a.pk).value(),
                                       gfp5::FromCanonicalLittleEndianBytes(a.m).value(), widened));
}

TEST(Schnorr, ErrorsAndHostileKeys) {
  const Signed a = MakeSigned(RandomScalar());
  // Each row spoils one input and leaves the others valid, so the expected text shows which
  // argument was blamed.
  struct Case {
    Bytes pk, m, sig;
    const char* want;
  } cases[] = {
      {a.pk, a.m, Bytes(a.sig.begin(), a.sig.end() - 1),
       "failed to convert signature bytes to Schnorr signature: invalid signature length, must be 80 bytes"},
      {a.pk, a.m,
       [&] {
         Bytes s = a.sig;
         s.push_back(0);
         return s;
       }(),
       "failed to convert signature bytes to Schnorr signature: invalid signature length, must be 80 bytes"},
      {Bytes(39, 0), a.m, a.sig,
       "failed to convert public key bytes to field element: invalid input length. Expected 40 bytes"},
      {a.pk, Bytes(41, 0), a.sig,
       "failed to convert hashed message bytes to field element: invalid input length. Expected 40 bytes"},
      {Bytes(40, 0), a.m, a.sig, "signature is invalid"},  // the neutral as a key
  };
  for (const auto& c : cases) {
    const auto err = Validate(c.pk, c.m, c.sig);
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->message, c.want);
  }
  // Keys that are not encodings of group elements never verify, and never stop the module.
  int rejectedKeys = 0;
  for (std::uint64_t w = 1; w < 30; ++w) {
    const Element key = Element::FromBase(w);
    // Some small integers do encode group elements; those are skipped, as they are usable keys.
    if (ecgfp5::DecodeFp5AsWeierstrass(key).second) continue;
    ++rejectedKeys;
    EXPECT_EQ(Validate(ToVec(gfp5::ToLittleEndianBytes(key)), a.m, a.sig)->message, "signature is invalid");
  }
  // Keeps the loop from passing without testing anything: at least four of the 29 candidates must
  // have been rejected.
  EXPECT_GT(rejectedKeys, 3);
  const RandomSource failing = [](std::span<std::uint8_t>) { return false; };
  // Without random bytes there is no nonce, so signing has to return the source's error and no
  // signature.
  const auto r = SchnorrSignHashedMessage(RandomElement(), ScalarFromU64(5), failing);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message, "failed to read random bytes into buffer");
}

// The fast verification path agrees with the Weierstrass-model one on valid signatures,
// on forgeries and on signatures for the neutral key.
TEST(Schnorr, FastVerificationMatchesReference) {
  for (int i = 0; i < 4; ++i) {
    // The first pass uses secret 0, whose public key is the neutral element; signatures under it
    // verify on both paths.
    const Scalar sk = i == 0 ? ScalarFromU64(0) : RandomScalar();
    const Element pk = SchnorrPkFromSk(sk);
    const Element m = RandomElement();
    Signature sig = SchnorrSignHashedMessage(m, sk, TestRandomSource()).value();
    EXPECT_TRUE(ReferenceVerify(pk, m, sig));
    EXPECT_TRUE(IsSchnorrSignatureValid(pk, m, sig));
    // Replacing s turns the signature into a forgery. The check asks only that both verifiers give
    // the same answer.
    sig.s = RandomScalar();
    EXPECT_EQ(IsSchnorrSignatureValid(pk, m, sig), ReferenceVerify(pk, m, sig));
  }
}

}  // namespace
