// The account histories over real sockets: cursor paging of finished orders and trades,
// scripted funding with its listing and export, and the PnL series the portfolio reads.
#include <gtest/gtest.h>

#include <regex>

#include "common/decimal.hpp"
#include "order_request.hpp"
#include "rest/history_answers.hpp"
#include "signing_client.hpp"

namespace qdx::test {
namespace {

namespace tx = quorlin::tx;
constexpr int64_t kNow = 1'765'000'000'000;

class Histories : public ::testing::Test {
 protected:
  // The clock comes first because options() reads it, and the server comes before alice, who
  // registers her key with it as she is built.
  Histories() : clock(kNow), server(options()), alice(server.port(), TestWallet(0xa1), 4, 1, kNow) {}
  ServerOptions options() {
    ServerOptions o;
    o.clock = clock.clock();
    o.tick_ms = 60'000;
    return o;
  }
  // The token is stamped with kNow rather than the moving clock, so the tests here make these
  // private reads before they advance it.
  Json read(const std::string& path) {
    return httpRequest(server.port(), "GET", path, {}, {{"authorization", alice.token(kNow / 1000)}}).json();
  }
  std::string who() { return "account_index=" + std::to_string(alice.account()); }
  // Market buys of `n` lots against the seeded book: each one fill and one finished order.
  void buy(int n) {
    const Json levels = get(server.port(), "/api/v1/orderBookOrders?market_id=0&limit=1").json();
    // Scales the price string to integer hundredths without going through a double.
    const int64_t ask = *parseScaled(levels["asks"][0]["price"].get<std::string>(), 2);
    for (int i = 0; i < n; ++i) {
      tx::L2CreateOrderTxInfo t;
      // Bids 1% over the best ask, so the buys still fill if earlier ones use up that level: an
      // ask of 300'015 gives 300'015 * 101 / 100 = 303'015, rounded down.
      t.Order = orderRequest(0, false, 300, ask * 101 / 100, 1, 0, kNow);
      // A failed ASSERT leaves only this helper, so the calling test goes on and its own counts
      // fail as well.
      ASSERT_EQ(alice.send(14, alice.sign(t, nonce++, kNow)).status, 200);
    }
  }

  ManualClock clock;
  RunningServer server;
  Trader alice;
  int64_t nonce = 1;
};

TEST_F(Histories, CursorsWalkEveryRecordOnceNewestFirstAndEndWithAnEmptyCursor) {
  buy(5);
  for (const std::string op : {"accountInactiveOrders", "trades"}) {
    const std::string list = op == "trades" ? "trades" : "orders";
    const std::string id = op == "trades" ? "trade_id" : "order_index";
    std::vector<int64_t> seen;
    std::string cursor;
    int pages = 0;
    // The first request has no cursor, and each later one passes on the cursor it was given. Five
    // records at two a page make pages of 2, 2 and 1. The bound of ten ends the loop if the cursor
    // never turns empty.
    do {
      const Json page =
          read("/api/v1/" + op + "?sort_by=timestamp&limit=2&" + who() + (cursor.empty() ? "" : "&cursor=" + cursor));
      ASSERT_TRUE(page.contains(list)) << page.dump();
      for (const auto& r : page[list]) seen.push_back(r[id].get<int64_t>());
      cursor = page["next_cursor"].get<std::string>();
      ++pages;
    } while (!cursor.empty() && pages < 10);
    EXPECT_EQ(pages, 3) << op;
    ASSERT_EQ(seen.size(), 5u) << op;
    // Ascending when read backwards means newest first. The page and record counts above rule out
    // a short or repeated walk.
    EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend())) << op;
  }
  // A side filter that leaves nothing ends at once.
  const Json asks = read("/api/v1/trades?sort_by=timestamp&limit=2&ask_filter=1&" + who());
  EXPECT_TRUE(asks["trades"].empty());
  EXPECT_EQ(asks["next_cursor"], "");
}

