#pragma once
#include "commandAuthority.h"
#include "fileTable.h"
#include "semanticVersion.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin::config {

// Everything the host is configured with; fixed at build time.
struct Configuration {
    std::string productName;
    std::string version;
    std::string identifier;
    std::string devUrl;
    std::string frontendDist;
    std::vector<std::string> icons;
    std::vector<std::string> windows;           // none declared
    std::optional<std::string> securityPolicy;  // none
    bool freezePrototype = false;
    bool withGlobalPluginApi = false;
    std::optional<std::string> trayIcon;  // none
    nlohmann::json plugins;               // plugin name -> its settings
};

struct PackageInfo {
    std::string_view name;
    SemanticVersion version;
    std::string_view authors;
    std::string_view description;
    std::string_view shortName;
};

// Straight RGBA rows, top to bottom, alpha not premultiplied.
struct WindowIcon {
    const std::uint8_t* rgba;
    int width;
    int height;
};

struct AppContext {
    Configuration config;
    PackageInfo package;
    std::optional<WindowIcon> appIcon;  // none
    WindowIcon defaultWindowIcon;
    CommandAuthority authority;
    std::unique_ptr<const EmbeddedFileTable> assets;
    std::vector<std::string> pluginGlobalScripts;  // none
};

// Assembles the one application context; `assets` becomes its asset source.
// Throws only if one of the fixed texts fails to parse.
AppContext build_app_context(EmbeddedFileTable assets);

}  // namespace quorlin::config
