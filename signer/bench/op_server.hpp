// The timing loop both builds run when a driver alternates them (bench/wasm_bench.mjs,
// bench/module_bench.mjs): requests on standard input, one a line, "Name iterations";
// each answer is one line, "<ns per call> <ns in all>" for that many chains of the op,
// or "error <why>". Every op lives from its first request to the end of the process, so a
// driver can warm both sides once and then ask for short samples in turn, and a load
// spike falls on a native sample and its WebAssembly pair alike.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "bench_ops.hpp"

namespace quorlin::bench {

// ns for `iterations` chains of the op. Out of line on purpose: the engine swaps in its
// optimised code only when a function is entered again (wasm has no on-stack
// replacement), so a loop inlined into its caller would stay on the baseline tier.
template <class Op>
[[gnu::noinline]] double Sample(Op& op, std::size_t iterations) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  for (std::size_t i = 0; i < iterations; ++i) {
    for (int j = 0; j < ChainOf<Op>(); ++j) op();
    asm volatile("" : : "r"(&op) : "memory");
  }
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

struct Timing {
  double ns_per_call;
  double ns;
};

template <class Op>
Timing Time(std::size_t iterations) {
  static Op op;  // built on first use: the generator tables and key set-up stay out of the samples
  const double ns = Sample(op, iterations);
  return {ns / static_cast<double>(iterations * ChainOf<Op>()), ns};
}

struct TimedOp {
  const char* name;
  Timing (*time)(std::size_t iterations);
};

inline constexpr TimedOp kTimedOps[] = {
    {"MulF", Time<MulFOp>},
    {"Gfp5Mul", Time<Gfp5MulOp>},
    {"Gfp5Square", Time<Gfp5SquareOp>},
    {"Gfp5Inverse", Time<Gfp5InverseOp>},
    {"Poseidon2Permute", Time<Poseidon2PermuteOp>},
    {"SampleScalar", Time<SampleScalarOp>},
    {"Challenge", Time<ChallengeOp>},
    {"ScalarMul", Time<ScalarMulOp>},
    {"Lookup", Time<LookupOp>},
    {"AddAffine", Time<AddAffineOp>},
    {"MDouble5", Time<MDouble5Op>},
    {"MulGenerator", Time<MulGeneratorOp>},
    {"MulVariable", Time<MulVariableOp>},
    {"Sign", Time<SignOp>},
    {"Verify", Time<VerifyOp>},
    {"MulAdd2VarTime", Time<MulAdd2Op>},
    {"ModuleSignCreateOrder", Time<ModuleSignCreateOrderOp>},
};

// "list" answers with the op names, space-separated.
inline int ServeTimingRequests() {
  char line[160];
  while (std::fgets(line, sizeof line, stdin)) {
    char name[64] = {};
    unsigned long long iterations = 0;
    if (std::sscanf(line, "%63s %llu", name, &iterations) == 1 && std::strcmp(name, "list") == 0) {
      for (const TimedOp& op : kTimedOps) std::printf("%s ", op.name);
      std::printf("\n");
    } else if (std::sscanf(line, "%63s %llu", name, &iterations) != 2 || iterations == 0) {
      std::printf("error bad request\n");
    } else {
      const TimedOp* found = nullptr;
      for (const TimedOp& op : kTimedOps) {
        if (std::strcmp(op.name, name) == 0) found = &op;
      }
      if (found) {
        const Timing t = found->time(static_cast<std::size_t>(iterations));
        std::printf("%.3f %.0f\n", t.ns_per_call, t.ns);
      } else {
        std::printf("error unknown op %s\n", name);
      }
    }
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace quorlin::bench
