/*
 * Counts an account's fills since a given time and sums their value, rounding each fill to a
 * millionth of a dollar before it is added.
 */
#include "rest/referral_trade_stats.hpp"

#include <cmath>
#include <limits>

#include "common/decimal.hpp"

namespace qdx {

ReferralAnswers::StatsSince referralTradeStats(const Trading& trading, MarketData& markets) {
  // The closure keeps references, so trading and markets must outlive it.
  return [&trading, &markets](int64_t account, int64_t since_ms) {
    ReferralAnswers::TradeStats stats;
    // Newest first: stop at the first fill before the start.
    for (const Fill* f : trading.fillsOf(account, -1, std::numeric_limits<size_t>::max())) {
      if (f->time_ms < since_ms) break;
      const MarketSpec* m = markets.market(f->market);
      if (!m) continue;
      const double quote =
          double(f->price) / double(pow10i(m->price_decimals)) * double(f->size) / double(pow10i(m->size_decimals));
      ++stats.count;
      stats.volume += std::llround(quote * 1e6);
    }
    return stats;
  };
}

}  // namespace qdx
