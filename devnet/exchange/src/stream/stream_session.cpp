/*
 * Runs one websocket client from handshake to close. After the accept, a read loop hands each text
 * message to a handler, which changes the subscriptions and answers. Updates come from the hub
 * through deliverUpdate() and are sent at once or merged until the subscription's flush timer
 * fires. Everything outgoing passes through send() into one queue, which writeNext() drains one
 * frame at a time. Pending handlers hold a shared pointer to the session, so it lives until they
 * have run. close() ends politely after the frame in flight, while fail() cuts the socket.
 */
#include "stream/stream_session.hpp"

#include <charconv>
#include <string>

#include "common/rest_answer.hpp"
#include "stream/stream_hub.hpp"

namespace qdx {
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;

namespace {

// Merges two JSON level lists sorted in the side's order; `next` wins at equal prices.
Json mergeLevels(const Json& older, const Json& next, bool ascending) {
  Json out = Json::array();
  // Prices are compared as numbers, not text, so "9.5" sorts below "10" and "1.0" equals "1.00". A
  // level without a numeric price string throws.
  auto price = [](const Json& level) { return std::stold(level.at("price").get<std::string>()); };
  auto before = [&](long double a, long double b) { return ascending ? a < b : a > b; };
  size_t i = 0, j = 0;
  // Asks 100, 102 merged with 100, 101 give 100 (from next), 101, 102. Sizes are not looked at, so
  // what the later update says about a price reaches the client as it stands.
  while (i < older.size() || j < next.size()) {
    if (j == next.size() || (i < older.size() && before(price(older[i]), price(next[j])))) {
      out.push_back(older[i++]);
    } else if (i == older.size() || before(price(next[j]), price(older[i]))) {
      out.push_back(next[j++]);
    } else {
      out.push_back(next[j++]);
      ++i;
    }
  }
  return out;
}

// Bars are matched by their "t" member: a match is replaced where it stands, a new bar goes to the
// end. Older bars thus keep their order.
Json mergeBars(const Json& older, const Json& next) {
  Json out = older;
  for (const auto& bar : next) {
    bool replaced = false;
    for (auto& b : out)
      if (b.value("t", Json()) == bar.value("t", Json())) {
        b = bar;
        replaced = true;
      }
    if (!replaced) out.push_back(bar);
  }
  return out;
}

std::optional<int> parseFlushInterval(const Json& value) {
  int64_t ms = -1;
  if (value.is_number_integer()) {
    ms = value.get<int64_t>();
  } else if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), ms);
    // The whole string must be a number: "250" passes, while "250ms" stops early and is refused,
    // as is an empty string.
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // Both bounds are inclusive, and 0 means no batching. The check also makes the narrowing to int
  // lossless.
  if (ms < 0 || ms > StreamSession::kMaxFlushIntervalMs) return std::nullopt;
  return int(ms);
}

}  // namespace

void mergeUpdate(Json& pending, const Json& next) {
  for (auto it = next.begin(); it != next.end(); ++it) {
    const std::string& key = it.key();
    const Json& value = it.value();
    if (!pending.contains(key)) {
      pending[key] = value;
      continue;
    }
    Json& old = pending[key];
    // Both sides are rewritten even if one update lacks them; a missing side counts as an empty
    // list.
    if (key == "order_book" && old.is_object() && value.is_object()) {
      old["asks"] = mergeLevels(old.value("asks", Json::array()), value.value("asks", Json::array()), true);
      old["bids"] = mergeLevels(old.value("bids", Json::array()), value.value("bids", Json::array()), false);
    } else if (key == "candles" && old.is_array() && value.is_array()) {
      old = mergeBars(old, value);
    } else if (old.is_array() && value.is_array()) {
      // The later update's entries go in front: [3] arriving over a pending [2, 1] gives [3, 2,
      // 1].
      Json joined = value;
      for (const auto& e : old) joined.push_back(e);
      old = std::move(joined);
    } else if (old.is_object() && value.is_object()) {
      for (auto e = value.begin(); e != value.end(); ++e) old[e.key()] = e.value();
    } else {
      old = value;
    }
  }
}

StreamSession::StreamSession(beast::tcp_stream&& stream, Encoding encoding, StreamHub& hub, SnapshotSource& source,
                             Faults& faults, std::string session_id)
    : ws_(std::move(stream)),
      encoding_(encoding),
      hub_(hub),
      source_(source),
      faults_(faults),
      session_id_(std::move(session_id)) {}

void StreamSession::start(const beast::http::request<beast::http::string_body>& upgrade) {
  // The websocket layer runs its own timeouts, set on the next line, so the TCP stream's timer
  // must be off or the two would interfere.
  beast::get_lowest_layer(ws_).expires_never();
  ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  ws_.read_message_max(kMaxClientFrame);
  ws_.async_accept(upgrade, [self = shared_from_this()](beast::error_code ec) {
    if (ec) return self->fail();
    // The session joins the hub after the handshake succeeds, so nothing is published to a client
    // that cannot receive it yet.
    self->hub_.attach(self);
    self->send(Json{{"type", "connected"}, {"session_id", self->session_id_}});
    self->readNext();
  });
}

