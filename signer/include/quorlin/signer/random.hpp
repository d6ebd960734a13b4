// Sources of secret randomness for signature nonces. The signer never makes its own:
// callers pass one in (the OS generator natively, the page's secure generator in wasm).
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace quorlin::crypto {

// Fills the whole buffer with cryptographically secure bytes; false on failure.
using RandomSource = std::function<bool(std::span<std::uint8_t>)>;

// The operating system's generator: getrandom() natively; in WebAssembly the
// WASI random_get import, which the page backs with crypto.getRandomValues.
RandomSource OsRandomSource();

}  // namespace quorlin::crypto