TEST_F(Histories, ScriptedFundingIsListedAndExportedAndTheExportFileWaitsUntilReady) {
  // Funding is paid on open positions, so she needs one first; the buy makes it long.
  buy(1);
  ASSERT_EQ(httpRequest(server.controlPort(), "POST", "/funding/pay").status, 200);
  const Json funding = read("/api/v1/positionFunding?limit=20&" + who());
  ASSERT_EQ(funding["position_fundings"].size(), 1u) << funding.dump();
  EXPECT_EQ(funding["position_fundings"][0]["position_side"], "long");

  const Json answer = read(
      "/api/v1/export?type=funding&start_timestamp=0&end_timestamp=" + std::to_string(kNow + 3'600'000) + "&" + who());
  const std::string url = answer["data_url"].get<std::string>();
  // Keeps only the path, so the file can be fetched from the test server's own port whatever host
  // the address names.
  const std::string path = url.substr(url.find("/exports/"));
  EXPECT_EQ(url.rfind("http://", 0), 0u);
  EXPECT_EQ(get(server.port(), path).status, 404);  // still being built
  clock.advance(HistoryAnswers::kExportDelayMs);
  const auto file = get(server.port(), path);
  ASSERT_EQ(file.status, 200);
  EXPECT_EQ(file.body.substr(0, file.body.find('\n')), "Date,Market,Side,Position Size,Payment,Rate");
  // Two line ends: the header and the single funding payment.
  EXPECT_EQ(std::count(file.body.begin(), file.body.end(), '\n'), 2);
  // The export is the account's own.
  EXPECT_EQ(get(server.port(), "/api/v1/export?type=trade&" + who()).status, 400);
}

TEST_F(Histories, AnExportIsFoundOnlyAtItsUnguessableAddressAndOnlyForAWhile) {
  // Asks for a new export each time and returns its path. The same request made twice must still
  // give two different names.
  auto exported = [&] {
    const std::string url = read("/api/v1/export?type=funding&" + who())["data_url"];
    return url.substr(url.find("/exports/"));
  };
  const std::string first = exported(), second = exported();
  EXPECT_TRUE(std::regex_match(first, std::regex("/exports/[0-9a-f]{64}\\.csv"))) << first;
  EXPECT_NE(first, second);
  // Both files are ready from here on, so the 404s for the guesses cannot come from a file still
  // being built.
  clock.advance(HistoryAnswers::kExportDelayMs);
  ASSERT_EQ(get(server.port(), first).status, 200);
  // Counting, or a neighbour of a known name, finds nothing.
  for (const std::string& guess :
       {std::string("/exports/1.csv"), std::string("/exports/2.csv"),
        first.substr(0, first.size() - 5) + (first[first.size() - 5] == '0' ? "1" : "0") + ".csv"})
    EXPECT_EQ(get(server.port(), guess).status, 404) << guess;
  clock.advance(HistoryAnswers::kExportLifetimeMs);
  EXPECT_EQ(get(server.port(), first).status, 404) << "removed once its time is up";
  EXPECT_EQ(get(server.port(), second).status, 404);
}

TEST_F(Histories, ThePnlSeriesEndsNowAndTheBalanceSeriesAddsTheDeposits) {
  buy(1);
  clock.advance(2 * 3'600'000);
  // The clock counts milliseconds but the query takes seconds: from a day before kNow to kNow plus
  // 7'200, which is the present after the two-hour step.
  const std::string q = "/api/v1/pnl?by=index&value=" + std::to_string(alice.account()) +
                        "&resolution=1h&start_timestamp=" + std::to_string(kNow / 1000 - 86'400) +
                        "&end_timestamp=" + std::to_string(kNow / 1000 + 7'200) + "&count_back=0";
  const Json pnl = get(server.port(), q).json();
  const Json balance = get(server.port(), q + "&ignore_transfers=true").json();
  ASSERT_GE(pnl["pnl"].size(), 2u) << pnl.dump();
  // Times past what any client sends are refused, not rounded past the 64-bit range.
  const std::string far = std::to_string(INT64_MAX);
  const Json refused =
      get(server.port(), "/api/v1/pnl?by=index&value=" + std::to_string(alice.account()) +
                             "&resolution=1h&start_timestamp=" + far + "&end_timestamp=" + far + "&count_back=0")
          .json();
  EXPECT_EQ(refused["code"], kInvalidParam) << refused.dump();
  ASSERT_EQ(pnl["pnl"].size(), balance["pnl"].size());
  // The present is not on the hour: 1'765'007'200 is 2'800 s past one. The last point therefore
  // carries the current time, not the latest hourly mark.
  EXPECT_EQ(pnl["pnl"].back()["timestamp"], kNow / 1000 + 7'200);
  const auto& last = pnl["pnl"].back();
  // The two series differ at the end by exactly the deposits, which the plain series reports as
  // inflow.
  EXPECT_DOUBLE_EQ(balance["pnl"].back()["trade_pnl"].get<double>() - last["trade_pnl"].get<double>(),
                   last["inflow"].get<double>());
  double volume = 0;
  // Summed over all points, because the fill came two hours before the end and need not fall in
  // the last one.
  for (const auto& p : pnl["pnl"]) volume += p["volume"].get<double>();
  EXPECT_GT(volume, 0);
}

}  // namespace
}  // namespace qdx::test
