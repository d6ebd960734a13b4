// The per-market order limits: minimum size and value, the value limit, and how far a
// limit price may stray from the mark (or a stop limit from its trigger).
#include <gtest/gtest.h>

#include <cmath>

#include "order_request.hpp"
#include "trading/trading.hpp"

namespace qdx::test {
namespace {

namespace tx = quorlin::tx;
// Places and modifies orders just inside and just outside the limits and checks the refusal code
// and what remains afterwards. Prices are multiples of a mark read once in the fixture, so the
// cases hold whatever the seeded price is. Orders go straight to Trading, and accepted ones stay
// in place, so later cases run on the position and orders left by earlier ones.
constexpr int64_t kNow = 1'765'000'000'000;
constexpr int kEth = 0, kEthUsdc = 2048;

// mark is read after the markets start and is not refreshed; everything runs at the same kNow.
// Code 0 means the order was taken.
class OrderLimits : public ::testing::Test {
 protected:
  OrderLimits() : markets(1), accounts(100'000'000'000), trading(accounts, markets) {
    markets.start(kNow);
    alice = accounts.mainOf("0x00000000000000000000000000000000000000a1", kNow).index;
    mark = trading.markPrice(kEth, kNow);
  }
  // A price `factor` times the mark, in ETH price units.
  int64_t at(double factor) const { return std::llround(mark * factor * 100); }
  // Rests in the book by default. Cases that should trade at once, or wait for a trigger, pass
  // time in force 0.
  tx::OrderInfo order(bool ask, int64_t size, int64_t price, int type = 0, int tif = 1) const {
    return orderRequest(kEth, ask, size, price, type, tif, kNow);
  }
  int code(const std::variant<Json, TxRefusal>& r) const {
    return std::holds_alternative<TxRefusal>(r) ? std::get<TxRefusal>(r).code : 0;
  }
  std::variant<Json, TxRefusal> place(tx::OrderInfo o) {
    tx::L2CreateOrderTxInfo t;
    t.AccountIndex = alice;
    t.Order = o;
    return trading.execute(t, "o", kNow);
  }

  MarketData markets;
  Accounts accounts;
  Trading trading;
  int64_t alice = 0;
  double mark = 0;
};

TEST_F(OrderLimits, SizeValueAndPriceDistanceDecideWhetherAnOrderIsTakenAndARefusalLeavesNothing) {
  // ETH: at least 0.0050 (50 units) and 10 USDC; no value limit.
  place(order(false, 100, at(1.1), 0, 0));  // a long of 0.0100 to reduce
  ASSERT_EQ(trading.positionsOf(alice).at(kEth).size, 100);
  // Both helpers take the order by value and return the changed copy, so they can wrap an order
  // inside the table.
  auto reduceOnly = [&](tx::OrderInfo o) {
    o.ReduceOnly = 1;
    return o;
  };
  auto triggered = [&](tx::OrderInfo o, int64_t trigger) {
    o.TriggerPrice = uint32_t(trigger);
    return o;
  };
  struct Case {
    const char* what;
    tx::OrderInfo order;
    int code;
  };
  // Holds orders, not results: they are placed by the loop, in this order. The second is 0.0050
  // ETH at 1,000.00, worth 5 USDC, so it meets the size minimum but not the value minimum.
  const Case cases[] = {
      {"one unit below the minimum size", order(false, 49, at(0.9)), 21706},
      {"the minimum size worth less than 10 USDC", order(false, 50, 100'000), 21706},
      {"the minimum size, resting under the mark", order(false, 50, at(0.9)), 0},
      {"a buy 21 % above the mark", order(false, 100, at(1.21)), 21734},
      {"a buy 19 % above the mark", order(false, 100, at(1.19), 0, 0), 0},
      {"a sell 21 % below the mark", order(true, 100, at(0.79)), 21734},
      {"a buy far below the mark only rests", order(false, 100'000, at(0.3)), 0},
      {"a market buy whose worst price is twice the mark", order(false, 100, at(2.0), 1, 0), 0},
      {"a stop-loss limit sell 21 % under its trigger", triggered(order(true, 100, at(0.9 * 0.79), 3, 0), at(0.9)),
       21735},
      {"a stop-loss limit sell 10 % under its trigger", triggered(order(true, 100, at(0.9 * 0.9), 3, 0), at(0.9)), 0},
      {"a stop-loss market order below the minimum value", triggered(order(true, 50, 1, 2, 0), at(0.001)), 21706},
      {"reduce-only below the minimums", reduceOnly(order(true, 10, at(0.95), 0, 0)), 0},
      {"reduce-only 21 % below the mark", reduceOnly(order(true, 10, at(0.79), 0, 0)), 21734},
  };
  for (const Case& c : cases) {
    // Counting live and finished orders shows that a refusal is not even kept as a cancelled
    // order.
    const size_t live = trading.ordersOf(alice, true).size(), done = trading.ordersOf(alice, false).size();
    EXPECT_EQ(code(place(c.order)), c.code) << c.what;
    if (c.code != 0) {
      EXPECT_EQ(trading.ordersOf(alice, true).size(), live) << c.what;
      EXPECT_EQ(trading.ordersOf(alice, false).size(), done) << c.what;
    }
  }
  // The opening long, the buy 19 % above the mark and the market buy add 100 each, and the small
  // reduce-only sell takes 10, which makes 290. The low bids rest and the accepted stop waits for
  // its trigger.
  EXPECT_EQ(trading.positionsOf(alice).at(kEth).size, 100 + 100 + 100 - 10) << "only the accepted orders traded";

  // Spot ETH/USDC takes at most 2,500,000 USDC an order.
  auto spot = order(false, 10'000'000, std::llround(trading.markPrice(kEthUsdc, kNow) * 100));  // 1,000 ETH
  // The helper builds for the perpetual, so the market is changed here. 1,000 ETH pass the limit
  // at any price above 2,500.
  spot.MarketIndex = kEthUsdc;
  EXPECT_EQ(code(place(spot)), 21706);
}

TEST_F(OrderLimits, AModifyMeetsTheSameLimitsAndARefusedOneLeavesTheOrderAsItWas) {
  const auto placed = place(order(false, 100, at(0.9)));
  ASSERT_EQ(code(placed), 0);
  // A reference into Trading's own order, so the checks below see what each modify did or did not
  // do. The assertion before it makes sure there is an order id to read.
  const Order& o = *trading.order(std::get<Json>(placed)["i"].get<int64_t>());
  auto modify = [&](int64_t size, int64_t price) {
    tx::L2ModifyOrderTxInfo t;
    t.AccountIndex = alice;
    t.MarketIndex = kEth;
    t.Index = o.index;
    t.BaseAmount = size;
    t.Price = uint32_t(price);
    return code(trading.execute(t, "m", kNow));
  };
  // 40 units are under the minimum of 50; the next attempt has a valid size but a price 30 % above
  // the mark.
  EXPECT_EQ(modify(40, at(0.9)), 21706);
  EXPECT_EQ(modify(100, at(1.3)), 21734);
  EXPECT_EQ(o.initial, 100);
  EXPECT_EQ(o.price, at(0.9));
  // The same order then accepts a valid change, so the refusals did not leave it unusable.
  EXPECT_EQ(modify(200, at(0.8)), 0);
  EXPECT_EQ(o.initial, 200);
}

}  // namespace
}  // namespace qdx::test
