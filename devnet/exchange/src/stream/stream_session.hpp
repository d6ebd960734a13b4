#pragma once
// One client on the stream: its handshake, its messages, its subscriptions
// with their batching, and the ordered queue of frames to write.
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "common/faults.hpp"
#include "common/wire.hpp"
#include "stream/stream_channels.hpp"

namespace qdx {

class StreamHub;

// What the stream needs from the markets: first snapshots and market ids.
class SnapshotSource {
 public:
  virtual ~SnapshotSource() = default;
  virtual Json snapshot(const Channel& channel) = 0;
  virtual bool knownMarket(int id) const = 0;
  virtual bool knownPool(int64_t /*account*/) const { return false; }
  // Why this subscriber may not have the channel (a private one without a valid token).
  virtual std::optional<ChannelError> authorize(const Channel&, const std::string& /*token*/) { return std::nullopt; }
};

class StreamSession : public std::enable_shared_from_this<StreamSession> {
 public:
  // Frames a client may send; larger ones close the connection.
  static constexpr size_t kMaxClientFrame = 64 * 1024;
  // A client this far behind (bytes waiting to be written to it) is cut off rather
  // than buffered without end: a book at full pace is well under 1 MiB a second.
  static constexpr size_t kMaxQueuedBytes = 16 * 1024 * 1024;
  static constexpr int kMaxFlushIntervalMs = 60'000;

  StreamSession(boost::beast::tcp_stream&& stream, Encoding encoding, StreamHub& hub, SnapshotSource& source,
                Faults& faults, std::string session_id);

  void start(const boost::beast::http::request<boost::beast::http::string_body>& upgrade);
  void deliverUpdate(const std::string& channel_name, const std::shared_ptr<const Frame>& frame);
  void close();
  // Checks again the private subscriptions whose token `affected` names (its key or read-only
  // token was revoked); those no longer allowed end with the refusal as an error on the channel.
  void reauthorize(const std::function<bool(const std::string& token)>& affected);

 private:
  struct Subscription {
    Channel channel;
    std::string token;  // what opened a private channel; never logged
    int flush_interval_ms = 0;
    Json pending;  // merged updates waiting for the flush
    std::unique_ptr<boost::asio::steady_timer> timer;
  };

  void readNext();
  void onMessage(const std::string& text);
  void onSubscribe(const Json& message);
  void onUnsubscribe(const Json& message);
  void flushPending(Subscription& sub);
  void sendError(int code, const std::string& message, const std::string& channel = {});
  void send(std::shared_ptr<const Frame> frame);
  void send(Json message) { send(std::make_shared<const Frame>(std::move(message))); }
  void writeNext();
  void fail();

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  Encoding encoding_;
  StreamHub& hub_;
  SnapshotSource& source_;
  Faults& faults_;
  std::string session_id_;
  boost::beast::flat_buffer read_buffer_;
  std::deque<std::shared_ptr<const Frame>> queue_;
  size_t queued_bytes_ = 0;
  bool writing_ = false;
  bool closing_ = false;
  bool failed_ = false;
  std::map<std::string, Subscription> subscriptions_;
};

// Folds a later update into the pending one: book levels by price, candles
// by time, lists newest first, maps entry by entry.
void mergeUpdate(Json& pending, const Json& next);

}  // namespace qdx
