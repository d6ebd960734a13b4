// The sponge both Poseidon2 sets share: rate 8 of width 12, absorb by overwriting,
// no padding and no length, so an empty input runs no permutation.
#pragma once

#include <array>
#include <span>

namespace quorlin::crypto::poseidon2_detail {

template <class T, class PermuteFn>
void SpongeNoPad(std::span<const T> input, std::span<T> out, PermuteFn&& permute) {
  constexpr std::size_t kRate = 8;
  std::array<T, 12> state{};
  for (std::size_t i = 0; i < input.size(); i += kRate) {
    for (std::size_t j = i; j < input.size() && j < i + kRate; ++j) state[j - i] = input[j];
    permute(state);
  }
  std::size_t produced = 0;
  while (true) {
    for (std::size_t j = 0; j < kRate; ++j) {
      if (produced == out.size()) return;
      out[produced++] = state[j];
    }
    permute(state);
  }
}

}  // namespace quorlin::crypto::poseidon2_detail
