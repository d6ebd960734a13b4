#pragma once
// A trader for the tests: an account on the exchange and a signer key registered
// at a slot, signing transactions and tokens as the client does.
#include <string>

#include "quorlin/signer/keys/client.hpp"
#include "quorlin/signer/tx/json.hpp"
#include "test_client.hpp"

namespace qdx::test {

// "a=1&b=..." with every value percent-encoded.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);

class Trader {
 public:
  // Looks up (and so creates) the account of `address`; registers a key at `slot`
  // seeded by `seed_byte` with a key change.
  Trader(uint16_t port, const std::string& address, uint8_t slot, uint8_t seed_byte, int64_t now_ms);

  int64_t account() const { return account_; }
  uint8_t slot() const { return slot_; }
  const quorlin::keys::QuorlinClient& client() const { return client_; }

  // The options of the next transaction: this account and slot, `nonce`, expiring in ten minutes.
  quorlin::tx::TransactOpts opts(int64_t nonce, int64_t now_ms) const;
  template <class Tx>
  std::string sign(Tx request, int64_t nonce, int64_t now_ms) const {
    auto signed_tx = quorlin::keys::GetTransaction(client_, std::move(request), opts(nonce, now_ms), now_ms);
    return quorlin::tx::ToJson(signed_tx.value());
  }
  HttpResult send(int type, const std::string& info) const;
  std::string token(int64_t now_s) const;

 private:
  uint16_t port_;
  int64_t account_ = -1;
  uint8_t slot_;
  quorlin::keys::QuorlinClient client_;
};

// A fixed wallet signature of the right shape (the exchange checks its form only).
inline const std::string kWalletSig = "0x" + std::string(128, 'a') + "1b";

}  // namespace qdx::test
