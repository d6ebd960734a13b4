// WebAssembly benchmark loop (Google Benchmark is not built for wasm32): the same
// operations, chained the same way, timed on request by bench/wasm_bench.mjs and
// bench/module_bench.mjs, which ask the native build the same in turn.
#include "op_server.hpp"

int main() { return quorlin::bench::ServeTimingRequests(); }
