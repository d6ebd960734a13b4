#include "startup.h"

#include "contextThread.h"
#include "desktopPlugins.h"
#include "embeddedTable.h"
#include "fatalReport.h"
#include "localhostPlugin.h"
#include "mainWindow.h"
#include "pageBridge.h"
#include "pageScripts.h"
#include "restart.h"
#include "vaultPlugin.h"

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

using SetupHook = std::function<std::optional<std::string>(const config::AppContext&)>;

struct AppBuilder {
    PluginList plugins;
    CommandRouter router;
    UpdaterPlugin* updater = nullptr;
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
    for (auto& plugin : builder.plugins) plugin->registerCommands(builder.router);
    registerCoreCommands(builder.router, context, builder.updater ? builder.updater->updater() : nullptr);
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

    // The program's own arguments, before the toolkit takes its options.
    const std::vector<std::string> startArgs(argv + std::min(argc, 1), argv + argc);

    AppBuilder builder;
    auto updater = std::make_unique<UpdaterPlugin>(startArgs, updaterOverrides());
    builder.updater = updater.get();
    builder.plugin(std::make_unique<ShellPlugin>())
        .plugin(std::make_unique<DeepLinkPlugin>(startArgs))
        .plugin(std::make_unique<NotificationPlugin>())
        .plugin(std::make_unique<ProcessPlugin>())
        .plugin(std::move(updater))
        .plugin(std::make_unique<LocalhostPlugin>(port))
        .plugin(std::make_unique<VaultPlugin>());

    builder.setup = [&builder, port](const config::AppContext& context) -> std::optional<std::string> {
        if (auto error = windowFailure()) return error;
        const std::string callKey = newCallKey();
        MainWindowSettings settings{port, startPath(), {bridgeScript(callKey)}, {}};
        for (const auto& plugin : builder.plugins)
            for (std::string& script : plugin->pageScripts()) settings.pageScripts.push_back(std::move(script));
        settings.attach = [&context, &builder, callKey](WebKitWebView* view) {
            attachPageBridge(view, context, builder.router, callKey);
        };
        return setup_main_window(context, settings);
    };

    const config::AppContext context = buildContextOnThread(contextBuilder(), embeddedFileTable(), contextStackSize());
    const int code = runApplication(builder, context, argc, argv);
    // Restart: the same arguments, in the same order; this process ends with
    // 0. Its server lets go of the port first, so the new one can take it.
    if (restartRequested()) {
        builder.plugins.clear();
        startAgain(startArgs);
    }
    return code;
}

}  // namespace quorlin
