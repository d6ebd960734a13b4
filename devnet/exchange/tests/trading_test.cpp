// Matching, positions and triggers on the exchange's own state, and one two-account
// story over real sockets: a resting order, its fill, both accounts' channels and histories.
#include <gtest/gtest.h>

#include <cmath>

#include "common/decimal.hpp"
#include "order_request.hpp"
#include "signing_client.hpp"
#include "trading/trading.hpp"

namespace qdx::test {
namespace {

namespace tx = quorlin::tx;
// Milliseconds since the epoch, and deliberately usable for funding: it falls 800 seconds before a
// whole hour.
constexpr int64_t kNow = 1'765'000'000'000;
constexpr int kEth = 0;

// Builds an ETH order in raw units. As the cases below use them, type 0 is a limit, 1 a market
// order, 2 a stop-loss and 4 a take-profit; tif 0 takes what crosses and cancels the rest, 1 lets
// the rest stay on the book and 2 is post-only. The defaults give a resting limit order.
tx::OrderInfo orderOf(bool ask, int64_t size, int64_t price, int type = 0, int tif = 1) {
  return orderRequest(kEth, ask, size, price, type, tif, kNow);
}

// Drives the trading engine directly, without a server or signatures. Time is whatever value a
// test passes in, and waiting orders fire when it calls tick. Alice and Bob meet in the same
// seeded book; tests change the shared markets and accounts and read the effect through trading.
class Matching : public ::testing::Test {
 protected:
  // Balances are in millionths of a USDC, so each account starts with 100,000 USDC. Members are
  // built in declaration order, so markets and accounts exist before trading receives them.
  Matching() : markets(1), accounts(100'000'000'000), trading(accounts, markets) {
    markets.start(kNow);
    alice = accounts.mainOf("0x00000000000000000000000000000000000000a1", kNow).index;
    bob = accounts.mainOf("0x00000000000000000000000000000000000000b0", kNow).index;
  }
  std::variant<Json, TxRefusal> place(int64_t account, tx::OrderInfo o) {
    tx::L2CreateOrderTxInfo t;
    t.AccountIndex = account;
    t.Order = o;
    return trading.execute(t, "h", kNow);
  }
  // For orders that must be accepted. It returns the engine's own object, found by the index in
  // the reply, so a reference kept by a test shows later fills and status changes. After a
  // refusal, reading the reply throws and ends the test.
  const Order& placed(int64_t account, tx::OrderInfo o) {
    auto r = place(account, o);
    EXPECT_TRUE(std::holds_alternative<Json>(r)) << std::get<TxRefusal>(r).message;
    return *trading.order(std::get<Json>(r)["i"].get<int64_t>());
  }
  const Book& book() { return markets.book(kEth); }
  // Signed size in raw units: positive is long, negative short, and no entry reads as 0.
  int64_t position(int64_t account) {
    auto it = trading.positionsOf(account).find(kEth);
    return it == trading.positionsOf(account).end() ? 0 : it->second.size;
  }

