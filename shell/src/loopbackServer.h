#pragma once
#include "fileTable.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace quorlin {

struct LoopbackSettings {
    std::uint16_t port = 0;
    std::string host = "localhost";
    // A connection that takes longer than this to send a request (or to
    // take in an answer), or that sits idle this long, is closed.
    std::chrono::milliseconds idleTimeout = std::chrono::seconds(30);
};

// Thrown when no loopback address of the host name can be bound; what()
// is "Unable to spawn server: " followed by the last system error.
struct ServerBindError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Plain-HTTP server of the embedded file table on a loopback address.
// Every request is answered from the table alone; nothing is logged.
class LoopbackFileServer {
public:
    // Binds before returning, so a taken port is known at once, then serves
    // on its own threads until destroyed.
    LoopbackFileServer(const LoopbackSettings& settings, const EmbeddedFileTable& table);
    ~LoopbackFileServer();
    LoopbackFileServer(const LoopbackFileServer&) = delete;
    LoopbackFileServer& operator=(const LoopbackFileServer&) = delete;

    std::uint16_t port() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace quorlin
