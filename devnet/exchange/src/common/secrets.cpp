#include "common/secrets.hpp"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace qdx {

namespace {

void ensureSodium() {
  // Safe to call from any thread, any number of times; < 0 only when no random source opens.
  static const int ready = sodium_init();
  if (ready < 0) throw std::runtime_error("libsodium: no random source");
}

}  // namespace

std::string randomHex(size_t bytes) {
  ensureSodium();
  std::vector<unsigned char> raw(bytes);
  randombytes_buf(raw.data(), raw.size());
  std::string hex(bytes * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
  hex.pop_back();
  sodium_memzero(raw.data(), raw.size());
  return hex;
}

bool sameSecret(std::string_view a, std::string_view b) {
  ensureSodium();
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace qdx
