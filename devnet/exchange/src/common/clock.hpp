#pragma once
// The exchange's clock: milliseconds since the epoch. Tests hand in their own.
#include <cstdint>
#include <functional>

namespace qdx {

using Clock = std::function<int64_t()>;

}  // namespace qdx
