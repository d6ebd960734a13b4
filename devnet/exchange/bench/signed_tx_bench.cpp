// Signed transactions verified and applied per second on one core: decode, field
// checks, the signer's hash, the Schnorr check against the registered key, the
// nonce, then execution (an order that rests or is cancelled against the book).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "quorlin/signer/keys/client.hpp"
#include "quorlin/signer/tx/json.hpp"
#include "trading/trading.hpp"
#include "tx/tx_engine.hpp"

namespace {

namespace tx = quorlin::tx;
constexpr int64_t kNow = 1'765'000'000'000;
constexpr int kPool = 2048;

struct Exchange {
  qdx::MarketData markets{1};
  qdx::Accounts accounts{100'000'000'000};
  qdx::Trading trading{accounts, markets};
  qdx::TxEngine engine{accounts, [] { return kNow; }, &trading};
  int64_t account = 0;
  Exchange(const quorlin::keys::QuorlinClient& client) {
    markets.start(kNow);
    qdx::Account& a = accounts.mainOf("0x70997970C51812dc3A010C7d01b50e0d17dc79C8", kNow);
    account = a.index;
    std::copy_n(client.keyManager->PubKeyBytes().begin(), 40, a.keys[4].public_key.begin());
  }
};

// `kPool` create-order transactions with nonces 0.., alternately a resting bid far
// below the book and an immediate-or-cancel bid that finds nothing to take.
std::vector<std::string> signedOrders(const quorlin::keys::QuorlinClient& client) {
  std::vector<std::string> out;
  for (int n = 0; n < kPool; ++n) {
    tx::L2CreateOrderTxInfo o;
    o.Order.MarketIndex = 0;
    o.Order.BaseAmount = 100;
    o.Order.Price = 100 + uint32_t(n % 500);
    o.Order.TimeInForce = n % 2;
    o.Order.OrderExpiry = n % 2 ? kNow + 86'400'000 : 0;
    tx::TransactOpts opts;
    opts.FromAccountIndex = client.accountIndex;
    opts.ApiKeyIndex = 4;
    opts.Nonce = n;
    opts.ExpiredAt = kNow + 600'000;
    out.push_back(tx::ToJson(quorlin::keys::GetTransaction(client, o, opts, kNow).value()));
  }
  return out;
}

void BM_SignedTxVerifiedAndApplied(benchmark::State& state) {
  auto client = quorlin::keys::NewQuorlinClient(std::string(64, '7'), 304).value();
  client.apiKeyIndex = 4;
  client.accountIndex = qdx::Accounts::kFirstIndex;
  const auto pool = signedOrders(client);
  auto exchange = std::make_unique<Exchange>(client);
  size_t next = 0;
  for (auto _ : state) {
    if (next == pool.size()) {
      state.PauseTiming();
      exchange = std::make_unique<Exchange>(client);
      next = 0;
      state.ResumeTiming();
    }
    auto result = exchange->engine.send(14, pool[next++]);
    if (!std::holds_alternative<std::vector<std::string>>(result)) {
      state.SkipWithError(std::get<qdx::TxRefusal>(result).message.c_str());
      break;
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_SignedTxVerifiedAndApplied)->Unit(benchmark::kMicrosecond);

}  // namespace
