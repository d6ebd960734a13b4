#pragma once
// A trader for the tests: an Ethereum wallet, its account on the exchange and a
// signer key registered at a slot, signing transactions and tokens as the client does.
#include <array>
#include <string>
#include <string_view>

#include "quorlin/signer/keys/client.hpp"
#include "quorlin/signer/tx/json.hpp"
#include "test_client.hpp"

namespace qdx::test {

// "a=1&b=..." with every value percent-encoded.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);

// A throw-away Ethereum wallet whose secret key is 32 copies of one byte.
class TestWallet {
 public:
  explicit TestWallet(uint8_t secret_byte);
  const std::string& address() const { return address_; }  // lowercase
  // personal_sign of `text`: "0x", r, s and v (27 or 28), as a wallet answers.
  std::string sign(std::string_view text) const;

 private:
  std::array<uint8_t, 32> secret_;
  std::string address_;
};

// The key change of `client`'s account (with `opts`) to `pub_key`, carrying `wallet_sig`.
quorlin::tx::L2ChangePubKeyTxInfo keyChange(const quorlin::keys::QuorlinClient& client,
                                            const quorlin::tx::Bytes& pub_key, const std::string& wallet_sig,
                                            const quorlin::tx::TransactOpts& opts, int64_t now_ms);
// The registration text the owner's wallet approves for that key change.
std::string registrationText(const quorlin::keys::QuorlinClient& client, const quorlin::tx::Bytes& pub_key,
                             const quorlin::tx::TransactOpts& opts, int64_t now_ms);

class Trader {
 public:
  // Looks up (and so creates) the account of `wallet`'s address; registers a key at
  // `slot` seeded by `seed_byte` with a key change the wallet approves.
  Trader(uint16_t port, const TestWallet& wallet, uint8_t slot, uint8_t seed_byte, int64_t now_ms);

  int64_t account() const { return account_; }
  uint8_t slot() const { return slot_; }
  const TestWallet& wallet() const { return wallet_; }
  const quorlin::keys::QuorlinClient& client() const { return client_; }

  // The options of the next transaction: this account and slot, `nonce`, expiring in ten minutes.
  quorlin::tx::TransactOpts opts(int64_t nonce, int64_t now_ms) const;
  template <class Tx>
  std::string sign(Tx request, int64_t nonce, int64_t now_ms) const {
    auto signed_tx = quorlin::keys::GetTransaction(client_, std::move(request), opts(nonce, now_ms), now_ms);
    return quorlin::tx::ToJson(signed_tx.value());
  }
  // A key change of this slot to `pub_key` (all zero revokes it), approved by this trader's wallet.
  std::string changeKey(const quorlin::tx::Bytes& pub_key, int64_t nonce, int64_t now_ms) const;
  HttpResult send(int64_t type, const std::string& info) const;
  std::string token(int64_t now_s) const;

 private:
  uint16_t port_;
  TestWallet wallet_;
  int64_t account_ = -1;
  uint8_t slot_;
  quorlin::keys::QuorlinClient client_;
};

}  // namespace qdx::test
