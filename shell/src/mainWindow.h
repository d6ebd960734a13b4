#pragma once
#include "appContext.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorlin {

struct MainWindowSettings {
    std::uint16_t port;
    std::vector<std::string> pageScripts;  // added to every page, in order
};

// The setup hook: makes the only window, "main", showing the loopback
// origin. Closing it ends the event loop. Returns the window error's text
// on failure.
std::optional<std::string> setup_main_window(const config::AppContext& context, const MainWindowSettings& settings);

}  // namespace quorlin
