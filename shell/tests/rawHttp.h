#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace quorlin::test {

// One answer as read off the wire: `head` up to and including the blank
// line, with the Date value replaced by "<date>"; `body` de-chunked.
struct RawAnswer {
    std::string head;
    std::string body;
    std::string rawBody;  // as sent, chunk framing included
};

// A plain TCP client that writes raw bytes and reads HTTP/1 answers.
class RawConnection {
public:
    explicit RawConnection(std::uint16_t port, const char* address = "127.0.0.1");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    void send(const std::string& bytes);
    // Nothing when the peer closed or went quiet first.
    std::optional<RawAnswer> read(bool forHead = false);
    // True when the peer closed the connection with nothing more to read.
    bool closedByPeer();

private:
    bool fill();  // reads more bytes; false on close or timeout
    int fd_ = -1;
    std::string buffer_;
};

// Sends one request on a fresh connection and reads one answer.
std::optional<RawAnswer> askOnce(std::uint16_t port, const std::string& request, bool forHead = false);

}  // namespace quorlin::test
