/*
 * Decides whether a page may run a command, using tables built once from fixed grants.
 * buildCommandAuthority turns each granted name into capability entries, one per place a call may
 * come from, and keys them by command text. admit reduces the page URL to an origin, looks up the
 * command and tests its entries on origin and label, collecting the scope records of those that
 * fit. originOf serves both sides, so table and page origins are normalised alike and can be
 * compared field by field.
 */
#include "commandAuthority.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace quorlin::config {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, so the lambda takes each char as
    // unsigned char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Module or plugin, then its granted commands.
const std::vector<std::pair<std::string_view, std::vector<std::string_view>>>& grantedCommands() {
    // The views point at string literals and a constexpr constant, so they stay valid for the
    // whole run.
    static const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> grants = {
        {"app",
         {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "supports_multiple_windows",
          kFrameworkVersionCommand, "version"}},
        {"deep-link", {"get_current"}},
        {"event", {"emit", "emit_to", "listen", "unlisten"}},
        {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
        {"menu",
         {"append",
          "create_default",
          "get",
          "insert",
          "is_checked",
          "is_enabled",
          "items",
          "new",
          "popup",
          "prepend",
          "remove",
          "remove_at",
          "set_accelerator",
          "set_as_app_menu",
          "set_as_help_menu_for_nsapp",
          "set_as_window_menu",
          "set_as_windows_menu_for_nsapp",
          "set_checked",
          "set_enabled",
          "set_icon",
          "set_text",
          "text"}},
        {"notification",
         {"batch", "cancel", "check_permissions", "create_channel", "delete_channel", "get_active", "get_pending",
          "is_permission_granted", "list_channels", "notify", "permission_state", "register_action_types",
          "register_listener", "remove_active", "request_permission", "show"}},
        {"path",
         {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
        {"process", {"restart"}},
        {"resources", {"close"}},
        {"shell", {"open"}},
        {"tray",
         {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template",
          "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
        {"updater", {"check", "download", "download_and_install", "install"}},
        {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
        {"window", {"activity_name",      "available_monitors", "current_monitor", "cursor_position",
                    "get_all_windows",    "inner_position",     "inner_size",      "internal_toggle_maximize",
                    "is_always_on_top",   "is_closable",        "is_decorated",    "is_enabled",
                    "is_focused",         "is_fullscreen",      "is_maximizable",  "is_maximized",
                    "is_minimizable",     "is_minimized",       "is_resizable",    "is_visible",
                    "monitor_from_point", "outer_position",     "outer_size",      "primary_monitor",
                    "scale_factor",       "scene_identifier",   "theme",           "title"}},
    };
    return grants;
}

// Commands that hand out secrets: admitted only for the pages the host
// serves itself, never for the development server's port.
const std::vector<std::string_view>& appOriginOnlyCommands() {
    static const std::vector<std::string_view> commands = {"plugin:vault|get_or_create_key", "plugin:vault|delete_key"};
    return commands;
}

// Joins the plugin:shell|open entries to their record in the scopes map. Both uses in
// buildCommandAuthority must have the same number, since admit skips an id it cannot find.
constexpr std::uint64_t kLinkOpenScope = 1;

// Window and web-view patterns are plain labels here; "main" matches "main" only.
bool labelFits(const CapabilityEntry& entry, std::string_view window, std::string_view webview) {
    const auto has = [](const std::vector<std::string>& patterns, std::string_view label) {
        return std::find(patterns.begin(), patterns.end(), label) != patterns.end();
    };
    // One list is enough: an entry that names only window "main" fits a call from that window
    // whatever its web view is called.
    return has(entry.webviews, webview) || has(entry.windows, window);
}

// A local entry fits local pages only, and a remote entry never fits a local page. The whole
// origin must agree: {http, localhost, 3000} fits a page on that port whatever its path, but not
// one with scheme https or another port. A URL that gave no origin is not local either, so no
// entry fits it.
bool contextFits(const CapabilityEntry& entry, bool local, const std::optional<UrlOrigin>& origin) {
    if (entry.local) return local;
    return !local && origin && entry.remote && *entry.remote == *origin;
}

bool matches(const std::vector<CapabilityEntry>& entries, const CommandCall& call, bool local,
             const std::optional<UrlOrigin>& origin, std::vector<const CapabilityEntry*>* found) {
    // The loop does not stop at the first fit, because admit needs every fitting entry to gather
    // scopes. found may be null when just the answer counts; the pointers put there refer into
    // entries and last only as long as that vector is unchanged.
    bool any = false;
    for (const auto& entry : entries)
        if (contextFits(entry, local, origin) && labelFits(entry, call.window, call.webview)) {
            any = true;
            if (found) found->push_back(&entry);
        }
    return any;
}

}  // namespace

std::optional<UrlOrigin> originOf(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    UrlOrigin origin;
    // Lower-casing scheme and host here lets the plain comparison of UrlOrigin ignore letter case.
    origin.scheme = lower(url.substr(0, colon));
    if (!std::all_of(origin.scheme.begin(), origin.scheme.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        }))
        return std::nullopt;
    std::string_view rest = url.substr(colon + 1);
    // Text such as "about:blank" or "mailto:x" ends here, having no authority part.
    if (!rest.starts_with("//")) return std::nullopt;
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    std::optional<std::uint16_t> port;
    const auto bracket = authority.rfind(']');
    const auto portColon = authority.rfind(':');
    // A bracketed IPv6 host holds colons of its own, so only a colon after the ']' starts a port:
    // "[::1]:3000" splits into "[::1]" and 3000, while "[::1]" has no port.
    if (portColon != std::string_view::npos && (bracket == std::string_view::npos || portColon > bracket)) {
        host = authority.substr(0, portColon);
        const std::string_view digits = authority.substr(portColon + 1);
        // A bare trailing colon means the default port. from_chars fills a 16-bit value, so 65536
        // fails as out of range, and "80x" fails because the end pointer stops before the x.
        if (!digits.empty()) {
            std::uint16_t value = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
            port = value;
        }
    }
    if (host.empty()) return std::nullopt;
    origin.host = lower(host);
    // With the default filled in, an http URL with port 80 and one without a port give equal
    // origins. Schemes not named here keep port 0 unless the URL states one.
    if (port)
        origin.port = *port;
    else if (origin.scheme == "http" || origin.scheme == "ws")
        origin.port = 80;
    else if (origin.scheme == "https" || origin.scheme == "wss")
        origin.port = 443;
    return origin;
}

bool isLocalOrigin(std::string_view url) {
    const auto origin = originOf(url);
    // The port is not compared, so the asset host counts as local on whatever valid port the URL
    // names; text that does not parse is not local.
    return origin && (origin->scheme == "http" || origin->scheme == "https") && origin->host == kLocalAssetHost;
}

CommandAuthority::CommandAuthority(Table allowed, Table denied, std::map<std::uint64_t, ScopeRecord> scopes)
    : allowed_(std::move(allowed)), denied_(std::move(denied)), scopes_(std::move(scopes)) {}

// std::mutex cannot be moved, so the move is written out by hand: the new object gets a fresh lock
// of its own and just the tables change hands. Neither lock is taken, so no other thread may use
// either object meanwhile.
CommandAuthority::CommandAuthority(CommandAuthority&& other) noexcept
    : allowed_(std::move(other.allowed_)), denied_(std::move(other.denied_)), scopes_(std::move(other.scopes_)) {}

CommandAuthority& CommandAuthority::operator=(CommandAuthority&& other) noexcept {
    allowed_ = std::move(other.allowed_);
    denied_ = std::move(other.denied_);
    scopes_ = std::move(other.scopes_);
    return *this;
}

Admission CommandAuthority::admit(const CommandCall& call) const {
    const bool local = isLocalOrigin(call.pageUrl);
    // contextFits ignores the origin of a local page, so it is left empty.
    const std::optional<UrlOrigin> origin = local ? std::nullopt : originOf(call.pageUrl);
    const std::string refusal = "Command " + std::string(call.command) + " not allowed by ACL";

    std::vector<const CapabilityEntry*> found;
    {
        std::lock_guard guard(lock_);
        // An unprefixed command from a local page goes straight to the
        // application's own handler: the program declares no permissions.
        if (!call.command.starts_with("plugin:") && local) return Admission{true, {}, {}};
        // Denial is tested before the grants, so one fitting denied entry beats any number of
        // allowed ones. A refusal needs no entry list, hence the null.
        if (auto denied = denied_.find(call.command);
            denied != denied_.end() && matches(denied->second, call, local, origin, nullptr))
            return Admission{false, refusal, {}};
        // An unknown command and a known one with no fitting entry get the same refusal text.
        const auto entries = allowed_.find(call.command);
        if (entries == allowed_.end() || !matches(entries->second, call, local, origin, &found))
            return Admission{false, refusal, {}};
    }
    // Scope records are copied into the result, so it does not refer to the tables. Entries
    // without a scope id add nothing, and a command whose entries have none is admitted with an
    // empty list.
    Admission admission{true, {}, {}};
    for (const CapabilityEntry* entry : found)
        if (entry->scopeId)
            if (auto scope = scopes_.find(*entry->scopeId); scope != scopes_.end())
                admission.scopes.push_back(scope->second);
    return admission;
}

CommandAuthority buildCommandAuthority(std::uint16_t loopbackPort) {
    const std::string remoteContexts[] = {"http://localhost:" + std::to_string(loopbackPort), "http://localhost:3000"};
    CommandAuthority::Table allowed;
    for (const auto& [plugin, commands] : grantedCommands())
        for (std::string_view command : commands) {
            // Must have the same form as CommandCall::command, e.g. "plugin:menu|popup", because
            // admit looks that text up unchanged.
            const std::string key = "plugin:" + std::string(plugin) + "|" + std::string(command);
            const std::optional<std::uint64_t> scope =
                key == "plugin:shell|open" ? std::optional<std::uint64_t>(kLinkOpenScope) : std::nullopt;
            auto& entries = allowed[key];
            entries.push_back(CapabilityEntry{true, std::nullopt, {"main"}, {}, scope});
            for (const std::string& context : remoteContexts) {
                // Goes through the same parser as page URLs, e.g. into {http, localhost, 1430}.
                // Without the check below, an empty origin would leave an entry that contextFits
                // can never match.
                auto origin = originOf(context);
                if (!origin) throw std::invalid_argument("capability URL pattern " + std::string(context));
                entries.push_back(CapabilityEntry{false, std::move(origin), {"main"}, {}, scope});
            }
        }
    for (std::string_view command : appOriginOnlyCommands()) {
        auto& entries = allowed[std::string(command)];
        entries.push_back(CapabilityEntry{true, std::nullopt, {"main"}, {}, std::nullopt});
        // Index 0 is the loopbackPort context, so the order of remoteContexts matters: swapping
        // the two would grant these commands to port 3000 instead.
        entries.push_back(CapabilityEntry{false, originOf(remoteContexts[0]), {"main"}, {}, std::nullopt});
    }
    ScopeRecord linkOpen;
    // The braces build an array of two objects, each with one "url" pattern; deny keeps its empty
    // array.
    linkOpen.allow = nlohmann::json::array({{{"url", "^https?://.+"}}, {{"url", "^mailto:.+"}}});
    return CommandAuthority(std::move(allowed), {}, {{kLinkOpenScope, std::move(linkOpen)}});
}

}  // namespace quorlin::config
