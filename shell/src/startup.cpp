#include "startup.h"

#include "contextThread.h"
#include "embeddedTable.h"
#include "fatalReport.h"
#include "windowHost.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>

namespace quorlin {
namespace {

// The page's origin and the server's port come from this one value.
constexpr std::uint16_t kLoopbackPort = 1430;

#ifdef QUORLIN_TEST_BUILD
// Test builds only: suites run side by side on their own ports and can
// make each start-up step fail.
bool testFailure(const char* step) {
    const char* which = std::getenv("QUORLIN_TEST_FAIL");
    return which && std::string_view(which) == step;
}
std::uint16_t loopbackPort() {
    const char* text = std::getenv("QUORLIN_PORT");
    return text ? static_cast<std::uint16_t>(std::strtoul(text, nullptr, 10)) : kLoopbackPort;
}
ContextBuilder contextBuilder() {
    if (testFailure("context"))
        return [](EmbeddedFileTable) -> config::AppContext { throw std::runtime_error("context builder failed"); };
    // Pages of the test port are admitted as the loopback origin's are.
    return [](EmbeddedFileTable table) {
        config::AppContext context = config::build_app_context(std::move(table));
        context.authority = config::buildCommandAuthority(loopbackPort());
        return context;
    };
}
// More address space than any machine has, so the thread cannot start.
std::size_t contextStackSize() { return testFailure("thread") ? std::size_t{1} << 46 : kContextThreadStack; }
std::optional<std::string> windowFailure() {
    if (testFailure("window")) return std::string("the web view could not be created");
    return std::nullopt;
}
std::optional<std::string> setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}
// A fixture page other than the front end's root.
std::string startPath() { return setting("QUORLIN_START_PATH").value_or("/"); }
// The update flow runs against a local server with its own CA and key,
// and the installer launcher is a recording script.
UpdaterOverrides updaterOverrides() {
    return {setting("QUORLIN_UPDATER_ENDPOINT"), setting("QUORLIN_UPDATER_PUBKEY"), setting("QUORLIN_UPDATER_CA"),
            setting("QUORLIN_INSTALLER_LAUNCHER")};
}
#else
std::uint16_t loopbackPort() { return kLoopbackPort; }
ContextBuilder contextBuilder() { return config::build_app_context; }
std::size_t contextStackSize() { return kContextThreadStack; }
std::optional<std::string> windowFailure() { return std::nullopt; }
UpdaterOverrides updaterOverrides() { return {}; }
std::string startPath() { return "/"; }
#endif

// The window host module beside the program; loading it binds the toolkit's
// and the web view's libraries, the bulk of the program's start.
RunWindowHost loadWindowHost() {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
    path = path.substr(0, path.rfind('/') + 1) + kWindowHostModule;
    void* module = dlopen(path.c_str(), RTLD_NOW);
    if (!module) fatalExit(std::string(kFailedToRun) + dlerror());
    auto* entry = reinterpret_cast<RunWindowHost>(dlsym(module, kWindowHostEntry));
    if (!entry) fatalExit(std::string(kFailedToRun) + "no " + kWindowHostEntry + " in " + path);
    return entry;
}

}  // namespace

int run(int argc, char** argv) {
    // Any fatal error that escapes is a failed host, with the start-up code.
    std::set_terminate([] {
        std::string message = "unhandled fatal error";
        if (auto error = std::current_exception()) try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                message += ": " + std::string(e.what());
            } catch (...) {
                message += ": not a standard exception";
            }
        fatalReport(message);
        std::_Exit(kStartupFailureExitCode);
    });
    WindowHostStart start;
    start.argc = argc;
    start.argv = argv;
    // The program's own arguments, before the toolkit takes its options.
    start.startArgs.assign(argv + std::min(argc, 1), argv + argc);
    start.port = loopbackPort();
    start.startPath = startPath();
    start.updaterOverrides = updaterOverrides();
    start.windowFailure = windowFailure();

    const config::AppContext context = buildContextOnThread(contextBuilder(), embeddedFileTable(), contextStackSize());
    start.context = &context;
    // Serving before the window's libraries load, which takes the program
    // many times longer than binding the port.
    try {
        start.server = std::make_unique<LoopbackFileServer>(LoopbackSettings{start.port, "localhost"}, *context.assets);
    } catch (const std::exception& e) {
        fatalExit(std::string(kFailedToRun) + e.what());
    }
    return loadWindowHost()(start);
}

}  // namespace quorlin
