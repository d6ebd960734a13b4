#include "trading/notifications.hpp"

#include "common/decimal.hpp"

namespace qdx {

Json liquidationNotification(const LiquidationRecord& r, const MarketSpec& m) {
  const double value = double(r.price) / double(pow10i(m.price_decimals)) * double(r.size) / double(pow10i(m.size_decimals));
  return Json{{"id", "liq-" + std::to_string(r.id)},
              {"kind", "liquidation"},
              {"account_index", r.account},
              {"content", Json{{"market_index", r.market},
                               {"size", formatScaled(r.size, m.size_decimals)},
                               {"usdc_amount", formatFixed(value, 6)},
                               {"timestamp", r.time_ms}}}};
}

}  // namespace qdx
