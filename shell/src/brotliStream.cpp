#include "brotliStream.h"

#include <brotli/decode.h>

#include <memory>

namespace quorlin {
namespace {
// No front-end file comes near this; a larger size means a damaged index.
constexpr std::size_t kMaxFileSize = std::size_t{1} << 30;
}  // namespace

std::optional<std::string> brotliDecompress(std::string_view stream, std::size_t size) {
    std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), BrotliDecoderDestroyInstance);
    if (!decoder) return std::nullopt;

    if (size > kMaxFileSize) return std::nullopt;
    std::string out(size, '\0');
    std::size_t availIn = stream.size();
    const auto* nextIn = reinterpret_cast<const std::uint8_t*>(stream.data());
    // One spare byte lets an over-long stream show itself instead of stalling.
    std::string spare(1, '\0');
    std::size_t availOut = size;
    auto* nextOut = reinterpret_cast<std::uint8_t*>(out.data());

    BrotliDecoderResult result =
        BrotliDecoderDecompressStream(decoder.get(), &availIn, &nextIn, &availOut, &nextOut, nullptr);
    if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT && availOut == 0) {
        // The decoder may ask for room before it has read the end marker.
        std::size_t spareAvail = 1;
        auto* spareOut = reinterpret_cast<std::uint8_t*>(spare.data());
        result = BrotliDecoderDecompressStream(decoder.get(), &availIn, &nextIn, &spareAvail, &spareOut, nullptr);
        if (spareAvail == 0) return std::nullopt;
    }
    if (result != BROTLI_DECODER_RESULT_SUCCESS || availOut != 0 || availIn != 0) return std::nullopt;
    return out;
}

}  // namespace quorlin
