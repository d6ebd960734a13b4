/*
 * Turns a hex seed into a private scalar and keeps it in a key manager that signs 40-byte
 * messages. GetScalarFromSeed decodes the seed, hashes it twice and reduces the result;
 * NewSeedKeyManager wraps the scalar, and the constructor derives the public key from it once.
 * Buffers that hold the seed or key are overwritten through volatile pointers, because a compiler
 * may drop plain stores to memory that is not read again.
 */
#include "quorlin/signer/keys/key_manager.hpp"

#include <string>
#include <vector>

#include "quorlin/signer/keys/sha256.hpp"

namespace quorlin::keys {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Zeroes the buffer on every exit path: it holds the seed.
struct SecretBytes {
  std::vector<std::uint8_t> bytes;
  ~SecretBytes() {
    volatile std::uint8_t* p = bytes.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) p[i] = 0;
  }
};

// The decoder's text names the position, never the offending seed character, so no
// part of a seed can reach an error report.
Result<bool> DecodeHex(std::string_view text, std::vector<std::uint8_t>& out) {
  // Writing the bound as i + 1 keeps it from wrapping on empty text, which decodes to no bytes and
  // succeeds. GetScalarFromSeed then refuses it by length.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) {
      const std::size_t at = hi < 0 ? i : i + 1;
      return crypto::Error{"failed to decode seed hex string: invalid byte at offset " + std::to_string(at)};
    }
    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  if (text.size() % 2 != 0) {
    // A bad last character is reported before the odd length: "abz" fails at offset 2, while "abc"
    // fails for its length.
    if (HexDigit(text.back()) < 0)
      return crypto::Error{"failed to decode seed hex string: invalid byte at offset " +
                           std::to_string(text.size() - 1)};
    return crypto::Error{"failed to decode seed hex string: odd length hex string"};
  }
  return true;
}

// Formats bytes for the error text of Sign: 1 and 2 give "[1 2]", and no bytes give "[]".
std::string GoByteList(std::span<const std::uint8_t> bytes) {
  std::string out = "[";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ' ';
    out += std::to_string(bytes[i]);
  }
  return out + "]";
}

}  // namespace

Result<crypto::ecgfp5::Scalar> GetScalarFromSeed(std::string_view seedHex) {
  SecretBytes seed;
  // Reserving the domain byte and all decoded bytes up front keeps the vector from growing, which
  // would leave an unwiped copy of the seed in freed memory.
  seed.bytes.reserve(seedHex.size() / 2 + 1);
  seed.bytes.push_back(0x01);  // room for the domain byte in front
  if (auto decoded = DecodeHex(seedHex, seed.bytes); !decoded) return decoded.error();
  // The domain byte is not counted, so at least 64 hex digits are needed; 62 digits give 31 bytes
  // and fail.
  if (seed.bytes.size() - 1 < 32) return crypto::Error{"seed too short, should be at least 32 bytes"};
  const Sha256Digest d1 = Sha256Of(seed.bytes);
  // Only the first byte changes between the two hashes, giving two different digests of one seed.
  // The first supplies 32 bytes and the second 8, for 320 bits in all.
  seed.bytes[0] = 0x02;
  const Sha256Digest d2 = Sha256Of(seed.bytes);
  std::uint8_t wide[40];
  std::copy(d1.begin(), d1.end(), wide);
  std::copy(d2.begin(), d2.begin() + 8, wide + 32);
  // Big-endian 320-bit integer -> little-endian limbs.
  std::array<std::uint64_t, 5> limbs{};
  // Bytes 0 to 7 fill limbs[4], the most significant limb, and bytes 32 to 39 fill limbs[0].
  // Changing this order changes the key derived from every seed.
  for (int i = 0; i < 40; ++i) limbs[4 - i / 8] = (limbs[4 - i / 8] << 8) | wide[i];
  const auto scalar = crypto::ecgfp5::FromNonCanonicalBigInt(limbs);
  volatile std::uint8_t* w = wide;
  for (int i = 0; i < 40; ++i) w[i] = 0;
  limbs.fill(0);
  return scalar;
}

SeedKeyManager::SeedKeyManager(const crypto::ecgfp5::Scalar& key, crypto::RandomSource random)
    : key_(key), publicKey_(crypto::schnorr::SchnorrPkFromSk(key)), random_(std::move(random)) {}

SeedKeyManager::~SeedKeyManager() {
  volatile std::uint64_t* p = key_.limbs.data();
  for (std::size_t i = 0; i < key_.limbs.size(); ++i) p[i] = 0;
}

Key40 SeedKeyManager::PrvKeyBytes() const { return crypto::ecgfp5::ToLittleEndianBytes(key_); }

Key40 SeedKeyManager::PubKeyBytes() const { return crypto::gfp5::ToLittleEndianBytes(publicKey_); }

// The message must be the canonical encoding of one field element, as SignMessage produces;
// anything else is refused. The digest pointer is ignored.
Result<crypto::schnorr::SignatureBytes> SeedKeyManager::Sign(std::span<const std::uint8_t> message,
                                                             crypto::poseidon2_goldilocks::Digest*) const {
  auto element = crypto::gfp5::FromCanonicalLittleEndianBytes(message);
  if (!element)
    return crypto::Error{"Failed to parse message while signing. message: " + GoByteList(message) +
                         ", error: " + element.error().message};
  auto signature = crypto::schnorr::SchnorrSignHashedMessage(element.value(), key_, random_);
  if (!signature) return signature.error();
  return crypto::schnorr::ToBytes(signature.value());
}

Result<std::shared_ptr<const KeyManager>> NewSeedKeyManager(std::string_view seedHex, crypto::RandomSource random) {
  auto scalar = GetScalarFromSeed(seedHex);
  if (!scalar) return scalar.error();
  return std::shared_ptr<const KeyManager>(std::make_shared<SeedKeyManager>(scalar.value(), std::move(random)));
}

}  // namespace quorlin::keys
