#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorlin {

enum class BodyFraming { ContentLength, Chunked };

// Request versions as the parser reports them: 10 * major + minor.
inline constexpr unsigned kHttp09 = 9, kHttp10 = 10, kHttp11 = 11, kHttp20 = 20, kHttp30 = 30;

bool isKnownVersion(unsigned version);

// Whether the connection stays open after this request: not after
// "close" or "upgrade", and on HTTP/1.0 only with "keep-alive".
bool keepsConnection(unsigned version, const std::vector<std::string_view>& connectionHeaders);

// HTTP/1.1 answers follow a TE header naming "chunked" or "identity"
// (highest q first, q=0 skipped); otherwise 32,768 bytes or more go chunked.
// HTTP/1.0 (and 0.9) answers always carry Content-Length.
BodyFraming chooseFraming(unsigned version, const std::vector<std::string_view>& teHeaders, std::size_t bodySize);

struct Answer {
    unsigned version;  // of the status line
    unsigned status;
    std::vector<std::pair<std::string, std::string>> headers;  // after Server and Date
    std::string body;
    BodyFraming framing = BodyFraming::ContentLength;
};

// Status line, Server, Date, the answer's own headers, then the length header.
std::string headBlock(const Answer& answer, std::string_view date);

inline constexpr std::size_t kChunkBytes = 64 * 1024;
inline constexpr std::size_t kChunkThreshold = 32768;

}  // namespace quorlin
