#pragma once
#include <string>
#include <string_view>

namespace quorlin {

// The web process hands the bridge script its sender under this window
// property, which the script takes and deletes before any page script runs.
inline constexpr std::string_view kBridgeSender = "__QUORLIN_SEND__";
// Messages between the web process and the host: a call carries the
// sending frame's origin, the call key, the command and its arguments (JSON
// text); the answer carries success and the JSON text or the failure text.
inline constexpr std::string_view kCallMessage = "quorlin:call";
inline constexpr std::string_view kAnswerMessage = "quorlin:answer";

// The page bridge: window.__QUORLIN_HOST__ with invoke(cmd, args) ->
// Promise, channel(onMessage) and listen(event, handler). `callKey` is
// the per-process key every call carries.
std::string bridgeScript(std::string_view callKey);
// Clicks on target="_blank" links that the page did not handle itself go to the link-open command.
std::string linkClickScript();
// The page's Notification interface over the notification commands.
std::string notificationScript();

}  // namespace quorlin
