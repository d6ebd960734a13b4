/*
 * Parses version text strictly, cutting it from the right: build part first, then pre-release,
 * then the three numbers. Each part is checked as it is cut off, and the first bad one makes the
 * whole result empty, so a caller never gets a half-filled version.
 */
#include "semanticVersion.h"

#include <charconv>

namespace quorlin::config {
namespace {

// "0" passes but "01" does not. from_chars takes no sign for unsigned types and reports overflow,
// and the end check turns down trailing text as in "3x".
bool parseNumber(std::string_view text, std::uint64_t& out) {
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

// Dot-separated identifiers of [0-9A-Za-z-], none empty; numeric ones of
// a pre-release may not have leading zeros.
bool validIdentifiers(std::string_view text, bool numericRule) {
    while (true) {
        const auto dot = text.find('.');
        const std::string_view id = text.substr(0, dot);
        if (id.empty()) return false;
        bool numeric = true;
        for (char c : id) {
            const bool digit = c >= '0' && c <= '9';
            const bool ok = digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
            if (!ok) return false;
            numeric = numeric && digit;
        }
        // Concerns all-digit identifiers only: "rc.01" fails, while "rc.0" and "01a" pass.
        if (numericRule && numeric && id.size() > 1 && id[0] == '0') return false;
        if (dot == std::string_view::npos) return true;
        text.remove_prefix(dot + 1);
    }
}

}  // namespace

std::optional<SemanticVersion> parseSemanticVersion(std::string_view text) {
    SemanticVersion version;
    // The '+' must be handled first, since a build part may hold dashes: "1.2.3+a-b" has no
    // pre-release.
    if (const auto plus = text.find('+'); plus != std::string_view::npos) {
        version.build = std::string(text.substr(plus + 1));
        if (!validIdentifiers(version.build, false)) return std::nullopt;
        text = text.substr(0, plus);
    }
    if (const auto dash = text.find('-'); dash != std::string_view::npos) {
        version.preRelease = std::string(text.substr(dash + 1));
        if (!validIdentifiers(version.preRelease, true)) return std::nullopt;
        text = text.substr(0, dash);
    }
    const auto dot1 = text.find('.');
    const auto dot2 = dot1 == std::string_view::npos ? dot1 : text.find('.', dot1 + 1);
    if (dot2 == std::string_view::npos) return std::nullopt;
    if (!parseNumber(text.substr(0, dot1), version.major) ||
        !parseNumber(text.substr(dot1 + 1, dot2 - dot1 - 1), version.minor) ||
        !parseNumber(text.substr(dot2 + 1), version.patch))
        return std::nullopt;
    return version;
}

}  // namespace quorlin::config
