// Faults scripted on the control port take effect on the REST side and the stream.
#include <gtest/gtest.h>

#include "test_client.hpp"

namespace qdx::test {
namespace {

using namespace std::chrono_literals;

// Gives each test its own running server, so a fault scripted in one can't leak into the next.
// Commands go to the control port, and their effect is read back through the public port as a REST
// answer or a stream message.
class Control : public ::testing::Test {
 protected:
  // The wall clock, so the book keeps moving.
  Control() : server(makeOptions()) {}
  static ServerOptions makeOptions() {
    ServerOptions o;
    o.tick_ms = 5;
    return o;
  }
  HttpResult control(const std::string& target, const std::string& body = {}) {
    return httpRequest(server.controlPort(), "POST", target, body);
  }
  // Returns a client whose subscription is confirmed. The greeting is read off first, and the wait
  // for the confirmation means that a fault set afterwards meets a live stream. EXPECT is used
  // because ASSERT can't return from a function with a result.
  std::unique_ptr<StreamClient> bookClient() {
    auto c = std::make_unique<StreamClient>(server.port());
    c->next();
    c->send(Json{{"type", "subscribe"}, {"channel", "order_book@tier2/0"}});
    EXPECT_TRUE(c->nextOfType("subscribed/order_book"));
    return c;
  }

