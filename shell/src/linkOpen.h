#pragma once
#include "commandAuthority.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

inline constexpr std::string_view kOpenerPattern = R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)";

// Why the link opener refuses `path` under the scopes of its admission, or
// nothing when it may open it: first the scope's allow and deny patterns,
// then the opener's own pattern.
std::optional<std::string> linkOpenRefusal(const std::vector<config::ScopeRecord>& scopes, std::string_view path);

// Hands the address to the desktop's default handler (xdg-open, no shell).
// Returns the system's error text when it cannot be started.
std::optional<std::string> openWithDesktop(const std::string& path);

}  // namespace quorlin
