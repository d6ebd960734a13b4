#pragma once
#include "appContext.h"

#include <webkit2/webkit2.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorlin {

struct MainWindowSettings {
    std::uint16_t port;
    std::string startPath = "/";  // the first page, on the loopback origin
    // Run, in order, in the top document of every page whose origin the
    // admission table names, before the page's own scripts; the first is
    // the bridge. Pages of any other origin get none of them.
    std::vector<std::string> pageScripts;
    // Called with the web view before the first load.
    std::function<void(WebKitWebView*)> attach;
};

// The setup hook: makes the only window, "main", showing the loopback
// origin. Closing it ends the event loop. Returns the window error's text
// on failure.
std::optional<std::string> setup_main_window(const config::AppContext& context, const MainWindowSettings& settings);

}  // namespace quorlin
