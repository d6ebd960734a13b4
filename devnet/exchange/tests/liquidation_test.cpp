// Liquidation: positions below their maintenance margin are closed at the mark,
// their market's orders cancelled, the record kept and the account told.
#include <gtest/gtest.h>

#include <cmath>

#include "common/decimal.hpp"
#include "order_request.hpp"
#include "signing_client.hpp"
#include "trading/trading.hpp"

namespace qdx::test {
namespace {

namespace tx = quorlin::tx;
// Opens leveraged positions, pins the mark price below their liquidation price and checks what is
// closed, charged and recorded. In the fixture tests the mark is pinned first and a tick then
// carries out the liquidation, working on one account whose state is read from Trading. Expected
// values are derived from the liquidation price that Trading reports, so they do not depend on the
// seeded prices. The last test goes the same way through a running server, its control port and
// its channels.
constexpr int64_t kNow = 1'765'000'000'000;
constexpr int kEth = 0, kBtc = 1;

// Builds a limit order: time in force 0 fills at once or is dropped, 1 rests in the book.
tx::OrderInfo orderOf(int market, bool ask, int64_t size, int64_t price, int tif = 0) {
  return orderRequest(market, ask, size, price, 0, tif, kNow);
}

// Starts with 400 USDC of collateral and no spot balance, little enough for a 2 ETH position to be
// highly leveraged. The declaration order matters, because trading is built from the two members
// before it.
class Liquidation : public ::testing::Test {
 protected:
  Liquidation() : markets(1), accounts(400'000'000, 0), trading(accounts, markets) {
    markets.start(kNow);
    alice = &accounts.mainOf("0x00000000000000000000000000000000000000a1", kNow);
  }
  // An ASSERT in a helper leaves the helper but not the test, so a refused transaction is reported
  // and the test runs on. The refusal is read when the check fails, which keeps std::get valid.
  void execute(const AnyTx& t) {
    auto r = trading.execute(t, "h", kNow);
    ASSERT_TRUE(std::holds_alternative<Json>(r)) << std::get<TxRefusal>(r).message;
  }
  void place(tx::OrderInfo o) {
    tx::L2CreateOrderTxInfo t;
    t.AccountIndex = alice->index;
    t.Order = o;
    execute(t);
  }
  // The fraction is in 1/10,000, so 1,000 is 10 %, or 10x. Call it before the position is opened,
  // so that the buy allocates margin of its own.
  void isolated(int market, int imf) {
    tx::L2UpdateLeverageTxInfo t;
    t.AccountIndex = alice->index;
    t.MarketIndex = int16_t(market);
    t.InitialMarginFraction = uint16_t(imf);
    t.MarginMode = 1;
    execute(t);
  }
  // Buys `size` at the best ask (IOC), so it fills whole against the seeded book.
  void buy(int market, int64_t size) { place(orderOf(market, false, size, markets.book(market).asks.back().price)); }
  // Returns a reference into Trading's own state, so it shows later changes. A closed position
  // stays in the map with size 0; a market never traded makes at() throw.
  const Position& position(int market) { return trading.positionsOf(alice->index).at(market); }
  // The pin has to come first, since the tick judges positions by the mark it finds.
  void pinAndTick(int market, double mark, int64_t at) {
    markets.pinMark(market, mark);
    trading.tick(at);
  }

