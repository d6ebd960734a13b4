#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_ops.hpp"
#include "op_server.hpp"

namespace {

using quorlin::bench::ChainOf;

// Time per call, not per step: a chain of n calls counts as n.
template <class Op>
void Run(benchmark::State& state) {
  Op op;
  for (auto _ : state) {
    for (int i = 0; i < ChainOf<Op>(); ++i) op();
    if constexpr (ChainOf<Op>() > 1) {
      benchmark::DoNotOptimize(op.Result());
    } else {
      benchmark::DoNotOptimize(op);
    }
  }
  state.counters["per_op"] =
      benchmark::Counter(ChainOf<Op>(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(Run<quorlin::bench::MulFOp>)->Name("MulF");
BENCHMARK(Run<quorlin::bench::Gfp5MulOp>)->Name("Gfp5Mul");
BENCHMARK(Run<quorlin::bench::Gfp5SquareOp>)->Name("Gfp5Square");
BENCHMARK(Run<quorlin::bench::Gfp5InverseOp>)->Name("Gfp5Inverse");
BENCHMARK(Run<quorlin::bench::Poseidon2PermuteOp>)->Name("Poseidon2Permute");
BENCHMARK(Run<quorlin::bench::SampleScalarOp>)->Name("SampleScalar");
BENCHMARK(Run<quorlin::bench::ChallengeOp>)->Name("Challenge");
BENCHMARK(Run<quorlin::bench::ScalarMulOp>)->Name("ScalarMul");
BENCHMARK(Run<quorlin::bench::LookupOp>)->Name("Lookup");
BENCHMARK(Run<quorlin::bench::AddAffineOp>)->Name("AddAffine");
BENCHMARK(Run<quorlin::bench::MDouble5Op>)->Name("MDouble5");
BENCHMARK(Run<quorlin::bench::MulGeneratorOp>)->Name("MulGenerator")->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<quorlin::bench::MulVariableOp>)->Name("MulVariable")->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<quorlin::bench::SignOp>)->Name("Sign")->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<quorlin::bench::VerifyOp>)->Name("Verify")->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<quorlin::bench::MulAdd2Op>)->Name("MulAdd2VarTime")->Unit(benchmark::kMicrosecond);

}  // namespace

// With --serve the binary answers timing requests instead (op_server.hpp): the drivers
// that set the WebAssembly build beside this one ask both the same way, in turn.
int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--serve") == 0) return quorlin::bench::ServeTimingRequests();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
