#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin::config {

// The origin of the application's own assets. The host never loads a page
// from it; a page there counts as local.
inline constexpr std::string_view kLocalAssetHost = "quorlin.localhost";

// scheme://host:port of an absolute URL, lower-cased, default ports filled
// in; nothing for text that is not an absolute hierarchical URL.
struct UrlOrigin {
    std::string scheme;
    std::string host;
    std::uint16_t port = 0;
    bool operator==(const UrlOrigin&) const = default;
};
std::optional<UrlOrigin> originOf(std::string_view url);

struct CapabilityEntry {
    bool local = false;
    std::optional<UrlOrigin> remote;  // set when not local; path, query and fragment are wildcards
    std::vector<std::string> windows;
    std::vector<std::string> webviews;
    std::optional<std::uint64_t> scopeId;
};

struct ScopeRecord {
    nlohmann::json allow = nlohmann::json::array();
    nlohmann::json deny = nlohmann::json::array();
};

struct CommandCall {
    std::string_view command;  // e.g. "plugin:updater|check"
    std::string_view window;
    std::string_view webview;
    std::string_view pageUrl;
};

// Either the scope records of the matching entries, or the refusal text.
struct Admission {
    bool admitted = false;
    std::string refusal;
    std::vector<ScopeRecord> scopes;
};

// The capability and denied tables, resolved once when the context is built.
class CommandAuthority {
public:
    using Table = std::map<std::string, std::vector<CapabilityEntry>, std::less<>>;

    CommandAuthority() = default;
    CommandAuthority(Table allowed, Table denied, std::map<std::uint64_t, ScopeRecord> scopes);
    CommandAuthority(CommandAuthority&& other) noexcept;
    CommandAuthority& operator=(CommandAuthority&& other) noexcept;

    Admission admit(const CommandCall& call) const;

    const Table& allowed() const { return allowed_; }
    const std::map<std::uint64_t, ScopeRecord>& scopes() const { return scopes_; }

private:
    Table allowed_;
    Table denied_;
    std::map<std::uint64_t, ScopeRecord> scopes_;
    mutable std::mutex lock_;
};

// Whether a page at `url` is the application's own (local) origin.
bool isLocalOrigin(std::string_view url);

// The program's grants: 115 commands for window "main", each from the local
// origin, http://localhost:1430 and http://localhost:3000, and link-open
// scope record 1; the two vault-key commands from the local origin and
// http://localhost:1430 only. Test hosts serve on another port and name it here.
CommandAuthority buildCommandAuthority(std::uint16_t loopbackPort = 1430);

// Name of the app module's framework-version command.
inline constexpr std::string_view kFrameworkVersionCommand = "framework_version";

}  // namespace quorlin::config
