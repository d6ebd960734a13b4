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

// The same forms appended to `out`, so a writer builds its text in one buffer (in
// WebAssembly every temporary string is a trip through malloc).
void AppendBase64(std::string& out, std::span<const std::uint8_t> bytes);
void AppendHex(std::string& out, std::span<const std::uint8_t> bytes);
void AppendJsonString(std::string& out, std::string_view text);
// A signed or unsigned integer in decimal, as std::to_string writes it.
void AppendDecimal(std::string& out, std::int64_t value);
void AppendDecimal(std::string& out, std::uint64_t value);

}  // namespace quorlin::tx
