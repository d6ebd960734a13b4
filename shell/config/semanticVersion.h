/*
 * Holds a parsed version as three numbers and two texts.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorlin::config {

struct SemanticVersion {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::string preRelease;
    std::string build;

    // Compares build too, so "1.0.0+a" and "1.0.0+b" differ, unlike in semver precedence.
    bool operator==(const SemanticVersion&) const = default;
};

// "MAJOR.MINOR.PATCH[-pre][+build]" after semver 2.0.0; nothing when malformed.
std::optional<SemanticVersion> parseSemanticVersion(std::string_view text);

}  // namespace quorlin::config
