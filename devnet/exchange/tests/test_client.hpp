#pragma once
// Real-socket clients for the exchange: HTTP requests and a stream client,
// plus a server running in-process on free ports.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "common/wire.hpp"
#include "server/server.hpp"

namespace qdx::test {

struct HttpResult {
  int status = 0;
  std::string body;
  std::map<std::string, std::string> headers;  // lower-case names
  Json json() const { return Json::parse(body, nullptr, false); }
};

HttpResult httpRequest(uint16_t port, const std::string& method, const std::string& target,
                       const std::string& body = {}, const std::map<std::string, std::string>& headers = {});
inline HttpResult get(uint16_t port, const std::string& target) { return httpRequest(port, "GET", target); }
inline HttpResult post(uint16_t port, const std::string& target, const std::string& body = {}) {
  return httpRequest(port, "POST", target, body, {{"content-type", "application/x-www-form-urlencoded"}});
}
// A form request under an authentication token (none when empty), as private calls send it.
inline HttpResult callWithToken(uint16_t port, const std::string& token, const std::string& method,
                                const std::string& target, const std::string& body = {}) {
  std::map<std::string, std::string> headers{{"content-type", "application/x-www-form-urlencoded"}};
  if (!token.empty()) headers["authorization"] = token;
  return httpRequest(port, method, target, body, headers);
}

class StreamClient {
 public:
  StreamClient(uint16_t port, const std::string& query = "?encoding=json&readonly=true");
  ~StreamClient();

  void send(const Json& message);
  // As send, but a connection the server has cut reads as false instead of throwing.
  bool trySend(const Json& message);
  void sendRaw(const std::string& text, bool binary = false);
  // The next message, decoded from JSON or MessagePack; nothing on time-out or close.
  std::optional<Json> next(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
  // Skips messages until one whose type is `type`.
  std::optional<Json> nextOfType(const std::string& type,
                                 std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
  bool lastWasBinary() const { return last_binary_; }
  bool closed() const { return closed_; }
  boost::beast::websocket::close_reason closeReason() const { return ws_.reason(); }
  std::string lastRaw() const { return last_raw_; }

 private:
  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  bool last_binary_ = false;
  bool closed_ = false;
  std::string last_raw_;
};

// A server on free loopback ports, run on its own thread.
class RunningServer {
 public:
  explicit RunningServer(ServerOptions options = {});
  ~RunningServer();
  uint16_t port() const { return server_.port(); }
  uint16_t controlPort() const { return server_.controlPort(); }
  Server& server() { return server_; }

 private:
  Server server_;
  std::thread thread_;
};

// A clock that tests move by hand.
class ManualClock {
 public:
  explicit ManualClock(int64_t start_ms) : now_(std::make_shared<std::atomic<int64_t>>(start_ms)) {}
  Clock clock() const {
    auto now = now_;
    return [now] { return now->load(); };
  }
  void advance(int64_t ms) { *now_ += ms; }
  int64_t now() const { return now_->load(); }

 private:
  std::shared_ptr<std::atomic<int64_t>> now_;
};

}  // namespace qdx::test

namespace qdx::test {
// Differences between `value` and the model: members the model does not
// declare, and required fields that are missing. Empty when it conforms.
std::vector<std::string> modelMismatches(const Json& value, const std::string& model, const std::string& at = "");
}  // namespace qdx::test
