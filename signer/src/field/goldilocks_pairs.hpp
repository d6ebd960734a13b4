// Two Goldilocks products at once, one in each 64-bit lane of a wasm SIMD vector, for
// the hash's independent products (its internal layer's twelve).
// wasm32 has no wide multiply: a scalar MulF takes four 32x32 products and some thirty
// steps around them, where two lanes share each extending multiply and each step.
// The results are the field values MulAccF gives, maybe as other words of the same
// value (a column reduction instead of Reduce128Bit).
#pragma once

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>

#include <cstdint>

namespace quorlin::crypto::goldilocks::pairs {

using Pair = v128_t;  // (x0, x1)

inline Pair Load(const std::uint64_t* at) { return wasm_v128_load(at); }
inline void Store(std::uint64_t* at, Pair v) { wasm_v128_store(at, v); }

namespace detail {

// The low 32-bit half of each lane; also eps = 2^64 mod p in each lane.
inline v128_t Low() { return wasm_i64x2_const_splat(0xFFFFFFFF); }

// Lane-wise a < small for an unsigned a and a small (below 2^63): as signed values the
// comparison holds except where a is at or above 2^63, which the sign mask drops.
inline v128_t BelowSmall(v128_t a, v128_t small) {
  return wasm_v128_andnot(wasm_i64x2_lt(a, small), wasm_i64x2_shr(a, 63));
}

// Column sums c0..c3 of the lanes' products, of weights 1, 2^32, 2^64, 2^96.
struct Columns {
  v128_t c0, c1, c2, c3;
};

inline Columns Products(Pair a, Pair b) {
  // 32-bit lanes (a0 lo, a1 lo, a0 hi, a1 hi), and b the same or with its halves swapped,
  // so each extending multiply gives one partial product of both lanes.
  const v128_t x = wasm_i32x4_shuffle(a, a, 0, 2, 1, 3);
  const v128_t y = wasm_i32x4_shuffle(b, b, 0, 2, 1, 3);
  const v128_t ys = wasm_i32x4_shuffle(b, b, 1, 3, 0, 2);
  const v128_t ll = wasm_u64x2_extmul_low_u32x4(x, y);    // weight 1
  const v128_t hh = wasm_u64x2_extmul_high_u32x4(x, y);   // weight 2^64
  const v128_t lh = wasm_u64x2_extmul_low_u32x4(x, ys);   // weight 2^32
  const v128_t hl = wasm_u64x2_extmul_high_u32x4(x, ys);  // weight 2^32
  return {wasm_v128_and(ll, Low()),
          wasm_i64x2_add(wasm_i64x2_add(wasm_u64x2_shr(ll, 32), wasm_v128_and(lh, Low())), wasm_v128_and(hl, Low())),
          wasm_i64x2_add(wasm_i64x2_add(wasm_u64x2_shr(lh, 32), wasm_u64x2_shr(hl, 32)), wasm_v128_and(hh, Low())),
          wasm_u64x2_shr(hh, 32)};
}

// The value c0 + b 2^32 - n with b = c1 + c2, n = c2 + c3 (2^64 = eps, 2^96 = -1), one
// correction for the subtraction and one for the addition, as the scalar column reduction.
inline Pair Reduce(const Columns& c) {
  const v128_t b = wasm_i64x2_add(c.c1, c.c2), n = wasm_i64x2_add(c.c2, c.c3);
  const v128_t top = wasm_i64x2_shl(b, 32), carried = wasm_u64x2_shr(b, 32);
  const v128_t rest = wasm_i64x2_sub(wasm_i64x2_add(c.c0, wasm_i64x2_shl(carried, 32)), carried);  // below 2^39
  const v128_t d = wasm_i64x2_sub(wasm_i64x2_sub(top, n), wasm_v128_and(BelowSmall(top, n), Low()));
  const v128_t r = wasm_i64x2_add(d, rest);
  return wasm_i64x2_add(r, wasm_v128_and(BelowSmall(r, rest), Low()));
}

}  // namespace detail

// Lane-wise MulAccF(acc, a, b): acc + a b, one reduction.
inline Pair MulAcc(Pair acc, Pair a, Pair b) {
  detail::Columns c = detail::Products(a, b);
  c.c0 = wasm_i64x2_add(c.c0, wasm_v128_and(acc, detail::Low()));
  c.c1 = wasm_i64x2_add(c.c1, wasm_u64x2_shr(acc, 32));
  return detail::Reduce(c);
}

}  // namespace quorlin::crypto::goldilocks::pairs
#endif