  MarketData markets;
  Accounts accounts;
  Trading trading;
  Account* alice = nullptr;
};

TEST_F(Liquidation, ACrossAccountBelowItsMaintenanceLosesItsCrossPositionsAtTheMarkAndItsOrdersThere) {
  buy(kEth, 20'000);                                                          // 2 ETH on 400 USDC: about 16x
  buy(kBtc, 100);                                                             // and a little BTC
  place(orderOf(kEth, false, 100, markets.book(kEth).bids.back().price, 1));  // a resting bid far below
  const double liq = trading.liquidationPrice(alice->index, kEth, kNow);
  ASSERT_GT(liq, 0);

  // 0.2 % above the liquidation price here and 0.2 % below it further down, which brackets the
  // threshold tightly.
  pinAndTick(kEth, liq * 1.002, kNow + 100);
  EXPECT_EQ(position(kEth).size, 20'000) << "above the liquidation price nothing happens";
  EXPECT_TRUE(trading.liquidationsOf(alice->index, -1, 10).empty());

  // Entry value and collateral are copied while the position is still open, because the close
  // changes both.
  const double entry = position(kEth).entry_quote;
  const int64_t collateral = alice->collateral;
  pinAndTick(kEth, liq * 0.998, kNow + 200);
  EXPECT_EQ(position(kEth).size, 0);
  EXPECT_EQ(position(kBtc).size, 0) << "every cross position goes";
  // The buys were immediate orders with time in force 0, so this condition picks out the resting
  // bid.
  for (const Order* o : trading.ordersOf(alice->index, false)) {
    if (o->type == 0 && o->time_in_force == 1) {
      EXPECT_EQ(o->status, OrderStatus::CanceledLiquidation);
    }
  }
  EXPECT_TRUE(trading.ordersOf(alice->index, true).empty());

  auto records = trading.liquidationsOf(alice->index, -1, 10);
  ASSERT_EQ(records.size(), 2u);
  // A market of -1 asks for all markets; here the filter picks the ETH record out of the two.
  const LiquidationRecord& eth = *trading.liquidationsOf(alice->index, kEth, 1).front();
  EXPECT_EQ(eth.size, 20'000);
  // The recorded price is in cents, hence the factor 100 on the pinned mark.
  EXPECT_EQ(eth.price, std::llround(liq * 0.998 * 100));
  // Index 0 is the cross account. Its value had fallen below maintenance, and afterwards nothing
  // is left that requires any.
  EXPECT_LT(eth.before[0].value, eth.before[0].maintenance);
  EXPECT_EQ(eth.after[0].maintenance, 0);
  EXPECT_EQ(eth.positions.size(), 2u);
  // The close books the loss at the mark, then 1 % of the closed value comes off what is left.
  const double value = double(eth.price) / 100 * 2;
  const Fill& f = *trading.fill(eth.fill);
  EXPECT_TRUE(f.liquidation);
  // Profit is the closing value less the entry value. With a close at 2,800.00, for example, 2 ETH
  // are worth 5,600 USDC, and the 1 % fee is 56.
  EXPECT_NEAR(f.taker_pnl, value - entry, 1e-6);
  EXPECT_NEAR(eth.fee, value * 0.01, 1e-6);
  const LiquidationRecord& btc = *trading.liquidationsOf(alice->index, kBtc, 1).front();
  // The collateral must move by exactly the two results less the two fees. The tolerance is wider
  // here because several amounts are rounded to 1e-6 USDC on the way.
  EXPECT_NEAR(double(alice->collateral - collateral) / 1e6,
              f.taker_pnl - eth.fee + trading.fill(btc.fill)->taker_pnl - btc.fee, 1e-5);
  EXPECT_GE(alice->collateral, 0);
}

TEST_F(Liquidation, AnIsolatedPositionGoesOnItsOwnMarginAndTheCrossAccountStays) {
  buy(kBtc, 1'000);  // a cross position that must survive
  // Switches ETH alone to isolated margin; the BTC position bought before stays with the cross
  // account.
  isolated(kEth, 1'000);
  buy(kEth, 10'000);  // 1 ETH at 10x
  const Position& eth = position(kEth);
  // A copy, unlike the reference above it, which will read 0 once the position is gone.
  const int64_t allocated = eth.allocated_margin;
  ASSERT_GT(allocated, 0);
  const double liq = trading.liquidationPrice(alice->index, kEth, kNow);
  ASSERT_GT(liq, 0);
  const int64_t collateral = alice->collateral;

  // Only 0.05 % past the price, so that the loss and the fee do not use up the allocated margin
  // and something is left to return.
  pinAndTick(kEth, liq * 0.9995, kNow + 100);
  EXPECT_EQ(eth.size, 0);
  EXPECT_EQ(eth.allocated_margin, 0);
  EXPECT_EQ(position(kBtc).size, 1'000);
  const LiquidationRecord& r = *trading.liquidationsOf(alice->index, -1, 10).front();
  ASSERT_EQ(r.before.size(), 2u);  // cross, then the isolated position
  EXPECT_EQ(r.before[1].market, kEth);
  EXPECT_NEAR(r.before[1].collateral, double(allocated) / 1e6, 1e-6);
  // What the allocated margin still held after the loss, less the fee, returns to the collateral.
  const double left = double(allocated) / 1e6 + trading.fill(r.fill)->taker_pnl - r.fee;
  ASSERT_GT(left, 0);
  EXPECT_NEAR(double(alice->collateral - collateral) / 1e6, left, 1e-5);
}

TEST_F(Liquidation, ALossBeyondTheMarginLeavesTheCollateralAtZeroNotInDebt) {
  buy(kEth, 20'000);
  // At about 16x the position is worth some 6,400 USDC, and halving the price loses far more than
  // the 400 behind it. The collateral stops at zero, and the fee is zero as nothing is left to
  // take it from.
  pinAndTick(kEth, trading.liquidationPrice(alice->index, kEth, kNow) * 0.5, kNow + 100);
  EXPECT_EQ(position(kEth).size, 0);
  EXPECT_EQ(alice->collateral, 0);
  EXPECT_EQ(trading.liquidationsOf(alice->index, -1, 10).front()->fee, 0);
}

// Over sockets: a leveraged long, a mark pinned past its liquidation price on the control
// port, and what the account's channels and the liquidations answer then show.
TEST(LiquidationStory, APinnedMarkLiquidatesALeveragedPositionAndTheAccountSeesItEverywhere) {
  ManualClock clock(kNow);
  ServerOptions options;
  options.clock = clock.clock();
  options.tick_ms = 60'000;
  options.starting_usdc = 400;
  RunningServer server(options);
  Trader alice(server.port(), TestWallet(0xa1), 4, 1, kNow);
  StreamClient stream(server.port());
  stream.next();
  // Each snapshot is awaited before the next subscription, so all four channels are live before
  // the first order.
  for (const char* kind : {"account_all_positions_fe", "account_all_orders", "notification", "account_all_assets"}) {
    stream.send(Json{{"type", "subscribe"},
                     {"channel", std::string(kind) + "/" + std::to_string(alice.account())},
                     {"auth", alice.token(kNow / 1000)}});
    ASSERT_TRUE(stream.nextOfType(std::string("subscribed/") + kind));
  }
  const Json levels = get(server.port(), "/api/v1/orderBookOrders?market_id=0&limit=20").json();
  // The price comes as text and is scaled by two decimals: 3012.50 becomes 301250. Taking the last
  // of the listed asks lets the buy reach through all of those levels.
  const int64_t worst_ask = *parseScaled(levels["asks"].back()["price"].get<std::string>(), 2);
  tx::L2CreateOrderTxInfo buy;
  buy.Order = orderOf(kEth, false, 20'000, worst_ask);
  ASSERT_EQ(alice.send(14, alice.sign(buy, 1, kNow)).status, 200);
  tx::L2CreateOrderTxInfo bid;
  // Priced at the lowest listed bid, so it rests and is there for the liquidation to cancel.
  bid.Order = orderOf(kEth, false, 100, *parseScaled(levels["bids"].back()["price"].get<std::string>(), 2), 1);
  ASSERT_EQ(alice.send(14, alice.sign(bid, 2, kNow)).status, 200);
  auto opened = stream.nextOfType("update/account_all_positions_fe");
  ASSERT_TRUE(opened);
  const std::string liq = (*opened)["positions"]["0"]["liquidation_price"].get<std::string>();
  ASSERT_GT(std::stod(liq), 0);

  // 1 % below the liquidation price, kept as text because the answers below must repeat it digit
  // for digit.
  const std::string past = formatFixed(std::stod(liq) * 0.99, 2);
  ASSERT_EQ(httpRequest(server.controlPort(), "POST", "/market/mark?market_id=0&price=" + past).status, 200);
  auto notification = stream.nextOfType("update/notification");
  ASSERT_TRUE(notification);
  // Refers into notification, which therefore has to live until the id is compared at the end.
  const Json& n = (*notification)["notifs"][0];
  EXPECT_EQ(n["kind"], "liquidation");
  EXPECT_EQ(n["id"].get<std::string>().substr(0, 3), "liq");
  EXPECT_EQ(n["content"]["market_index"], 0);
  EXPECT_EQ(n["content"]["size"], "2.0000");

  const Json list = httpRequest(server.port(), "GET",
                                "/api/v1/liquidations?limit=10&account_index=" + std::to_string(alice.account()), {},
                                {{"authorization", alice.token(kNow / 1000)}})
                        .json();
  EXPECT_TRUE(modelMismatches(list, "LiquidationsResponse").empty()) << list.dump();
  ASSERT_EQ(list["liquidations"].size(), 1u);
  const Json& r = list["liquidations"][0];
  EXPECT_EQ(r["type"], "partial");
  EXPECT_EQ(r["market_id"], 0);
  EXPECT_EQ(r["trade"]["price"], past);
  EXPECT_EQ(r["trade"]["size"], "2.0000");
  EXPECT_EQ(r["info"]["positions"][0]["position"], "2.0000");
  EXPECT_EQ(r["info"]["mark_prices"]["0"], past);
  // The manual clock is not moved in this test, so the liquidation carries the starting time.
  EXPECT_EQ(r["executed_at"], kNow);

  // The channels pushed in the same turn: the position closed, the bid cancelled, the balances.
  StreamClient later(server.port());
  later.next();
  later.send(Json{{"type", "subscribe"},
                  {"channel", "account_all_positions_fe/" + std::to_string(alice.account())},
                  {"auth", alice.token(kNow / 1000)}});
  auto positions = later.nextOfType("subscribed/account_all_positions_fe");
  ASSERT_TRUE(positions);
  // The channel leaves a closed position out, while Trading keeps it with size 0.
  EXPECT_FALSE((*positions)["positions"].contains("0")) << positions->dump();
  const Json inactive =
      httpRequest(server.port(), "GET",
                  "/api/v1/accountInactiveOrders?limit=10&account_index=" + std::to_string(alice.account()), {},
                  {{"authorization", alice.token(kNow / 1000)}})
          .json();
  EXPECT_EQ(inactive["orders"][0]["status"], "canceled-liquidation");
  // The clock stands still, so the opening buy has the same time as the liquidation. With a limit
  // of one, the later trade must come first among equals.
  const Json trades =
      httpRequest(server.port(), "GET",
                  "/api/v1/trades?sort_by=timestamp&limit=1&account_index=" + std::to_string(alice.account()), {},
                  {{"authorization", alice.token(kNow / 1000)}})
          .json();
  EXPECT_EQ(trades["trades"][0]["type"], "liquidation");

  // Until the account acknowledges it, each new subscription hears of the liquidation again.
  auto notifications = [&] {
    // Opens a new connection for each call, because the outstanding notifications arrive in the
    // snapshot that answers a subscription.
    StreamClient c(server.port());
    c.next();
    c.send(Json{{"type", "subscribe"},
                {"channel", "notification/" + std::to_string(alice.account())},
                {"auth", alice.token(kNow / 1000)}});
    auto snapshot = c.nextOfType("subscribed/notification");
    return snapshot ? (*snapshot)["notifs"] : Json();
  };
  ASSERT_EQ(notifications().size(), 1u);
  // This is a second subscription: being delivered once does not use the notification up, and its
  // id stays the same.
  EXPECT_EQ(notifications()[0]["id"], n["id"]);
  ASSERT_EQ(callWithToken(server.port(), alice.token(kNow / 1000), "POST", "/api/v1/notification/ack",
                          "ack_all=true&account_index=" + std::to_string(alice.account()))
                .status,
            200);
  EXPECT_TRUE(notifications().empty());
}

}  // namespace
}  // namespace qdx::test
