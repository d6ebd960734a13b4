#include "loopbackServer.h"

#include "httpAnswer.h"
#include "httpDate.h"
#include "resolveFile.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <fcntl.h>

#include <memory>
#include <thread>
#include <vector>

namespace quorlin {
namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;

namespace {

// Requests carry no meaningful body for a file server; cap what is held.
constexpr std::uint32_t kHeaderLimit = 16 * 1024;
constexpr std::uint64_t kBodyLimit = 1024 * 1024;
constexpr std::size_t kBodyReadAhead = 64 * 1024;
constexpr int kServerThreads = 4;
// A failed accept (out of descriptors, mostly) is retried after a pause that
// doubles up to a second, so the listener never spins while it cannot take
// a connection; one good accept resets it.
constexpr auto kFirstAcceptPause = std::chrono::milliseconds(5);
constexpr auto kLongestAcceptPause = std::chrono::seconds(1);

// Errors come back as values: a peer that goes away is routine here.
auto noThrow(boost::system::error_code& error) { return asio::redirect_error(asio::use_awaitable, error); }
using Request = http::request<http::string_body>;

std::vector<std::string_view> headerValues(const Request& request, http::field field) {
    std::vector<std::string_view> values;
    for (auto [it, end] = request.equal_range(field); it != end; ++it)
        values.emplace_back(it->value().data(), it->value().size());
    return values;
}

Answer emptyAnswer(unsigned version, unsigned status) { return Answer{version, status, {}, {}}; }

Answer answerFor(const EmbeddedFileTable& table, const Request& request, unsigned version) {
    if (version == kHttp20 || version == kHttp30) {
        Answer answer{kHttp11,
                      505,
                      {{"Content-Type", "text/plain; charset=UTF-8"}},
                      "This server only supports HTTP versions 1.0 and 1.1"};
        return answer;
    }
    const std::string_view target(request.target().data(), request.target().size());
    std::optional<ServedFile> file = resolve_file(table, target);
    if (!file) return emptyAnswer(version, is_rest_path(target) ? 404 : 500);
    Answer answer{version,
                  200,
                  {{"Content-Type", std::move(file->content_type)}, {"Cache-Control", "no-cache"}},
                  std::move(file->bytes)};
    answer.framing = chooseFraming(version, headerValues(request, http::field::te), answer.body.size());
    return answer;
}

asio::awaitable<void> writeAnswer(tcp::socket& socket, const Answer& answer, bool withBody) {
    const std::string head = headBlock(answer, httpDate(std::time(nullptr)));
    std::vector<asio::const_buffer> buffers{asio::buffer(head)};
    std::vector<std::string> chunkHeads;
    if (withBody && answer.framing == BodyFraming::Chunked) {
        const std::size_t chunks = (answer.body.size() + kChunkBytes - 1) / kChunkBytes;
        chunkHeads.reserve(chunks);
        for (std::size_t at = 0; at < answer.body.size(); at += kChunkBytes) {
            const std::size_t length = std::min(kChunkBytes, answer.body.size() - at);
            char text[24];
            std::snprintf(text, sizeof text, "%zx\r\n", length);
            chunkHeads.emplace_back(text);
            buffers.push_back(asio::buffer(chunkHeads.back()));
            buffers.push_back(asio::buffer(answer.body.data() + at, length));
            buffers.push_back(asio::buffer("\r\n", 2));
        }
        buffers.push_back(asio::buffer("0\r\n\r\n", 5));
    } else if (withBody) {
        buffers.push_back(asio::buffer(answer.body));
    }
    // A peer that went away is no concern of the server.
    boost::system::error_code ignored;
    co_await asio::async_write(socket, buffers, noThrow(ignored));
}

void endConnection(tcp::socket& socket) {
    boost::system::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_send, ignored);
}

// The parser below speaks only HTTP/1.0 and 1.1. Versions this server
// also takes (0.9, and 2.0 and 3.0 for their 505) are relabelled "HTTP/1.1"
// in place, same length, and the real one is returned.
std::optional<unsigned> relabelVersion(boost::beast::flat_buffer& buffer) {
    const auto data = buffer.data();
    auto* begin = static_cast<char*>(data.data());
    const std::string_view text(begin, data.size());
    const auto lineEnd = text.find("\r\n");
    if (lineEnd == std::string_view::npos || lineEnd < 8) return std::nullopt;
    const std::string_view version = text.substr(lineEnd - 8, 8);
    const unsigned found = version == "HTTP/0.9"   ? kHttp09
                           : version == "HTTP/2.0" ? kHttp20
                           : version == "HTTP/3.0" ? kHttp30
                                                   : 0;
    if (found == 0) return std::nullopt;
    std::copy_n("HTTP/1.1", 8, begin + (lineEnd - 8));
    return found;
}

// Reads until the buffer holds a whole first line (or is full).
asio::awaitable<boost::system::error_code> readRequestLine(tcp::socket& socket, boost::beast::flat_buffer& buffer) {
    for (;;) {
        const std::string_view held(static_cast<const char*>(buffer.data().data()), buffer.size());
        if (held.find("\r\n") != std::string_view::npos) co_return boost::system::error_code{};
        if (buffer.size() >= kHeaderLimit) co_return make_error_code(http::error::header_limit);
        boost::system::error_code error;
        const std::size_t n = co_await socket.async_read_some(
            buffer.prepare(kHeaderLimit + kBodyReadAhead - buffer.size()), noThrow(error));
        if (error) co_return error;
        buffer.commit(n);
    }
}

// One accepted connection: its socket and when it is due to close, on one
// serving thread's loop. Each phase of a connection (waiting for a request,
// reading it, writing the answer) only moves `due`, a clock read; the timer
// is set again when it fires early. Re-arming the timer itself on every
// request would cancel the watch's wait and reprogram the loop's timer queue
// twice per request.
struct Connection {
    Connection(tcp::socket s, std::chrono::milliseconds idle)
        : socket(std::move(s)), timer(socket.get_executor()), idleTimeout(idle) {}
    void stillBusy() { due = asio::steady_timer::clock_type::now() + idleTimeout; }
    tcp::socket socket;
    asio::steady_timer timer;
    std::chrono::milliseconds idleTimeout;
    asio::steady_timer::time_point due = asio::steady_timer::clock_type::now() + idleTimeout;
};

// Closes the socket once it has been due for its whole idle time.
asio::awaitable<void> watchDeadline(std::shared_ptr<Connection> connection) {
    while (connection->socket.is_open()) {
        boost::system::error_code ignored;
        connection->timer.expires_at(connection->due);
        co_await connection->timer.async_wait(noThrow(ignored));
        if (connection->socket.is_open() && connection->due <= asio::steady_timer::clock_type::now()) {
            connection->socket.close(ignored);
            co_return;
        }
    }
}

asio::awaitable<void> serveRequests(Connection& connection, const EmbeddedFileTable& table) {
    tcp::socket& socket = connection.socket;
    boost::beast::flat_buffer buffer(kHeaderLimit + kBodyReadAhead);
    for (;;) {
        connection.stillBusy();
        http::request_parser<http::string_body> parser;
        parser.header_limit(kHeaderLimit);
        parser.body_limit(kBodyLimit);

        boost::system::error_code readError = co_await readRequestLine(socket, buffer);
        if (readError == asio::error::eof || readError == asio::error::connection_reset || !socket.is_open()) co_return;
        std::optional<unsigned> relabelled;
        if (!readError) {
            relabelled = relabelVersion(buffer);
            co_await http::async_read_header(socket, buffer, parser, noThrow(readError));
        }
        if (readError == http::error::end_of_stream || readError == http::error::partial_message ||
            readError == asio::error::connection_reset || readError == asio::error::eof || !socket.is_open())
            co_return;
        const Request& request = parser.get();
        // Until the request line parses, the message keeps its default 1.1.
        if (readError) {
            const unsigned version = relabelled ? kHttp11 : request.version();
            co_await writeAnswer(socket, emptyAnswer(version, 400), true);
            endConnection(socket);
            co_return;
        }
        const unsigned version = relabelled.value_or(request.version());
        const bool head = request.method() == http::verb::head;
        const unsigned answerVersion = version == kHttp20 || version == kHttp30 ? kHttp11 : version;

        if (auto expect = request.find(http::field::expect); expect != request.end()) {
            if (!boost::beast::iequals(expect->value(), "100-continue")) {
                co_await writeAnswer(socket, emptyAnswer(answerVersion, 417), true);
                endConnection(socket);
                co_return;
            }
            if (!parser.is_done() && version == kHttp11) {
                boost::system::error_code writeError;
                co_await asio::async_write(socket, asio::buffer("HTTP/1.1 100 Continue\r\n\r\n", 25),
                                           noThrow(writeError));
                if (writeError) co_return;
            }
        }
        if (!parser.is_done()) {
            boost::system::error_code bodyError;
            co_await http::async_read(socket, buffer, parser, noThrow(bodyError));
            if (!socket.is_open()) co_return;
            if (bodyError) {
                co_await writeAnswer(socket, emptyAnswer(answerVersion, 400), true);
                endConnection(socket);
                co_return;
            }
        }

        const bool keep = keepsConnection(version, headerValues(request, http::field::connection));
        const Answer answer = answerFor(table, request, version);
        connection.stillBusy();
        co_await writeAnswer(socket, answer, !head);
        if (!keep || !socket.is_open()) {
            endConnection(socket);
            co_return;
        }
    }
}

asio::awaitable<void> serveConnection(tcp::socket socket, std::chrono::milliseconds idleTimeout,
                                      const EmbeddedFileTable& table) {
    auto connection = std::make_shared<Connection>(std::move(socket), idleTimeout);
    asio::co_spawn(connection->socket.get_executor(), watchDeadline(connection), asio::detached);
    co_await serveRequests(*connection, table);
    boost::system::error_code ignored;
    connection->socket.close(ignored);
    connection->timer.cancel();  // the watch wakes, sees the socket closed and ends
}

// Each connection lives on one of the serving threads' own event loops, so
// its reader, its writes and its deadline never hand work to another thread
// and need no strand between them; a strand shared by the pool put every
// completion of every connection through a queue and a wake-up of another
// thread, which cost a keep-alive connection a third of its requests.
asio::awaitable<void> acceptLoop(tcp::acceptor& acceptor, std::vector<asio::any_io_executor> loops,
                                 std::chrono::milliseconds idleTimeout, const EmbeddedFileTable& table) {
    asio::steady_timer pause(acceptor.get_executor());
    auto nextPause = std::chrono::milliseconds(kFirstAcceptPause);
    for (std::size_t next = 0;; next = (next + 1) % loops.size()) {
        boost::system::error_code error;
        tcp::socket socket = co_await acceptor.async_accept(loops[next], noThrow(error));
        if (error == asio::error::operation_aborted) co_return;
        if (error) {
            pause.expires_after(nextPause);
            co_await pause.async_wait(noThrow(error));
            if (error == asio::error::operation_aborted) co_return;
            nextPause = std::min<std::chrono::milliseconds>(nextPause * 2, kLongestAcceptPause);
            continue;
        }
        nextPause = kFirstAcceptPause;
        ::fcntl(socket.native_handle(), F_SETFD, FD_CLOEXEC);
        asio::co_spawn(loops[next], serveConnection(std::move(socket), idleTimeout, table), asio::detached);
    }
}

}  // namespace

