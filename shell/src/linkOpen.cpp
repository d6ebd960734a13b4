/*
 * Decides whether an address may be opened and hands it to xdg-open. linkOpenRefusal tests the
 * scope patterns and then the opener's fixed pattern, without starting anything. openWithDesktop
 * does no checking, so callers must ask linkOpenRefusal first.
 */
#include "linkOpen.h"

#include <glib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace quorlin {
namespace {

// Searched from the start of the text; \w is any Unicode word character.
bool search(std::string_view pattern, std::string_view text) {
    const std::string unicode = "(*UCP)" + std::string(pattern);
    GError* error = nullptr;
    GRegex* regex = g_regex_new(unicode.c_str(), G_REGEX_DEFAULT, G_REGEX_MATCH_DEFAULT, &error);
    if (!regex) {
        g_error_free(error);
        return false;
    }
    // Copied because GLib reads up to a terminating null, which a view need not have.
    const std::string subject(text);
    // GRegex expects valid UTF-8, so the text is validated before it is matched.
    const bool found = g_utf8_validate(subject.c_str(), -1, nullptr) &&
                       g_regex_match(regex, subject.c_str(), G_REGEX_MATCH_DEFAULT, nullptr);
    g_regex_unref(regex);
    return found;
}

bool anyUrlPattern(const nlohmann::json& list, std::string_view path) {
    for (const auto& item : list)
        if (item.is_object() && item.contains("url") && item["url"].is_string() &&
            search(item["url"].get<std::string>(), path))
            return true;
    return false;
}

}  // namespace

std::optional<std::string> linkOpenRefusal(const std::vector<config::ScopeRecord>& scopes, std::string_view path) {
    bool allowed = false;
    // A deny in one scope beats an allow in another, so an allow does not end the loop: a later
    // scope may still refuse.
    for (const auto& scope : scopes) {
        if (anyUrlPattern(scope.deny, path))
            return "Not allowed to open " + std::string(path) + ": outside the link scope";
        allowed = allowed || anyUrlPattern(scope.allow, path);
    }
    if (!allowed) return "Not allowed to open " + std::string(path) + ": outside the link scope";
    // The pattern needs a character after the first word character: "tel:12" passes, "tel:1" does
    // not.
    if (!search(kOpenerPattern, path))
        return "Scoped command argument at position 0 was found, but failed regex validation " +
               std::string(kOpenerPattern);
    return std::nullopt;
}

std::optional<std::string> openWithDesktop(const std::string& path) {
    std::string program = "xdg-open", argument = path;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (const int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); error != 0)
        return std::string(std::strerror(error));
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reap it; its outcome is the handler's
    return std::nullopt;
}

}  // namespace quorlin
