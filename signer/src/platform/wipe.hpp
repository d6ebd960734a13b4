// Clearing secrets (nonces, their digits, random draws) before their memory is reused;
// volatile stores so the compiler cannot drop them as dead.
#pragma once

#include <array>
#include <cstddef>

namespace quorlin::crypto {

template <class T, std::size_t N>
inline void SecureWipe(std::array<T, N>& values) {
  volatile T* p = values.data();
  for (std::size_t i = 0; i < N; ++i) p[i] = T{};
}

}  // namespace quorlin::crypto