  RunningServer server;
};

TEST_F(Control, AnswersAPathWithAGivenStatusAndBodyNTimes) {
  const std::string body = R"({"code":23000,"message":"Too Many Requests"})";
  ASSERT_EQ(control("/faults/rest?path=/api/v1/orderBooks&status=429&times=2", body).status, 200);
  for (int i = 0; i < 2; ++i) {
    // The fault was set without a query string and still applies to a request that has one. Both
    // scripted answers are used up here, so the request after the loop gets the real one.
    const HttpResult r = get(server.port(), "/api/v1/orderBooks?filter=all");
    EXPECT_EQ(r.status, 429);
    EXPECT_EQ(r.body, body);
  }
  EXPECT_EQ(get(server.port(), "/api/v1/orderBooks").status, 200);
  // Any status, also for paths the exchange does not serve and for the root.
  control("/faults/rest?path=/&status=405", "challenge");
  const HttpResult root = get(server.port(), "/");
  EXPECT_EQ(root.status, 405);
  EXPECT_EQ(root.body, "challenge");
  EXPECT_EQ(root.headers.at("content-type"), "text/plain");
  control("/faults/rest?path=/api/v1/sendTx&status=400", R"({"code":29500,"message":"invalid signature"})");
  EXPECT_EQ(post(server.port(), "/api/v1/sendTx", "tx_type=1&tx_info=%7B%7D").json()["message"], "invalid signature");
}

TEST_F(Control, ClosesEveryStream) {
  StreamClient a(server.port()), b(server.port());
  a.next();
  b.next();
  ASSERT_EQ(control("/faults/streams/close").status, 200);
  // No message has this type, so the wait ends when the stream closes or after five seconds.
  // closed() then tells the two apart.
  EXPECT_FALSE(a.nextOfType("never", 5000ms));
  EXPECT_TRUE(a.closed());
  EXPECT_EQ(a.closeReason().code, boost::beast::websocket::close_code::normal);
  EXPECT_FALSE(b.nextOfType("never", 5000ms));
  // The command ends the streams open at that moment; a new one is still greeted.
  StreamClient c(server.port());
  EXPECT_EQ((*c.next())["type"], "connected");
}

TEST_F(Control, StopsAndResumesAnsweringPings) {
  StreamClient c(server.port());
  c.next();
  control("/faults/pings?answer=false");
  c.send(Json{{"type", "ping"}});
  // Sent after the ping as a marker: had the ping been answered, its pong would have come first.
  // This proves the silence without waiting for a timeout.
  c.send(Json{{"type", "subscribe"}, {"channel", "height"}});
  auto m = c.next();
  ASSERT_TRUE(m);
  EXPECT_EQ((*m)["type"], "subscribed/height");  // the ping went unanswered
  control("/faults/pings?answer=true");
  c.send(Json{{"type", "ping"}});
  EXPECT_TRUE(c.nextOfType("pong"));
}

TEST_F(Control, DropsAndDelaysUpdates) {
  {
    auto dropped = bookClient();
    control("/faults/updates?drop=true");
    // Whatever was in flight before the switch may still come; then nothing.
    int late = 0;
    // Ends after 300 ms of silence. At ten changes a second about three updates would have come in
    // that time. The limit of 50 keeps the loop from running forever if dropping doesn't work.
    while (auto m = dropped->next(300ms)) {
      ASSERT_EQ((*m)["type"], "update/order_book");
      ASSERT_LT(++late, 50);
    }
  }
  control("/faults/updates?drop=false&delay_ms=400");
  auto client = bookClient();
  StreamClient& c = *client;
  // Taken once the confirmation has been read, so an update may already have been held for a
  // moment. Asking for 350 ms of the 400 leaves room for that.
  const auto subscribed = std::chrono::steady_clock::now();
  auto first = c.nextOfType("update/order_book");
  ASSERT_TRUE(first);
  EXPECT_GE(std::chrono::steady_clock::now() - subscribed, 350ms);
  // Snapshots and answers are not updates: they are not held back.
  c.send(Json{{"type", "ping"}});
  EXPECT_TRUE(c.nextOfType("pong", 1000ms));
  control("/faults/reset");
  const Json state = httpRequest(server.controlPort(), "GET", "/faults").json();
  EXPECT_EQ(state["update_delay_ms"], 0);
  EXPECT_EQ(state["drop_updates"], false);
}

TEST_F(Control, DrivesTheBookAboveTheClocksPace) {
  auto c = bookClient();
  // With a 5 ms tick there are about 100 ticks in the half second measured, or some 2'000 steps.
  // The clock's own pace would give about five updates, so the limit of 100 separates the two with
  // room for a slow machine.
  ASSERT_EQ(control("/market/book?steps_per_tick=20").status, 200);
  // At the clock's pace a book changes ten times a second; driven, far more.
  int updates = 0;
  const auto until = std::chrono::steady_clock::now() + 500ms;
  while (std::chrono::steady_clock::now() < until) {
    auto m = c->next();
    ASSERT_TRUE(m);
    ASSERT_EQ((*m)["type"], "update/order_book");
    ++updates;
  }
  EXPECT_GT(updates, 100);
  EXPECT_EQ(httpRequest(server.controlPort(), "GET", "/").json()["book_steps_per_tick"], 20);
}

TEST_F(Control, RefusesBadCommands) {
  EXPECT_EQ(control("/faults/pings?answer=maybe").status, 400);
  EXPECT_EQ(control("/faults/updates?delay_ms=-5").status, 400);
  // A command with neither setting is an error, not a silent no-op.
  EXPECT_EQ(control("/faults/updates").status, 400);
  // A path must begin with a slash. The next line tries a status just below 100, the lowest HTTP
  // has.
  EXPECT_EQ(control("/faults/rest?path=api&status=429").status, 400);
  EXPECT_EQ(control("/faults/rest?path=/x&status=99").status, 400);
  EXPECT_EQ(control("/market/tick?ms=0").status, 400);
  EXPECT_EQ(control("/market/book?steps_per_tick=5000").status, 400);
  EXPECT_EQ(control("/market/mark?market_id=2048&price=1").status, 400);  // spot has no mark
  EXPECT_EQ(control("/market/mark?market_id=0&price=-1").status, 400);
  EXPECT_EQ(control("/market/mark?market_id=0&price=abc").status, 400);
  EXPECT_EQ(control("/account/tier?account_index=999999&tier=premium").status, 400);
  EXPECT_EQ(control("/nothing").status, 404);
  // The path exists but takes POST, hence 405 and not the 404 of an unknown path.
  EXPECT_EQ(httpRequest(server.controlPort(), "GET", "/faults/reset").status, 405);
  // A valid command after all the refusals still works, and the tick changes from the fixture's 5
  // while the server runs.
  ASSERT_EQ(control("/market/tick?ms=20").status, 200);
  EXPECT_EQ(httpRequest(server.controlPort(), "GET", "/").json()["tick_ms"], 20);
}

TEST_F(Control, PinsAndReleasesAMarketsMark) {
  // Opens a new stream for each reading, so the mark comes from a fresh snapshot and not from an
  // update sent before the command.
  auto statsMark = [&] {
    StreamClient c(server.port());
    c.next();
    c.send(Json{{"type", "subscribe"}, {"channel", "market_stats/all"}});
    auto snap = c.nextOfType("subscribed/market_stats");
    return snap ? (*snap)["market_stats"]["0"]["mark_price"].get<std::string>() : std::string();
  };
  ASSERT_EQ(control("/market/mark?market_id=0&price=1234.5").status, 200);
  EXPECT_EQ(statsMark(), "1234.50");
  // Leaving out the price releases the mark.
  ASSERT_EQ(control("/market/mark?market_id=0").status, 200);
  EXPECT_NE(statsMark(), "1234.50");
}

TEST_F(Control, DelistsAMarketAndDiscountsItsFundingAsTheMarketRecordsSay) {
  auto details = [&](int market) {
    return get(server.port(), "/api/v1/orderBookDetails?market_id=" + std::to_string(market))
        .json()["order_book_details"][0];
  };
  // A market pays funding if it appears in the funding-rates list at all; the rate itself isn't
  // looked at.
  auto paysFunding = [&](int market) {
    const Json rates = get(server.port(), "/api/v1/funding-rates").json();
    for (const Json& r : rates["funding_rates"])
      if (r["market_id"] == market) return true;
    return false;
  };
  // The state before the command is checked too, so that the changes below can be put down to the
  // delisting.
  ASSERT_EQ(details(2)["status"], "active");
  EXPECT_TRUE(paysFunding(2));
  ASSERT_EQ(control("/market/delist?market_id=2").status, 200);
  EXPECT_EQ(details(2)["status"], "inactive");
  EXPECT_EQ(details(2)["market_config"]["force_reduce_only"], true);
  EXPECT_EQ(get(server.port(), "/api/v1/orderBooks?market_id=2").json()["order_books"][0]["status"], "inactive");
  EXPECT_FALSE(paysFunding(2));
  ASSERT_EQ(control("/market/delist?market_id=2&delisted=false").status, 200);
  EXPECT_EQ(details(2)["status"], "active");

  EXPECT_EQ(details(0)["market_config"]["funding_fee_discounts_enabled"], false);
  ASSERT_EQ(control("/market/funding-discount?market_id=0&percent=20").status, 200);
  EXPECT_EQ(details(0)["market_config"]["funding_fee_discounts_enabled"], true);
  // Zero percent is accepted and turns the flag off again; there is no separate command for it.
  ASSERT_EQ(control("/market/funding-discount?market_id=0&percent=0").status, 200);
  EXPECT_EQ(details(0)["market_config"]["funding_fee_discounts_enabled"], false);

  // Bad values for markets, flags, percentages, sides, sizes and accounts. The command is added to
  // the message because a failure in the loop would otherwise not say which one got through.
  for (const char* bad :
       {"/market/delist?market_id=28", "/market/delist?market_id=77", "/market/delist?market_id=2&delisted=maybe",
        "/market/funding-discount?market_id=2048&percent=10", "/market/funding-discount?market_id=0&percent=101",
        "/pool/trade?account_index=100&market_id=0&side=buy&size=1",
        "/pool/trade?account_index=281474976710654&market_id=0&side=up&size=1",
        "/pool/trade?account_index=281474976710654&market_id=0&side=buy&size=0.00001",
        "/account/leases?account_index=999999&amount=100&days=30", "/account/announce?account_index=999999&title=x"})
    EXPECT_EQ(control(bad).status, 400) << bad;
}

TEST(ControlPort, BindsLoopbackOnly) {
  ServerOptions o;
  o.address = "0.0.0.0";
  // Construction stands outside EXPECT_THROW: the address is accepted here and has to be refused
  // by start().
  Server s(o);
  EXPECT_THROW(s.start(), std::runtime_error);
}

}  // namespace
}  // namespace qdx::test

namespace qdx::test {
namespace {

TEST_F(Control, AnswersLoopbackPagesWithCorsAndOthersWithout) {
  const HttpResult page =
      httpRequest(server.controlPort(), "POST", "/faults/reset", {}, {{"origin", "http://127.0.0.1:5173"}});
  EXPECT_EQ(page.status, 200);
  // The origin comes back exactly as sent, port included, not as a wildcard.
  EXPECT_EQ(page.headers.at("access-control-allow-origin"), "http://127.0.0.1:5173");
  const HttpResult other =
      httpRequest(server.controlPort(), "POST", "/faults/reset", {}, {{"origin", "http://evil.test"}});
  // Without this header a browser won't let the page read the answer. The test looks at the header
  // alone, not at whether the command ran.
  EXPECT_EQ(other.headers.count("access-control-allow-origin"), 0u);
}

}  // namespace
}  // namespace qdx::test
