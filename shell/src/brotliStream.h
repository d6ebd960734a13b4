#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace quorlin {

// Decodes one complete Brotli stream that must yield exactly `size` bytes;
// anything else (corrupt, truncated, trailing data, other length) is nothing.
std::optional<std::string> brotliDecompress(std::string_view stream, std::size_t size);

}  // namespace quorlin
