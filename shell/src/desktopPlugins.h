#pragma once
#include "plugin.h"
#include "updater/updater.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorlin {

// The framework's core modules (app, event, image, menu, path, resources,
// tray, webview, window): the few commands with a meaning here.
// resources|close releases the updater's resources.
void registerCoreCommands(CommandRouter& router, const config::AppContext& context, updater::Updater* updater);

// Link opening: the link-click page script and shell|open.
class ShellPlugin : public Plugin {
public:
    ShellPlugin() : Plugin("shell") {}
    std::vector<std::string> pageScripts() const override;
    void registerCommands(CommandRouter& router) override;
};

// The launch link of the URL scheme, read from the start arguments.
class DeepLinkPlugin : public Plugin {
public:
    explicit DeepLinkPlugin(std::vector<std::string> args) : Plugin("deep-link"), args_(std::move(args)) {}
    void initialise(const config::AppContext& context) override;
    void registerCommands(CommandRouter& router) override;

private:
    std::vector<std::string> args_;
};

// The page's Notification interface shown through the desktop's
// notification service (notify-send).
class NotificationPlugin : public Plugin {
public:
    NotificationPlugin() : Plugin("notification") {}
    std::vector<std::string> pageScripts() const override;
    void registerCommands(CommandRouter& router) override;
};

class ProcessPlugin : public Plugin {
public:
    ProcessPlugin() : Plugin("process") {}
    void registerCommands(CommandRouter& router) override;
};

// Settings of test builds that replace the configured ones.
struct UpdaterOverrides {
    std::optional<std::string> endpoint;
    std::optional<std::string> pubkey;
    std::optional<std::string> caFile;
    std::optional<std::string> launcher;
};

class UpdaterPlugin : public Plugin {
public:
    UpdaterPlugin(std::vector<std::string> startArgs, UpdaterOverrides overrides)
        : Plugin("updater"), startArgs_(std::move(startArgs)), overrides_(std::move(overrides)) {}
    void initialise(const config::AppContext& context) override;
    void registerCommands(CommandRouter& router) override;
    updater::Updater* updater() { return updater_.get(); }

private:
    std::vector<std::string> startArgs_;
    UpdaterOverrides overrides_;
    std::unique_ptr<updater::Updater> updater_;
};

}  // namespace quorlin
