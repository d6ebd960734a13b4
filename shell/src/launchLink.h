#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// The launch link: the one start argument when it is an absolute URL, by the
// URL standard, of one of `schemes` (compared after the scheme is
// lower-cased), as the standard serialises it.
std::optional<std::string> launchLinkFrom(const std::vector<std::string>& args,
                                          const std::vector<std::string>& schemes);

// Set at most once during start-up; read by the deep-link command.
void setLaunchLink(std::string url);
std::optional<std::string> currentLaunchLink();

}  // namespace quorlin
