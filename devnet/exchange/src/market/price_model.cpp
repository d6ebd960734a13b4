/*
 * Computes prices, trades and funding rates from hashes, with nothing stored but the seed. Smooth
 * noise on several time scales moves a market around its reference price, and the trades of a slot
 * are priced off that same curve. Moments and slots can therefore be queried in any order.
 */
#include "market/price_model.hpp"

#include <algorithm>
#include <cmath>

#include "common/decimal.hpp"

namespace qdx {
namespace {

uint64_t splitmix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// Keeps the top 53 bits, which a double holds exactly, so the result cannot round up to 1.
double unit(uint64_t h) { return double(h >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)

// Octaves of the walk: period and relative amplitude. Slow octaves carry the
// trend, fast ones the minute-to-minute wiggle.
struct Octave {
  double period_ms;
  double amplitude;
};
constexpr Octave kOctaves[] = {
    {60'000.0, 0.0008},    {600'000.0, 0.002},    {3'600'000.0, 0.004},    {21'600'000.0, 0.008},
    {86'400'000.0, 0.015}, {604'800'000.0, 0.04}, {2'592'000'000.0, 0.08},
};

}  // namespace

uint64_t PriceModel::hash(uint64_t a, uint64_t b, uint64_t c) const {
  return splitmix(splitmix(splitmix(seed_ ^ a) ^ b) ^ c);
}

double PriceModel::valueNoise(double x, uint64_t key) const {
  const double cell = std::floor(x);
  const double f = x - cell;
  // Eases the blend so that neighbouring cells join without a kink; f = 0.25 gives s = 0.15625.
  const double s = f * f * (3 - 2 * f);
  const auto i = int64_t(cell);
  const double a = unit(hash(key, uint64_t(i))) * 2 - 1;
  const double b = unit(hash(key, uint64_t(i + 1))) * 2 - 1;
  return a + (b - a) * s;
}

double PriceModel::mid(const MarketSpec& market, int64_t t_ms) const {
  double exponent = 0;
  uint64_t key = uint64_t(market.id) * 0x100 + 0x51;
  for (const auto& o : kOctaves) {
    // Each octave takes its own key, so reordering them changes the whole history. The amplitudes
    // add up to 0.1498, which keeps the price within about 0.86 to 1.16 times the reference.
    exponent += o.amplitude * valueNoise(double(t_ms) / o.period_ms, key++);
  }
  return market.reference_price * std::exp(exponent);
}

int64_t PriceModel::midUnits(const MarketSpec& market, int64_t t_ms) const {
  return std::max<int64_t>(1, std::llround(mid(market, t_ms) * double(pow10i(market.price_decimals))));
}

void PriceModel::tradesInSlot(const MarketSpec& market, int64_t slot, std::vector<TradePrint>& out) const {
  if (!market.active) return;
  const uint64_t h = hash(0x7a11, uint64_t(market.id), uint64_t(slot));
  const int roll = int(h % 10);
  // Rolls 0 to 2 give no trade, 3 to 7 give one, 8 and 9 give two.
  const int count = roll < 3 ? 0 : (roll < 8 ? 1 : 2);
  int64_t offsets[2] = {int64_t(hash(h, 1) % kSlotMs), int64_t(hash(h, 2) % kSlotMs)};
  // Ids follow the loop index, so the earlier offset must come first for ids to rise with time.
  if (count == 2 && offsets[1] < offsets[0]) std::swap(offsets[0], offsets[1]);
  for (int j = 0; j < count; ++j) {
    TradePrint t;
    // Four ids are set aside per slot: slot 10 can yield 40 and 41, and slot 11 starts at 44.
    t.id = slot * 4 + j;
    t.market = market.id;
    t.timestamp_ms = slot * kSlotMs + offsets[j];
    const uint64_t r = hash(h, 10 + uint64_t(j));
    t.maker_is_ask = (r & 1) != 0;
    // A taker buy lifts the ask just above mid; a taker sell hits the bid below.
    const int64_t m = midUnits(market, t.timestamp_ms);
    const int64_t half_spread = std::max<int64_t>(1, market.book_step / 2);
    t.price = t.maker_is_ask ? m + half_spread : std::max<int64_t>(1, m - half_spread);
    t.size = market.min_base_units * int64_t(1 + (r >> 8) % 40);
    out.push_back(t);
  }
}

double PriceModel::fundingRatePercent(const MarketSpec& market, int64_t hour_index) const {
  if (market.isSpot() || !market.active) return 0;
  // Mostly small positive rates, now and then a negative hour.
  const double u = unit(hash(0xf00d, uint64_t(market.id), uint64_t(hour_index)));
  // Ranges from -0.0030 to just under 0.0120; u below 0.2 is negative, about one hour in five.
  return (u * 0.0150) - 0.0030;
}

}  // namespace qdx
