#pragma once
#include "commandAuthority.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quorlin {

struct CommandAnswer {
    bool ok = true;
    nlohmann::json value;  // when ok
    std::string error;     // otherwise
    static CommandAnswer success(nlohmann::json v = nullptr) { return {true, std::move(v), {}}; }
    static CommandAnswer failure(std::string e) { return {false, nullptr, std::move(e)}; }
};

// What an admitted call carries to its handler. `post` runs a script in
// the calling page from any thread (channels and events).
struct CommandCall {
    nlohmann::json args;
    std::vector<config::ScopeRecord> scopes;
    std::function<void(std::string script)> post;
};

// Answers the page; callable once, from any thread.
using Respond = std::function<void(CommandAnswer)>;
using CommandHandler = std::function<void(CommandCall, Respond)>;

// Scripts that hand a channel message or an event to the page's bridge.
std::string channelScript(std::uint64_t channelId, const nlohmann::json& message);
std::string eventScript(const std::string& event, const nlohmann::json& payload);
// The channel id of a channel argument, or nothing.
std::optional<std::uint64_t> channelId(const nlohmann::json& argument);

// Dispatch of admitted plugin commands to the module or plugin registered
// under the plugin name.
class CommandRouter {
public:
    void addPlugin(const std::string& plugin);
    void add(const std::string& plugin, const std::string& command, CommandHandler handler);

    // `known` is whether the command string is in the admission table;
    // known commands without a handler answer kNotAvailable.
    void dispatch(const std::string& plugin, const std::string& command, bool known, CommandCall call,
                  const Respond& respond) const;

private:
    std::set<std::string> plugins_;
    std::map<std::string, CommandHandler> handlers_;  // "plugin|command"
};

// The answer of admitted commands that mean nothing on this platform.
std::string notAvailable(const std::string& commandString);

}  // namespace quorlin
