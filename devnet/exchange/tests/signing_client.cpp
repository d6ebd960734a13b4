#include "signing_client.hpp"

#include <gtest/gtest.h>

namespace qdx::test {
namespace tx = quorlin::tx;

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [k, v] : fields) {
    if (!out.empty()) out += '&';
    out += k + '=';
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

Trader::Trader(uint16_t port, const std::string& address, uint8_t slot, uint8_t seed_byte, int64_t now_ms)
    : port_(port), slot_(slot) {
  const Json found = get(port, "/api/v1/accountsByL1Address?l1_address=" + address).json();
  account_ = found["sub_accounts"][0]["index"].get<int64_t>();
  char seed[65];
  for (int i = 0; i < 32; ++i) std::snprintf(seed + 2 * i, 3, "%02x", unsigned(seed_byte + i) & 0xff);
  client_ = quorlin::keys::NewQuorlinClient(seed, 304).value();
  client_.accountIndex = account_;
  client_.apiKeyIndex = slot;
  tx::L2ChangePubKeyTxInfo change;
  const auto pk = client_.keyManager->PubKeyBytes();
  change.PubKey = tx::Bytes(pk.begin(), pk.end());
  const std::string sig = kWalletSig;
  const int64_t nonce = get(port, "/api/v1/nextNonce?account_index=" + std::to_string(account_) +
                                      "&api_key_index=" + std::to_string(slot))
                            .json()["nonce"]
                            .get<int64_t>();
  auto signed_change = quorlin::keys::GetChangePubKeyTransaction(client_, change, {&sig, 1}, opts(nonce, now_ms), now_ms);
  const HttpResult r = send(8, tx::ToJson(signed_change.value()));
  EXPECT_EQ(r.status, 200) << r.body;
}

tx::TransactOpts Trader::opts(int64_t nonce, int64_t now_ms) const {
  tx::TransactOpts o;
  o.FromAccountIndex = account_;
  o.ApiKeyIndex = slot_;
  o.Nonce = nonce;
  o.ExpiredAt = now_ms + 600'000;
  return o;
}

HttpResult Trader::send(int type, const std::string& info) const {
  return post(port_, "/api/v1/sendTx",
              formEncode({{"tx_type", std::to_string(type)}, {"tx_info", info}, {"price_protection", "false"}}));
}

std::string Trader::token(int64_t now_s) const {
  return quorlin::keys::CreateAuthToken(client_, account_, slot_, now_s).value().token;
}

}  // namespace qdx::test
