// SHA-256 (FIPS 180-4), kept inside the module: the page's Web Crypto is asynchronous
// and the WebAssembly build links no crypto library.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace quorlin::keys {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
 public:
  Sha256();
  void Update(std::span<const std::uint8_t> data);
  Sha256Digest Final();

 private:
  void Block(const std::uint8_t* block);
  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;
};

Sha256Digest Sha256Of(std::span<const std::uint8_t> data);

}  // namespace quorlin::keys
