/*
 * Drives the live streams from one timer. Each tick advances the markets, lets the on_tick_
 * callback run, then publishes what changed to channels that have subscribers: book deltas and
 * trades as they occur, statistics and mark-price candles when the second changes, the height when
 * it moves. New subscribers get their first state from snapshot, which shares its payload builders
 * with the ticks. The last second and height sent are remembered between ticks.
 */
#include "stream/stream_feeds.hpp"

#include <algorithm>

#include "market/market_json.hpp"

namespace qdx {

namespace {
constexpr size_t kTradeSnapshotSize = 50;
}

// The tick length is raised to at least 1 ms, so a zero or negative setting cannot make the timer
// fire without any wait.
StreamFeeds::StreamFeeds(boost::asio::io_context& io, MarketData& markets, StreamHub& hub, Clock clock, int tick_ms,
                         AccountChannels& accounts, std::function<void(int64_t)> on_tick)
    : timer_(io),
      markets_(markets),
      hub_(hub),
      clock_(std::move(clock)),
      tick_ms_(std::max(1, tick_ms)),
      accounts_(accounts),
      on_tick_(std::move(on_tick)) {}

// Dereferences the parse result unchecked, so the name must be well formed and any market in it
// known. Callers pass fixed names or ids that come from markets_.
Channel StreamFeeds::named(const std::string& name) const {
  ChannelError error{};
  return *parseChannel(name, [this](int id) { return knownMarket(id); }, error);
}

Json StreamFeeds::marketStats(int64_t now) {
  Json map = Json::object();
  for (const auto& m : markets_.markets())
    if (!m.isSpot()) map[std::to_string(m.id)] = marketStatsJson(m, markets_.stats(m.id, now));
  return Json{{"market_stats", map}};
}

Json StreamFeeds::spotMarketStats(int64_t now) {
  Json map = Json::object();
  for (const auto& m : markets_.markets())
    if (m.isSpot()) map[std::to_string(m.id)] = spotMarketStatsJson(m, markets_.stats(m.id, now));
  return Json{{"spot_market_stats", map}};
}

Json StreamFeeds::assetStats(int64_t now) {
  Json map = Json::object();
  for (const auto& a : referenceAssets())
    map[std::to_string(a.id)] = assetStatsJson(a, markets_.assetIndexPrice(a, now));
  return Json{{"asset_stats", map}};
}

// Carries one bar, the one still open at `now`. The period is known to be valid because
// parseChannel refused the others.
Json StreamFeeds::candlePayload(const Channel& channel, int64_t now) {
  const MarketSpec& m = *markets_.market(channel.market);
  const int64_t period = *periodMs(channel.period);
  // Integer division rounds down to the start of the period: with a period of 60000 and `now` at
  // 125000, the bar starts at 120000.
  const int64_t start = now / period * period;
  Json bar = channel.kind == ChannelKind::Candle
                 ? candleJson(markets_.candles(m.id).bar(start, period, now), m)
                 : markCandleJson(markets_.candles(m.id).markBar(start, period, now), m);
  return Json{{"timestamp", now}, {"candles", Json::array({bar})}};
}

// The clock is read once, so all parts of a market snapshot refer to the same moment. A pool
// without a hook or without an answer from it gets an empty object.
Json StreamFeeds::snapshot(const Channel& channel) {
  const int64_t now = clock_();
  switch (channel.kind) {
    case ChannelKind::MarketStats:
      return marketStats(now);
    case ChannelKind::SpotMarketStats:
      return spotMarketStats(now);
    case ChannelKind::AssetStats:
      return assetStats(now);
    case ChannelKind::Height:
      return Json{{"height", MarketData::height(now)}};
    case ChannelKind::Trades: {
      const MarketSpec& m = *markets_.market(channel.market);
      Json trades = Json::array();
      // Only what the stream has already printed, so no trade comes twice.
      for (const auto& t :
           markets_.candles(m.id).tradesBetween(now - 24 * kHourMs, markets_.printedUntil(m.id), kTradeSnapshotSize))
        trades.push_back(tradeJson(t, m));
      return Json{{"trades", trades}, {"liquidation_trades", Json::array()}};
    }
    case ChannelKind::OrderBook: {
      const MarketSpec& m = *markets_.market(channel.market);
      const Book& book = markets_.book(m.id);
      // The full book has the same shape as the deltas of publishBookDelta, so clients read both
      // alike.
      return Json{{"order_book", bookJson(book.asks, book.bids, m)}};
    }
    case ChannelKind::Candle:
    case ChannelKind::MarkPriceCandle:
      return candlePayload(channel, now);
    case ChannelKind::Account:
      return accounts_.snapshot(channel);
    case ChannelKind::Pool:
      if (pool_info)
        if (auto info = pool_info(channel.account)) return *info;
      break;
  }
  return Json::object();
}

// The markets are started before the first tick can reach them, and running_ is set before
// schedule, which does nothing while it is false.
void StreamFeeds::start() {
  markets_.start(clock_());
  running_ = true;
  schedule();
}

void StreamFeeds::stop() {
  // Cancelling does not recall a handler that is already queued with success; the cleared flag
  // makes that one return without ticking.
  running_ = false;
  timer_.cancel();
}

// The timer fires once and is armed again only after tick returns, so ticks never overlap, and the
// real interval is tick_ms_ plus the time the work takes.
void StreamFeeds::schedule() {
  if (!running_) return;
  timer_.expires_after(std::chrono::milliseconds(tick_ms_));
  timer_.async_wait([this](const boost::system::error_code& ec) {
    if (ec || !running_) return;
    tick();
    schedule();
  });
}

void StreamFeeds::publishBookDelta(int market, const BookDelta& delta) {
  const std::string name = "order_book@tier2/" + std::to_string(market);
  // The book in markets_ has already moved by now, so skipping the send loses nothing: a later
  // subscriber starts from the snapshot.
  if (delta.empty() || !hub_.hasSubscribers(name)) return;
  hub_.publish(named(name), Json{{"order_book", bookJson(delta.asks, delta.bids, *markets_.market(market))}});
}

// Advances one book outside the regular tick. The result tells whether the book changed, not
// whether anyone was sent the change.
bool StreamFeeds::publishBookStep(int market) {
  BookDelta delta = markets_.stepBook(market, clock_());
  if (delta.empty()) return false;
  publishBookDelta(market, delta);
  return true;
}

// An empty `levels` lifts the limit, as clearBookLimits does; the resulting change of the book is
// published at once.
void StreamFeeds::limitBookSide(int market, BookSide side, std::optional<int> levels) {
  publishBookDelta(market, markets_.limitSide(market, side, levels, clock_()));
}

void StreamFeeds::clearBookLimits() {
  for (const auto& m : markets_.markets())
    for (BookSide side : {BookSide::Asks, BookSide::Bids})
      if (markets_.sideLimit(m.id, side)) limitBookSide(m.id, side, std::nullopt);
}

// The order matters: the callback runs after the markets have moved and before anything is
// published, so it sees the new market state.
void StreamFeeds::tick() {
  const int64_t now = clock_();
  auto result = markets_.tick(now);
  if (on_tick_) on_tick_(now);
  for (const auto& [id, delta] : result.book_deltas) publishBookDelta(id, delta);
  if (extra_book_steps_ > 0) {
    for (const auto& m : markets_.markets()) {
      // Extra steps are spent only on active markets whose book is being followed, and each step
      // sends its own delta.
      if (!m.active || !hub_.hasSubscribers("order_book@tier2/" + std::to_string(m.id))) continue;
      for (int i = 0; i < extra_book_steps_; ++i) publishBookStep(m.id);
    }
  }
  std::vector<int> traded;
  for (const auto& [id, prints] : result.trades) {
    // Noted before the subscriber test, because a market's candles may be followed while its
    // trades are not.
    traded.push_back(id);
    const std::string name = "trade_fe/" + std::to_string(id);
    if (!hub_.hasSubscribers(name)) continue;
    Json trades = Json::array();
    for (const auto& t : prints) trades.push_back(tradeJson(t, *markets_.market(id)));
    hub_.publish(named(name), Json{{"trades", trades}});
  }
  const int64_t second = now / 1000;
  // With 100 ms ticks about ten share a second: 12900 gives 12 and 13000 gives 13, so the second
  // one counts as new. Testing for inequality also catches a clock that was set back.
  const bool new_second = second != last_stats_second_;
  last_stats_second_ = second;
  // Trade candles move with trades; mark-price candles with the clock.
  std::vector<Channel> candle_channels;
  // Channels are copied out during the walk and published after it, so no publish runs inside the
  // hub's own iteration.
  hub_.forEachChannel([&](const Channel& c) {
    const bool trade_candle = c.kind == ChannelKind::Candle && std::count(traded.begin(), traded.end(), c.market);
    const bool mark_candle = c.kind == ChannelKind::MarkPriceCandle && new_second;
    if (trade_candle || mark_candle) candle_channels.push_back(c);
  });
  for (const auto& c : candle_channels) hub_.publish(c, candlePayload(c, now));
  if (new_second) {
    if (hub_.hasSubscribers("market_stats/all")) hub_.publish(named("market_stats/all"), marketStats(now));
    if (hub_.hasSubscribers("spot_market_stats/all"))
      hub_.publish(named("spot_market_stats/all"), spotMarketStats(now));
    if (hub_.hasSubscribers("asset_stats/all")) hub_.publish(named("asset_stats/all"), assetStats(now));
  }
  const int64_t height = MarketData::height(now);
  if (height != last_height_) {
    // Remembered even when nobody listens, so a new subscriber gets the current height from its
    // snapshot and an update only at the next change.
    last_height_ = height;
    if (hub_.hasSubscribers("height")) hub_.publish(named("height"), Json{{"height", height}});
  }
}

}  // namespace qdx
