// Poseidon2 over Goldilocks on canonical elements, with a byte interface: the same
// permutation and sponge as the plonky2 set, used to hash plain messages (text cut
// into 8-byte little-endian chunks) and one transaction kind.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "quorlin/signer/gfp5.hpp"
#include "quorlin/signer/goldilocks.hpp"
#include "quorlin/signer/result.hpp"

namespace quorlin::crypto::poseidon2_goldilocks {

using goldilocks::GoldilocksElement;
using State = std::array<GoldilocksElement, 12>;

struct HashOut {
  std::array<GoldilocksElement, 4> elements{};
  std::array<std::uint8_t, 32> ToLittleEndianBytes() const;
};

void Permute(State& state);
std::vector<GoldilocksElement> HashNToMNoPad(std::span<const GoldilocksElement> input, std::size_t m);
gfp5::Element HashToQuinticExtension(std::span<const GoldilocksElement> input);

// Streaming hash of 8-byte little-endian chunks (each below p).
class Digest {
 public:
  // Absorbs nothing and returns (0, error) unless len is a multiple of 8 and every
  // chunk is canonical.
  std::pair<std::size_t, Status> Write(std::span<const std::uint8_t> bytes);
  // prefix followed by the 32-byte hash of everything written; empties the digest.
  std::vector<std::uint8_t> Sum(std::span<const std::uint8_t> prefix);
  void Reset() { absorbed_.clear(); }
  static constexpr std::size_t BlockSize() { return 8; }

 private:
  std::vector<GoldilocksElement> absorbed_;
};

}  // namespace quorlin::crypto::poseidon2_goldilocks
