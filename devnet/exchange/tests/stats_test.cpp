// The public statistics over real sockets: two accounts trade, and the daily metrics,
// partner totals and leaderboard answer from that trade; the cost table walks the books.
#include <gtest/gtest.h>

#include "common/decimal.hpp"
#include "order_request.hpp"
#include "signing_client.hpp"

namespace qdx::test {
namespace {

namespace tx = quorlin::tx;
constexpr int64_t kNow = 1'765'000'000'000;  // 2025-12-06 05:46:40 UTC
// Start of the UTC day in seconds: the first division drops the time of day and leaves 20'428
// whole days, and 20'428 * 86'400 = 1'764'979'200.
constexpr int64_t kToday = kNow / 86'400'000 * 86'400;

// `clock` must stay declared before `server`, because options() reads it while the server is being
// constructed.
class Stats : public ::testing::Test {
 protected:
  Stats() : clock(kNow), server(options()) {}
  ServerOptions options() {
    ServerOptions o;
    o.clock = clock.clock();
    o.tick_ms = 60'000;
    return o;
  }
  // Returns just the `metrics` array, so an empty result means that the server has no data points
  // for that kind and period.
  Json metric(const std::string& kind, const std::string& period) {
    return get(server.port(), "/api/v1/exchangeMetrics?kind=" + kind + "&period=" + period).json()["metrics"];
  }
  // Alice rests a bid of 300 at the best bid; Bob sells into it.
  double trade(const Trader& alice, const Trader& bob) {
    const Json levels = get(server.port(), "/api/v1/orderBookOrders?market_id=0&limit=1").json();
    // Prices are sent as whole numbers of hundredths: "3100.50" becomes 310050. With that bid the
    // function returns 3100.5 * 0.03 = 93.015 dollars.
    const int64_t bid = *parseScaled(levels["bids"][0]["price"].get<std::string>(), 2);
    tx::L2CreateOrderTxInfo rest_bid;
    rest_bid.Order = orderRequest(0, false, 300, bid, 0, 1, kNow);
    // Nonce 1 follows the key change that the Trader constructor already sent for this slot. The
    // bid must be accepted before Bob sells, or his order would not find it.
    EXPECT_EQ(alice.send(14, alice.sign(rest_bid, 1, kNow)).status, 200);
    tx::L2CreateOrderTxInfo sell;
    sell.Order = orderRequest(0, true, 300, bid, 0, 0, kNow);
    EXPECT_EQ(bob.send(14, bob.sign(sell, 1, kNow)).status, 200);
    return double(bid) / 100 * 300 / 10'000;  // ETH: 2 price and 4 size decimals
  }

  ManualClock clock;
  RunningServer server;
};

TEST_F(Stats, ATradeShowsInTheDailyMetricsPartnerTotalsAndLeaderboard) {
  Trader alice(server.port(), TestWallet(0xa1), 4, 1, kNow);
  Trader bob(server.port(), TestWallet(0xb0), 4, 7, kNow);
  // Bob's tier is set before the trade so that the taker fee checked below is charged at the
  // premium rate.
  ASSERT_EQ(httpRequest(server.controlPort(), "POST",
                        "/account/tier?tier=premium&account_index=" + std::to_string(bob.account()))
                .status,
            200);
  const double quote = trade(alice, bob);
  // The metrics may lag behind the answer to the order, so this polls for up to 50 * 20 ms = 1
  // second. If nothing comes, the size check below fails.
  for (int i = 0; i < 50 && metric("volume", "w").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));

  const Json volume = metric("volume", "w");
  ASSERT_EQ(volume.size(), 1u);
  EXPECT_EQ(volume[0]["timestamp"], kToday);
  // The trade counts once, not once for each side.
  EXPECT_NEAR(volume[0]["data"].get<double>(), quote, 1e-6);
  // The premium taker pays 280 millionths; the maker's standard tier pays nothing.
  EXPECT_NEAR(metric("taker_fee", "all")[0]["data"].get<double>(), quote * 280 / 1e6, 1e-9);
  EXPECT_EQ(metric("maker_fee", "all")[0]["data"], 0.0);
  // Constructing the two traders created the two accounts, and both took part in the trade.
  EXPECT_EQ(metric("account_count", "q")[0]["data"], 2.0);
  EXPECT_EQ(metric("active_account_count", "m")[0]["data"], 2.0);
  EXPECT_TRUE(metric("buyback", "all").empty());

