#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorlin::updater {

// Checks `data` against a minisign signature. Both texts are base64 of the
// minisign files (public key; signature). Returns the failure text, or
// nothing when the signature and its global signature over the trusted
// comment verify.
std::optional<std::string> verifyMinisign(std::span<const std::uint8_t> data, std::string_view pubkeyBase64,
                                          std::string_view signatureBase64);

}  // namespace quorlin::updater
