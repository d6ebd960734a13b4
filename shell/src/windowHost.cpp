/*
 * Assembles the desktop application and runs it on the GTK main loop. The exported function fills
 * a builder with plugins and a setup hook, then passes it to a runner that brings up GTK,
 * initialises the plugins, fills the command router and enters the loop. The window is made in an
 * idle callback, so by then the plugins are initialised and the router is complete. The builder,
 * the context and the start data are shared by reference and have to outlive the loop.
 */
#include "windowHost.h"

#include "desktopPlugins.h"
#include "fatalReport.h"
#include "localhostPlugin.h"
#include "mainWindow.h"
#include "pageBridge.h"
#include "pageScripts.h"
#include "restart.h"
#include "vaultPlugin.h"

#include <gtk/gtk.h>

#include <exception>
#include <functional>
#include <string>

namespace quorlin {
namespace {

using SetupHook = std::function<std::optional<std::string>(const config::AppContext&)>;

struct AppBuilder {
    PluginList plugins;
    CommandRouter router;
    // Borrowed from the plugin list, which owns the object; null when no updater was added, and
    // valid only while the list holds it.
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
    // Removes the idle source, so the hook runs once.
    return G_SOURCE_REMOVE;
}

// Builds the application (event loop, then plugins in order) and runs it.
int runApplication(AppBuilder& builder, const config::AppContext& context, int argc, char** argv) {
    const std::string failedToRun(kFailedToRun);
    // Unlike gtk_init, this returns false on failure, so the report can go out through fatalExit
    // with the common prefix.
    if (!gtk_init_check(&argc, &argv)) fatalExit(failedToRun + "cannot open the display");
    for (auto& plugin : builder.plugins) {
        try {
            plugin->initialise(context);
        } catch (const std::exception& e) {
            fatalExit(failedToRun + e.what());
        }
    }
    // A second pass, so no command is registered before all plugins are initialised.
    for (auto& plugin : builder.plugins) plugin->registerCommands(builder.router);
    registerCoreCommands(builder.router, context, builder.updater ? builder.updater->updater() : nullptr);
    RunningApp app{&context, &builder.setup};
    g_idle_add(onLoopReady, &app);
    gtk_main();
    return 0;
}

}  // namespace
}  // namespace quorlin

extern "C" int quorlin_run_window_host(quorlin::WindowHostStart& start) {
    using namespace quorlin;
    const config::AppContext& context = *start.context;
    AppBuilder builder;
    auto updater = std::make_unique<UpdaterPlugin>(start.startArgs, start.updaterOverrides);
    // Taken before the move below, which empties the unique_ptr but leaves the plugin at the same
    // address.
    builder.updater = updater.get();
    builder.plugin(std::make_unique<ShellPlugin>())
        .plugin(std::make_unique<DeepLinkPlugin>(start.startArgs))
        .plugin(std::make_unique<NotificationPlugin>())
        .plugin(std::make_unique<ProcessPlugin>())
        .plugin(std::move(updater))
        .plugin(std::make_unique<LocalhostPlugin>(std::move(start.server)))
        .plugin(std::make_unique<VaultPlugin>());

    builder.setup = [&builder, &start](const config::AppContext& context) -> std::optional<std::string> {
        if (start.windowFailure) return start.windowFailure;
        // The bridge script and the native bridge must hold the same key, so one value is made
        // here and given to both.
        const std::string callKey = newCallKey();
        MainWindowSettings settings{start.port, start.startPath, {bridgeScript(callKey)}, {}};
        for (const auto& plugin : builder.plugins)
            for (std::string& script : plugin->pageScripts()) settings.pageScripts.push_back(std::move(script));
        // The key is copied because it is a local of this hook; the context and the builder live
        // in the entry point's frame or beyond it.
        settings.attach = [&context, &builder, callKey](WebKitWebView* view) {
            attachPageBridge(view, context, builder.router, callKey);
        };
        return setup_main_window(context, settings);
    };

    const int code = runApplication(builder, context, start.argc, start.argv);
    // Restart: the same arguments, in the same order; this process ends with
    // 0. Its server lets go of the port first, so the new one can take it.
    if (restartRequested()) {
        builder.plugins.clear();
        startAgain(start.startArgs);
    }
    return code;
}
