/*
 * Keeps the live state of each market: its book, how far its trades have been sent, and its last
 * statistics, all derived from one price model and the time the caller passes in. Call start
 * before the first tick, or the tape would be replayed from time zero. After that, tick advances
 * all markets, while the control calls change one market and reuse the same book step or force the
 * statistics to be rebuilt.
 */
#include "market/market_data.hpp"

#include <stdexcept>

#include "common/decimal.hpp"

namespace qdx {

MarketData::MarketData(uint64_t seed) : model_(seed), specs_(referenceMarkets()) {
  // Each builder holds references to model_ and to an element of specs_, so specs_ must not grow,
  // shrink or be reassigned afterwards.
  for (const auto& m : markets()) live_[m.id].candles = std::make_unique<CandleBuilder>(model_, m);
}

const MarketSpec* MarketData::market(int id) const {
  for (const auto& m : markets())
    if (m.id == id) return &m;
  return nullptr;
}

MarketSpec* MarketData::mutableMarket(int id) {
  for (auto& m : specs_)
    if (m.id == id) return &m;
  return nullptr;
}

bool MarketData::setListed(int id, bool listed) {
  MarketSpec* m = mutableMarket(id);
  if (!m || !m->active) return false;
  m->listed = listed;
  // Drops the cached statistics, so the next request rebuilds them even within the same second.
  if (auto it = live_.find(id); it != live_.end()) it->second.stats_second = -1;
  return true;
}

bool MarketData::setFundingDiscount(int id, double fraction) {
  MarketSpec* m = mutableMarket(id);
  // Written as a negated range test so that NaN is refused too, since every ordered comparison
  // with it is false.
  if (!m || m->isSpot() || !(fraction >= 0 && fraction <= 1)) return false;
  m->funding_discount = fraction;
  return true;
}

MarketData::Live& MarketData::live(int id) {
  auto it = live_.find(id);
  if (it == live_.end()) throw std::out_of_range("unknown market");
  return it->second;
}

const MarketData::Live& MarketData::live(int id) const {
  auto it = live_.find(id);
  if (it == live_.end()) throw std::out_of_range("unknown market");
  return it->second;
}

CandleBuilder& MarketData::candles(int id) { return *live(id).candles; }

void MarketData::start(int64_t now) {
  for (const auto& m : markets()) {
    auto& l = live(m.id);
    moveBook(m.id, now);
    l.printed_until = now;
  }
}

BookDelta MarketData::moveBook(int id, int64_t now, bool relay) {
  const MarketSpec& m = *market(id);
  auto& l = live(id);
  const int64_t clock_step = now / kBookStepMs;
  const int64_t key = clock_step + l.forced_steps;
  if (key == l.book_key && !relay) return {};
  l.book_key = key;
  // Forced steps change the key but not the price time. At now = 12345 with 2 forced steps the key
  // is 125, yet the mid is taken at 12300. An inactive market gets an empty book.
  Book next = m.active ? generateBook(model_, m, key, model_.midUnits(m, clock_step * kBookStepMs)) : Book{};
  if (l.ask_limit && next.asks.size() > size_t(*l.ask_limit)) next.asks.resize(size_t(*l.ask_limit));
  if (l.bid_limit && next.bids.size() > size_t(*l.bid_limit)) next.bids.resize(size_t(*l.bid_limit));
  // The delta must be taken before the old book is replaced.
  BookDelta delta = diffBooks(l.book, next);
  l.book = std::move(next);
  return delta;
}

BookDelta MarketData::stepBook(int id, int64_t now) {
  // Forced steps are never taken back, so the book stays that many steps ahead of the clock. An
  // unknown id throws here, before moveBook uses its spec.
  ++live(id).forced_steps;
  return moveBook(id, now);
}

BookDelta MarketData::limitSide(int id, BookSide side, std::optional<int> levels, int64_t now) {
  auto& l = live(id);
  (side == BookSide::Asks ? l.ask_limit : l.bid_limit) = levels;
  // A new limit leaves the step key as it was, so relay is needed to get the book rebuilt.
  return moveBook(id, now, true);
}

std::optional<int> MarketData::sideLimit(int id, BookSide side) const {
  const auto& l = live(id);
  return side == BookSide::Asks ? l.ask_limit : l.bid_limit;
}

MarketData::Tick MarketData::tick(int64_t now) {
  Tick out;
  std::vector<TradePrint> prints;
  for (const auto& m : markets()) {
    BookDelta delta = moveBook(m.id, now);
    if (!delta.empty()) out.book_deltas.emplace_back(m.id, std::move(delta));
    auto& l = live(m.id);
    // A clock that stands still or runs backwards prints nothing, so no trade goes out twice.
    if (now <= l.printed_until) continue;
    prints.clear();
    std::vector<TradePrint> slot_prints;
    // The first slot may already be partly sent; the timestamp check below keeps only trades after
    // printed_until and up to now.
    for (int64_t slot = (l.printed_until + 1) / kSlotMs; slot * kSlotMs <= now; ++slot) {
      slot_prints.clear();
      model_.tradesInSlot(m, slot, slot_prints);
      for (const auto& p : slot_prints)
        if (p.timestamp_ms > l.printed_until && p.timestamp_ms <= now) prints.push_back(p);
    }
    l.printed_until = now;
    if (!prints.empty()) {
      // The stream lists trades newest first.
      std::vector<TradePrint> newest_first(prints.rbegin(), prints.rend());
      out.trades.emplace_back(m.id, std::move(newest_first));
    }
  }
  return out;
}

const Book& MarketData::book(int id) const { return live(id).book; }

const MarketStats& MarketData::stats(int id, int64_t now) {
  auto& l = live(id);
  const int64_t second = now / 1000;
  // Computed at most once per clock second. The returned reference points at the market's stored
  // copy, which a later rebuild overwrites.
  if (l.stats_second == second) return l.stats;
  l.stats_second = second;
  const MarketSpec& m = *market(id);
  const double price_scale = double(pow10i(m.price_decimals));
  const double size_scale = double(pow10i(m.size_decimals));
  Bar day;
  // Picks the 24 hour bars that end with the running one: at 100.5 hours, 76.5 rounds down to 76
  // and one is added, so hours 77 to 100 are folded. The window therefore spans between 23 and 24
  // hours.
  const int64_t first_hour = (now - 24 * kHourMs) / kHourMs * kHourMs + kHourMs;
  day.t = first_hour;
  for (int64_t h = first_hour; h <= now; h += kHourMs) foldBar(day, l.candles->bar(h, kHourMs, now));
  MarketStats s;
  s.mid_price = model_.mid(m, now);
  s.index_price = s.mid_price;
  s.mark_price = markPrice(m, now);
  // Without trades in the window, the last, open, high and low prices fall back to the mid, which
  // makes the daily change 0.
  s.last_trade_price = day.trades ? double(day.close) / price_scale : s.mid_price;
  s.daily_open = day.trades ? double(day.open) / price_scale : s.mid_price;
  s.daily_high = day.trades ? double(day.high) / price_scale : s.mid_price;
  s.daily_low = day.trades ? double(day.low) / price_scale : s.mid_price;
  s.daily_base_volume = double(day.base_volume) / size_scale;
  s.daily_quote_volume = day.quote_volume;
  s.daily_trades = day.trades;
  s.daily_change_percent = s.daily_open > 0 ? (s.last_trade_price - s.daily_open) / s.daily_open * 100 : 0;
  s.funding_rate_percent = model_.fundingRatePercent(m, now / kHourMs);
  if (!m.isSpot() && m.active) {
    // One side (the longs, equal to the shorts) in US dollars, as the client reads it.
    const double usd = double(model_.hash(0x0111, uint64_t(m.id)) % 5000 + 500) * 1000.0;
    // Rises through the UTC day and drops back at midnight: the factor is 1 in hour 0, 1.05 in
    // hour 12 and just under 1.1 in hour 23.
    s.open_interest = usd * (1 + 0.1 * (double(now / kHourMs % 24) / 24));
  }
  l.stats = s;
  return l.stats;
}

double MarketData::markPrice(const MarketSpec& m, int64_t now) const {
  auto it = pinned_marks_.find(m.id);
  return it != pinned_marks_.end() ? it->second : model_.mid(m, now);
}

void MarketData::pinMark(int id, std::optional<double> price) {
  if (price)
    pinned_marks_[id] = *price;
  else
    pinned_marks_.erase(id);
  if (auto it = live_.find(id); it != live_.end()) it->second.stats_second = -1;  // the next statistics show it
}

double MarketData::assetIndexPrice(const AssetSpec& asset, int64_t now) const {
  // A negative price_market means a fixed price of one dollar; a market id that is not found gives
  // 0.
  if (asset.price_market < 0) return 1.0;
  const MarketSpec* m = market(asset.price_market);
  return m ? model_.mid(*m, now) : 0.0;
}

}  // namespace qdx
