#include "startup.h"

#include "contextThread.h"
#include "embeddedTable.h"
#include "fatalReport.h"
#include "localhostPlugin.h"
#include "mainWindow.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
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
    return config::build_app_context;
}
// More address space than any machine has, so the thread cannot start.
std::size_t contextStackSize() { return testFailure("thread") ? std::size_t{1} << 46 : kContextThreadStack; }
std::optional<std::string> windowFailure() {
    if (testFailure("window")) return std::string("the web view could not be created");
    return std::nullopt;
}
#else
std::uint16_t loopbackPort() { return kLoopbackPort; }
ContextBuilder contextBuilder() { return config::build_app_context; }
std::size_t contextStackSize() { return kContextThreadStack; }
std::optional<std::string> windowFailure() { return std::nullopt; }
#endif

using SetupHook = std::function<std::optional<std::string>(const config::AppContext&)>;

struct AppBuilder {
    PluginList plugins;
    SetupHook setup = [](const config::AppContext&) { return std::nullopt; };

    AppBuilder& plugin(std::unique_ptr<Plugin> p) {
        plugins.push_back(std::move(p));
        return *this;
    }
};

struct RunningApp {
    const config::AppContext* context;
    SetupHook* setup;
};

gboolean onLoopReady(gpointer data) {
    auto* app = static_cast<RunningApp*>(data);
    // The configuration declares no windows, so the hook makes the only one.
    if (auto error = (*app->setup)(*app->context))
        fatalExit("Failed to setup app: error encountered during setup hook: " + *error);
    return G_SOURCE_REMOVE;
}

// Builds the application (event loop, then plugins in order) and runs it.
int runApplication(AppBuilder& builder, const config::AppContext& context, int argc, char** argv) {
    const std::string failedToRun = "error while running the Quorlin application: ";
    if (!gtk_init_check(&argc, &argv)) fatalExit(failedToRun + "cannot open the display");
    for (auto& plugin : builder.plugins) {
        try {
            plugin->initialise(context);
        } catch (const std::exception& e) {
            fatalExit(failedToRun + e.what());
        }
    }
    RunningApp app{&context, &builder.setup};
    g_idle_add(onLoopReady, &app);
    gtk_main();
    return 0;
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
            }
        fatalReport(message);
        std::_Exit(kStartupFailureExitCode);
    });
    const std::uint16_t port = loopbackPort();

    AppBuilder builder;
    for (const char* name : {"shell", "deep-link", "notification", "process", "updater"})
        builder.plugin(std::make_unique<Plugin>(name));
    builder.plugin(std::make_unique<LocalhostPlugin>(port));

    builder.setup = [&builder, port](const config::AppContext& context) -> std::optional<std::string> {
        if (auto error = windowFailure()) return error;
        MainWindowSettings settings{port, {}};
        for (const auto& plugin : builder.plugins)
            for (std::string& script : plugin->pageScripts()) settings.pageScripts.push_back(std::move(script));
        return setup_main_window(context, settings);
    };

    const config::AppContext context = buildContextOnThread(contextBuilder(), embeddedFileTable(), contextStackSize());
    return runApplication(builder, context, argc, argv);
}

}  // namespace quorlin
