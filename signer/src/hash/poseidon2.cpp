/*
 * Runs the width-12 Poseidon2 permutation on GoldilocksElement values and builds hashes on it
 * through the shared sponge. Permute mixes once, then runs four full rounds, 22 rounds that put
 * only state[0] through the S-box, and four more full rounds. Digest decodes bytes into elements
 * as they are written, but hashes nothing until Sum.
 */
#include "quorlin/signer/poseidon2.hpp"

#include <string>

#include "hash/poseidon2_constants.hpp"
#include "hash/sponge.hpp"

namespace quorlin::crypto::poseidon2_goldilocks {

using namespace poseidon2_detail;
using E = GoldilocksElement;

namespace {

struct Tables {
  std::array<std::array<E, 12>, 8> external;
  std::array<E, 22> internal;
  std::array<E, 12> diagonal;
};

// Built on the first call and shared afterwards; C++ makes the initialization of a local static
// run once even with concurrent callers.
const Tables& CanonicalTables() {
  static const Tables tables = [] {
    Tables t;
    for (std::size_t r = 0; r < 8; ++r)
      for (std::size_t i = 0; i < 12; ++i) t.external[r][i] = E::FromCanonical(kExternalRoundConstants[r][i]);
    for (std::size_t r = 0; r < 22; ++r) t.internal[r] = E::FromCanonical(kInternalRoundConstants[r]);
    for (std::size_t i = 0; i < 12; ++i) t.diagonal[i] = E::FromCanonical(kInternalDiagonal[i]);
    return t;
  }();
  return tables;
}

// x^7 in four multiplications. 7 has no common factor with p - 1, so the map is a permutation of
// the field.
E Sbox(E x) {
  const E x2 = x * x, x3 = x2 * x, x6 = x3 * x3;
  return x6 * x;
}

// Each block is mixed alone, then the column sums tie the three together. A state with only x[0] =
// 1 gives (2, 1, 1, 3) in the first block, and after the sums (4, 2, 2, 6), with (2, 1, 1, 3) in
// the other two.
void ExternalLayer(State& x) {
  for (std::size_t k = 0; k < 12; k += 4) {
    const E a = x[k], b = x[k + 1], c = x[k + 2], d = x[k + 3];
    const E t01 = a + b, t23 = c + d, s = t01 + t23, u = s + b, v = s + d;
    x[k] = u + t01;
    x[k + 1] = u + c.Double();
    x[k + 2] = v + t23;
    x[k + 3] = v + a.Double();
  }
  for (std::size_t j = 0; j < 4; ++j) {
    const E col = x[j] + x[j + 4] + x[j + 8];
    for (std::size_t k = j; k < 12; k += 4) x[k] = x[k] + col;
  }
}

void InternalLayer(State& x, const std::array<E, 12>& diagonal) {
  E sum;
  // The sum must be complete before the next loop overwrites the state, since every output adds
  // the old total.
  for (E v : x) sum = sum + v;
  for (std::size_t i = 0; i < 12; ++i) x[i] = x[i] * diagonal[i] + sum;
}

}  // namespace

void Permute(State& state) {
  const Tables& t = CanonicalTables();
  auto full = [&](std::size_t r) {
    for (std::size_t i = 0; i < 12; ++i) state[i] = Sbox(state[i] + t.external[r][i]);
    ExternalLayer(state);
  };
  ExternalLayer(state);
  for (std::size_t r = 0; r < 4; ++r) full(r);
  for (std::size_t r = 0; r < 22; ++r) {
    state[0] = Sbox(state[0] + t.internal[r]);
    InternalLayer(state, t.diagonal);
  }
  for (std::size_t r = 4; r < 8; ++r) full(r);
}

std::array<std::uint8_t, 32> HashOut::ToLittleEndianBytes() const {
  std::array<std::uint8_t, 32> out{};
  for (int i = 0; i < 4; ++i) {
    const auto b = goldilocks::ToLittleEndianBytesF(elements[i].Uint64());
    for (int j = 0; j < 8; ++j) out[8 * i + j] = b[j];
  }
  return out;
}

std::vector<E> HashNToMNoPad(std::span<const E> input, std::size_t m) {
  std::vector<E> out(m);
  SpongeNoPad<E>(input, out, [](State& s) { Permute(s); });
  return out;
}

gfp5::Element HashToQuinticExtension(std::span<const E> input) {
  std::array<E, 5> out;
  SpongeNoPad<E>(input, out, [](State& s) { Permute(s); });
  return gfp5::FromGoldilocksElements(out);
}

// All or nothing: elements are appended only after the whole input decodes, so a failed write
// leaves the digest unchanged. The length check keeps the decoder from zero-filling a partial
// chunk.
std::pair<std::size_t, Status> Digest::Write(std::span<const std::uint8_t> bytes) {
  if (bytes.size() % 8 != 0) {
    return {0, Error{"input bytes len should be multiple of 8 but is " + std::to_string(bytes.size())}};
  }
  auto elements = goldilocks::ArrayFromCanonicalLittleEndianBytes(bytes);
  if (!elements) return {0, elements.error()};
  absorbed_.insert(absorbed_.end(), elements.value().begin(), elements.value().end());
  return {bytes.size(), std::nullopt};
}

// Appends the 32-byte hash to a copy of prefix and empties the digest, so a second Sum without a
// Write hashes an empty input.
std::vector<std::uint8_t> Digest::Sum(std::span<const std::uint8_t> prefix) {
  HashOut h;
  SpongeNoPad<E>(absorbed_, h.elements, [](State& s) { Permute(s); });
  absorbed_.clear();
  std::vector<std::uint8_t> out(prefix.begin(), prefix.end());
  const auto bytes = h.ToLittleEndianBytes();
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

}  // namespace quorlin::crypto::poseidon2_goldilocks
