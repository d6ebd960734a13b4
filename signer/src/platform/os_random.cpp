#include <unistd.h>

#include <algorithm>

#include "quorlin/signer/random.hpp"

#if defined(__linux__)
#include <sys/random.h>
#endif

namespace quorlin::crypto {

namespace {
// getentropy() serves at most 256 bytes per call, in glibc and in wasi-libc alike.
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
