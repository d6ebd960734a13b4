#pragma once
#include "appContext.h"
#include "commandRouter.h"

#include <webkit2/webkit2.h>

#include <string>

namespace quorlin {

// A fresh random key for this process's page bridge.
std::string newCallKey();

// Receives the bridge's calls for `view` (the window "main") from the web
// process: checks the call key, admits the command by the context's
// authority for the origin of the frame that sent it, then dispatches it.
// Lives as long as the process.
void attachPageBridge(WebKitWebView* view, const config::AppContext& context, const CommandRouter& router,
                      std::string callKey);

// Runs `task` on the main thread's loop; callable from any thread.
void onMainThread(std::function<void()> task);

}  // namespace quorlin
