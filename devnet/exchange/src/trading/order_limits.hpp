#pragma once
// The per-market limits an order must meet before it is placed or modified: its
// size and value against the market's minimums and its value limit, and, against
// accidental prices, how far a limit price may lie on the crossing side of the
// mark (or a stop-loss or take-profit limit price beyond its trigger).
#include <optional>

#include "market/reference_data.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {

// Beyond this fraction of the mark (a buy above mark × 1.2, a sell below mark × 0.8)
// a limit price is refused; likewise a stop-loss or take-profit limit price against its
// trigger. The client warns at 5 % and sets its own stop limits at most 10 % from the
// trigger, so what it sends on its own never meets this; an extra digit always does.
inline constexpr double kPriceBand = 0.20;

struct OrderShape {
  bool is_ask = false;
  int type = 0;  // OrderType of the transaction
  bool reduce_only = false;
  int64_t size = 0;     // size units
  int64_t price = 0;    // price units
  int64_t trigger = 0;  // price units
};

// Why the order may not be placed, or nothing. Reduce-only orders may be smaller than
// the minimums and larger than the value limit (a position is always closable);
// market kinds are valued at the mark (stop and take-profit market orders at their
// trigger), as their price is only the worst price the client accepts.
std::optional<TxRefusal> orderLimitRefusal(const MarketSpec& m, const OrderShape& o, double mark);

}  // namespace qdx
