// Clearing secrets (nonces, their digits, random draws) before their memory is reused;
// volatile stores so the compiler cannot drop them as dead.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

namespace quorlin::crypto {

template <class T, std::size_t N>
inline void SecureWipe(std::array<T, N>& values) {
  volatile T* p = values.data();
  for (std::size_t i = 0; i < N; ++i) p[i] = T{};
}

// A buffer of any length: one memset, which the empty asm that may read the buffer keeps
// from being dropped as dead (byte-wise volatile stores cost a store each in wasm).
inline void SecureWipe(void* data, std::size_t size) {
  if (size == 0) return;
  std::memset(data, 0, size);
  asm volatile("" : : "r"(data) : "memory");
}

}  // namespace quorlin::crypto
