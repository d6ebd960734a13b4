#pragma once
#include "appContext.h"
#include "commandRouter.h"

#include <webkit2/webkit2.h>

#include <string>

namespace quorlin {

// A fresh random key for this process's page bridge.
std::string newCallKey();

// Receives the bridge's calls in `manager` for `view` (the window "main"):
// checks the call key, admits the command by the context's authority with
// the view's current address as the origin, then dispatches it. Lives as
// long as the process.
void attachPageBridge(WebKitWebView* view, WebKitUserContentManager* manager, const config::AppContext& context,
                      const CommandRouter& router, std::string callKey);

// Runs `task` on the main thread's loop; callable from any thread.
void onMainThread(std::function<void()> task);

}  // namespace quorlin