void StreamSession::readNext() {
  ws_.async_read(read_buffer_, [self = shared_from_this()](beast::error_code ec, size_t) {
    if (ec) return self->fail();
    if (!self->ws_.got_text()) {
      self->read_buffer_.clear();
      self->sendError(kInvalidData, "client messages are JSON text frames");
    } else {
      // The text is copied out and the buffer emptied before handling, since the next read would
      // otherwise append to the old message.
      std::string text = beast::buffers_to_string(self->read_buffer_.data());
      self->read_buffer_.clear();
      // A message that trips a handler is answered, never allowed to end the process.
      try {
        self->onMessage(text);
      } catch (const std::exception&) {
        self->sendError(kInternalServerError, "internal server error");
      }
    }
    // The next read starts once this message is handled, which keeps a client's messages in order
    // and leaves one read outstanding.
    if (!self->failed_) self->readNext();
  });
}

void StreamSession::onMessage(const std::string& text) {
  // Parsing with exceptions off yields a discarded value for bad JSON, which the next check turns
  // into an error answer.
  Json message = Json::parse(text, nullptr, false);
  if (message.is_discarded() || !message.is_object() || !message.contains("type") || !message["type"].is_string())
    return sendError(kInvalidData, "Invalid Data: expected a JSON object with a type");
  const auto& type = message["type"].get_ref<const std::string&>();
  if (type == "ping") {
    if (faults_.answer_pings) send(Json{{"type", "pong"}});
  } else if (type == "pong") {
    // The client answers our pings; nothing to do.
  } else if (type == "subscribe") {
    onSubscribe(message);
  } else if (type == "unsubscribe") {
    onUnsubscribe(message);
  } else {
    sendError(kInvalidType, "Invalid Type: " + type);
  }
}

void StreamSession::onSubscribe(const Json& message) {
  if (!message.contains("channel") || !message["channel"].is_string())
    return sendError(kInvalidChannel, "Invalid Channel: missing channel");
  const auto& name = message["channel"].get_ref<const std::string&>();
  ChannelError error{};
  // Validation from here through the flush interval comes before any change, so a refused
  // subscribe leaves an existing subscription to the channel as it was.
  auto channel = parseChannel(name, [this](int id) { return source_.knownMarket(id); }, error);
  if (!channel) return sendError(error.code, error.message, name);
  if (channel->kind == ChannelKind::Pool && !source_.knownPool(channel->account))
    return sendError(
        kOperationIsntSupported,
        "Operation isn't supported: " + channel->name + " needs pools, which this devnet exchange does not hold", name);
  std::string token;
  if (channel->kind == ChannelKind::Account) {
    if (message.contains("auth") && message["auth"].is_string()) token = message["auth"].get<std::string>();
    if (auto refused = source_.authorize(*channel, token)) return sendError(refused->code, refused->message, name);
  }
  int flush = 0;
  if (message.contains("flush_interval")) {
    auto parsed = parseFlushInterval(message["flush_interval"]);
    if (!parsed) return sendError(kInvalidData, "Invalid Data: flush_interval", name);
    flush = *parsed;
  }
  // Keyed by the parsed name, so a repeat reuses its entry and takes on the new token and
  // interval.
  auto [it, inserted] = subscriptions_.try_emplace(channel->name);
  Subscription& sub = it->second;
  // A repeated subscribe first lets out what is held back, so the new
  // snapshot follows every update before it.
  if (!inserted) flushPending(sub);
  sub.channel = *channel;
  sub.token = std::move(token);
  sub.flush_interval_ms = flush;
  hub_.subscribe(shared_from_this(), *channel);
  send(channelMessage("subscribed/" + channel->type, *channel, source_.snapshot(*channel)));
}

void StreamSession::onUnsubscribe(const Json& message) {
  if (!message.contains("channel") || !message["channel"].is_string())
    return sendError(kInvalidChannel, "Invalid Channel: missing channel");
  std::string name = message["channel"].get<std::string>();
  // Clients may write either separator, while subscriptions are stored with slashes: "trade:1" is
  // looked up as "trade/1".
  for (auto& c : name)
    if (c == ':') c = '/';
  auto it = subscriptions_.find(name);
  if (it == subscriptions_.end()) return sendError(kNotSubscribedTo, "Not subscribed to " + name, name);
  // Copied before the erase, which destroys the subscription along with its timer and any updates
  // held back.
  const std::string wire = it->second.channel.wire;
  subscriptions_.erase(it);
  hub_.unsubscribe(this, name);
  send(Json{{"type", "unsubscribed"}, {"channel", wire}});
}

