#include "quorlin/signer/schnorr.hpp"

#include "curve/curve_constants.hpp"
#include "platform/wipe.hpp"
#include "quorlin/signer/poseidon2_plonky2.hpp"

namespace quorlin::crypto::schnorr {

namespace {

// e = HashToQuinticExtension(r0..r4, m0..m4) read as an integer mod n.
Scalar Challenge(const Element& r, const Element& m) {
  std::array<goldilocks::GoldilocksField, 10> words{};
  for (int i = 0; i < 5; ++i) {
    words[i] = r.limbs[i];
    words[5 + i] = m.limbs[i];
  }
  return ecgfp5::FromGfp5(poseidon2_goldilocks_plonky2::HashToQuinticExtension(words));
}

// A decoded key as a fractional point, with no inversion: the element g = (x_g, y_g)
// is carried by g + N, whose x is b / x_g, and whose u is 1/w by definition of w.
ecgfp5::Point CarriedPoint(const ecgfp5::WeierstrassPoint& p, const Element& w) {
  if (p.isInf) return ecgfp5::Point::Neutral();
  const Element xg = gfp5::Sub(p.X, Element::FromBase(ecgfp5::detail::kTwoThirds));
  return ecgfp5::Point{ecgfp5::detail::kB, xg, Element::One(), w};
}

}  // namespace

Element SchnorrPkFromSk(const Scalar& sk) { return ecgfp5::Encode(ecgfp5::MulGenerator(sk)); }

Result<Signature> SchnorrSignHashedMessage(const Element& m, const Scalar& sk, const RandomSource& random) {
  auto nonce = ecgfp5::SampleScalar(random);
  if (!nonce) return nonce.error();
  Scalar& k = nonce.value();
  const Element r = ecgfp5::Encode(ecgfp5::MulGenerator(k));
  const Scalar e = Challenge(r, m);
  const Signature sig{ecgfp5::Sub(k, ecgfp5::Mul(e, sk)), e};
  SecureWipe(k.limbs);
  return sig;
}

Result<SignatureBytes> SchnorrSign(const Scalar& privateKey, std::span<const std::uint8_t, 40> hashedMessage,
                                   const RandomSource& random) {
  const Element m = gfp5::FromCanonicalLittleEndianBytes(hashedMessage).value();
  auto sig = SchnorrSignHashedMessage(m, privateKey, random);
  if (!sig) return sig.error();
  return ToBytes(sig.value());
}

SignatureBytes ToBytes(const Signature& sig) {
  SignatureBytes out{};
  const auto s = ecgfp5::ToLittleEndianBytes(sig.s);
  const auto e = ecgfp5::ToLittleEndianBytes(sig.e);
  std::copy(s.begin(), s.end(), out.begin());
  std::copy(e.begin(), e.end(), out.begin() + 40);
  return out;
}

Result<Signature> SigFromBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kSignatureSize) return Error{"invalid signature length, must be 80 bytes"};
  return Signature{ecgfp5::ScalarElementFromLittleEndianBytes(bytes.first(40)),
                   ecgfp5::ScalarElementFromLittleEndianBytes(bytes.subspan(40))};
}

bool IsCanonical(const Signature& sig) { return ecgfp5::IsCanonical(sig.s) && ecgfp5::IsCanonical(sig.e); }

// s G + e P, through the fixed-base tables and the fractional formulas: the same group
// element as MulAdd2VarTime on the Weierstrass model, without an inversion per step.
bool IsSchnorrSignatureValid(const Element& pk, const Element& m, const Signature& sig) {
  if (!IsCanonical(sig)) return false;
  const auto [p, ok] = ecgfp5::DecodeFp5AsWeierstrass(pk);
  if (!ok) return false;
  const ecgfp5::Point r = ecgfp5::Add(ecgfp5::MulGenerator(sig.s), ecgfp5::Mul(CarriedPoint(p, pk), sig.e));
  return ecgfp5::Equals(Challenge(ecgfp5::Encode(r), m), sig.e);
}

Status Validate(std::span<const std::uint8_t> pubKeyBytes, std::span<const std::uint8_t> hashedMessageBytes,
                std::span<const std::uint8_t> signatureBytes) {
  const auto pk = gfp5::FromCanonicalLittleEndianBytes(pubKeyBytes);
  if (!pk) return Error{"failed to convert public key bytes to field element: " + pk.error().message};
  const auto m = gfp5::FromCanonicalLittleEndianBytes(hashedMessageBytes);
  if (!m) return Error{"failed to convert hashed message bytes to field element: " + m.error().message};
  const auto sig = SigFromBytes(signatureBytes);
  if (!sig) return Error{"failed to convert signature bytes to Schnorr signature: " + sig.error().message};
  if (!IsSchnorrSignatureValid(pk.value(), m.value(), sig.value())) return Error{"signature is invalid"};
  return std::nullopt;
}

}  // namespace quorlin::crypto::schnorr
