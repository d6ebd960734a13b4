#include "launchLink.h"

#include <glib.h>

#include <algorithm>
#include <mutex>

namespace quorlin {
namespace {

std::mutex storeLock;
std::optional<std::string> store;

// What URL parsing does to the text first: outer C0 controls and spaces
// go, tabs and newlines inside go.
std::string cleaned(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20) text.remove_suffix(1);
    std::string out;
    for (char c : text)
        if (c != '\t' && c != '\n' && c != '\r') out += c;
    return out;
}

}  // namespace

std::optional<std::string> launchLinkFrom(const std::vector<std::string>& args, const std::vector<std::string>& schemes) {
    if (args.size() != 1) return std::nullopt;
    const std::string text = cleaned(args[0]);
    GUri* uri = g_uri_parse(text.c_str(), G_URI_FLAGS_ENCODED, nullptr);
    if (!uri) return std::nullopt;
    const std::string scheme = g_uri_get_scheme(uri);  // always lower case
    std::optional<std::string> link;
    if (std::find(schemes.begin(), schemes.end(), scheme) != schemes.end()) {
        char* serialised = g_uri_to_string(uri);
        link = serialised;
        g_free(serialised);
    }
    g_uri_unref(uri);
    return link;
}

void setLaunchLink(std::string url) {
    std::lock_guard guard(storeLock);
    store = std::move(url);
}

std::optional<std::string> currentLaunchLink() {
    std::lock_guard guard(storeLock);
    return store;
}

}  // namespace quorlin
