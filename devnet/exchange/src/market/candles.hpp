#pragma once
// Candles built from the trade tape at the exchange's eight periods, and
// mark-price candles sampled from the price process.
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "market/price_model.hpp"

namespace qdx {

// Bars before this moment (2025-01-01 UTC) do not exist.
inline constexpr int64_t kHistoryStartMs = 1'735'689'600'000;
inline constexpr int kMaxBarsPerRequest = 500;

std::optional<int64_t> periodMs(std::string_view period);  // "1m" .. "1d"
const std::vector<std::string_view>& candlePeriods();

struct Bar {
  int64_t t = 0;
  int64_t open = 0, high = 0, low = 0, close = 0;  // price units
  int64_t base_volume = 0;                         // size units
  double quote_volume = 0;                         // USD
  int64_t last_trade_id = 0;
  int trades = 0;
};

struct MarkBar {
  int64_t t = 0;
  int64_t open = 0, high = 0, low = 0, close = 0;  // price units
  int samples = 0;
};

class CandleBuilder {
 public:
  CandleBuilder(const PriceModel& model, const MarketSpec& market) : model_(model), market_(market) {}

  // The bar of [start, start + period) holding the trades printed up to `now`.
  Bar bar(int64_t start, int64_t period, int64_t now);
  MarkBar markBar(int64_t start, int64_t period, int64_t now) const;

  // Bars starting in [start, end) and not after now, the newest `count` of
  // them, oldest first.
  std::vector<Bar> history(int64_t period, int64_t start, int64_t end, int count, int64_t now);
  std::vector<MarkBar> markHistory(int64_t period, int64_t start, int64_t end, int count, int64_t now) const;

  // Trades of the tape in [from, to], newest first, at most `limit`.
  std::vector<TradePrint> tradesBetween(int64_t from, int64_t to, size_t limit) const;

 private:
  Bar fromTape(int64_t start, int64_t end, int64_t now) const;
  Bar hourBar(int64_t start, int64_t now);
  // Builds the finished hour bars a long history needs, on several threads.
  void warmHours(int64_t period, const std::vector<int64_t>& starts, int64_t now);
  std::vector<int64_t> barStarts(int64_t period, int64_t start, int64_t end, int count, int64_t now) const;

  const PriceModel& model_;
  const MarketSpec& market_;
  std::unordered_map<int64_t, Bar> finished_hours_;
};

// Folds `next` (later in time) into `acc`.
void foldBar(Bar& acc, const Bar& next);

}  // namespace qdx
