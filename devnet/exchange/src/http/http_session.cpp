/*
 * Accepts TCP connections and runs one HTTP session on each, answering requests through the
 * handlers given to the listener. A session loops from readNext to onRead to write and back while
 * the client keeps the connection alive; the next read starts after the previous answer is
 * written, so one buffer and one parser slot serve the whole connection. A request that cannot be
 * read gets a JSON error and a drained close, and an accepted WebSocket upgrade takes the stream
 * away. Pending callbacks hold a shared pointer to their session or listener, which is what keeps
 * it alive.
 */
#include "http/http_session.hpp"

#include <array>
#include <boost/beast/websocket.hpp>
#include <chrono>

#include "common/rest_answer.hpp"
#include "common/wire.hpp"

namespace qdx {

namespace {

// One to five digits pass, so "8080" does, while an empty string or "123456" does not. This checks
// the shape of a port, not its numeric range.
bool allDigits(std::string_view s) {
  if (s.empty() || s.size() > 5) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

bool isLoopbackOrigin(std::string_view origin) {
  for (std::string_view host : {"http://localhost", "http://127.0.0.1"}) {
    if (origin.substr(0, host.size()) != host) continue;
    std::string_view rest = origin.substr(host.size());
    if (rest.empty()) return true;
    if (rest[0] == ':' && allDigits(rest.substr(1))) return true;
  }
  return false;
}

namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

HttpResponse jsonResponse(unsigned status, const std::string& body, unsigned version, bool keep_alive) {
  HttpResponse res{http::status(status), version};
  res.set(http::field::content_type, "application/json");
  res.set(http::field::cache_control, "no-store");
  res.keep_alive(keep_alive);
  res.body() = body;
  // Sets the content length from the body, so it has to follow the body assignment.
  res.prepare_payload();
  return res;
}

namespace {

constexpr auto kReadTimeout = std::chrono::seconds(60);

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket&& socket, std::shared_ptr<const HttpHandlers> handlers)
      : stream_(std::move(socket)), handlers_(std::move(handlers)) {}

  void run() { readNext(); }

 private:
  void readNext() {
    // A parser reads a single message, so each request needs a new one. The buffer stays, since it
    // may already hold the start of the next request.
    parser_.emplace();
    parser_->body_limit(kMaxRequestBody);
    parser_->header_limit(kMaxRequestHeader);
    // The deadline covers waiting for a request as well as reading it, so an idle kept-alive
    // connection ends too.
    stream_.expires_after(kReadTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, size_t) { self->onRead(ec); });
  }

  void onRead(beast::error_code ec) {
    // With the peer gone, too slow or cancelled there is nobody to answer, so these close without
    // a response.
    if (ec == http::error::end_of_stream || ec == boost::asio::error::eof || ec == beast::error::timeout ||
        ec == boost::asio::error::connection_reset || ec == boost::asio::error::operation_aborted) {
      return shutdown();
    }
    if (ec == http::error::body_limit) return refuse(413, "request body too large");
    if (ec == http::error::header_limit) return refuse(431, "request header too large");
    if (ec) return refuse(400, "malformed request: " + ec.message());

    HttpRequest request = parser_->release();
    // No request may end the process: whatever a handler throws becomes an answer.
    try {
      if (beast::websocket::is_upgrade(request)) {
        if (!handlers_->upgrade) return refuse(400, "no WebSocket here");
        auto refusal = handlers_->upgrade(stream_, request);
        if (!refusal) return;  // the stream now belongs to the WebSocket session
        return write(std::move(*refusal), true);
      }
      HttpResponse response = handlers_->respond(request);
      const bool close = !request.keep_alive();
      // The client's request decides whether the connection stays open, whatever the handler set.
      response.keep_alive(!close);
      write(std::move(response), close);
    } catch (const std::exception&) {
      refuse(500, "internal server error", kInternalServerError);
    }
  }

  void refuse(unsigned status, const std::string& message, int code = kInvalidParam) {
    auto shared = std::make_shared<HttpResponse>(
        jsonResponse(status, toText(Json{{"code", code}, {"message", message}}), 11, false));
    // The write refers to the response until it completes, so the callback holds the shared
    // pointer.
    http::async_write(stream_, *shared, [self = shared_from_this(), shared](beast::error_code ec, size_t) {
      if (ec) return self->shutdown();
      self->lingerAndClose();
    });
  }

  // The client may still be sending what we refused; closing with unread
  // bytes would reset the connection before it reads our answer.
  void lingerAndClose() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.expires_after(std::chrono::seconds(2));
    drain_ = std::make_shared<std::array<char, 16384>>();
    // Received bytes are thrown away and each read renews the two-second wait; silence, an error
    // or the peer's close ends in shutdown.
    stream_.async_read_some(boost::asio::buffer(*drain_), [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->shutdown();
      self->lingerAndClose();
    });
  }

  void write(HttpResponse response, bool close) {
    auto shared = std::make_shared<HttpResponse>(std::move(response));
    http::async_write(stream_, *shared, [self = shared_from_this(), shared, close](beast::error_code ec, size_t) {
      if (ec || close) return self->shutdown();
      self->readNext();
    });
  }

  void shutdown() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.socket().close(ignored);
  }

  beast::tcp_stream stream_;
  std::shared_ptr<const HttpHandlers> handlers_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::shared_ptr<std::array<char, 16384>> drain_;
};

}  // namespace

HttpListener::HttpListener(boost::asio::io_context& io, const tcp::endpoint& endpoint,
                           std::shared_ptr<const HttpHandlers> handlers)
    : io_(io), acceptor_(io), handlers_(std::move(handlers)) {
  // These overloads throw, so a port that cannot be bound fails the construction.
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(boost::asio::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen(boost::asio::socket_base::max_listen_connections);
  // Read back from the socket because an endpoint with port 0 lets the system choose one.
  port_ = acceptor_.local_endpoint().port();
}

void HttpListener::run() { acceptNext(); }

void HttpListener::stop() {
  beast::error_code ignored;
  acceptor_.close(ignored);
}

void HttpListener::acceptNext() {
  acceptor_.async_accept(io_, [self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
    // The open check also catches an accept that had completed just before stop closed the
    // acceptor. Returning without a new accept lets go of the listener.
    if (ec == boost::asio::error::operation_aborted || !self->acceptor_.is_open()) return;
    if (!ec) {
      socket.set_option(tcp::no_delay(true), ec);
      std::make_shared<HttpSession>(std::move(socket), self->handlers_)->run();
    }
    self->acceptNext();
  });
}

}  // namespace qdx
