// Schnorr signatures over the ECgFp5 group on a hashed message (one GF(p^5) element).
// Signature bytes: s (response) then e (challenge), 40 little-endian bytes each.
// The challenge is the plonky2-set HashToQuinticExtension of (r0..r4, m0..m4) mod n.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "quorlin/signer/ecgfp5.hpp"
#include "quorlin/signer/gfp5.hpp"
#include "quorlin/signer/random.hpp"
#include "quorlin/signer/result.hpp"
#include "quorlin/signer/scalar.hpp"

namespace quorlin::crypto::schnorr {

using ecgfp5::Scalar;
using gfp5::Element;

inline constexpr std::size_t kSignatureSize = 80;
using SignatureBytes = std::array<std::uint8_t, kSignatureSize>;

struct Signature {
  Scalar s;  // response
  Scalar e;  // challenge
};

Element SchnorrPkFromSk(const Scalar& sk);
// The nonce is drawn fresh from `random` and never leaves this call; fails only when
// the source does ("failed to read random bytes into buffer").
Result<Signature> SchnorrSignHashedMessage(const Element& m, const Scalar& sk, const RandomSource& random);
// Byte-level form for callers holding the 40-byte hashed message.
Result<SignatureBytes> SchnorrSign(const Scalar& privateKey, std::span<const std::uint8_t, 40> hashedMessage,
                                   const RandomSource& random);

SignatureBytes ToBytes(const Signature& sig);
// Exactly 80 bytes; each half is reduced mod n.
Result<Signature> SigFromBytes(std::span<const std::uint8_t> bytes);
bool IsCanonical(const Signature& sig);
bool IsSchnorrSignatureValid(const Element& pk, const Element& m, const Signature& sig);
// No error when valid; else the wrapped decoding error or "signature is invalid".
Status Validate(std::span<const std::uint8_t> pubKeyBytes, std::span<const std::uint8_t> hashedMessageBytes,
                std::span<const std::uint8_t> signatureBytes);

}  // namespace quorlin::crypto::schnorr
