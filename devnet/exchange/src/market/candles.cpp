/*
 * Builds trade candles by replaying the price model's tape, and mark candles by sampling its mid
 * price. Periods made of whole hours are folded from hour bars, and hours that have ended are kept
 * in finished_hours_; other periods are read from the tape on each call. A history request first
 * works out the bar starts, then fills missing hours ahead if there are many, then builds the bars
 * in order.
 */
#include "market/candles.hpp"

#include <algorithm>
#include <array>
#include <thread>

#include "common/decimal.hpp"

namespace qdx {

const std::vector<std::string_view>& candlePeriods() {
  static const std::vector<std::string_view> periods = {"1m", "5m", "15m", "30m", "1h", "4h", "12h", "1d"};
  return periods;
}

std::optional<int64_t> periodMs(std::string_view period) {
  static const std::array<std::pair<std::string_view, int64_t>, 8> table = {{
      {"1m", 60'000},
      {"5m", 300'000},
      {"15m", 900'000},
      {"30m", 1'800'000},
      {"1h", 3'600'000},
      {"4h", 14'400'000},
      {"12h", 43'200'000},
      {"1d", 86'400'000},
  }};
  for (const auto& [name, ms] : table)
    if (name == period) return ms;
  return std::nullopt;
}

// Bars must be folded in time order, since close and last_trade_id are taken from the later one.
// An empty bar is skipped so that its flat placeholder price cannot stretch the high or low.
void foldBar(Bar& acc, const Bar& next) {
  if (next.trades == 0) return;
  if (acc.trades == 0) {
    // The first bar with trades supplies everything except the start time, which stays that of the
    // whole period.
    const int64_t t = acc.t;
    acc = next;
    acc.t = t;
    return;
  }
  acc.high = std::max(acc.high, next.high);
  acc.low = std::min(acc.low, next.low);
  acc.close = next.close;
  acc.base_volume += next.base_volume;
  acc.quote_volume += next.quote_volume;
  acc.last_trade_id = next.last_trade_id;
  acc.trades += next.trades;
}

Bar CandleBuilder::fromTape(int64_t start, int64_t end, int64_t now) const {
  Bar bar;
  bar.t = start;
  // The end is exclusive but now is inclusive, hence the extra millisecond: a trade stamped
  // exactly now is counted.
  const int64_t limit = std::min(end, now + 1);
  std::vector<TradePrint> prints;
  const double price_scale = double(pow10i(market_.price_decimals));
  const double size_scale = double(pow10i(market_.size_decimals));
  // Rounding down may begin with a slot that opens before the bar, so the timestamp check below
  // drops trades outside it.
  for (int64_t slot = start / kSlotMs; slot * kSlotMs < limit; ++slot) {
    prints.clear();
    model_.tradesInSlot(market_, slot, prints);
    for (const auto& p : prints) {
      if (p.timestamp_ms < start || p.timestamp_ms >= limit) continue;
      if (bar.trades == 0) bar.open = bar.high = bar.low = p.price;
      bar.high = std::max(bar.high, p.price);
      bar.low = std::min(bar.low, p.price);
      bar.close = p.price;
      bar.base_volume += p.size;
      // Both integers are scaled back first. With 2 price decimals and 4 size decimals, size 5000
      // at price 250000 adds 0.5 * 2500 = 1250 dollars.
      bar.quote_volume += double(p.size) / size_scale * double(p.price) / price_scale;
      bar.last_trade_id = p.id;
      ++bar.trades;
    }
  }
  if (bar.trades == 0) {
    // An empty bar sits flat at the price of its start, with no volume.
    bar.open = bar.high = bar.low = bar.close = model_.midUnits(market_, start);
  }
  return bar;
}

Bar CandleBuilder::hourBar(int64_t start, int64_t now) {
  // Only an ended hour may be cached; a running one can still gain trades and is rebuilt on each
  // call.
  const bool finished = start + kHourMs <= now;
  if (finished) {
    auto it = finished_hours_.find(start);
    if (it != finished_hours_.end()) return it->second;
  }
  Bar b = fromTape(start, start + kHourMs, now);
  if (finished) finished_hours_.emplace(start, b);
  return b;
}

Bar CandleBuilder::bar(int64_t start, int64_t period, int64_t now) {
  if (period < kHourMs || period % kHourMs != 0) return fromTape(start, start + period, now);
  Bar acc;
  acc.t = start;
  for (int64_t h = start; h < start + period && h <= now; h += kHourMs) foldBar(acc, hourBar(h, now));
  // Folding ignores empty hours, so a period without trades still has zero prices here and is set
  // flat at its opening mid.
  if (acc.trades == 0) acc.open = acc.high = acc.low = acc.close = model_.midUnits(market_, start);
  return acc;
}

MarkBar CandleBuilder::markBar(int64_t start, int64_t period, int64_t now) const {
  MarkBar b;
  b.t = start;
  // Samples are at least a minute apart and number at most 60 for the listed periods: a 5m bar
  // takes 5, a 1h bar 60, and a 1d bar 60 at 24 minute steps. A bar that starts after now gets
  // none and keeps zero prices.
  const int64_t stride = std::max<int64_t>(60'000, period / 60);
  for (int64_t t = start; t < start + period && t <= now; t += stride) {
    const int64_t p = model_.midUnits(market_, t);
    if (b.samples == 0) b.open = b.high = b.low = p;
    b.high = std::max(b.high, p);
    b.low = std::min(b.low, p);
    b.close = p;
    ++b.samples;
  }
  return b;
}

std::vector<int64_t> CandleBuilder::barStarts(int64_t period, int64_t start, int64_t end, int count,
                                              int64_t now) const {
  std::vector<int64_t> starts;
  if (period <= 0 || count <= 0) return starts;
  start = std::max(start, kHistoryStartMs);
  const int64_t first = start / period * period;
  // Newest bar that starts before `end` and not after now.
  int64_t last = std::min(end - 1, now);
  if (last < first) return starts;
  last = last / period * period;
  // Walking back from the newest bar means that count cuts off the oldest ones; the reverse then
  // restores time order.
  for (int64_t t = last; t >= first && int(starts.size()) < count; t -= period) starts.push_back(t);
  std::reverse(starts.begin(), starts.end());
  return starts;
}

void CandleBuilder::warmHours(int64_t period, const std::vector<int64_t>& starts, int64_t now) {
  if (period < kHourMs || period % kHourMs != 0) return;
  std::vector<int64_t> missing;
  for (int64_t t : starts)
    for (int64_t h = t; h < t + period && h + kHourMs <= now; h += kHourMs)
      if (!finished_hours_.count(h)) missing.push_back(h);
  // A year of daily bars is thousands of hours of tape; the tape is pure, so
  // the hours can be built side by side.
  if (missing.size() < 64) return;
  // hardware_concurrency may return 0 when it cannot tell, so at least one worker is forced.
  const size_t workers = std::min<size_t>(8, std::max(1u, std::thread::hardware_concurrency()));
  std::vector<Bar> built(missing.size());
  std::vector<std::thread> threads;
  for (size_t w = 0; w < workers; ++w)
    threads.emplace_back([&, w] {
      // Workers take interleaved indexes (with 8 of them, worker 2 builds 2, 10, 18 and so on), so
      // no two write the same element and no lock is needed.
      for (size_t i = w; i < missing.size(); i += workers) built[i] = fromTape(missing[i], missing[i] + kHourMs, now);
    });
  for (auto& t : threads) t.join();
  // The map is filled only after all threads have joined, because it does not allow concurrent
  // inserts.
  for (size_t i = 0; i < missing.size(); ++i) finished_hours_.emplace(missing[i], built[i]);
}

std::vector<Bar> CandleBuilder::history(int64_t period, int64_t start, int64_t end, int count, int64_t now) {
  std::vector<Bar> bars;
  const auto starts = barStarts(period, start, end, count, now);
  warmHours(period, starts, now);
  for (int64_t t : starts) bars.push_back(bar(t, period, now));
  return bars;
}

std::vector<MarkBar> CandleBuilder::markHistory(int64_t period, int64_t start, int64_t end, int count,
                                                int64_t now) const {
  std::vector<MarkBar> bars;
  for (int64_t t : barStarts(period, start, end, count, now)) bars.push_back(markBar(t, period, now));
  return bars;
}

std::vector<TradePrint> CandleBuilder::tradesBetween(int64_t from, int64_t to, size_t limit) const {
  std::vector<TradePrint> out, slot_prints;
  // Slots are read backwards from the one holding `to`, until a slot ends at or before `from` or
  // the limit is reached.
  for (int64_t slot = to / kSlotMs; slot >= 0 && slot * kSlotMs + kSlotMs > from && out.size() < limit; --slot) {
    slot_prints.clear();
    model_.tradesInSlot(market_, slot, slot_prints);
    for (auto it = slot_prints.rbegin(); it != slot_prints.rend() && out.size() < limit; ++it)
      if (it->timestamp_ms <= to && it->timestamp_ms >= from) out.push_back(*it);
  }
  return out;
}

}  // namespace qdx
