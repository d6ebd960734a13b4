/*
 * Compares the two-word SipHash result with libsodium's for a range of message lengths, then
 * checks that the 1-3 form reacts to key and input. Both sides are brought to 64-bit words first,
 * so the comparison does not depend on the machine's byte order.
 */
#include "sipHash.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <string>

namespace {

// libsodium's 128-bit SipHash-2-4 is the reference for the shared round
// and finalisation code; the 1-3 variant differs only in round counts.
TEST(SipHash, TwoFourMatchesLibsodiumAtEveryTailLength) {
    ASSERT_GE(sodium_init(), 0);
    unsigned char key[16];
    for (int i = 0; i < 16; ++i) key[i] = static_cast<unsigned char>(i * 7 + 3);
    std::uint64_t k0 = 0, k1 = 0;
    // Shifting in from the highest index down reads both halves as little-endian: key[0] ends up
    // as the lowest byte of k0.
    for (int i = 7; i >= 0; --i) k0 = (k0 << 8) | key[i], k1 = (k1 << 8) | key[i + 8];

    std::string message;
    for (int length = 0; length <= 40; ++length) {
        unsigned char expected[16];
        crypto_shorthash_siphashx24(expected, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                    key);
        const auto got = quorlin::sipHash128<2, 4>(k0, k1, message);
        std::uint64_t w1 = 0, w2 = 0;
        for (int i = 7; i >= 0; --i) w1 = (w1 << 8) | expected[i], w2 = (w2 << 8) | expected[i + 8];
        EXPECT_EQ(got.w1, w1) << "length " << length;
        EXPECT_EQ(got.w2, w2) << "length " << length;
        // Growing the message after the comparison keeps its size equal to length, starting with
        // the empty message.
        message.push_back(static_cast<char>(length * 13));
    }
}

TEST(SipHash, OneThreeDependsOnKeyAndBytes) {
    const auto a = quorlin::sipHash13(0, 1, "/index.html");
    EXPECT_NE(a.w1, quorlin::sipHash13(0, 2, "/index.html").w1);
    EXPECT_NE(a.w1, quorlin::sipHash13(0, 1, "/index.htm").w1);
    EXPECT_NE(a.w1, a.w2);
}

}  // namespace
