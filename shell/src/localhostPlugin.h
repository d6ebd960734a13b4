#pragma once
#include "loopbackServer.h"
#include "plugin.h"

namespace quorlin {

// Serves the context's embedded files on the loopback origin. Start-up binds
// the server before the window's libraries are loaded, so it is already
// answering when the plugin takes it over; it stops with the plugin.
class LocalhostPlugin : public Plugin {
public:
    explicit LocalhostPlugin(std::unique_ptr<LoopbackFileServer> server)
        : Plugin("localhost"), server_(std::move(server)) {}

private:
    std::unique_ptr<LoopbackFileServer> server_;
};

}  // namespace quorlin
