/*
 * Runs the Poseidon2 permutation on raw 64-bit words, with sponge, two-to-one and list hashes on
 * top. Linear layers add into Wide values and reduce once per sum, while S-boxes reduce at each
 * multiplication. Words between steps, and in the results, are below 2^64 but may be at or above
 * p, so compare them as field values, not as raw words.
 */
#include "quorlin/signer/poseidon2_plonky2.hpp"

#include "field/goldilocks_pairs.hpp"
#include "hash/poseidon2_constants.hpp"
#include "hash/sponge.hpp"

namespace quorlin::crypto::poseidon2_goldilocks_plonky2 {

using goldilocks::kEpsilon;
using goldilocks::MulAccF;
using goldilocks::MulF;
using goldilocks::detail::Mask;
using namespace poseidon2_detail;

namespace {

// Unreduced sum of a few words; the high part stays small (below 2^32).
struct Wide {
  std::uint64_t lo = 0, hi = 0;
};
// The low sum wrapped exactly when it is below one of its operands; that carry goes to hi.
inline Wide operator+(Wide a, Wide b) {
  const std::uint64_t lo = a.lo + b.lo;
  return {lo, a.hi + b.hi + (lo < a.lo)};
}
inline Wide Widen(std::uint64_t x) { return {x, 0}; }
// Uses 2^64 = eps (mod p) to fold hi into the low word. For lo = 2^64 - 1 and hi = 1, t = 2^32 - 1
// and r wraps to 2^32 - 2, so one more eps gives 2^33 - 3. With hi below 2^32 that second addition
// cannot wrap.
inline GoldilocksField ReduceSmall(Wide w) {
  const std::uint64_t t = w.hi * kEpsilon;
  const std::uint64_t r = w.lo + t;
  return r + (Mask(r < t) & kEpsilon);
}

// x may be any word, but c must not exceed p: after a wrap s is below c, which leaves room to add
// eps without wrapping again.
inline GoldilocksField AddConstant(GoldilocksField x, std::uint64_t c) {
  const std::uint64_t s = x + c;
  return s + (Mask(s < c) & kEpsilon);
}

inline GoldilocksField Sbox(GoldilocksField x) {
  const GoldilocksField x2 = MulF(x, x);
  const GoldilocksField x3 = MulF(x2, x);
  const GoldilocksField x6 = MulF(x3, x3);
  return MulF(x6, x);
}

// Blocks of four through rows (2 3 1 1), (1 2 3 1), (1 1 2 3), (3 1 1 2), then each
// element gains its column's sum over the three blocks; one reduction per element.
inline void ExternalLayer(State& x) {
  std::array<Wide, kWidth> y;
  for (std::size_t k = 0; k < kWidth; k += 4) {
    const Wide a = Widen(x[k]), b = Widen(x[k + 1]), c = Widen(x[k + 2]), d = Widen(x[k + 3]);
    const Wide t01 = a + b, t23 = c + d, s = t01 + t23;
    const Wide u = s + b, v = s + d;
    y[k] = u + t01;
    y[k + 1] = u + c + c;
    y[k + 2] = v + t23;
    y[k + 3] = v + a + a;
  }
  for (std::size_t j = 0; j < 4; ++j) {
    const Wide col = y[j] + y[j + 4] + y[j + 8];
    // The weights of an output add up to 28 (7 from its own block, 21 from the column), so hi is
    // at most 27, well within ReduceSmall's range.
    for (std::size_t k = j; k < kWidth; k += 4) x[k] = ReduceSmall(y[k] + col);
  }
}

// The sum takes x0 last: x1..x11 are ready before the S-box gives x0, so only one
// addition of the sum waits for it.
inline void InternalLayer(State& x) {
  Wide sum;
  for (std::size_t i = 1; i < kWidth; ++i) sum = sum + Widen(x[i]);
  sum = sum + Widen(x[0]);
  const GoldilocksField s = ReduceSmall(sum);
#if defined(__wasm_simd128__)
  // Both lanes add the same s. Elements go in pairs, which needs an even kWidth.
  const goldilocks::pairs::Pair acc = wasm_i64x2_splat(static_cast<std::int64_t>(s));
  for (std::size_t i = 0; i < kWidth; i += 2) {
    using namespace goldilocks::pairs;
    Store(&x[i], MulAcc(acc, Load(&x[i]), Load(&kInternalDiagonal[i])));
  }
#else
  for (std::size_t i = 0; i < kWidth; ++i) x[i] = MulAccF(s, x[i], kInternalDiagonal[i]);
#endif
}

inline void FullRound(State& x, std::size_t r) {
  for (std::size_t i = 0; i < kWidth; ++i) x[i] = Sbox(AddConstant(x[i], kExternalRoundConstants[r][i]));
  ExternalLayer(x);
}

}  // namespace

void Permute(State& state) {
  ExternalLayer(state);
  for (std::size_t r = 0; r < 4; ++r) FullRound(state, r);
  for (std::size_t r = 0; r < kInternalRoundConstants.size(); ++r) {
    state[0] = Sbox(AddConstant(state[0], kInternalRoundConstants[r]));
    InternalLayer(state);
  }
  for (std::size_t r = 4; r < 8; ++r) FullRound(state, r);
}

std::vector<GoldilocksField> HashNToMNoPad(std::span<const GoldilocksField> input, std::size_t m) {
  std::vector<GoldilocksField> out(m);
  poseidon2_detail::SpongeNoPad<GoldilocksField>(input, out, [](State& s) { Permute(s); });
  return out;
}

HashOut HashNoPad(std::span<const GoldilocksField> input) {
  HashOut out;
  poseidon2_detail::SpongeNoPad<GoldilocksField>(input, out, [](State& s) { Permute(s); });
  return out;
}

// The two hashes fill the rate and the other four words start at zero, so this equals HashNoPad
// over the eight words of a followed by b.
HashOut HashTwoToOne(const HashOut& a, const HashOut& b) {
  State s{a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3], 0, 0, 0, 0};
  Permute(s);
  return {s[0], s[1], s[2], s[3]};
}

// Folds from the left: three hashes give H(H(h0, h1), h2), so order matters. A single hash comes
// back unchanged.
HashOut HashNToOne(std::span<const HashOut> hashes) {
  if (hashes.empty()) Panic("HashNToOne: empty list");
  HashOut acc = hashes[0];
  for (std::size_t i = 1; i < hashes.size(); ++i) acc = HashTwoToOne(acc, hashes[i]);
  return acc;
}

// Squeezes five words straight into the limbs, without making them canonical. An empty input gives
// the zero element, as no permutation runs.
gfp5::Element HashToQuinticExtension(std::span<const GoldilocksField> input) {
  gfp5::Element out;
  poseidon2_detail::SpongeNoPad<GoldilocksField>(input, out.limbs, [](State& s) { Permute(s); });
  return out;
}

}  // namespace quorlin::crypto::poseidon2_goldilocks_plonky2
