#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace quorlin::updater {

struct HttpRequest {
    std::string url;
    std::string accept;
    std::string userAgent;
    std::string protocols = "https";    // schemes the request and its redirects may use
    std::optional<std::string> caFile;  // trusted roots instead of the system's
};

struct HttpHead {
    long status = 0;
    std::optional<std::string> contentLength;  // the header's raw value
};

// A body chunk as it arrives; returning false stops the transfer.
using ChunkSink = std::function<bool(const HttpHead&, std::span<const std::uint8_t>)>;

struct HttpOutcome {
    HttpHead head;
    std::optional<std::string> transportError;  // could not send or receive
};

// GET with certificate and host-name checks on; the body goes to `sink`.
HttpOutcome httpGet(const HttpRequest& request, const ChunkSink& sink);

// "200 OK", "404 Not Found", ...: the code and its standard reason phrase.
std::string statusText(long status);

}  // namespace quorlin::updater
