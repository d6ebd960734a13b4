#include "utf8Lossy.h"

#include <cstdint>
#include <cstring>

namespace quorlin {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The sequence at p[i]: how many of its bytes belong together (the whole sequence, or
// the maximal invalid subpart, at least one byte) and whether they are a whole sequence.
struct Sequence {
    std::size_t length;
    bool whole;
};

Sequence sequenceAt(const unsigned char* p, std::size_t n, std::size_t i) {
    const unsigned char c = p[i];
    if (c < 0x80) return {1, true};
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        need = 1;
    else if (c == 0xE0)
        need = 2, lo = 0xA0;
    else if ((c >= 0xE1 && c <= 0xEC) || (c >= 0xEE && c <= 0xEF))
        need = 2;
    else if (c == 0xED)
        need = 2, hi = 0x9F;
    else if (c == 0xF0)
        need = 3, lo = 0x90;
    else if (c >= 0xF1 && c <= 0xF3)
        need = 3;
    else if (c == 0xF4)
        need = 3, hi = 0x8F;
    if (need == 0) return {1, false};
    // Only the second byte has a narrowed range; the rest are 80..BF.
    std::size_t len = 1;
    while (len <= need && i + len < n) {
        const unsigned char b = p[i + len];
        const bool ok = len == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
        if (!ok) break;
        ++len;
    }
    return {len, len == need + 1};
}

bool wellFormed(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        // Eight ASCII bytes at a time: the pages are nearly all ASCII.
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const Sequence s = sequenceAt(p, n, i);
        if (!s.whole) return false;
        i += s.length;
    }
    return true;
}

}  // namespace

std::string utf8Lossy(std::string&& bytes) {
    if (wellFormed(bytes)) return std::move(bytes);
    return utf8Lossy(std::string_view(bytes));
}

std::string utf8Lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size();) {
        const Sequence s = sequenceAt(p, bytes.size(), i);
        if (s.whole)
            out.append(bytes.substr(i, s.length));
        else
            out += kReplacement;
        i += s.length;
    }
    return out;
}

}  // namespace quorlin
