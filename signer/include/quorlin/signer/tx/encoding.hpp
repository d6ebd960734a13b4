// Text forms shared by the JSON writer, the wallet texts and the module's results.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quorlin::tx {

// Standard base64 with padding.
std::string Base64(std::span<const std::uint8_t> bytes);
// Lowercase hexadecimal, two digits a byte, no prefix.
std::string Hex(std::span<const std::uint8_t> bytes);
// A JSON string literal, quotes included.
std::string JsonString(std::string_view text);

}  // namespace quorlin::tx
