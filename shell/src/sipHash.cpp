/*
 * Computes a keyed 128-bit SipHash: the key fills a four-word state, the input is mixed in as
 * 8-byte blocks, and two finishing passes each yield one output word.
 */
#include "sipHash.h"

#include <bit>
#include <cstring>

namespace quorlin {
namespace {

struct State {
    std::uint64_t v0, v1, v2, v3;

    void round() {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }
};

// Builds the word from the last byte down, so the result does not depend on the byte order of the
// host.
std::uint64_t loadLe64(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

template <int Rounds>
void compress(State& s, std::uint64_t m) {
    s.v3 ^= m;
    for (int i = 0; i < Rounds; ++i) s.round();
    s.v0 ^= m;
}

}  // namespace

template <int CRounds, int DRounds>
SipHash128 sipHash128(std::uint64_t k0, std::uint64_t k1, std::string_view bytes) {
    State s{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
            k1 ^ 0x7465646279746573ULL};
    s.v1 ^= 0xee;

    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    const std::size_t full = n - n % 8;
    for (std::size_t i = 0; i < full; i += 8) compress<CRounds>(s, loadLe64(p + i));

    // The last block is made even when no bytes are left over: 13 input bytes give one full block,
    // then a block of 5 bytes, two zeros and the length in the top byte. The length is kept modulo
    // 256, so 300 is stored as 44.
    unsigned char tail[8] = {};
    std::memcpy(tail, p + full, n - full);
    tail[7] = static_cast<unsigned char>(n);
    compress<CRounds>(s, loadLe64(tail));

    s.v2 ^= 0xee;
    for (int i = 0; i < DRounds; ++i) s.round();
    const std::uint64_t w1 = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
    s.v1 ^= 0xdd;
    for (int i = 0; i < DRounds; ++i) s.round();
    const std::uint64_t w2 = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
    return {w1, w2};
}

// The template body is visible only in this source file, so a further variant needs its own line
// here to link.
template SipHash128 sipHash128<1, 3>(std::uint64_t, std::uint64_t, std::string_view);
template SipHash128 sipHash128<2, 4>(std::uint64_t, std::uint64_t, std::string_view);

}  // namespace quorlin
