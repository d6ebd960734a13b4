// The timing loop both builds run when a driver alternates them (bench/wasm_bench.mjs,
// bench/module_bench.mjs): requests on standard input, one a line, "Name iterations";
// each answer is one line, "<ns per call> <ns in all>" for that many chains of the op,
// or "error <why>". Every op lives from its first request to the end of the process, so a
// driver can warm both sides once and then ask for short samples in turn, and a load
// spike falls on a native sample and its WebAssembly pair alike.
#pragma once

#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string_view>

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
    std::string_view request(line);
    while (!request.empty() && (request.back() == '\n' || request.back() == '\r')) request.remove_suffix(1);
    const std::size_t space = request.find(' ');
    const std::string_view name = request.substr(0, space);
    const std::string_view count = space == std::string_view::npos ? std::string_view() : request.substr(space + 1);
    std::size_t iterations = 0;
    const auto [end, fault] = std::from_chars(count.data(), count.data() + count.size(), iterations);
    if (name == "list" && count.empty()) {
      for (const TimedOp& op : kTimedOps) std::printf("%s ", op.name);
      std::printf("\n");
    } else if (fault != std::errc() || end != count.data() + count.size() || iterations == 0) {
      std::printf("error bad request\n");
    } else {
      const TimedOp* found = nullptr;
      for (const TimedOp& op : kTimedOps) {
        if (name == op.name) found = &op;
      }
      if (found) {
        const Timing t = found->time(iterations);
        std::printf("%.3f %.0f\n", t.ns_per_call, t.ns);
      } else {
        std::printf("error unknown op %.*s\n", static_cast<int>(name.size()), name.data());
      }
    }
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace quorlin::bench
