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
    std::vector<std::string> pageScripts;  // added to every page, in order
    // Called with the web view and its content manager before the first load.
    std::function<void(WebKitWebView*, WebKitUserContentManager*)> attach;
};

// The setup hook: makes the only window, "main", showing the loopback
// origin. Closing it ends the event loop. Returns the window error's text
// on failure.
std::optional<std::string> setup_main_window(const config::AppContext& context, const MainWindowSettings& settings);

}  // namespace quorlin
