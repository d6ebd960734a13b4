#include <benchmark/benchmark.h>

#include "bench_ops.hpp"

namespace {

template <class Op>
void Run(benchmark::State& state) {
  Op op;
  for (auto _ : state) {
    op();
    benchmark::DoNotOptimize(op);
  }
}

BENCHMARK(Run<quorlin::bench::MulFOp>)->Name("MulF");
BENCHMARK(Run<quorlin::bench::Gfp5MulOp>)->Name("Gfp5Mul");
BENCHMARK(Run<quorlin::bench::Gfp5InverseOp>)->Name("Gfp5Inverse");
BENCHMARK(Run<quorlin::bench::Poseidon2PermuteOp>)->Name("Poseidon2Permute");
BENCHMARK(Run<quorlin::bench::MulGeneratorOp>)->Name("MulGenerator")->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<quorlin::bench::MulVariableOp>)->Name("MulVariable")->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<quorlin::bench::SignOp>)->Name("Sign")->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<quorlin::bench::VerifyOp>)->Name("Verify")->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<quorlin::bench::MulAdd2Op>)->Name("MulAdd2")->Unit(benchmark::kMicrosecond);

}  // namespace
