#pragma once
// The seeded price process. Every figure is a pure function of the seed, the
// market and the time, so two exchanges started with the same seed serve the
// same history and the same trades for the same moment.
#include <cstdint>
#include <vector>

#include "market/reference_data.hpp"

namespace qdx {

// Trades are scheduled per slot of this length; a slot holds zero to two.
inline constexpr int64_t kSlotMs = 5000;
inline constexpr int64_t kHourMs = 3'600'000;

struct TradePrint {
  int64_t id = 0;
  int market = 0;
  int64_t price = 0;  // price units of the market
  int64_t size = 0;   // size units of the market
  bool maker_is_ask = false;
  int64_t timestamp_ms = 0;
};

class PriceModel {
 public:
  explicit PriceModel(uint64_t seed) : seed_(seed) {}

  uint64_t seed() const { return seed_; }
  double mid(const MarketSpec& market, int64_t t_ms) const;
  int64_t midUnits(const MarketSpec& market, int64_t t_ms) const;

  // Trades of one slot in time order, appended to `out`.
  void tradesInSlot(const MarketSpec& market, int64_t slot, std::vector<TradePrint>& out) const;

  // Hourly funding rate of the hour starting at hour_index * 1h, in percent.
  double fundingRatePercent(const MarketSpec& market, int64_t hour_index) const;

  uint64_t hash(uint64_t a, uint64_t b = 0, uint64_t c = 0) const;

 private:
  double valueNoise(double x, uint64_t key) const;
  uint64_t seed_;
};

}  // namespace qdx
