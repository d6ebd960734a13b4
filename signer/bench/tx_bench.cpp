// Native cost of a create-order transaction: the construction alone (defaults, validate,
// hash, sign) and the whole module call as the page makes it (convert, run, JSON result).
#include <benchmark/benchmark.h>

#include "bench_ops.hpp"
#include "quorlin/signer/keys/client.hpp"
#include "quorlin/signer/keys/clock.hpp"

namespace {

void ConstructCreateOrder(benchmark::State& state) {
  auto client = quorlin::keys::NewQuorlinClient(std::string(64, 'a'), 304).value();
  client.accountIndex = 25;
  quorlin::tx::L2CreateOrderTxInfo order;
  order.Order = {1, 11, 1000, 31000, 0, 0, 1, 0, 0, quorlin::keys::NowMillis() + 3'600'000};
  quorlin::tx::TransactOpts opts;
  opts.Nonce = 1;
  for (auto _ : state) {
    auto signed_ = quorlin::keys::GetTransaction(client, order, opts, quorlin::keys::NowMillis());
    benchmark::DoNotOptimize(signed_);
  }
}

// The same call the wasm benchmark times, so the two figures pair up.
void ModuleSignCreateOrder(benchmark::State& state) {
  quorlin::bench::ModuleSignCreateOrderOp op;
  for (auto _ : state) {
    op();
    benchmark::DoNotOptimize(op.out);
  }
}

BENCHMARK(ConstructCreateOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(ModuleSignCreateOrder)->Unit(benchmark::kMicrosecond);

}  // namespace
