// The API private key of one signing client, derived from a seed, and what it signs.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "quorlin/signer/gfp5.hpp"
#include "quorlin/signer/poseidon2.hpp"
#include "quorlin/signer/random.hpp"
#include "quorlin/signer/result.hpp"
#include "quorlin/signer/scalar.hpp"
#include "quorlin/signer/schnorr.hpp"

namespace quorlin::keys {

using crypto::Result;
using Key40 = std::array<std::uint8_t, 40>;

class KeyManager {
 public:
  virtual ~KeyManager() = default;
  virtual Key40 PrvKeyBytes() const = 0;
  virtual crypto::gfp5::Element PubKey() const = 0;
  virtual Key40 PubKeyBytes() const = 0;
  // `hashFunction` is accepted for the interface's sake and not used: the message is
  // already a 40-byte hash.
  virtual Result<crypto::schnorr::SignatureBytes> Sign(std::span<const std::uint8_t> message,
                                                       crypto::poseidon2_goldilocks::Digest* hashFunction) const = 0;
};

// sk = (SHA-256(0x01 || seed) || SHA-256(0x02 || seed)[0..8]) read big-endian, mod n.
Result<crypto::ecgfp5::Scalar> GetScalarFromSeed(std::string_view seedHex);

class SeedKeyManager final : public KeyManager {
 public:
  SeedKeyManager(const crypto::ecgfp5::Scalar& key, crypto::RandomSource random);
  ~SeedKeyManager() override;
  Key40 PrvKeyBytes() const override;
  crypto::gfp5::Element PubKey() const override { return publicKey_; }
  Key40 PubKeyBytes() const override;
  Result<crypto::schnorr::SignatureBytes> Sign(std::span<const std::uint8_t> message,
                                               crypto::poseidon2_goldilocks::Digest* hashFunction) const override;

 private:
  crypto::ecgfp5::Scalar key_;
  crypto::gfp5::Element publicKey_;
  crypto::RandomSource random_;
};

Result<std::shared_ptr<const KeyManager>> NewSeedKeyManager(std::string_view seedHex, crypto::RandomSource random);

}  // namespace quorlin::keys
