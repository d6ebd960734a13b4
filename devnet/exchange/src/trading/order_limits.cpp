/*
 * Checks an order's size, value and price against the market's limits and returns the first
 * refusal, or nullopt if it passes. Integers are first scaled by the market's decimals; amounts
 * are tested before price bands, and no state is kept.
 */
#include "trading/order_limits.hpp"

#include "common/decimal.hpp"

namespace qdx {

namespace {

const TxRefusal kAmount{kInvalidOrderBaseOrQuoteAmount, "invalid order base or quote amount"};
const TxRefusal kFarFromMark{kLimitOrderPriceIsTooFarFromTheMarkPrice,
                             "limit order price is too far from the mark price"};
const TxRefusal kFarFromTrigger{kSlTpOrderPriceIsTooFarFromTheTriggerPrice,
                                "SL/TP order price is too far from the trigger price"};

bool isLimitKind(int type) { return type == 0 || type == 3 || type == 5; }

// A buy priced above reference × (1 + band) or a sell below reference × (1 − band).
bool beyondBand(const OrderShape& o, double price, double reference) {
  return o.is_ask ? price < reference * (1 - kPriceBand) : price > reference * (1 + kPriceBand);
}

}  // namespace

std::optional<TxRefusal> orderLimitRefusal(const MarketSpec& m, const OrderShape& o, double mark) {
  const double scale = double(pow10i(m.price_decimals));
  const double price = double(o.price) / scale;
  const double trigger = double(o.trigger) / scale;
  // Reduce-only orders skip the amount limits, so a small remainder can still be closed, but the
  // price bands below still apply.
  if (!o.reduce_only) {
    const double size = double(o.size) / double(pow10i(m.size_decimals));
    // Limit kinds are valued at their own price, types 2 and 4 at their trigger, and the rest at
    // the mark.
    const double valued_at = isLimitKind(o.type) ? price : (o.type == 2 || o.type == 4) ? trigger : mark;
    const double quote = size * valued_at;
    const double min_quote = double(parseScaled(m.min_quote_amount, 6).value_or(0)) / 1e6;
    const double quote_limit = double(parseScaled(m.order_quote_limit, 6).value_or(0)) / 1e6;
    if (o.size < m.min_base_units || quote < min_quote - 1e-9) return kAmount;
    // A quote limit of zero, or one that does not parse, means no upper limit.
    if (quote_limit > 0 && quote > quote_limit + 1e-9) return kAmount;
  }
  // Without a positive mark there is nothing to measure against, so the band is not applied.
  if (o.type == 0 && mark > 0 && beyondBand(o, price, mark)) return kFarFromMark;
  if ((o.type == 3 || o.type == 5) && trigger > 0 && beyondBand(o, price, trigger)) return kFarFromTrigger;
  return std::nullopt;
}

}  // namespace qdx
