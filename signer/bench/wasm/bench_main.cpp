// WebAssembly benchmark loop (Google Benchmark is not built for wasm32): times the same
// operations, chained the same way, as the native benchmark and prints one "name ns_per_op"
// line each.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "bench_ops.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using quorlin::bench::ChainOf;

// ns for `iterations` chains of the op. Out of line on purpose: the engine swaps in its
// optimised code only when a function is entered again (wasm has no on-stack
// replacement), so a loop inlined into Time would stay on the baseline tier throughout.
template <class Op>
[[gnu::noinline]] double Sample(Op& op, std::size_t iterations) {
  const auto start = Clock::now();
  for (std::size_t i = 0; i < iterations; ++i) {
    for (int j = 0; j < ChainOf<Op>(); ++j) op();
    asm volatile("" : : "r"(&op) : "memory");
  }
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Warm-up of at least 0.1 s (the first call also builds the generator tables), then
// the median of five samples of about 50 ms each, so a stray pause moves no figure.
template <class Op>
void Time(const char* name, const char* filter) {
  if (filter && !std::strstr(name, filter)) return;
  Op op;
  std::size_t iterations = 1;
  double warm = 0, ns = 0;
  while ((ns = Sample(op, iterations)) < 5e7 || warm < 1e8) {
    warm += ns;
    if (ns < 5e7 && iterations < (std::size_t{1} << 30)) iterations *= 2;
  }
  std::array<double, 5> samples{};
  for (double& s : samples) s = Sample(op, iterations);
  std::sort(samples.begin(), samples.end());
  std::printf("%s %.3f\n", name, samples[2] / static_cast<double>(iterations * ChainOf<Op>()));
}

}  // namespace

int main(int argc, char** argv) {
  const char* filter = argc > 1 ? argv[1] : nullptr;
  using namespace quorlin::bench;
  Time<MulFOp>("MulF", filter);
  Time<Gfp5MulOp>("Gfp5Mul", filter);
  Time<Gfp5SquareOp>("Gfp5Square", filter);
  Time<Gfp5InverseOp>("Gfp5Inverse", filter);
  Time<Poseidon2PermuteOp>("Poseidon2Permute", filter);
  Time<SampleScalarOp>("SampleScalar", filter);
  Time<ChallengeOp>("Challenge", filter);
  Time<ScalarMulOp>("ScalarMul", filter);
  Time<LookupOp>("Lookup", filter);
  Time<AddAffineOp>("AddAffine", filter);
  Time<MDouble5Op>("MDouble5", filter);
  Time<MulGeneratorOp>("MulGenerator", filter);
  Time<MulVariableOp>("MulVariable", filter);
  Time<SignOp>("Sign", filter);
  Time<VerifyOp>("Verify", filter);
  Time<MulAdd2Op>("MulAdd2VarTime", filter);
  Time<ModuleSignCreateOrderOp>("ModuleSignCreateOrder", filter);
  return 0;
}
