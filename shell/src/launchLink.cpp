/*
 * Recognises a launch link among the start arguments and keeps it in a store guarded by a mutex.
 */
#include "launchLink.h"

#include "urlParser.h"

#include <algorithm>
#include <mutex>

namespace quorlin {
namespace {

std::mutex storeLock;
std::optional<std::string> store;

}  // namespace

std::optional<std::string> launchLinkFrom(const std::vector<std::string>& args,
                                          const std::vector<std::string>& schemes) {
    // With two or more arguments there is no link, even if one is a URL.
    if (args.size() != 1) return std::nullopt;
    const auto url = parseUrl(args[0]);
    if (!url || std::find(schemes.begin(), schemes.end(), url->scheme) == schemes.end()) return std::nullopt;
    return url->href();
}

void setLaunchLink(std::string url) {
    std::lock_guard guard(storeLock);
    store = std::move(url);
}

std::optional<std::string> currentLaunchLink() {
    std::lock_guard guard(storeLock);
    // The copy is made under the lock, so callers never touch the shared string.
    return store;
}

}  // namespace quorlin
