#pragma once
#include "semanticVersion.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quorlin::updater {

inline constexpr std::string_view kPlatformKeys[] = {"windows-x86_64-nsis", "windows-x86_64"};

struct PlatformEntry {
    std::string url;
    std::string signature;
};

struct ReleaseManifest {
    config::SemanticVersion version;
    std::string versionText;
    std::optional<std::string> notes;
    std::optional<std::string> pubDate;  // RFC 3339
    nlohmann::json raw;
    std::optional<PlatformEntry> entry;  // for the first platform key that has one
};

// Reads a manifest object; the text is the broken rule's message.
std::variant<ReleaseManifest, std::string> readManifest(const nlohmann::json& json);

// The entry of the first platform key, or the error naming the keys tried.
std::variant<PlatformEntry, std::string> choosePlatform(const ReleaseManifest& manifest);

// A valid RFC 3339 date-time, or the reason it is not.
std::optional<std::string> rfc3339Error(std::string_view text);

// Replaces the endpoint placeholders, plain and percent-encoded.
std::string expandEndpoint(std::string endpoint, std::string_view currentVersion);

}  // namespace quorlin::updater
