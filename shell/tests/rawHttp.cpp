/*
 * Speaks HTTP/1 over a blocking TCP socket and cuts the received bytes into answers. fill()
 * appends to buffer_ and read() takes one answer off its front, so bytes past that answer stay for
 * the next read on the same connection. The head decides the framing: no body for interim or
 * head-only answers, then Content-Length, then chunks. askOnce joins connect, send and one read
 * for callers that need a single answer.
 */
#include "rawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <regex>

namespace quorlin::test {

RawConnection::RawConnection(std::uint16_t port, const char* address) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    inet_pton(AF_INET, address, &addr.sin_addr);
    // A failed connect puts fd_ back to -1, the value that connected() and the destructor test.
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
}

void RawConnection::send(const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        // The kernel may take part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

bool RawConnection::fill() {
    pollfd p{fd_, POLLIN, 0};
    // The five seconds apply to each call, so an answer that trickles in can take longer in total.
    if (::poll(&p, 1, 5000) <= 0) return false;
    char chunk[65536];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
}

bool RawConnection::closedByPeer() {
    // Buffered bytes are still unread, so the answer is false before the socket is asked.
    if (!buffer_.empty()) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 2000) <= 0) return false;
    char c;
    // A reset counts too: closing with unread request bytes sends one.
    const ssize_t n = ::recv(fd_, &c, 1, MSG_PEEK);
    return n == 0 || (n < 0 && errno == ECONNRESET);
}

std::optional<RawAnswer> RawConnection::read(bool forHead) {
    std::size_t end;
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos)
        if (!fill()) return std::nullopt;
    RawAnswer answer;
    answer.head = buffer_.substr(0, end + 4);
    buffer_.erase(0, end + 4);
    static const std::regex date("Date: [^\r]*\r\n");
    answer.head = std::regex_replace(answer.head, date, "Date: <date>\r\n");
    // Interim answers carry no body.
    if (answer.head.starts_with("HTTP/1.1 100 ") || forHead) return answer;

    std::smatch m;
    static const std::regex length("\r\nContent-Length: (\\d+)\r\n");
    // The kept blank line supplies the closing CRLF, so the pattern also matches when this is the
    // last header.
    if (std::regex_search(answer.head, m, length)) {
        const std::size_t size = std::stoul(m[1]);
        while (buffer_.size() < size)
            if (!fill()) return std::nullopt;
        answer.body = answer.rawBody = buffer_.substr(0, size);
        buffer_.erase(0, size);
        return answer;
    }
    if (answer.head.find("\r\nTransfer-Encoding: chunked\r\n") != std::string::npos) {
        for (;;) {
            std::size_t line;
            while ((line = buffer_.find("\r\n")) == std::string::npos)
                if (!fill()) return std::nullopt;
            // Sizes are hexadecimal: for the line "1a", line is 2 and size 26, so the loop below
            // waits for 2 + 2 + 26 + 2 = 32 bytes.
            const std::size_t size = std::stoul(buffer_.substr(0, line), nullptr, 16);
            while (buffer_.size() < line + 2 + size + 2)
                if (!fill()) return std::nullopt;
            answer.rawBody += buffer_.substr(0, line + 2 + size + 2);
            answer.body += buffer_.substr(line + 2, size);
            buffer_.erase(0, line + 2 + size + 2);
            // The last chunk "0\r\n\r\n" is already in rawBody and off the buffer here, so the
            // next answer starts clean.
            if (size == 0) return answer;
        }
    }
    return answer;
}

std::optional<RawAnswer> askOnce(std::uint16_t port, const std::string& request, bool forHead) {
    RawConnection connection(port);
    if (!connection.connected()) return std::nullopt;
    connection.send(request);
    return connection.read(forHead);
}

}  // namespace quorlin::test