  MarketData markets;
  Accounts accounts;
  Trading trading;
  int64_t alice = 0, bob = 0;
};

TEST_F(Matching, AMarketBuyWalksTheAsksUpToItsWorstPriceAndCancelsTheRest) {
  // Taking a seeded level doesn't use it up: the capped order further down finds the full size at
  // asks[0] again after this test's first buy has swept three levels.
  const auto& asks = book().asks;
  ASSERT_GE(asks.size(), 3u);
  const int64_t all_three = asks[0].size + asks[1].size + asks[2].size;
  const Order& o = placed(alice, orderOf(false, all_three, asks[2].price, 1, 0));
  EXPECT_EQ(o.status, OrderStatus::Filled);
  // A price with 2 decimals times a size with 4 is in millionths of a USDC: 300,000 * 200 / 1e6 is
  // 60, the value of 0.02 ETH at 3,000.00.
  const double quote = (double(asks[0].price) * asks[0].size + double(asks[1].price) * asks[1].size +
                        double(asks[2].price) * asks[2].size) /
                       1e6;
  EXPECT_NEAR(o.filled_quote, quote, 1e-6);
  auto fills = trading.fillsOf(alice, kEth, 10);
  ASSERT_EQ(fills.size(), 3u);
  EXPECT_EQ(fills.back()->price, asks[0].price);  // oldest first taken: the best level
  EXPECT_EQ(fills.back()->maker_account, Trading::kAskOwner);

  // Worst price at the first level: only that level fills, the rest is cancelled.
  const Order& capped = placed(bob, orderOf(false, asks[0].size * 3, asks[0].price, 1, 0));
  EXPECT_EQ(capped.filled, asks[0].size);
  EXPECT_EQ(capped.status, OrderStatus::Canceled);
}

TEST_F(Matching, TimeInForceDecidesWhatHappensToTheRemainder) {
  const int64_t best_ask = book().asks[0].price, best_bid = book().bids[0].price;
  struct Case {
    const char* what;
    tx::OrderInfo order;
    OrderStatus status;
    int64_t filled;
  };
  const int64_t size = book().asks[0].size + 5'000'000;  // more than the book holds up to best_ask
  const Case cases[] = {
      {"IOC limit: takes what crosses, cancels the rest", orderOf(false, size, best_ask, 0, 0), OrderStatus::Canceled,
       book().asks[0].size},
      {"GTT limit: takes what crosses, rests the rest", orderOf(false, size, best_ask, 0, 1), OrderStatus::Open,
       book().asks[0].size},
      {"post-only that would take: cancelled whole", orderOf(false, 100, best_ask, 0, 2), OrderStatus::CanceledPostOnly,
       0},
      {"post-only below the asks: rests", orderOf(false, 100, best_bid, 0, 2), OrderStatus::Open, 0},
  };
  // The cases share Alice's account and run in order, so the unfilled 500 ETH of the second stays
  // on the book as a bid during the post-only cases.
  for (const Case& c : cases) {
    const Order& o = placed(alice, c.order);
    EXPECT_EQ(o.status, c.status) << c.what;
    EXPECT_EQ(o.filled, c.filled) << c.what;
  }
}

TEST_F(Matching, AnAccountsOrderComesBeforeTheSeededBookAtItsPriceAndBothSidesHoldPositions) {
  const int64_t bid = book().bids[0].price;
  // Alice joins the best seeded bid at the same price. Bob's sell of 200 must go entirely to her,
  // leaving 100 of her 300 on the book.
  const Order& resting = placed(alice, orderOf(false, 300, bid));
  ASSERT_EQ(resting.status, OrderStatus::Open);
  const Order& taker = placed(bob, orderOf(true, 200, bid, 0, 0));
  EXPECT_EQ(taker.filled, 200);
  EXPECT_EQ(resting.filled, 200);
  EXPECT_EQ(resting.status, OrderStatus::Open);
  EXPECT_EQ(position(alice), 200);
  EXPECT_EQ(position(bob), -200);
  const Fill& f = *trading.fillsOf(alice, kEth, 1).front();
  EXPECT_EQ(f.maker_account, alice);
  EXPECT_EQ(f.taker_account, bob);
  // Entry price is the fill price; closing half at a better price books the profit.
  const Position& p = trading.positionsOf(alice).at(kEth);
  EXPECT_NEAR(p.entry_quote / 0.02, double(bid) / 100, 1e-9);
  const int64_t before = accounts.byIndex(alice)->collateral;
  placed(alice, orderOf(true, 100, book().bids[0].price - 1'000, 0, 0));  // sells into the seeded bids
  EXPECT_EQ(position(alice), 100);
  // The limit 10.00 below the best bid just makes the order cross. A taker gets the maker's price,
  // so the expected result is worked from the best bid over 0.01 ETH.
  const double pnl = (double(book().bids[0].price) - double(bid)) / 100 * 0.01;
  EXPECT_NEAR(double(accounts.byIndex(alice)->collateral - before) / 1e6, pnl, 1e-6);
}

TEST_F(Matching, ReduceOnlyNeverGrowsAPositionAndMarginLimitsWhatOpens) {
  // Alice is flat, so a reduce-only sell has nothing to reduce and is cancelled instead of opening
  // a short.
  const Order& nothing = placed(alice, [&] {
    auto o = orderOf(true, 100, book().bids[0].price, 0, 0);
    o.ReduceOnly = 1;
    return o;
  }());
  EXPECT_EQ(nothing.status, OrderStatus::CanceledReduceOnly);
  placed(alice, orderOf(false, 100, book().asks[0].price, 0, 0));
  // Asks for 500 against a long of 100: the fill stops at 100 instead of leaving the account short
  // 400.
  auto closing = orderOf(true, 500, book().bids[0].price - 10'000, 0, 0);
  closing.ReduceOnly = 1;
  EXPECT_EQ(placed(alice, closing).filled, 100);
  EXPECT_EQ(position(alice), 0);
  // 100,000 USDC at a 5 % initial fraction carries about 2,000,000 USDC of ETH, not 16 times that.
  auto huge = place(alice, orderOf(false, 100'000'000, book().bids[0].price));
  // A resting bid needs its margin when it is placed, so this is refused although it would not
  // fill at once; 21739 is the code for too little margin.
  ASSERT_TRUE(std::holds_alternative<TxRefusal>(huge));
  EXPECT_EQ(std::get<TxRefusal>(huge).code, 21739);
}

TEST_F(Matching, AModifyGivesBackTheMarginItsOrderHeldBeforeItAsksForMore) {
  // 1,800 ETH bid at 1,000.00 holds 90,000 of the 100,000 USDC at a 5 % initial fraction.
  const Order& bid = placed(alice, orderOf(false, 18'000'000, 100'000));
  ASSERT_EQ(bid.status, OrderStatus::Open);
  // Resizes the same order at an unchanged price. The order keeps its index, so bid goes on
  // showing its current state.
  auto modify = [&](int64_t size) {
    tx::L2ModifyOrderTxInfo m;
    m.AccountIndex = alice;
    m.MarketIndex = kEth;
    m.Index = bid.index;
    m.BaseAmount = size;
    m.Price = 100'000;
    return trading.execute(m, "m", kNow);
  };
  // 1,600 ETH needs 80,000: more than is free, less than the order held.
  auto fresh = place(alice, orderOf(false, 16'000'000, 100'000));
  ASSERT_TRUE(std::holds_alternative<TxRefusal>(fresh));
  EXPECT_EQ(std::get<TxRefusal>(fresh).code, 21739);
  // The order's own 90,000 counts as free again: 10,000 + 90,000 covers the 80,000, where the
  // separate order above had just the 10,000.
  EXPECT_TRUE(std::holds_alternative<Json>(modify(16'000'000)));
  EXPECT_EQ(bid.initial, 16'000'000);
  // 2,100 ETH needs 105,000: more than the whole account, even with the order's own margin back.
  auto grown = modify(21'000'000);
  ASSERT_TRUE(std::holds_alternative<TxRefusal>(grown));
  EXPECT_EQ(std::get<TxRefusal>(grown).code, 21739);
  EXPECT_TRUE(std::holds_alternative<Json>(modify(19'000'000)));  // 95,000 fits once its 80,000 is back
  EXPECT_EQ(bid.initial, 19'000'000);
}

TEST_F(Matching, AModifyThatAsksNoMoreMarginPassesEvenOnceTheAccountIsShort) {
  placed(alice, orderOf(false, 2'000, book().asks[10].price, 1, 0));  // a market buy of up to 0.2 ETH
  const double long_eth = double(position(alice)) / 10'000;
  ASSERT_GT(long_eth, 0);
  // A bid at 1,000.00 (50 USDC of margin per ETH) holding all but about 50 USDC of what is free.
  const double free = trading.accountValue(alice, kNow) - trading.initialRequirement(alice, kNow);
  // The division drops the fraction, giving whole ETH of 10,000 units. With 99,990 free, (99,990 -
  // 50) / 50 is 1,998.8, so 1,998 ETH hold 99,900 and 90 USDC stays free; what is left lies
  // between 50 and 100.
  const Order& bid = placed(alice, orderOf(false, int64_t((free - 50) / 50) * 10'000, 100'000));
  // The mark falls until the position has lost 200 USDC: the account is now short of margin.
  markets.pinMark(kEth, trading.markPrice(kEth, kNow) - 200 / long_eth);
  ASSERT_LT(trading.accountValue(alice, kNow), trading.initialRequirement(alice, kNow));
  tx::L2ModifyOrderTxInfo smaller;
  smaller.AccountIndex = alice;
  smaller.MarketIndex = kEth;
  smaller.Index = bid.index;
  // One ETH less asks 50 USDC less margin. The account is short when this arrives, yet the change
  // must pass because it adds no demand.
  smaller.BaseAmount = bid.initial - 10'000;
  smaller.Price = 100'000;
  auto r = trading.execute(smaller, "m", kNow);
  EXPECT_TRUE(std::holds_alternative<Json>(r)) << std::get<TxRefusal>(r).message;
  EXPECT_EQ(bid.initial, smaller.BaseAmount);
}

TEST_F(Matching, StopAndTakeProfitOrdersWaitForTheMark) {
  const double mark = trading.markPrice(kEth, kNow) * 100;
  placed(alice, orderOf(false, 100, book().asks[0].price, 0, 0));  // long 0.0100
  // The limit at half the mark is the worst price accepted after the trigger, low enough for the
  // seeded bids to cross it.
  auto stop = orderOf(true, 100, int64_t(mark * 0.5), 2, 0);
  stop.TriggerPrice = uint32_t(mark * 0.9);  // below the mark: waits
  stop.ReduceOnly = 1;
  auto takeProfit = orderOf(true, 100, int64_t(mark * 0.5), 4, 0);
  takeProfit.TriggerPrice = uint32_t(mark * 0.99);  // a sell take-profit fires once the mark is at or above it
  takeProfit.ReduceOnly = 1;
  const Order& sl = placed(alice, stop);
  const Order& tp = placed(alice, takeProfit);
  EXPECT_EQ(sl.status, OrderStatus::Pending);
  // The take-profit's trigger is already met when it is placed, but triggers are checked in tick,
  // so it waits for the next one.
  EXPECT_EQ(tp.status, OrderStatus::Pending);
  trading.tick(kNow + 100);
  EXPECT_EQ(tp.status, OrderStatus::Filled);
  EXPECT_EQ(sl.status, OrderStatus::Pending);
  EXPECT_EQ(position(alice), 0);
}

TEST_F(Matching, APinnedMarkFiresTheStopThatTheMovingMidNeverReaches) {
  const double mark = trading.markPrice(kEth, kNow);
  placed(alice, orderOf(false, 100, book().asks[0].price, 0, 0));  // long 0.0100
  auto stop = orderOf(true, 100, 1, 2, 0);
  stop.TriggerPrice = uint32_t(mark * 0.7 * 100);
  stop.ReduceOnly = 1;
  const Order& sl = placed(alice, stop);
  trading.tick(kNow + 100);
  EXPECT_EQ(sl.status, OrderStatus::Pending);
  // The pin at 69 % of the old mark lies just under the stop's trigger at 70 %. It shows in the
  // market's statistics as well as in trading.
  markets.pinMark(kEth, mark * 0.69);
  EXPECT_DOUBLE_EQ(markets.stats(kEth, kNow + 200).mark_price, mark * 0.69);
  trading.tick(kNow + 200);
  EXPECT_EQ(sl.status, OrderStatus::Filled);
  EXPECT_EQ(position(alice), 0);
  // Without a pin the mark depends on the time asked for, so the comparison uses kNow, the instant
  // of the first reading.
  markets.pinMark(kEth, std::nullopt);
  EXPECT_DOUBLE_EQ(trading.markPrice(kEth, kNow), mark);
}

TEST_F(Matching, AStopTiedToThePositionBySizeZeroClosesAllOfItWhenItFires) {
  const double mark = trading.markPrice(kEth, kNow);
  placed(alice, orderOf(false, 100, book().asks[0].price, 0, 0));
  placed(alice, orderOf(false, 200, book().asks[0].price, 0, 0));  // long 0.0300 in two fills
  // Size 0 ties the order to the position: it has no amount of its own and closes what is held
  // when it fires, here 100 + 200 = 300.
  auto tied = orderOf(true, 0, int64_t(mark * 0.7 * 100), 2, 0);
  tied.TriggerPrice = uint32_t(mark * 0.8 * 100);
  tied.ReduceOnly = 1;
  tied.OrderExpiry = kNow + 86'400'000;
  const Order& sl = placed(alice, tied);
  auto profit = tied;
  profit.Type = 4;
  profit.TriggerPrice = uint32_t(mark * 0.5 * 100);  // a sell take-profit far below: fires as well, after the stop
  const Order& tp = placed(alice, profit);
  EXPECT_EQ(sl.initial, 0);
  // 75 % of the old mark is below the stop's trigger at 80 % and above the take-profit's at 50 %,
  // so both fire in the same tick. The stop goes first and empties the position, which leaves the
  // take-profit nothing to reduce.
  markets.pinMark(kEth, mark * 0.75);
  trading.tick(kNow + 100);
  EXPECT_EQ(sl.status, OrderStatus::Filled);
  EXPECT_EQ(sl.filled, 300);
  EXPECT_EQ(position(alice), 0);
  EXPECT_EQ(tp.status, OrderStatus::CanceledReduceOnly) << "nothing left to close";
  markets.pinMark(kEth, std::nullopt);
}

TEST_F(Matching, EachSidePaysItsTiersFeeOnTheFillValueUnlessTheMarketWaivesIt) {
  struct Case {
    const char* what;
    int market;
    const char* taker_tier;
    const char* maker_tier;
    // Fee rates in millionths of the fill value: 280 is 0.028 %, so a fill worth 60 USDC costs the
    // taker 0.0168 USDC.
    int taker_tick, maker_tick;
  };
  const Case cases[] = {
      {"premium taker, top-rung maker", kEth, "premium", "premium_7", 280, 28},
      {"standard trades free", kEth, "standard", "standard", 0, 0},
      {"a market without maker fees charges only the taker", 120, "premium_3", "premium_3", 252, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    // New accounts for each case keep tiers, balances and positions from reaching the next.
    // Starting the suffix at 10 keeps it two digits, so the addresses are equally long.
    Account& taker = accounts.mainOf("0x00000000000000000000000000000000000001" + std::to_string(10 + n), kNow);
    Account& maker = accounts.mainOf("0x00000000000000000000000000000000000002" + std::to_string(10 + n), kNow);
    ++n;
    taker.fee_tier = c.taker_tier;
    maker.fee_tier = c.maker_tier;
    const MarketSpec& m = *markets.market(c.market);
    const int64_t bid = markets.book(c.market).bids[0].price;
    auto on = [&](tx::OrderInfo o) {
      o.MarketIndex = int16_t(c.market);
      return o;
    };
    // This bid has the seeded best price and goes first there, so the taker's sell fills against
    // this account in full and the fees fall on the two chosen tiers.
    placed(maker.index, on(orderOf(false, 200, bid)));
    // Read just before the fill: opening a cross position moves no collateral by itself, so what
    // goes missing afterwards is the fee alone.
    const int64_t taker_before = taker.collateral, maker_before = maker.collateral;
    ASSERT_EQ(placed(taker.index, on(orderOf(true, 200, bid, 0, 0))).filled, 200) << c.what;
    const Fill& f = *trading.fillsOf(taker.index, c.market, 1).front();
    EXPECT_EQ(f.taker_fee_tick, c.taker_tick) << c.what;
    EXPECT_EQ(f.maker_fee_tick, c.maker_tick) << c.what;
    // The value is worked from the market's own decimals. For ETH with a bid of 300,000 it is
    // 300,000 / 100 * 200 / 10,000 = 60 USDC.
    const double value = double(bid) / double(pow10i(m.price_decimals)) * 200 / double(pow10i(m.size_decimals));
    EXPECT_NEAR(double(taker_before - taker.collateral) / 1e6, value * c.taker_tick / 1e6, 1e-6) << c.what;
    EXPECT_NEAR(double(maker_before - maker.collateral) / 1e6, value * c.maker_tick / 1e6, 1e-6) << c.what;
  }
}

TEST_F(Matching, LeverageAndIsolatedModeStickWhileFlatAndIsolatedMarginMovesWithFillsAndMarginUpdates) {
  // imf is in hundredths of a percent: 1,000 is 10 %, or 10x leverage, and 500 is 5 %, or 20x.
  // Mode 0 is cross and 1 isolated.
  auto leverage = [&](int64_t account, int market, int imf, int mode) {
    tx::L2UpdateLeverageTxInfo t;
    t.AccountIndex = account;
    t.MarketIndex = int16_t(market);
    t.InitialMarginFraction = uint16_t(imf);
    t.MarginMode = uint8_t(mode);
    return trading.execute(t, "l", kNow);
  };
  // amount is in millionths of a USDC; direction 1 adds margin to the position and 0 takes it out.
  auto margin = [&](int64_t account, int market, int64_t amount, int direction) {
    tx::L2UpdateMarginTxInfo t;
    t.AccountIndex = account;
    t.MarketIndex = int16_t(market);
    t.USDCAmount = amount;
    t.Direction = uint8_t(direction);
    return trading.execute(t, "m", kNow);
  };
  auto code = [](const std::variant<Json, TxRefusal>& r) {
    return std::holds_alternative<TxRefusal>(r) ? std::get<TxRefusal>(r).code : 0;
  };
  ASSERT_EQ(code(leverage(alice, kEth, 1'000, 1)), 0);  // 10x isolated, no position yet
  // The setting alone creates an entry without size. This reference is read through opening,
  // closing and the return to cross margin.
  const Position& p = trading.positionsOf(alice).at(kEth);
  EXPECT_TRUE(trading.shows(p));
  EXPECT_EQ(p.initial_margin_fraction, 1'000);
  EXPECT_TRUE(p.isolated());

  Account& a = *accounts.byIndex(alice);
  const int64_t start = a.collateral;
  const int64_t ask = book().asks[0].price;
  placed(alice, orderOf(false, 100, ask, 0, 0));  // long 0.0100 ETH at the best ask
  // Isolated margin is 10 % of the fill value: with an ask of 300,000 that is 3,000 * 0.01 * 0.1 =
  // 3 USDC, or 3,000,000. It moves out of the account's collateral into the position.
  const int64_t initial = std::llround(double(ask) / 100 * 0.01 * 0.1 * 1e6);
  EXPECT_EQ(p.allocated_margin, initial);
  EXPECT_EQ(start - a.collateral, initial);

  struct Case {
    const char* what;
    std::variant<Json, TxRefusal> result;
    int code;
  };
  // The calls run while this array is built, and braced initialisers are evaluated from top to
  // bottom. Bob's rejected mode must leave him on cross margin for the fourth case, which first
  // opens a position for him.
  const Case refusals[] = {
      {"mode change with a position open", leverage(alice, kEth, 1'000, 0), 21132},
      {"unknown mode", leverage(bob, kEth, 1'000, 2), 21613},
      {"margin on a market without a position", margin(alice, 1, 1'000'000, 1), 21614},
      {"margin on a cross position",
       [&] {
         placed(bob, orderOf(false, 100, book().asks[0].price, 0, 0));
         return margin(bob, kEth, 1'000'000, 1);
       }(),
       21613},
      {"removing below the initial margin", margin(alice, kEth, initial, 0), 21304},
      {"adding more than the account has", margin(alice, kEth, start * 2, 1), 21301},
  };
  for (const Case& c : refusals) EXPECT_EQ(code(c.result), c.code) << c.what;

  // 10 USDC in and 4 out leave the position with its initial margin plus 6. The collateral is down
  // by the same total, which also shows that the refused calls moved nothing.
  ASSERT_EQ(code(margin(alice, kEth, 10'000'000, 1)), 0);
  EXPECT_EQ(p.allocated_margin, initial + 10'000'000);
  ASSERT_EQ(code(margin(alice, kEth, 4'000'000, 0)), 0);
  EXPECT_EQ(p.allocated_margin, initial + 6'000'000);
  EXPECT_EQ(start - a.collateral, initial + 6'000'000);

  // Closing frees all of it; only the trade's profit or loss stays.
  placed(alice, orderOf(true, 100, book().bids[0].price - 1'000, 0, 0));
  EXPECT_EQ(p.size, 0);
  EXPECT_EQ(p.allocated_margin, 0);
  EXPECT_NEAR(double(a.collateral - start) / 1e6, p.realized_pnl, 1e-6);
  EXPECT_TRUE(trading.shows(p)) << "the mode stays for the next position";
  ASSERT_EQ(code(leverage(alice, kEth, 500, 0)), 0);  // flat: the mode may change again
  // A flat entry is shown while it has a mode or leverage of its own; back on cross at 5 % it
  // drops out of view.
  EXPECT_FALSE(trading.shows(p));
}

TEST_F(Matching, EachWholeHourLongsPayShortsTheRateOnTheMarkAndThePositionsKeepTheTotal) {
  trading.tick(kNow);  // the clock starts here: nothing is owed for earlier hours
  const int64_t bid = book().bids[0].price;
  placed(alice, orderOf(false, 1'000, bid));
  placed(bob, orderOf(true, 1'000, bid, 0, 0));  // alice long 0.1, bob short 0.1
  const int64_t alice_before = accounts.byIndex(alice)->collateral, bob_before = accounts.byIndex(bob)->collateral;
  // Integer division gives the current hour and adding 1 the next: 490,277 + 1 = 490,278, which is
  // 1,765,000,800,000 ms.
  const int64_t hour = kNow / 3'600'000 + 1;
  // One millisecond before the hour nothing is due. The first tick after it pays, and the second
  // within the same hour must not pay again.
  trading.tick(hour * 3'600'000 - 1);
  EXPECT_TRUE(trading.fundingsOf(alice, -1, 10).empty());
  trading.tick(hour * 3'600'000 + 5);
  trading.tick(hour * 3'600'000 + 10);  // once per hour
  const double rate = markets.model().fundingRatePercent(*markets.market(kEth), hour);
  // The rate is a percentage, hence the / 100: 0.1 ETH at a mark of 3,000 and a rate of 0.01 give
  // 0.03 USDC. The mark is the one at the hour itself, not at the tick five milliseconds later.
  const double paid = 0.1 * trading.markPrice(kEth, hour * 3'600'000) * rate / 100;
  EXPECT_NEAR(double(alice_before - accounts.byIndex(alice)->collateral) / 1e6, paid, 1e-6);
  EXPECT_NEAR(double(bob_before - accounts.byIndex(bob)->collateral) / 1e6, -paid, 1e-6);
  EXPECT_NEAR(trading.positionsOf(alice).at(kEth).funding_paid, paid, 1e-6);
  auto records = trading.fundingsOf(bob, kEth, 10);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->size, -1'000);
  // change is seen from the account, so what Alice paid is a gain for Bob, while funding_paid
  // above counts a payment as positive.
  EXPECT_NEAR(records[0]->change, paid, 1e-6);
  EXPECT_EQ(records[0]->time_ms, hour * 3'600'000);
}

TEST_F(Matching, ADiscountedMarketOwesThePayerItsShareOfEachPaymentAndNothingToTheReceiver) {
  ASSERT_TRUE(markets.setFundingDiscount(kEth, 0.25));
  EXPECT_FALSE(markets.setFundingDiscount(2048, 0.25));  // spot pays no funding
  EXPECT_FALSE(markets.setFundingDiscount(kEth, 1.5));
  trading.tick(kNow);
  const int64_t bid = book().bids[0].price;
  placed(alice, orderOf(false, 1'000, bid));
  placed(bob, orderOf(true, 1'000, bid, 0, 0));  // alice long 0.1, bob short 0.1
  // Funding passes from one account to the other, so the two balances together must come out as
  // they went in.
  const int64_t before = accounts.byIndex(alice)->collateral + accounts.byIndex(bob)->collateral;
  const int64_t hour = kNow / 3'600'000 + 1;
  trading.tick(hour * 3'600'000 + 5);
  const double rate = markets.model().fundingRatePercent(*markets.market(kEth), hour);
  // Above zero the long pays, below it the short. A rate of zero would leave no payer to check.
  ASSERT_NE(rate, 0);
  const int64_t payer = rate > 0 ? alice : bob, receiver = rate > 0 ? bob : alice;
  const FundingPayment& paid = *trading.fundingsOf(payer, kEth, 1).at(0);
  const FundingPayment& received = *trading.fundingsOf(receiver, kEth, 1).at(0);
  EXPECT_LT(paid.change, 0);
  // change is negative for the payer, so the sign is turned: a payment of 0.04 USDC earns a rebate
  // of 0.01.
  EXPECT_NEAR(paid.discount, -paid.change * 0.25, 1e-6);
  EXPECT_EQ(received.discount, 0);
  EXPECT_NEAR(trading.positionsOf(payer).at(kEth).funding_discount, paid.discount, 1e-9);
  // The rebate is owed, not paid: the payments alone move the collateral.
  EXPECT_EQ(accounts.byIndex(alice)->collateral + accounts.byIndex(bob)->collateral, before);
}

TEST_F(Matching, ADelistedMarketOnlyWindsDownAndPaysNoFunding) {
  trading.tick(kNow);
  const int64_t best_bid = book().bids[0].price, best_ask = book().asks[0].price;
  placed(alice, orderOf(false, 1'000, best_ask, 1, 0));  // alice long 0.1
  ASSERT_EQ(position(alice), 1'000);
  // Bob's bid rests above the seeded book's best bid.
  const Order& bob_bid = placed(bob, orderOf(false, 500, best_bid + 1));
  ASSERT_EQ(bob_bid.status, OrderStatus::Open);
  ASSERT_TRUE(markets.setListed(kEth, false));
  EXPECT_FALSE(markets.setListed(28, false));  // never active: nothing to delist

  // On a delisted market new exposure is refused with 21740, be it a new order or a resting one
  // enlarged from 500 to 600.
  auto opened = place(alice, orderOf(false, 1'000, best_ask, 1, 0));
  ASSERT_TRUE(std::holds_alternative<TxRefusal>(opened));
  EXPECT_EQ(std::get<TxRefusal>(opened).code, 21740);
  tx::L2ModifyOrderTxInfo m;
  m.AccountIndex = bob;
  m.MarketIndex = kEth;
  m.Index = bob_bid.index;
  m.BaseAmount = 600;
  m.Price = uint32_t(best_bid + 1);
  auto modified = trading.execute(m, "m", kNow);
  ASSERT_TRUE(std::holds_alternative<TxRefusal>(modified));
  EXPECT_EQ(std::get<TxRefusal>(modified).code, 21740);

  // Closing half takes the seeded book, never bob's order, which would open a position.
  tx::OrderInfo close = orderOf(true, 500, best_bid - 1'000, 1, 0);
  close.ReduceOnly = 1;
  placed(alice, close);
  EXPECT_EQ(position(alice), 500);
  EXPECT_EQ(bob_bid.filled, 0);
  EXPECT_TRUE(bob_bid.live());
  const int64_t hour = kNow / 3'600'000 + 1;
  // This tick crosses a whole hour with 500 still open, which would record a payment if the market
  // were listed.
  trading.tick(hour * 3'600'000 + 5);
  EXPECT_TRUE(trading.fundingsOf(alice, kEth, 10).empty());
  EXPECT_EQ(bob_bid.filled, 0);

  tx::L2CancelOrderTxInfo cancel;
  cancel.AccountIndex = bob;
  cancel.MarketIndex = kEth;
  cancel.Index = bob_bid.index;
  // Cancelling still works, so a bid left on the book by the delisting can be withdrawn.
  EXPECT_TRUE(std::holds_alternative<Json>(trading.execute(cancel, "c", kNow)));
  EXPECT_FALSE(bob_bid.live());

  ASSERT_TRUE(markets.setListed(kEth, true));
  EXPECT_TRUE(std::holds_alternative<Json>(place(alice, orderOf(false, 1'000, book().asks[0].price, 1, 0))));
}

TEST_F(Matching, AGroupsChildrenWaitForTheParentAndTheFirstSiblingToFireCancelsTheOther) {
  const double mark = trading.markPrice(kEth, kNow) * 100;
  tx::L2CreateGroupedOrdersTxInfo group;
  group.AccountIndex = alice;
  group.GroupingType = 3;  // a resting buy; then a stop-loss and a take-profit for it
  tx::OrderInfo parent = orderOf(false, 100, book().bids[0].price);
  tx::OrderInfo sl = orderOf(true, 0, int64_t(mark * 0.5), 2, 0);
  sl.TriggerPrice = uint32_t(mark * 0.8);
  sl.ReduceOnly = 1;
  sl.OrderExpiry = kNow + 86'400'000;
  tx::OrderInfo tp = sl;
  tp.Type = 4;
  tp.TriggerPrice = uint32_t(mark * 0.99);  // would fire at once, were it not waiting for its parent
  // The parent comes first, and the reply lists the order indexes in the same sequence, which the
  // lookups below rely on.
  group.Orders = {parent, sl, tp};
  auto r = trading.execute(group, "g", kNow);
  ASSERT_TRUE(std::holds_alternative<Json>(r));
  const Json ids = std::get<Json>(r)["orders"];
  const Order& p = *trading.order(ids[0].get<int64_t>());
  const Order& stop = *trading.order(ids[1].get<int64_t>());
  const Order& profit = *trading.order(ids[2].get<int64_t>());
  EXPECT_EQ(stop.initial, 100);  // a child of size 0 takes its parent's
  trading.tick(kNow + 100);
  EXPECT_EQ(profit.status, OrderStatus::Pending) << "still waiting for the parent";

  // At the parent's price an account's order goes before the seeded bids, so Bob's sell fills it
  // completely. That frees the children, which then act at the next tick.
  placed(bob, orderOf(true, 100, p.price, 0, 0));  // fills the parent
  ASSERT_EQ(p.status, OrderStatus::Filled);
  trading.tick(kNow + 200);
  EXPECT_EQ(profit.status, OrderStatus::Filled);
  // Both children close the same position, so once the take-profit has done it the stop is
  // cancelled too.
  EXPECT_EQ(stop.status, OrderStatus::Canceled);
  EXPECT_EQ(position(alice), 0);
}

TEST_F(Matching, CancelAllCancelsNowOrAtItsScheduledTimeUnlessTheScheduleIsDropped) {
  // Mode 0 cancels at once, 1 sets a time for it and 2 drops the time set before.
  auto cancelAll = [&](int mode, int64_t time) {
    tx::L2CancelAllOrdersTxInfo t;
    t.AccountIndex = alice;
    t.TimeInForce = uint8_t(mode);
    t.Time = time;
    trading.execute(t, "c", kNow);
  };
  const Order& first = placed(alice, orderOf(false, 100, 100'000));
  const Order& others = placed(bob, orderOf(false, 100, 100'000));
  cancelAll(1, kNow + 1'000);
  EXPECT_EQ(trading.cancelAllTime(alice), kNow + 1'000);
  // At 999 ms the order is still open and at exactly 1,000 it is gone: the scheduled time itself
  // counts as reached.
  trading.tick(kNow + 999);
  EXPECT_EQ(first.status, OrderStatus::Open);
  trading.tick(kNow + 1'000);
  EXPECT_EQ(first.status, OrderStatus::Canceled);
  EXPECT_EQ(others.status, OrderStatus::Open);  // only the account's own

  const Order& second = placed(alice, orderOf(false, 100, 100'000));
  cancelAll(1, kNow + 2'000);
  cancelAll(2, 0);
  trading.tick(kNow + 3'000);
  EXPECT_EQ(second.status, OrderStatus::Open);
  cancelAll(0, 0);
  EXPECT_EQ(second.status, OrderStatus::Canceled);
}

TEST_F(Matching, TheLiquidationPriceFollowsTheAccountValueAndTheMaintenanceFraction) {
  // Alice buys 500 ETH from Bob's resting ask: near the limit of 100,000 USDC at 5 %.
  const int64_t ask = book().asks[0].price;
  placed(bob, orderOf(true, 5'000'000, ask));
  EXPECT_EQ(placed(alice, orderOf(false, 5'000'000, ask, 0, 0)).filled, 5'000'000);
  const double p = trading.markPrice(kEth, kNow);
  const double v = trading.accountValue(alice, kNow), m = trading.maintenanceRequirement(alice, kNow);
  const double mmf = markets.market(kEth)->fractions.maintenance / 10'000.0;
  // At the liquidation price x the account value equals the maintenance need: v + 500 * (x - p) =
  // m + 500 * mmf * (x - p). Solving for x gives this line. With v - m = 48,500 and mmf = 0.03 it
  // is p - 48,500 / 485 = p - 100.
  const double expected = p + (v - m) / (500.0 * (mmf - 1));
  ASSERT_GT(expected, 0);
  ASSERT_LT(expected, p);
  EXPECT_NEAR(trading.liquidationPrice(alice, kEth, kNow), expected, 1e-6);
  EXPECT_GT(trading.liquidationPrice(bob, kEth, kNow), p);  // a short is liquidated above the mark
  // Long 0.01 ETH on the same balance: the formula goes below zero, so there is none.
  const int64_t carol = accounts.mainOf("0x00000000000000000000000000000000000000c0", kNow).index;
  placed(carol, orderOf(false, 100, book().asks[0].price, 0, 0));
  // 100,000 USDC behind 0.01 ETH could absorb a fall of 10,000,000 per ETH, far more than the
  // price. A negative result stands for no liquidation price.
  EXPECT_LT(trading.liquidationPrice(carol, kEth, kNow), 0);
  EXPECT_LT(trading.liquidationPrice(12345, kEth, kNow), 0);  // no position, no price
}

TEST_F(Matching, AMarketSellFindsNothingWhileTheBidsAreEmptied) {
  // A limit of zero levels empties the bid side; passing no limit further down brings the seeded
  // bids back.
  markets.limitSide(kEth, BookSide::Bids, 0, kNow);
  const int64_t best_ask = book().asks.at(0).price;
  const Order& o = placed(alice, orderOf(true, 100, best_ask / 2, 1, 0));
  EXPECT_EQ(o.status, OrderStatus::Canceled);
  EXPECT_EQ(position(alice), 0);
  markets.limitSide(kEth, BookSide::Bids, std::nullopt, kNow);
  EXPECT_EQ(placed(alice, orderOf(true, 100, best_ask / 2, 1, 0)).status, OrderStatus::Filled);
  EXPECT_EQ(position(alice), -100);
}

// Over sockets: Alice's bid rests, Bob's sell fills it, both accounts see it.
TEST(TradingStory, ARestingOrderFillsAgainstAnotherAccountAndBothChannelsAndHistoriesShowIt) {
  // The clock is never advanced, so the server stays at kNow, the time used for signing the orders
  // and tokens.
  ManualClock clock(kNow);
  ServerOptions options;
  options.clock = clock.clock();
  options.tick_ms = 60'000;
  RunningServer server(options);
  Trader alice(server.port(), TestWallet(0xa1), 4, 1, kNow);
  Trader bob(server.port(), TestWallet(0xb0), 4, 7, kNow);
  // The tier is set through the control port before any trade, so that Bob's fill is charged at
  // the premium rate.
  ASSERT_EQ(httpRequest(server.controlPort(), "POST",
                        "/account/tier?tier=premium&account_index=" + std::to_string(bob.account()))
                .status,
            200);
  const Json limits =
      httpRequest(server.port(), "GET", "/api/v1/accountLimits?account_index=" + std::to_string(bob.account()), {},
                  {{"authorization", bob.token(kNow / 1000)}})
          .json();
  EXPECT_EQ(limits["user_tier"], "premium");
  EXPECT_EQ(limits["current_taker_fee_tick"], 280);
  const Json levels = get(server.port(), "/api/v1/orderBookOrders?market_id=0&limit=1").json();
  // Prices travel as text; parsed with 2 decimals, "3000.12" becomes 300,012, the unit orders use.
  const int64_t bid = *parseScaled(levels["bids"][0]["price"].get<std::string>(), 2);

  // Opens a stream for one account and waits for each subscription to be confirmed, so that
  // updates caused by later orders aren't missed. It returns a pointer because the client holds an
  // io_context, which can't be moved.
  auto follow = [&](const Trader& t) {
    auto c = std::make_unique<StreamClient>(server.port());
    c->next();
    for (const char* kind : {"account_all_orders", "account_all_trades", "account_all_positions_fe"}) {
      c->send(Json{{"type", "subscribe"},
                   {"channel", std::string(kind) + "/" + std::to_string(t.account())},
                   {"auth", t.token(kNow / 1000)}});
      EXPECT_TRUE(c->nextOfType(std::string("subscribed/") + kind));
    }
    return c;
  };
  auto alice_stream = follow(alice);
  auto bob_stream = follow(bob);

  tx::L2CreateOrderTxInfo rest_bid;
  rest_bid.Order = orderOf(false, 300, bid);
  rest_bid.Order.ClientOrderIndex = 41;
  ASSERT_EQ(alice.send(14, alice.sign(rest_bid, 1, kNow)).status, 200);
  auto opened = alice_stream->nextOfType("update/account_all_orders");
  ASSERT_TRUE(opened);
  EXPECT_EQ((*opened)["orders"]["0"][0]["status"], "open");

  tx::L2CreateOrderTxInfo sell;
  // Same size and price as Alice's bid and taking at once, so her order fills whole in a single
  // trade.
  sell.Order = orderOf(true, 300, bid, 0, 0);
  ASSERT_EQ(bob.send(14, bob.sign(sell, 1, kNow)).status, 200);
  auto filled = alice_stream->nextOfType("update/account_all_orders");
  ASSERT_TRUE(filled);
  EXPECT_EQ((*filled)["orders"]["0"][0]["status"], "filled");
  auto position = alice_stream->nextOfType("update/account_all_positions_fe");
  ASSERT_TRUE(position);
  EXPECT_EQ((*position)["positions"]["0"]["position"], "0.0300");
  EXPECT_EQ((*position)["positions"]["0"]["sign"], 1);
  EXPECT_EQ((*position)["positions"]["0"]["avg_entry_price"], formatScaled(bid, 2));
  for (auto* s : {alice_stream.get(), bob_stream.get()}) {
    auto trades = s->nextOfType("update/account_all_trades");
    ASSERT_TRUE(trades);
    const Json& t = (*trades)["trades"]["0"][0];
    EXPECT_EQ(t["bid_account_id"], alice.account());
    EXPECT_EQ(t["ask_account_id"], bob.account());
    EXPECT_EQ(t["size"], "0.0300");
    EXPECT_EQ(t["taker_fee"], 280);  // Bob takes at the premium rate; Alice, standard, makes free
    EXPECT_EQ(t["maker_fee"], 0);
  }

  auto history = [&](const Trader& t, const std::string& path) {
    return httpRequest(server.port(), "GET", path + std::to_string(t.account()), {},
                       {{"authorization", t.token(kNow / 1000)}})
        .json();
  };
  // A filled order counts as inactive, so it appears here with the client index 41 it was given.
  const Json inactive = history(alice, "/api/v1/accountInactiveOrders?limit=10&account_index=");
  ASSERT_EQ(inactive["orders"].size(), 1u) << inactive.dump();
  EXPECT_EQ(inactive["orders"][0]["status"], "filled");
  EXPECT_EQ(inactive["orders"][0]["client_order_index"], 41);
  for (const Trader* t : {&alice, &bob}) {
    const Json trades = history(*t, "/api/v1/trades?sort_by=timestamp&limit=10&account_index=");
    ASSERT_EQ(trades["trades"].size(), 1u) << trades.dump();
    EXPECT_EQ(trades["trades"][0]["price"], formatScaled(bid, 2));
  }
  // Read without a token. The direction is reported as a separate sign, -1 for Bob's short.
  const Json bob_account = get(server.port(), "/api/v1/account?by=index&value=" + std::to_string(bob.account())).json();
  EXPECT_EQ(bob_account["accounts"][0]["positions"][0]["sign"], -1);
}

}  // namespace
}  // namespace qdx::test
