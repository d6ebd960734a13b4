#pragma once
// The create-order record the in-process trading tests place: good for a day,
// except immediate-or-cancel (time in force 0), which carries no expiry.
#include <cstdint>

#include "quorlin/signer/tx/records.hpp"

namespace qdx::test {

inline quorlin::tx::OrderInfo orderRequest(int market, bool ask, int64_t size, int64_t price, int type, int tif,
                                           int64_t now_ms) {
  quorlin::tx::OrderInfo o;
  o.MarketIndex = int16_t(market);
  o.BaseAmount = size;
  o.Price = uint32_t(price);
  o.IsAsk = ask;
  o.Type = uint8_t(type);
  o.TimeInForce = uint8_t(tif);
  o.OrderExpiry = tif == 0 ? 0 : now_ms + 86'400'000;
  return o;
}

}  // namespace qdx::test
