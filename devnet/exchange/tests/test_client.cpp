/*
 * Gives tests real loopback connections to the exchange and checks JSON replies against the model
 * catalogue. An HTTP call opens its own connection, reads one whole response and drops the
 * connection. The stream client keeps one WebSocket open on a private io_context that runs only
 * inside a read; after a time-out or a failed read it stays closed and yields no more messages.
 * The server wrapper starts the server before its thread and stops it before joining. The model
 * check recurses through nested objects and lists.
 */
#include "test_client.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http.hpp>

namespace qdx::test {
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

HttpResult httpRequest(uint16_t port, const std::string& method, const std::string& target, const std::string& body,
                       const std::map<std::string, std::string>& headers) {
  boost::asio::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
  http::request<http::string_body> req{http::string_to_verb(method), target, 11};
  req.set(http::field::host, "127.0.0.1");
  for (const auto& [k, v] : headers) req.set(k, v);
  // A POST without a body still passes through here, so that it carries a Content-Length of 0.
  if (!body.empty() || method == "POST") {
    req.body() = body;
    req.prepare_payload();
  }
  http::write(stream, req);
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  // Beast stops at 8 MiB for a response by default; this allows 64 MiB.
  parser.body_limit(64 * 1024 * 1024);
  http::read(stream, buffer, parser);
  auto res = parser.release();
  HttpResult out;
  out.status = int(res.result_int());
  out.body = res.body();
  for (const auto& f : res) {
    std::string name(f.name_string());
    // tolower is undefined for negative values, which a plain char may hold, hence the cast.
    for (auto& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    out.headers[name] = std::string(f.value());
  }
  beast::error_code ec;
  // The peer may have closed first. Taking the error code keeps that from throwing away a response
  // already read.
  stream.socket().shutdown(tcp::socket::shutdown_both, ec);
  return out;
}

StreamClient::StreamClient(uint16_t port, const std::string& query) : ws_(io_) {
  beast::get_lowest_layer(ws_).connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
  ws_.handshake("127.0.0.1", "/stream" + query);
}

StreamClient::~StreamClient() {
  beast::error_code ec;
  beast::get_lowest_layer(ws_).socket().close(ec);
}

void StreamClient::send(const Json& message) { sendRaw(message.dump()); }

bool StreamClient::trySend(const Json& message) {
  ws_.binary(false);
  beast::error_code ec;
  ws_.write(boost::asio::buffer(message.dump()), ec);
  return !ec;
}

void StreamClient::sendRaw(const std::string& text, bool binary) {
  ws_.binary(binary);
  ws_.write(boost::asio::buffer(text));
}

std::optional<Json> StreamClient::next(std::chrono::milliseconds timeout) {
  if (closed_) return std::nullopt;
  bool done = false;
  beast::error_code result;
  ws_.async_read(buffer_, [&](beast::error_code ec, size_t) {
    done = true;
    result = ec;
  });
  // After an earlier run the context counts as stopped and would return at once without this.
  io_.restart();
  io_.run_for(timeout);
  if (!done) {
    // Time-out: abandon the read by closing; this client is spent.
    beast::get_lowest_layer(ws_).socket().cancel();
    io_.restart();
    // The read's handler writes to done and result, which live on this stack frame, so it has to
    // finish before the function returns.
    io_.run();
    closed_ = true;
    return std::nullopt;
  }
  if (result) {
    closed_ = true;
    return std::nullopt;
  }
  last_binary_ = ws_.got_binary();
  last_raw_ = beast::buffers_to_string(buffer_.data());
  // The next read appends to the buffer, so leftovers would be glued to the following message.
  buffer_.clear();
  if (last_binary_) return Json::from_msgpack(last_raw_);
  return Json::parse(last_raw_);
}

std::optional<Json> StreamClient::nextOfType(const std::string& type, std::chrono::milliseconds timeout) {
  // One deadline covers the skipped messages too: if one arrives after 1,000 of 3,000 ms, 2,000
  // remain for the next.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    auto m = next(left);
    if (!m) return std::nullopt;
    if (m->value("type", "") == type) return m;
  }
}

RunningServer::RunningServer(ServerOptions options) : server_(std::move(options)) {
  server_.start();
  thread_ = std::thread([this] { server_.run(); });
}

RunningServer::~RunningServer() {
  server_.stop();
  // stop() must come first, or join would wait for run() without end.
  thread_.join();
}

}  // namespace qdx::test

#include "rest/catalog.hpp"

namespace qdx::test {

std::vector<std::string> modelMismatches(const Json& value, const std::string& model, const std::string& at) {
  std::vector<std::string> out;
  const auto* fields = Catalog::instance().model(model);
  if (!fields) return {"unknown model " + model};
  if (!value.is_object()) return {at + ": not an object for " + model};
  for (auto it = value.begin(); it != value.end(); ++it) {
    bool declared = false;
    for (const auto& f : *fields) declared |= f.name == it.key();
    if (!declared) out.push_back(at + "." + it.key() + ": not a field of " + model);
  }
  for (const auto& f : *fields) {
    const std::string path = at + "." + f.name;
    if (!value.contains(f.name)) {
      // An absent optional field is fine, but one that is present still goes through the type
      // checks below.
      if (!f.optional) out.push_back(path + ": missing");
      continue;
    }
    const Json& v = value[f.name];
    if (!f.list_of.empty()) {
      if (!v.is_array()) {
        out.push_back(path + ": not a list");
        continue;
      }
      // The index goes into the path, so a nested difference reads like ".orders[0].price:
      // missing". An empty list passes.
      for (size_t i = 0; i < v.size(); ++i) {
        auto inner = modelMismatches(v[i], f.list_of, path + "[" + std::to_string(i) + "]");
        out.insert(out.end(), inner.begin(), inner.end());
      }
    } else if (!f.model.empty() && !v.is_null()) {
      auto inner = modelMismatches(v, f.model, path);
      out.insert(out.end(), inner.begin(), inner.end());
    } else if ((f.type == "decimal" || f.type == "text") && !v.is_string()) {
      out.push_back(path + ": not a text");
    } else if (f.type == "integer" && !v.is_number_integer()) {
      out.push_back(path + ": not an integer");
    } else if (f.type == "number" && !v.is_number()) {
      out.push_back(path + ": not a number");
    } else if (f.type == "boolean" && !v.is_boolean()) {
      out.push_back(path + ": not a boolean");
    }
  }
  return out;
}

}  // namespace qdx::test
