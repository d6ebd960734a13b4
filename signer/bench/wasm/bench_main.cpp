// WebAssembly benchmark loop (Google Benchmark is not built for wasm32): times the same
// operations, chained the same way, as the native benchmark and prints one "name ns_per_op"
// line each.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "bench_ops.hpp"

namespace {

template <class Op>
void Time(const char* name, const char* filter) {
  if (filter && !std::strstr(name, filter)) return;
  using Clock = std::chrono::steady_clock;
  using quorlin::bench::ChainOf;
  Op op;
  op();  // warm-up, and the first use builds the generator tables
  std::size_t iterations = 1;
  while (true) {
    const auto start = Clock::now();
    for (std::size_t i = 0; i < iterations; ++i) {
      for (int j = 0; j < ChainOf<Op>(); ++j) op();
      asm volatile("" : : "r"(&op) : "memory");
    }
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    if (ns > 2.5e8 || iterations > (std::size_t{1} << 30)) {
      std::printf("%s %.3f\n", name, ns / static_cast<double>(iterations * ChainOf<Op>()));
      return;
    }
    iterations *= 2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* filter = argc > 1 ? argv[1] : nullptr;
  using namespace quorlin::bench;
  Time<MulFOp>("MulF", filter);
  Time<Gfp5MulOp>("Gfp5Mul", filter);
  Time<Gfp5InverseOp>("Gfp5Inverse", filter);
  Time<Poseidon2PermuteOp>("Poseidon2Permute", filter);
  Time<MulGeneratorOp>("MulGenerator", filter);
  Time<MulVariableOp>("MulVariable", filter);
  Time<SignOp>("Sign", filter);
  Time<VerifyOp>("Verify", filter);
  Time<MulAdd2Op>("MulAdd2", filter);
  return 0;
}
