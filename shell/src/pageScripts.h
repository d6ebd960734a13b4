#pragma once
#include <string>
#include <string_view>

namespace quorlin {

// Name of the script message handler the bridge posts to.
inline constexpr std::string_view kBridgeHandler = "quorlinHost";

// The page bridge: window.__QUORLIN_HOST__ with invoke(cmd, args) ->
// Promise, channel(onMessage) and listen(event, handler). `callKey` is
// the per-process key every call carries.
std::string bridgeScript(std::string_view callKey);
// Clicks on target="_blank" links go to the link-open command.
std::string linkClickScript();
// The page's Notification interface over the notification commands.
std::string notificationScript();

}  // namespace quorlin
