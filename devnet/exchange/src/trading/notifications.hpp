#pragma once
// The records of an account's `notification` channel. The client draws a toast for
// every record that is not an announcement and fills it only for liquidations and
// deleverages, so those are the only kinds this exchange sends; fills reach the
// client through the orders and trades channels.
#include "market/reference_data.hpp"
#include "trading/trading.hpp"
#include "common/wire.hpp"

namespace qdx {

// `id` "liq-<record>", `kind` "liquidation", `account_index`, `content` with
// `market_index`, `size`, `usdc_amount` (the closed value) and `timestamp` (ms).
Json liquidationNotification(const LiquidationRecord& r, const MarketSpec& m);

}  // namespace qdx
