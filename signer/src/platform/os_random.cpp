#include <unistd.h>

#include <algorithm>

#include "quorlin/signer/random.hpp"

namespace quorlin::crypto {

namespace {
// getentropy() is getrandom() on Linux and the random_get import under WASI; both serve
// at most 256 bytes per call.
bool FillFromOs(std::span<std::uint8_t> out) {
  while (!out.empty()) {
    const std::size_t n = std::min<std::size_t>(out.size(), 256);
    if (getentropy(out.data(), n) != 0) return false;
    out = out.subspan(n);
  }
  return true;
}
}  // namespace

RandomSource OsRandomSource() { return &FillFromOs; }

}  // namespace quorlin::crypto