  // The two orders ran this minute: the last of the hour's 60 minute buckets holds them.
  const Json tps = metric("tps", "h");
  ASSERT_EQ(tps.size(), 60u);
  // These buckets are stamped in milliseconds, unlike the daily metrics in seconds. Rounding kNow
  // down to the minute gives 1'764'999'960'000, which is 05:46:00.
  EXPECT_EQ(tps[59]["timestamp"], kNow / 60'000 * 60'000);
  // The value is a rate per second, so two orders in a minute give at least 2 / 60, about 0.033.
  // Other transactions of that minute, such as key changes, may raise it.
  EXPECT_GE(tps[59]["data"].get<double>(), 2.0 / 60);

  const Json partner =
      get(server.port(), "/api/v1/partnerStats?account_index=" + std::to_string(bob.account()) + "&period=30d").json();
  EXPECT_EQ(partner["total_trades"], 1);
  EXPECT_EQ(partner["unique_clients"], 1);
  // The total arrives as decimal text and is parsed before the comparison.
  EXPECT_NEAR(std::stod(partner["total_volume"].get<std::string>()), quote, 1e-4);
  ASSERT_EQ(partner["daily_stats"].size(), 1u);
  EXPECT_EQ(partner["daily_stats"][0]["date"], "2025-12-06");

  const Json board =
      get(server.port(), "/api/v1/leaderboard?type=competition&competition_id=14_commodities").json()["entries"];
  // Buyer and seller both get an entry, each with the full value of the trade.
  ASSERT_EQ(board.size(), 2u);
  EXPECT_EQ(board[0]["entry"], 1);
  // The metadata is a string that itself holds JSON, so it needs a second parse.
  const Json meta = Json::parse(board[0]["metadata"].get<std::string>());
  EXPECT_NEAR(meta["volume"].get<double>(), quote, 0.01);
  EXPECT_EQ(meta["timestamp"], kNow / 1000);
}

TEST_F(Stats, AQuietExchangeAnswersEmptyListsAndRefusesUnknownPeriodsAndKinds) {
  EXPECT_TRUE(metric("volume", "all").empty());
  // Unlike volume, the transaction rate has its full row of buckets without any trade: 24 hours
  // for a day and 7 * 24 = 168 for a week.
  EXPECT_EQ(metric("tps", "d").size(), 24u);
  EXPECT_EQ(metric("tps", "w").size(), 168u);
  EXPECT_EQ(get(server.port(), "/api/v1/exchangeMetrics?kind=volume&period=x").status, 400);
  EXPECT_EQ(get(server.port(), "/api/v1/exchangeMetrics?kind=nonsense&period=w").status, 400);
  EXPECT_EQ(get(server.port(), "/api/v1/partnerStats?account_index=7&period=3x").status, 400);
  // An account without trades gets zero totals and an empty list, not an error.
  const Json partner = get(server.port(), "/api/v1/partnerStats?account_index=7").json();
  EXPECT_EQ(partner["total_trades"], 0);
  EXPECT_TRUE(partner["daily_stats"].empty());
}

TEST_F(Stats, TheCostTableGrowsWithTheOrderSize) {
  const Json body = get(server.port(), "/api/v1/executeStats?period=d").json();
  ASSERT_EQ(body["result"].size(), 1u);
  // Collects the slippages of each market in the order they arrive; the checks below rely on the
  // entries running from the smallest order size to the largest.
  std::map<std::string, std::vector<double>> by_market;
  for (const Json& e : body["result"][0]["slippage"]) {
    EXPECT_EQ(e["exchange"], "quorlin");
    by_market[e["market"].get<std::string>()].push_back(e["avg_slippage"].get<double>());
  }
  ASSERT_TRUE(by_market.count("ETH"));
  for (const auto& [market, bps] : by_market) {
    ASSERT_EQ(bps.size(), 4u) << market;
    EXPECT_GT(bps[0], 0) << market;  // even the smallest buy pays half the spread
    // A larger order reaches deeper into the book, so its average slippage can stay equal but not
    // fall.
    for (size_t i = 1; i < bps.size(); ++i) EXPECT_GE(bps[i], bps[i - 1]) << market;
  }
}

}  // namespace
}  // namespace qdx::test
