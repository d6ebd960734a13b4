// Poseidon2 over Goldilocks (width 12, x^7, 8 full + 22 partial rounds) on raw words,
// with the plonky2 sponge: rate 8, capacity 4, absorb by overwriting, no padding.
// Transaction hashes and the Schnorr challenge use this set; its outputs are raw words
// that consumers canonicalise.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "quorlin/signer/gfp5.hpp"
#include "quorlin/signer/goldilocks.hpp"

namespace quorlin::crypto::poseidon2_goldilocks_plonky2 {

using goldilocks::GoldilocksField;
inline constexpr std::size_t kWidth = 12;
inline constexpr std::size_t kRate = 8;

using State = std::array<GoldilocksField, kWidth>;
using HashOut = std::array<GoldilocksField, 4>;

void Permute(State& state);
std::vector<GoldilocksField> HashNToMNoPad(std::span<const GoldilocksField> input, std::size_t m);
HashOut HashNoPad(std::span<const GoldilocksField> input);
HashOut HashTwoToOne(const HashOut& a, const HashOut& b);
// Left fold with HashTwoToOne; the list must not be empty.
HashOut HashNToOne(std::span<const HashOut> hashes);
gfp5::Element HashToQuinticExtension(std::span<const GoldilocksField> input);

}  // namespace quorlin::crypto::poseidon2_goldilocks_plonky2
