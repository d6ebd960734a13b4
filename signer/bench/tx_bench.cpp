// Native cost of a create-order transaction: the construction alone (defaults, validate,
// hash, sign) and the whole module call as the page makes it (convert, run, JSON result).
#include <benchmark/benchmark.h>

#include "quorlin/signer/keys/client.hpp"
#include "quorlin/signer/keys/clock.hpp"
#include "quorlin/signer/module/functions.hpp"

namespace {

using quorlin::module::Value;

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

void ModuleSignCreateOrder(benchmark::State& state) {
  quorlin::module::Module module;
  const std::vector<Value> create = {Value::Text(std::string(64, 'a')), Value::Number(304), Value::Number(25),
                                     Value::Number(0), Value::Number(0)};
  module.Run(0, module.Prepare(0, create).converted);
  const double expiry = static_cast<double>(quorlin::keys::NowMillis() + 3'600'000);
  const std::vector<Value> args = {Value::Number(25), Value::Number(1),     Value::Number(11), Value::Text("1000"),
                                   Value::Text("31000"), Value::Number(0), Value::Number(0),  Value::Number(1),
                                   Value::Number(0),  Value::Text("0"),     Value::Number(expiry), Value::Number(1)};
  for (auto _ : state) {
    auto prepared = module.Prepare(6, args);
    auto result = module.Run(6, prepared.converted);
    benchmark::DoNotOptimize(result);
  }
}

BENCHMARK(ConstructCreateOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(ModuleSignCreateOrder)->Unit(benchmark::kMicrosecond);

}  // namespace
