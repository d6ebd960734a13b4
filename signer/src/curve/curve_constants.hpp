// Fixed points and coefficients of the ECgFp5 group (fractional and Weierstrass models).
#pragma once

#include "quorlin/signer/gfp5.hpp"

namespace quorlin::crypto::ecgfp5::detail {

using gfp5::Element;

// x of the generator G (with Z = 1, U = 1, T = 4).
inline constexpr Element kGeneratorX{{0xB2CA178ECF4453A1ULL, 0x3C757788836D3EA4ULL, 0x48D7F28A26DAFD0BULL,
                                      0x1E0F15C7FD44C28EULL, 0x21FA7FFCC8252211ULL}};
// The same group element on the Weierstrass model.
inline constexpr Element kWeierstrassGeneratorX{{0xA28B3DC530BBAC6FULL, 0xC38A88767C92C15DULL, 0xB7280D74D92502F6ULL,
                                                 0xE1F0EA3702BB3D73ULL, 0xDE05800237DADDF0ULL}};
inline constexpr Element kWeierstrassGeneratorY{{0xCB285E3D3D114E4AULL, 0xF1D5DE220DB4FA90ULL, 0x235FCA299B6BF42BULL,
                                                 0x783C571FF5130A38ULL, 0x87E9FFF320948844ULL}};
// A = b - a^2/3 of the Weierstrass model.
inline constexpr Element kWeierstrassA{{0x55555554FFFFFFFFULL, 263, 0, 0, 0}};
inline constexpr Element kA{{2, 0, 0, 0, 0}};
inline constexpr Element kB{{0, 263, 0, 0, 0}};
inline constexpr Element kTwoB{{0, 526, 0, 0, 0}};
inline constexpr Element kFourB{{0, 1052, 0, 0, 0}};
inline constexpr Element kSixteenB{{0, 4208, 0, 0, 0}};
inline constexpr std::uint64_t kTwoThirds = 0x5555555500000001ULL;  // 2/3 mod p
inline constexpr std::uint64_t kHalf = 0x7FFFFFFF80000001ULL;       // 1/2 mod p

}  // namespace quorlin::crypto::ecgfp5::detail
