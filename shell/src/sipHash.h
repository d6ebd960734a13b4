#pragma once
#include <cstdint>
#include <string_view>

namespace quorlin {

struct SipHash128 {
    std::uint64_t w1;
    std::uint64_t w2;
};

// SipHash with 128-bit output; `CRounds`/`DRounds` select the variant
// (1-3 for the file table, 2-4 only to check against a reference).
template <int CRounds, int DRounds>
SipHash128 sipHash128(std::uint64_t k0, std::uint64_t k1, std::string_view bytes);

inline SipHash128 sipHash13(std::uint64_t k0, std::uint64_t k1, std::string_view bytes) {
    return sipHash128<1, 3>(k0, k1, bytes);
}

}  // namespace quorlin
