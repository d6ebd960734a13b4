#pragma once
#include "appContext.h"
#include "desktopPlugins.h"
#include "loopbackServer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// The window host: the plugins, the application with its event loop and the
// main window. It lives in a module of its own (quorlin-window.so beside the
// program), so the toolkit's and the web view's libraries are only loaded
// once the loopback server is already answering.

// What start-up made before the module was loaded, and the settings of the
// program that loaded it.
struct WindowHostStart {
    int argc = 0;
    char** argv = nullptr;
    // The program's own arguments, program name excluded, before the toolkit
    // takes its options.
    std::vector<std::string> startArgs;
    const config::AppContext* context = nullptr;
    // Already serving the context's files; the localhost plugin holds it.
    std::unique_ptr<LoopbackFileServer> server;
    std::uint16_t port = 0;
    std::string startPath = "/";
    UpdaterOverrides updaterOverrides;
    // Test builds: a window that fails to build, with this text.
    std::optional<std::string> windowFailure;
};

// Builds and runs the application; returns the exit code when its event loop
// has ended. A start-up failure ends the process with the start-up code.
using RunWindowHost = int (*)(WindowHostStart&);
inline constexpr const char* kWindowHostModule = "quorlin-window.so";
inline constexpr const char* kWindowHostEntry = "quorlin_run_window_host";

// The start of every report of an application that could not be built.
inline constexpr std::string_view kFailedToRun = "error while running the Quorlin application: ";

}  // namespace quorlin

extern "C" int quorlin_run_window_host(quorlin::WindowHostStart& start);
