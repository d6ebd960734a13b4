#pragma once
#include "appContext.h"
#include "commandRouter.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// One named part of the host, initialised in registration order when the
// application is built. A plugin may add scripts to the pages of the main
// window that have the bridge; they run, in plugin order, before the page's
// own scripts.
class Plugin {
public:
    explicit Plugin(std::string name) : name_(std::move(name)) {}
    virtual ~Plugin() = default;

    const std::string& name() const { return name_; }
    // Throws to fail the application build.
    virtual void initialise(const config::AppContext&) {}
    virtual std::vector<std::string> pageScripts() const { return {}; }
    // The native commands this plugin answers; called after initialise.
    virtual void registerCommands(CommandRouter&) {}

private:
    std::string name_;
};

using PluginList = std::vector<std::unique_ptr<Plugin>>;

}  // namespace quorlin
