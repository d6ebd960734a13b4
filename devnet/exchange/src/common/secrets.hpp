#pragma once
// Secrets the exchange hands out (read-only tokens, export addresses) come from the
// operating system's random source, never from the seed: the seed makes the markets
// repeatable, and anything drawn from it could be predicted by another account.
#include <cstddef>
#include <string>
#include <string_view>

namespace qdx {

// `bytes` random bytes as lower-case hex (2 × bytes digits).
std::string randomHex(size_t bytes);

// Equality of two secrets in time that does not depend on where they first differ.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace qdx
