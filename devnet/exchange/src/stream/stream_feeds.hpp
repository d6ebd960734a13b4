#pragma once
// The public channels' content: first snapshots for subscribers, and the
// market clock that moves the markets and publishes what changed.
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <cstdint>
#include <functional>

#include "common/clock.hpp"
#include "market/market_data.hpp"
#include "stream/account_channels.hpp"
#include "stream/stream_hub.hpp"
#include "stream/stream_session.hpp"

namespace qdx {

class StreamFeeds : public SnapshotSource {
 public:
  // `accounts` answers for the private channels; `on_tick` runs after each pass of the
  // market clock (the mark has moved).
  StreamFeeds(boost::asio::io_context& io, MarketData& markets, StreamHub& hub, Clock clock, int tick_ms,
              AccountChannels& accounts, std::function<void(int64_t)> on_tick);

  Json snapshot(const Channel& channel) override;
  bool knownMarket(int id) const override { return markets_.market(id) != nullptr; }
  bool knownPool(int64_t account) const override { return pool_info && pool_info(account).has_value(); }
  // A pool's `pool_info` payload; nothing for an account that is no pool.
  std::function<std::optional<Json>(int64_t)> pool_info;
  std::optional<ChannelError> authorize(const Channel& channel, const std::string& token) override {
    return accounts_.authorize(channel, token);
  }

  void start();
  void stop();
  void setTickInterval(int ms) { tick_ms_ = ms; }
  int tickInterval() const { return tick_ms_; }
  // Extra book steps each tick for every subscribed book, ahead of the clock:
  // drives the book faster than a real exchange for stream tests.
  void setExtraBookSteps(int steps) { extra_book_steps_ = steps; }
  int extraBookSteps() const { return extra_book_steps_; }

  // Keeps at most `levels` levels on one side of a market's book (nullopt: full depth),
  // published as the delta a real book change would send.
  void limitBookSide(int market, BookSide side, std::optional<int> levels);
  void clearBookLimits();

  // One book step of `market`, published as a delta; the benchmark drives
  // this. False when the step changed no level and nothing went out.
  bool publishBookStep(int market);
  // One pass of the market clock.
  void tick();

 private:
  void schedule();
  Json marketStats(int64_t now);
  Json spotMarketStats(int64_t now);
  Json assetStats(int64_t now);
  Json candlePayload(const Channel& channel, int64_t now);
  Channel named(const std::string& name) const;
  void publishBookDelta(int market, const BookDelta& delta);

  boost::asio::steady_timer timer_;
  MarketData& markets_;
  StreamHub& hub_;
  Clock clock_;
  int tick_ms_;
  int extra_book_steps_ = 0;
  AccountChannels& accounts_;
  std::function<void(int64_t)> on_tick_;
  bool running_ = false;
  int64_t last_stats_second_ = -1;
  int64_t last_height_ = -1;
};

}  // namespace qdx
