#pragma once
#include "loopbackServer.h"
#include "plugin.h"

namespace quorlin {

// Serves the context's embedded files on the loopback origin.
class LocalhostPlugin : public Plugin {
public:
    explicit LocalhostPlugin(std::uint16_t port) : Plugin("localhost"), port_(port) {}
    void initialise(const config::AppContext& context) override {
        server_ = std::make_unique<LoopbackFileServer>(LoopbackSettings{port_, "localhost"}, *context.assets);
    }

private:
    std::uint16_t port_;
    std::unique_ptr<LoopbackFileServer> server_;
};

}  // namespace quorlin
