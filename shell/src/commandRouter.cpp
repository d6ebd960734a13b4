/*
 * Finds the handler of an admitted plugin command and builds the scripts that carry messages back
 * to the page. add and addPlugin fill the tables that dispatch reads; there is no lock here, so
 * registration must not overlap with dispatch on another thread.
 */
#include "commandRouter.h"

namespace quorlin {

std::string notAvailable(const std::string& commandString) {
    return "Command " + commandString + " is not available on this platform";
}

// The && guard makes the script do nothing in a page without the bridge object. Invalid UTF-8 in
// the message is replaced instead of making dump throw.
std::string channelScript(std::uint64_t channelId, const nlohmann::json& message) {
    return "window.__QUORLIN_HOST__ && window.__QUORLIN_HOST__._deliver(" + std::to_string(channelId) + "," +
           message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ");";
}

std::string eventScript(const std::string& event, const nlohmann::json& payload) {
    return "window.__QUORLIN_HOST__ && window.__QUORLIN_HOST__._emit(" + nlohmann::json(event).dump() + "," +
           payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ");";
}

std::optional<std::uint64_t> channelId(const nlohmann::json& argument) {
    if (!argument.is_object()) return std::nullopt;
    const auto it = argument.find("__channel");
    // Negative, fractional and text ids give nothing.
    if (it == argument.end() || !it->is_number_unsigned()) return std::nullopt;
    return it->get<std::uint64_t>();
}

void CommandRouter::addPlugin(const std::string& plugin) { plugins_.insert(plugin); }

void CommandRouter::add(const std::string& plugin, const std::string& command, CommandHandler handler) {
    plugins_.insert(plugin);
    // A second add under the same key replaces the first handler.
    handlers_[plugin + "|" + command] = std::move(handler);
}

void CommandRouter::dispatch(const std::string& plugin, const std::string& command, bool known, CommandCall call,
                             const Respond& respond) const {
    if (!plugins_.contains(plugin)) return respond(CommandAnswer::failure("plugin " + plugin + " not found"));
    const auto handler = handlers_.find(plugin + "|" + command);
    if (handler != handlers_.end()) return handler->second(std::move(call), respond);
    if (known) return respond(CommandAnswer::failure(notAvailable("plugin:" + plugin + "|" + command)));
    respond(CommandAnswer::failure("Command " + command + " not found"));
}

}  // namespace quorlin
