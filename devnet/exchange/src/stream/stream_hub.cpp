/*
 * Keeps a table of live sessions and a table of channels with their subscribers, and fans each
 * published update out to them. A channel entry exists just as long as its subscriber list is not
 * empty, so looking up the name answers whether someone listens. publish() builds one shared frame
 * and either delivers it at once or queues it behind a single timer when a delay fault is on.
 * Sessions are held by weak pointers: the hub does not keep them alive, and they leave through
 * detach().
 */
#include "stream/stream_hub.hpp"

#include <algorithm>

#include "stream/stream_session.hpp"

namespace qdx {

Json channelMessage(const std::string& type, const Channel& channel, const Json& payload) {
  Json m;
  m["type"] = type;
  m["channel"] = channel.wire;
  for (auto it = payload.begin(); it != payload.end(); ++it) m[it.key()] = it.value();
  return m;
}

void StreamHub::attach(const std::shared_ptr<StreamSession>& session) { sessions_[session.get()] = session; }

void StreamHub::detach(StreamSession* session) {
  sessions_.erase(session);
  // Walks every channel, since a session's subscriptions are not indexed here. Expired pointers go
  // in the same sweep, and a channel left empty is erased so that hasSubscribers() stays right.
  for (auto it = channels_.begin(); it != channels_.end();) {
    auto& subs = it->second.subscribers;
    subs.erase(std::remove_if(subs.begin(), subs.end(),
                              [&](const auto& w) {
                                auto s = w.lock();
                                return !s || s.get() == session;
                              }),
               subs.end());
    it = subs.empty() ? channels_.erase(it) : std::next(it);
  }
}

void StreamHub::subscribe(const std::shared_ptr<StreamSession>& session, const Channel& channel) {
  auto& entry = channels_[channel.name];
  entry.channel = channel;
  // A repeated subscribe must not add a second pointer, or the session would get each update
  // twice.
  for (const auto& w : entry.subscribers)
    if (w.lock() == session) return;
  entry.subscribers.push_back(session);
}

void StreamHub::unsubscribe(StreamSession* session, const std::string& name) {
  auto it = channels_.find(name);
  if (it == channels_.end()) return;
  auto& subs = it->second.subscribers;
  subs.erase(std::remove_if(subs.begin(), subs.end(),
                            [&](const auto& w) {
                              auto s = w.lock();
                              return !s || s.get() == session;
                            }),
             subs.end());
  if (subs.empty()) channels_.erase(it);
}

bool StreamHub::hasSubscribers(const std::string& name) const { return channels_.count(name) != 0; }

void StreamHub::forEachChannel(const std::function<void(const Channel&)>& visit) const {
  for (const auto& [name, entry] : channels_) visit(entry.channel);
}

void StreamHub::publish(const Channel& channel, const Json& payload) {
  if (faults_.drop_updates || !hasSubscribers(channel.name)) return;
  auto frame = std::make_shared<const Frame>(channelMessage("update/" + channel.type, channel, payload));
  // A session may unsubscribe or fail while we deliver; walk a copy.
  auto subscribers = channels_.at(channel.name).subscribers;
  // With 500 ms set at time 0 and the delay cleared at 100, the second update is due at 100 but
  // waits behind the first until 500.
  if (faults_.update_delay_ms > 0 || !delayed_.empty()) {
    // Queued updates keep their order even when the delay changes.
    delayed_.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(faults_.update_delay_ms),
                        channel.name, std::move(frame), std::move(subscribers)});
    armDelayTimer();
    return;
  }
  deliver(channel.name, subscribers, frame);
}

void StreamHub::deliver(const std::string& name, const std::vector<std::weak_ptr<StreamSession>>& subscribers,
                        const std::shared_ptr<const Frame>& frame) {
  for (const auto& w : subscribers)
    if (auto s = w.lock()) s->deliverUpdate(name, frame);
}

void StreamHub::armDelayTimer() {
  // One wait serves the whole queue. Setting the expiry again would cancel the wait already
  // pending, so the flag guards it.
  if (delay_timer_armed_ || delayed_.empty()) return;
  delay_timer_armed_ = true;
  delay_timer_.expires_at(delayed_.front().due);
  delay_timer_.async_wait([this](const boost::system::error_code& ec) {
    delay_timer_armed_ = false;
    if (ec) return;
    const auto now = std::chrono::steady_clock::now();
    while (!delayed_.empty() && delayed_.front().due <= now) {
      auto item = std::move(delayed_.front());
      delayed_.pop_front();
      if (!faults_.drop_updates) deliver(item.name, item.subscribers, item.frame);
    }
    armDelayTimer();
  });
}

void StreamHub::reauthorize(const std::function<bool(const std::string& token)>& affected) {
  // Strong pointers are collected first because a session that fails while answering detaches
  // itself, which would erase from sessions_ during the walk.
  std::vector<std::shared_ptr<StreamSession>> open;
  for (const auto& [ptr, weak] : sessions_)
    if (auto s = weak.lock()) open.push_back(s);
  for (const auto& s : open) s->reauthorize(affected);
}

void StreamHub::closeAll() {
  // close() detaches each session from sessions_, so the loop that calls it runs over a separate
  // list.
  std::vector<std::shared_ptr<StreamSession>> open;
  for (const auto& [ptr, weak] : sessions_)
    if (auto s = weak.lock()) open.push_back(s);
  for (const auto& s : open) s->close();
}

}  // namespace qdx
