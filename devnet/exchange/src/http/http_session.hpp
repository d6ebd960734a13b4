#pragma once
// HTTP over loopback: a listener and one session per connection, with limits
// on header and body size, and a hand-off of WebSocket upgrades.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace qdx {

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;
using HttpResponse = boost::beast::http::response<boost::beast::http::string_body>;

struct HttpHandlers {
  std::function<HttpResponse(const HttpRequest&)> respond;
  // Takes over the connection for an upgrade and returns nothing, or returns
  // the answer that refuses it. Absent: upgrades are refused.
  std::function<std::optional<HttpResponse>(boost::beast::tcp_stream&, HttpRequest&)> upgrade;
};

inline constexpr size_t kMaxRequestBody = 1024 * 1024;
inline constexpr size_t kMaxRequestHeader = 16 * 1024;

HttpResponse jsonResponse(unsigned status, const std::string& body, unsigned version, bool keep_alive);

// True for http://localhost[:port] and http://127.0.0.1[:port]: the pages that get CORS headers.
bool isLoopbackOrigin(std::string_view origin);

class HttpListener : public std::enable_shared_from_this<HttpListener> {
 public:
  HttpListener(boost::asio::io_context& io, const boost::asio::ip::tcp::endpoint& endpoint,
               std::shared_ptr<const HttpHandlers> handlers);
  uint16_t port() const { return port_; }
  void run();
  void stop();

 private:
  void acceptNext();
  boost::asio::io_context& io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::shared_ptr<const HttpHandlers> handlers_;
  uint16_t port_ = 0;
};

}  // namespace qdx