void StreamSession::reauthorize(const std::function<bool(const std::string& token)>& affected) {
  for (auto it = subscriptions_.begin(); it != subscriptions_.end();) {
    Subscription& sub = it->second;
    // The source is asked again just for private channels whose stored token is affected; the
    // others pass as not refused.
    const auto refused = sub.channel.kind == ChannelKind::Account && !sub.token.empty() && affected(sub.token)
                             ? source_.authorize(sub.channel, sub.token)
                             : std::nullopt;
    if (!refused) {
      ++it;
      continue;
    }
    // Nothing held back for it goes out either: the credential is gone.
    if (sub.timer) sub.timer->cancel();
    const std::string wire = sub.channel.wire;
    hub_.unsubscribe(this, it->first);
    it = subscriptions_.erase(it);
    sendError(refused->code, refused->message, wire);
  }
}

void StreamSession::deliverUpdate(const std::string& channel_name, const std::shared_ptr<const Frame>& frame) {
  auto it = subscriptions_.find(channel_name);
  // An update delayed in the hub can arrive after the client has unsubscribed, so a missing entry
  // is normal.
  if (it == subscriptions_.end()) return;
  Subscription& sub = it->second;
  if (sub.flush_interval_ms <= 0) return send(frame);
  // A null pending means no flush window is open. The first update opens one and later ones do not
  // extend it: at 500 ms, updates at 0, 200 and 400 leave as one message at 500.
  if (sub.pending.is_null()) {
    sub.pending = frame->message();
    if (!sub.timer) sub.timer = std::make_unique<boost::asio::steady_timer>(ws_.get_executor());
    sub.timer->expires_after(std::chrono::milliseconds(sub.flush_interval_ms));
    // The handler captures the name rather than the subscription, which may be erased before it
    // runs.
    sub.timer->async_wait([self = shared_from_this(), name = channel_name](const boost::system::error_code& ec) {
      if (ec) return;
      auto found = self->subscriptions_.find(name);
      if (found != self->subscriptions_.end()) self->flushPending(found->second);
    });
  } else {
    mergeUpdate(sub.pending, frame->message());
  }
}

void StreamSession::flushPending(Subscription& sub) {
  if (sub.timer) sub.timer->cancel();
  if (sub.pending.is_null()) return;
  Json message = std::move(sub.pending);
  // Back to null, so that the next update opens a new window and starts the timer again.
  sub.pending = Json();
  send(std::move(message));
}

void StreamSession::sendError(int code, const std::string& message, const std::string& channel) {
  Json m{{"type", "error"}, {"code", code}, {"message", message}};
  if (!channel.empty()) m["channel"] = channel;
  send(std::move(m));
}

void StreamSession::send(std::shared_ptr<const Frame> frame) {
  if (failed_ || closing_) return;
  const size_t bytes = frame->encoded(encoding_).size();
  // The total includes the frame being written. Going over the limit ends the session instead of
  // skipping a frame, because a client that missed a delta would hold a wrong book.
  if (queued_bytes_ + bytes > kMaxQueuedBytes) return fail();
  queued_bytes_ += bytes;
  queue_.push_back(std::move(frame));
  if (!writing_) writeNext();
}

void StreamSession::writeNext() {
  // The queue is left alone here, and sending stops for good once the session has failed.
  if (failed_) {
    writing_ = false;
    return;
  }
  if (closing_) {
    // Close is a write of its own: it goes out once the frame in flight is done.
    queue_.clear();
    queued_bytes_ = 0;
    writing_ = true;
    ws_.async_close(websocket::close_code::normal,
                    [self = shared_from_this()](beast::error_code) { self->writing_ = false; });
    return;
  }
  if (queue_.empty()) {
    writing_ = false;
    return;
  }
  writing_ = true;
  ws_.text(encoding_ == Encoding::Json);
  // The frame stays at the front until the write completes, because the buffer points into its
  // bytes. Popping it earlier could free them mid-write.
  const std::string& bytes = queue_.front()->encoded(encoding_);
  ws_.async_write(boost::asio::buffer(bytes), [self = shared_from_this()](beast::error_code ec, size_t) {
    if (ec) return self->fail();
    self->queued_bytes_ -= self->queue_.front()->encoded(self->encoding_).size();
    self->queue_.pop_front();
    self->writeNext();
  });
}

void StreamSession::close() {
  if (closing_ || failed_) return;
  // Set first, so that send() drops anything offered from now on. If a write is in flight, its
  // completion handler starts the close.
  closing_ = true;
  hub_.detach(this);
  for (auto& [name, sub] : subscriptions_)
    if (sub.timer) sub.timer->cancel();
  if (!writing_) writeNext();
}

void StreamSession::fail() {
  if (failed_) return;
  // Closing the socket makes outstanding reads and writes finish with an error, and the flag turns
  // their calls back here into no-ops. subscriptions_ is not cleared, since callers such as
  // reauthorize() may be iterating over it.
  failed_ = true;
  hub_.detach(this);
  for (auto& [name, sub] : subscriptions_)
    if (sub.timer) sub.timer->cancel();
  beast::error_code ignored;
  beast::get_lowest_layer(ws_).socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
  beast::get_lowest_layer(ws_).socket().close(ignored);
}

}  // namespace qdx
