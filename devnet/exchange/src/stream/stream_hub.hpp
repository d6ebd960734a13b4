#pragma once
// Who is subscribed to what, and the fan-out of updates to them. Updates are
// encoded once per encoding however many sessions receive them.
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/faults.hpp"
#include "common/wire.hpp"
#include "stream/stream_channels.hpp"

namespace qdx {

class StreamSession;

class StreamHub {
 public:
  StreamHub(boost::asio::io_context& io, Faults& faults) : io_(io), faults_(faults), delay_timer_(io) {}

  void attach(const std::shared_ptr<StreamSession>& session);
  void detach(StreamSession* session);
  void subscribe(const std::shared_ptr<StreamSession>& session, const Channel& channel);
  void unsubscribe(StreamSession* session, const std::string& name);

  bool hasSubscribers(const std::string& name) const;
  // Every channel that has at least one subscriber.
  void forEachChannel(const std::function<void(const Channel&)>& visit) const;

  // Sends "update/<type>" carrying the members of `payload` to the channel's
  // subscribers, unless a fault drops or delays it.
  void publish(const Channel& channel, const Json& payload);

  void closeAll();
  // Every session checks again its private subscriptions opened with a token `affected` names.
  void reauthorize(const std::function<bool(const std::string& token)>& affected);
  size_t sessionCount() const { return sessions_.size(); }

 private:
  struct Entry {
    Channel channel;
    std::vector<std::weak_ptr<StreamSession>> subscribers;
  };
  struct Delayed {
    std::chrono::steady_clock::time_point due;
    std::string name;
    std::shared_ptr<const Frame> frame;
    // Those subscribed when it was published: a later subscriber's snapshot already holds it.
    std::vector<std::weak_ptr<StreamSession>> subscribers;
  };
  static void deliver(const std::string& name, const std::vector<std::weak_ptr<StreamSession>>& subscribers,
                      const std::shared_ptr<const Frame>& frame);
  void armDelayTimer();

  boost::asio::io_context& io_;
  Faults& faults_;
  std::unordered_map<StreamSession*, std::weak_ptr<StreamSession>> sessions_;
  std::unordered_map<std::string, Entry> channels_;
  std::deque<Delayed> delayed_;
  boost::asio::steady_timer delay_timer_;
  bool delay_timer_armed_ = false;
};

// Builds the full message: type, channel, then the payload's members.
Json channelMessage(const std::string& type, const Channel& channel, const Json& payload);

}  // namespace qdx
