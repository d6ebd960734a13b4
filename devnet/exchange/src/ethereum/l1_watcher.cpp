/*
 * Follows a local chain from a background thread and hands new logs to callbacks. start launches
 * the loop, which runs pollOnce, sleeps for the poll interval and repeats until stop wakes and
 * joins it. Each round asks for the head block, fetches the logs from next_block_ up to it through
 * jsonRpcCall, and passes the decoded results on. The callbacks run on that thread, and must be
 * set before start because they are read without a lock.
 */
#include "ethereum/l1_watcher.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>

namespace qdx {
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

namespace {

struct Url {
  std::string host, port, target;
};

std::optional<Url> parseHttpUrl(const std::string& url) {
  const std::string scheme = "http://";
  if (url.rfind(scheme, 0) != 0) return std::nullopt;
  const std::string rest = url.substr(scheme.size());
  const size_t slash = rest.find('/');
  const std::string authority = rest.substr(0, slash);
  const size_t colon = authority.rfind(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  return Url{authority.substr(0, colon), authority.substr(colon + 1),
             slash == std::string::npos ? "/" : rest.substr(slash)};
}

std::string hexQuantity(uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

std::optional<Json> jsonRpcCall(const std::string& url, const std::string& method, const Json& params, int timeout_ms) {
  const auto u = parseHttpUrl(url);
  if (!u) return std::nullopt;
  try {
    boost::asio::io_context io;
    tcp::resolver resolver(io);
    beast::tcp_stream stream(io);
    const auto deadline = std::chrono::milliseconds(timeout_ms);
    stream.expires_after(deadline);
    stream.connect(resolver.resolve(u->host, u->port));
    http::request<http::string_body> req{http::verb::post, u->target, 11};
    req.set(http::field::host, u->host);
    req.set(http::field::content_type, "application/json");
    req.body() = toText(Json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", method}, {"params", params}});
    req.prepare_payload();
    stream.expires_after(deadline);
    http::write(stream, req);
    beast::flat_buffer buffer;
    http::response<http::string_body> res;
    stream.expires_after(deadline);
    http::read(stream, buffer, res);
    // With an error code passed in, a failed shutdown does not throw and so cannot discard the
    // answer already read.
    beast::error_code ec;
    stream.socket().shutdown(tcp::socket::shutdown_both, ec);
    if (res.result() != http::status::ok || !Json::accept(res.body())) return std::nullopt;
    Json body = Json::parse(res.body());
    // A null "result" still counts as an answer and comes back as a null Json, so callers check
    // the type as well as the optional.
    if (!body.contains("result") || body.contains("error")) return std::nullopt;
    return body["result"];
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void L1Watcher::start() {
  thread_ = std::thread([this] { loop(); });
}

// Can be called repeatedly, as the destructor does, because only a joinable thread is joined. The
// lock is released before the join, since the loop needs it to finish. A callback must not call
// this: the thread would be joining itself.
void L1Watcher::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void L1Watcher::loop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // Polling without the lock lets stop set its flag during a slow call; it then waits only for
    // the current round.
    lock.unlock();
    pollOnce();
    lock.lock();
    wake_.wait_for(lock, std::chrono::milliseconds(options_.poll_ms), [this] { return stopping_; });
  }
}

void L1Watcher::pollOnce() {
  const int timeout_ms = 2000;
  const auto head = jsonRpcCall(options_.rpc, "eth_blockNumber", Json::array(), timeout_ms);
  if (!head || !head->is_string()) return;
  uint64_t latest = 0;
  try {
    latest = std::stoull(head->get<std::string>(), nullptr, 16);
  } catch (const std::exception&) {
    return;
  }
  // No new block since the last round. With next_block_ at 5 and a head of 7, blocks 5 to 7 are
  // read and next_block_ becomes 8, so an unchanged head returns here.
  if (latest < next_block_) return;
  // A chain without the main contract (another source of bridge deposits) has only transfers.
  std::optional<Json> logs = Json::array();
  if (!options_.contract.empty()) {
    // The inner array of topics means "either of these", so one query brings both kinds of event.
    const Json filter{{"fromBlock", hexQuantity(next_block_)},
                      {"toBlock", hexQuantity(latest)},
                      {"address", options_.contract},
                      {"topics", Json::array({Json::array({kDepositTopic, kPriorityRequestTopic})})}};
    logs = jsonRpcCall(options_.rpc, "eth_getLogs", Json::array({filter}), timeout_ms);
    if (!logs) return;  // the same blocks are asked for again next round
  }
  std::optional<Json> transfers;
  if (transfers_) {
    // Of every token: the reader tells USDC from the rest.
    const Json any_token{{"fromBlock", hexQuantity(next_block_)},
                         {"toBlock", hexQuantity(latest)},
                         {"topics", Json::array({kTransferTopic})}};
    transfers = jsonRpcCall(options_.rpc, "eth_getLogs", Json::array({any_token}), timeout_ms);
    if (!transfers) return;
  }
  // Moves on only after both queries have answered, and before anything is delivered. A failed
  // transfer query thus repeats the whole range without having handed over its deposits already.
  next_block_ = latest + 1;
  auto found = parseDepositLogs(*logs);
  if (!found.empty() && found_) found_(std::move(found));
  if (requests_) {
    auto queued = parsePriorityRequests(*logs);
    if (!queued.empty()) requests_(std::move(queued));
  }
  if (transfers) {
    auto moved = parseTransferLogs(*transfers);
    if (!moved.empty()) transfers_(std::move(moved));
  }
}

}  // namespace qdx
