// Wall-clock time for expiries and token deadlines (the page's clock in wasm).
#pragma once

#include <cstdint>

namespace quorlin::keys {

std::int64_t NowMillis();

}  // namespace quorlin::keys