// One event loop per serving thread; the first also accepts.
struct LoopbackFileServer::Impl {
    static std::vector<std::unique_ptr<asio::io_context>> makeLoops() {
        std::vector<std::unique_ptr<asio::io_context>> loops;
        for (int i = 0; i < kServerThreads; ++i) {
            loops.push_back(std::make_unique<asio::io_context>(1));
            // A loop opens its poller and wake-up descriptors with its first
            // timer or socket: here, not at a connection that arrives when
            // every descriptor is taken, where it could only throw.
            asio::steady_timer opensThePoller(*loops.back());
        }
        return loops;
    }
    std::vector<std::unique_ptr<asio::io_context>> loops = makeLoops();
    tcp::acceptor acceptor{*loops.front()};
    std::vector<std::thread> threads;
};

LoopbackFileServer::LoopbackFileServer(const LoopbackSettings& settings, const EmbeddedFileTable& table)
    : impl_(std::make_unique<Impl>()) {
    boost::system::error_code error = asio::error::host_not_found;
    tcp::resolver resolver(*impl_->loops.front());
    const auto addresses = resolver.resolve(settings.host, std::to_string(settings.port), error);
    bool bound = false;
    for (const auto& entry : addresses) {
        const tcp::endpoint endpoint = entry.endpoint();
        // The file server is for this machine only, whatever the host name says.
        if (!endpoint.address().is_loopback()) {
            error = make_error_code(boost::system::errc::address_not_available);
            continue;
        }
        tcp::acceptor& acceptor = impl_->acceptor;
        acceptor.close(error);
        acceptor.open(endpoint.protocol(), error);
        if (error) continue;
        // Programs the host starts (web processes, link handlers, a
        // restarted host) must not inherit the port.
        ::fcntl(acceptor.native_handle(), F_SETFD, FD_CLOEXEC);
        acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        if (endpoint.protocol() == tcp::v6()) acceptor.set_option(asio::ip::v6_only(true), error);
        acceptor.bind(endpoint, error);
        if (error) continue;
        acceptor.listen(asio::socket_base::max_listen_connections, error);
        if (error) continue;
        bound = true;
        break;
    }
    if (!bound) throw ServerBindError("Unable to spawn server: " + error.message());

    std::vector<asio::any_io_executor> executors;
    for (auto& loop : impl_->loops) executors.push_back(loop->get_executor());
    asio::co_spawn(*impl_->loops.front(), acceptLoop(impl_->acceptor, executors, settings.idleTimeout, table),
                   asio::detached);
    for (auto& loop : impl_->loops)
        impl_->threads.emplace_back([&io = *loop] {
            // A loop without a connection has nothing queued; it must not return.
            auto busy = asio::make_work_guard(io);
            io.run();
        });
}

LoopbackFileServer::~LoopbackFileServer() {
    for (auto& loop : impl_->loops) loop->stop();
    for (auto& thread : impl_->threads) thread.join();
}

std::uint16_t LoopbackFileServer::port() const { return impl_->acceptor.local_endpoint().port(); }

}  // namespace quorlin
