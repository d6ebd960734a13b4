/*
 * Decides whether an account's owner approved a key change, by recovering an Ethereum address from
 * a signature. approvedByOwnerWallet rebuilds the signed text and passes it to recoverSigner,
 * which decodes the signature, hashes the text as personal_sign does, recovers the public key and
 * turns it into an address. A malformed signature or a failed recovery ends as nothing, and so as
 * no approval.
 */
#include "tx/wallet_signature.hpp"

#include <cryptopp/keccak.h>
#include <secp256k1.h>
#include <secp256k1_recovery.h>

#include <algorithm>
#include <cctype>

#include "quorlin/signer/wallet/texts.hpp"

namespace qdx {

namespace {

// Made once: recovery only reads the context, so threads may share it.
const secp256k1_context* context() {
  static const secp256k1_context* ctx = secp256k1_context_create(SECP256K1_CONTEXT_NONE);
  return ctx;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 132 characters are "0x" and two digits for each of 65 bytes; a final "1b" becomes 1 * 16 + 11 =
// 27.
std::optional<std::array<uint8_t, 65>> signatureBytes(std::string_view text) {
  if (text.size() != 132 || text[0] != '0' || text[1] != 'x') return std::nullopt;
  std::array<uint8_t, 65> out{};
  for (size_t i = 0; i < out.size(); ++i) {
    const int hi = hexValue(text[2 + 2 * i]), lo = hexValue(text[3 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = uint8_t(hi << 4 | lo);
  }
  return out;
}

// The cast matters: std::tolower is undefined for a negative char.
bool sameAddress(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

Digest keccak256(std::span<const uint8_t> bytes) {
  Digest out{};
  CryptoPP::Keccak_256 h;
  h.Update(bytes.data(), bytes.size());
  h.Final(out.data());
  return out;
}

Digest personalMessageHash(std::string_view text) {
  // The literal is split after \x19 because the E that follows is a hexadecimal digit and would be
  // read into the escape. For "abc" the message ends in "3abc".
  const std::string message =
      "\x19"
      "Ethereum Signed Message:\n" +
      std::to_string(text.size()) + std::string(text);
  return keccak256({reinterpret_cast<const uint8_t*>(message.data()), message.size()});
}

std::string hexOf(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) out += {kDigits[b >> 4], kDigits[b & 15]};
  return out;
}

std::string addressOfPublicKey(std::span<const uint8_t, 65> uncompressed) {
  // Drops the leading 0x04 before hashing, then keeps the last 20 of the hash's 32 bytes, which
  // make the 40 digits.
  const Digest h = keccak256(uncompressed.subspan<1>());
  return "0x" + hexOf(std::span(h).subspan<12>());
}

std::optional<std::string> recoverSigner(std::string_view text, std::string_view signature) {
  const auto sig = signatureBytes(signature);
  if (!sig) return std::nullopt;
  const int v = (*sig)[64];
  // 28 becomes 1 and 0 stays 0, while 29 becomes 2 and is refused below.
  const int recid = v >= 27 ? v - 27 : v;
  if (recid != 0 && recid != 1) return std::nullopt;
  secp256k1_ecdsa_recoverable_signature parsed;
  if (!secp256k1_ecdsa_recoverable_signature_parse_compact(context(), &parsed, sig->data(), recid)) return std::nullopt;
  const Digest digest = personalMessageHash(text);
  secp256k1_pubkey key;
  if (!secp256k1_ecdsa_recover(context(), &key, &parsed, digest.data())) return std::nullopt;
  std::array<uint8_t, 65> uncompressed{};
  size_t size = uncompressed.size();
  secp256k1_ec_pubkey_serialize(context(), uncompressed.data(), &size, &key, SECP256K1_EC_UNCOMPRESSED);
  return addressOfPublicKey(uncompressed);
}

bool approvedByOwnerWallet(const quorlin::tx::L2ChangePubKeyTxInfo& change, std::string_view owner) {
  // A signature over another text usually still recovers some address, so the comparison with the
  // owner is what decides.
  const auto signer = recoverSigner(quorlin::wallet::GetL1SignatureBody(change), change.L1Sig);
  return signer && sameAddress(*signer, owner);
}

}  // namespace qdx
