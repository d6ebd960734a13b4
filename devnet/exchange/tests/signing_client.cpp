/*
 * Builds and sends the signed requests of the tests: a wallet made from one repeated byte signs
 * texts, and a trader uses it to register a key for its account. Constructing a Trader runs the
 * whole chain over HTTP: find the account, derive the key, fetch the nonce, let the wallet approve
 * the key change and send it. Later transactions and tokens reuse the account, slot and client
 * stored then, so the indexes inside the client must agree with the trader's own.
 */
#include "signing_client.hpp"

#include <gtest/gtest.h>
#include <secp256k1.h>
#include <secp256k1_recovery.h>

#include <stdexcept>

#include "quorlin/signer/tx/encoding.hpp"
#include "quorlin/signer/wallet/texts.hpp"
#include "tx/wallet_signature.hpp"

namespace qdx::test {
namespace tx = quorlin::tx;

// Works byte by byte, so a space becomes %20 and `{` becomes %7B. Keys are copied as they are and
// must need no encoding.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [k, v] : fields) {
    if (!out.empty()) out += '&';
    out += k + '=';
    // The unsigned type matters: a negative char is undefined for isalnum and would print as more
    // than two hex digits.
    for (unsigned char c : v) {
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
        out += char(c);
      } else {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%%%02X", c);
        out += buf;
      }
    }
  }
  return out;
}

namespace {
// Created on first use and kept until the process ends; key derivation and signing share it.
const secp256k1_context* secpContext() {
  static const secp256k1_context* ctx = secp256k1_context_create(SECP256K1_CONTEXT_NONE);
  return ctx;
}
}  // namespace

// secp256k1 refuses a secret of zero or beyond the group order, so the bytes 0x00 and 0xff throw
// here.
TestWallet::TestWallet(uint8_t secret_byte) {
  secret_.fill(secret_byte);
  secp256k1_pubkey key;
  if (!secp256k1_ec_pubkey_create(secpContext(), &key, secret_.data())) throw std::invalid_argument("bad secret");
  std::array<uint8_t, 65> uncompressed{};
  size_t size = uncompressed.size();
  secp256k1_ec_pubkey_serialize(secpContext(), uncompressed.data(), &size, &key, SECP256K1_EC_UNCOMPRESSED);
  address_ = addressOfPublicKey(uncompressed);
}

// With no nonce function given, the library derives the nonce from key and digest, so the same
// text yields the same signature.
std::string TestWallet::sign(std::string_view text) const {
  const Digest digest = personalMessageHash(text);
  secp256k1_ecdsa_recoverable_signature sig;
  if (!secp256k1_ecdsa_sign_recoverable(secpContext(), &sig, digest.data(), secret_.data(), nullptr, nullptr))
    throw std::runtime_error("signing failed");
  // The compact form fills the first 64 bytes with r and s; the last is left for v, where a
  // recovery id of 0 gives 27 and 1 gives 28.
  std::array<uint8_t, 65> raw{};
  int recid = 0;
  secp256k1_ecdsa_recoverable_signature_serialize_compact(secpContext(), raw.data(), &recid, &sig);
  raw[64] = uint8_t(27 + recid);
  return "0x" + tx::Hex(raw);
}

tx::L2ChangePubKeyTxInfo keyChange(const quorlin::keys::QuorlinClient& client, const tx::Bytes& pub_key,
                                   const std::string& wallet_sig, const tx::TransactOpts& opts, int64_t now_ms) {
  tx::L2ChangePubKeyTxInfo change;
  change.PubKey = pub_key;
  return quorlin::keys::GetChangePubKeyTransaction(client, change, {&wallet_sig, 1}, opts, now_ms).value();
}

// The wallet's signature covers this text, so keyChange must get the same key, options and time.
std::string registrationText(const quorlin::keys::QuorlinClient& client, const tx::Bytes& pub_key,
                             const tx::TransactOpts& opts, int64_t now_ms) {
  return quorlin::wallet::GenerateChangePubKeySignBody(client, pub_key, opts, now_ms).value();
}

Trader::Trader(uint16_t port, const TestWallet& wallet, uint8_t slot, uint8_t seed_byte, int64_t now_ms)
    : port_(port), wallet_(wallet), slot_(slot) {
  const Json found = get(port, "/api/v1/accountsByL1Address?l1_address=" + wallet.address()).json();
  account_ = found["sub_accounts"][0]["index"].get<int64_t>();
  // Holds 64 hex digits and a terminator. Each step writes two digits and a NUL that the next step
  // overwrites; seed byte 1 gives 01, 02 and so on up to 20, and values past ff wrap to 00.
  char seed[65];
  for (int i = 0; i < 32; ++i) std::snprintf(seed + 2 * i, 3, "%02x", unsigned(seed_byte + i) & 0xff);
  client_ = quorlin::keys::NewQuorlinClient(seed, 304).value();
  client_.accountIndex = account_;
  client_.apiKeyIndex = slot;
  // The nonce is asked for and not assumed, since it belongs to this account and slot on the
  // server.
  const int64_t nonce = get(port, "/api/v1/nextNonce?account_index=" + std::to_string(account_) +
                                      "&api_key_index=" + std::to_string(slot))
                            .json()["nonce"]
                            .get<int64_t>();
  const auto pk = client_.keyManager->PubKeyBytes();
  const HttpResult r = send(8, changeKey(tx::Bytes(pk.begin(), pk.end()), nonce, now_ms));
  // A refused registration is recorded as a test failure but does not throw, so the test body
  // still runs.
  EXPECT_EQ(r.status, 200) << r.body;
}

std::string Trader::changeKey(const tx::Bytes& pub_key, int64_t nonce, int64_t now_ms) const {
  // One options object serves both the signed text and the transaction, which keeps nonce and
  // expiry equal in the two.
  const tx::TransactOpts o = opts(nonce, now_ms);
  const std::string sig = wallet_.sign(registrationText(client_, pub_key, o, now_ms));
  return tx::ToJson(keyChange(client_, pub_key, sig, o, now_ms));
}

tx::TransactOpts Trader::opts(int64_t nonce, int64_t now_ms) const {
  tx::TransactOpts o;
  o.FromAccountIndex = account_;
  o.ApiKeyIndex = slot_;
  o.Nonce = nonce;
  o.ExpiredAt = now_ms + 600'000;
  return o;
}

HttpResult Trader::send(int64_t type, const std::string& info) const {
  return post(port_, "/api/v1/sendTx",
              formEncode({{"tx_type", std::to_string(type)}, {"tx_info", info}, {"price_protection", "false"}}));
}

// Takes seconds, unlike the millisecond times of the transaction methods.
std::string Trader::token(int64_t now_s) const {
  return quorlin::keys::CreateAuthToken(client_, account_, slot_, now_s).value().token;
}

}  // namespace qdx::test
