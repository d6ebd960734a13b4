// The REST side over real sockets: every operation answers its model or a
// clear error, market data is deterministic per seed, and bad requests are
// refused without harm.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <filesystem>

#include "rest/catalog.hpp"
#include "signing_client.hpp"
#include "test_client.hpp"

namespace qdx::test {
namespace {

// Runs servers inside this process, on a clock frozen at this time, and checks their answers over
// real sockets. The broadest test takes its requests from the Catalog: `targetFor` and `formFor`
// build them out of `sampleValue`, and `modelMismatches` compares an answer with the operation's
// model. The other tests send fixed requests for bad parameters, reference data, candles, CORS and
// broken connections. The fixture gives each test a fresh server, while the seed and socket tests
// start their own.
constexpr int64_t kNow = 1'765'000'000'000;

// Market data follows from the seed and the time, so two servers can be compared only when both
// are equal. A clock that stands still also lets tests expect exact timestamps.
ServerOptions frozenAt(int64_t now, uint64_t seed = 1) {
  ServerOptions o;
  o.seed = seed;
  o.clock = ManualClock(now).clock();
  o.tick_ms = 50;
  return o;
}

// A plausible value for each parameter the client sends.
std::string sampleValue(const std::string& name) {
  // Values are strings because they go into the query or form as they are. Two choices carry the
  // tests below: the start lies ten hours before the end, which leaves room for five bars of 1h,
  // and account 5 does not exist, which the expected error codes rely on.
  static const std::map<std::string, std::string> values = {
      {"market_id", "0"},
      {"market_index", "0"},
      {"resolution", "1h"},
      {"start_timestamp", std::to_string(kNow - 10 * 3'600'000)},
      {"end_timestamp", std::to_string(kNow)},
      {"count_back", "5"},
      {"limit", "5"},
      {"by", "index"},
      {"value", "5"},
      {"account_index", "5"},
      {"l1_address", "0x00000000000000000000000000000000000000aa"},
      {"api_key_index", "4"},
      {"period", "w"},
      {"kind", "volume"},
      {"timestamp", "1765000000"},
      {"sort_by", "timestamp"},
      {"type", "trade"},
      {"symbol", "ETH"},
      {"index", "0"},
      {"tx_type", "14"},
      {"tx_info", "{}"},
      {"hash", "00"},
      {"rfq_id", "1"},
      {"status", "closed"},
      {"do_l1_transfer", "false"},
  };
  auto it = values.find(name);
  // A name without an entry gets "1", so a new catalog parameter needs a line above only when 1 is
  // not a fitting value for it.
  return it == values.end() ? "1" : it->second;
}

// Builds the path with its query. Credentials are left out even when optional parameters are asked
// for, so a test that needs a token has to add it itself.
std::string targetFor(const OperationEntry& op, bool with_optional = false) {
  std::string query;
  for (const auto& p : op.params) {
    if ((!p.required && !with_optional) || p.place == "header" || p.name == "auth" || p.name == "authorization")
      continue;
    query += (query.empty() ? "" : "&") + p.name + "=" + sampleValue(p.name);
  }
  // A POST carries its parameters in the form, which `formFor` builds, so its target is the bare
  // path.
  if (op.method == "POST") return op.path;
  return query.empty() ? op.path : op.path + "?" + query;
}

// The body to go with `targetFor`: required form fields for a POST, and nothing for other methods.
std::string formFor(const OperationEntry& op) {
  if (op.method != "POST") return {};
  std::string form;
  for (const auto& p : op.params)
    if (p.required && p.place == "form") form += (form.empty() ? "" : "&") + p.name + "=" + sampleValue(p.name);
  return form;
}

class Rest : public ::testing::Test {
 protected:
  RunningServer server{frozenAt(kNow)};
};

TEST_F(Rest, EveryOperationAnswersItsModelOrAClearError) {
  const auto& ops = Catalog::instance().operations();
  // An exact count, so an operation added to or dropped from the catalog fails here until the
  // expectations below have been looked at.
  ASSERT_EQ(ops.size(), 88u);
  // Counts the Market and Empty operations, including those that answer with an expected account
  // or token error. The other groups do not add to it.
  int served = 0;
  for (const auto& op : ops) {
    const HttpResult r =
        op.method == "GET" ? get(server.port(), targetFor(op)) : post(server.port(), targetFor(op), formFor(op));
    const Json body = r.json();
    // Text that is not JSON parses to a discarded value. Stopping here keeps the lookups below
    // from running on it.
    ASSERT_FALSE(body.is_discarded()) << op.name << ": " << r.body;
    // The catalog's handling decides which answer is right for the sample request: a body that
    // fits the model, or one particular error.
    switch (op.handling) {
      case Handling::Market:
      case Handling::Empty: {
        // The account reads served from accounts: account 5 belongs to no address here.
        if (op.name == "accountActiveOrders" || op.name == "accountInactiveOrders" ||
            op.name == "getMakerOnlyApiKeys" || op.name == "tokens" || op.name == "leases") {
          // Refused only because the sample account is unknown, so the operation still counts as
          // served.
          EXPECT_EQ(body["code"], 21100) << op.name;
          ++served;
          break;
        }
        // The account's own referral record and points need its token.
        if (op.name == "referralGet" || op.name == "referralPoints" || op.name == "withdrawHistory" ||
            op.name == "airdrop") {
          // `targetFor` leaves credentials out, so these operations have to ask for a token.
          EXPECT_EQ(body["code"], 20013) << op.name;
          ++served;
          break;
        }
        EXPECT_EQ(r.status, 200) << op.name << ": " << r.body;
        const auto problems = modelMismatches(body, op.model);
        // googletest evaluates the streamed message only on failure, so `front()` is not called on
        // an empty list.
        EXPECT_TRUE(problems.empty()) << op.name << ": " << problems.front();
        ++served;
        break;
      }
      case Handling::Account:
        // Every address has an account; index 5 is none of them.
        if (op.name == "accountsByL1Address") {
          EXPECT_EQ(r.status, 200) << op.name;
          EXPECT_TRUE(modelMismatches(body, op.model).empty()) << op.name;
          break;
        }
        EXPECT_EQ(r.status, 400) << op.name;
        // Quote requests belong to the token's account: without one, no account to look for.
        EXPECT_EQ(body["code"], op.name.rfind("rfq", 0) == 0 ? 20013 : 21100) << op.name;
        break;
      case Handling::TxLookup:
        // The sample hash and index name no transaction on a fresh server.
        EXPECT_EQ(r.status, 400) << op.name;
        EXPECT_EQ(body["code"], 21500) << op.name;
        break;
      case Handling::Pending:
        if (op.name == "sendTx" || op.name == "sendTxBatch") {
          EXPECT_EQ(r.status, 400) << op.name << ": " << r.body;  // the sample is no signed transaction
          break;
        }
        // The catalog files these under Pending, but one of the answer classes serves them. They
        // therefore refuse the sample with 400 and do not reach the 501 for operations without an
        // implementation.
        if (AccountSettings::serves(op.name) || PoolAnswers::serves(op.name) || ReferralAnswers::serves(op.name) ||
            FundsAnswers::serves(op.name) || TierAnswers::serves(op.name) || NotificationAnswers::serves(op.name)) {
          EXPECT_EQ(r.status, 400) << op.name << ": "
                                   << r.body;  // account 5 belongs to no address here; no signed transaction
          break;
        }
        EXPECT_EQ(r.status, 501) << op.name;
        EXPECT_EQ(body["code"], 29500) << op.name;
        // The 501 message must name the operation, so a client can tell which call is not
        // available.
        EXPECT_NE(body["message"].get<std::string>().find(op.name), std::string::npos);
        break;
    }
  }
  // A change here means that an operation has entered or left the Market and Empty groups.
  EXPECT_EQ(served, 56);
}

TEST_F(Rest, OptionalParametersAndTheHooksExtrasAreAccepted) {
  // `trades` with every optional parameter reads an account's fills: one that exists, with its token.
  const Trader alice(server.port(), TestWallet(0xa1), 4, 1, kNow);
  // The client's request hook adds `server` and `optimize`; neither changes the answer.
  for (const char* name : {"orderBookDetails", "candles", "trades", "fundings", "markPriceCandles"}) {
    const OperationEntry& op = *Catalog::instance().byName(name);
    // The extras are appended with `&`, which works because each of these operations already has a
    // parameter, and so a `?`, once the optional ones are included.
    std::string target = targetFor(op, true) + "&server=auth&optimize=true";
    std::map<std::string, std::string> headers;
    if (std::string(name) == "trades") {
      const size_t at = target.find("account_index=5");
      ASSERT_NE(at, std::string::npos) << target;
      // 15 is the length of `account_index=5`, so the replacement swaps the whole pair for Alice's
      // real account.
      target.replace(at, 15, "account_index=" + std::to_string(alice.account()));
      headers["authorization"] = alice.token(kNow / 1000);
    }
    const HttpResult r = httpRequest(server.port(), "GET", target, {}, headers);
    EXPECT_EQ(r.status, 200) << name << ": " << r.body;
    // Comparing with an empty list instead of calling `empty()` makes a failure print the
    // mismatches themselves.
    EXPECT_EQ(modelMismatches(r.json(), op.model), std::vector<std::string>{}) << name << ": " << r.body;
  }
  const HttpResult plain =
      get(server.port(),
          "/api/v1/"
          "candles?market_id=0&resolution=1h&start_timestamp=1764900000000&end_timestamp=1765000000000&count_back=5");
  const HttpResult extra = get(server.port(),
                               "/api/v1/"
                               "candles?market_id=0&resolution=1h&start_timestamp=1764900000000&end_timestamp="
                               "1765000000000&count_back=5&optimize=true&server=x");
  // The frozen clock makes it possible to compare the two bodies byte for byte.
  EXPECT_EQ(plain.body, extra.body);
}

TEST_F(Rest, RefusesMissingAndInvalidParametersWithTheirNames) {
  struct Case {
    const char* target;
    int code;
    const char* mentions;
  };
  // Each request is wrong in one way, and the message must contain the `mentions` text. Market
  // `abc` is no number and gives 20001, while 77 is a valid number without a market and gives
  // 20008. The large values sit at the edges: 9223372036854775808 is one more than a signed 64-bit
  // integer holds, and 18446744073709551616 is 2^64, which would wrap round to market 0 if the
  // parser let it overflow.
  for (const Case& c :
       {Case{"/api/v1/candles?market_id=0&resolution=1h&start_timestamp=1&end_timestamp=2", 20001, "count_back"},
        Case{"/api/v1/candles?market_id=0&resolution=2h&start_timestamp=1&end_timestamp=2&count_back=1", 20001,
             "resolution"},
        Case{"/api/v1/recentTrades?market_id=abc&limit=5", 20001, "market_id"},
        Case{"/api/v1/recentTrades?market_id=77&limit=5", 20008, "order book"},
        Case{"/api/v1/orderBookOrders?market_id=0&limit=-1", 20001, "limit"},
        Case{"/api/v1/trades?limit=5", 20001, "sort_by"}, Case{"/api/v1/assetDetails?asset_id=999", 20001, "asset_id"},
        Case{"/api/v1/fundings?market_id=0&resolution=4h&start_timestamp=1&end_timestamp=2&count_back=0", 20001,
             "resolution"},
        // Numbers past the 64-bit range, and times past what any client sends.
        Case{"/api/v1/partnerStats?account_index=9223372036854775808", 20001, "account_index"},
        Case{"/api/v1/partnerStats?account_index=100&period=9223372036854775808d", 20001, "period"},
        Case{"/api/v1/recentTrades?market_id=18446744073709551616&limit=5", 20001, "market_id"},
        Case{"/api/v1/trades?market_id=0&sort_by=timestamp&limit=5&cursor=-9223372036854775808", 20001, "cursor"},
        Case{"/api/v1/"
             "candlesticks?market_id=0&resolution=1h&start_timestamp=-9223372036854775808&end_timestamp=2&count_back=5",
             20001, "start_timestamp"},
        Case{"/api/v1/"
             "candles?market_id=0&resolution=1h&start_timestamp=1&end_timestamp=9223372036854775807&count_back=5",
             20001, "end_timestamp"},
        Case{"/api/v1/"
             "fundings?market_id=0&resolution=1h&start_timestamp=9223372036854775807&end_timestamp=2&count_back=0",
             20001, "start_timestamp"}}) {
    const HttpResult r = get(server.port(), c.target);
    EXPECT_EQ(r.status, 400) << c.target;
    EXPECT_EQ(r.json()["code"], c.code) << c.target;
    EXPECT_NE(r.json()["message"].get<std::string>().find(c.mentions), std::string::npos) << r.body;
  }
  // An unknown path gives 404 and a known path with the wrong method 405. A broken percent escape
  // is refused with 400 even in a parameter the operation does not have.
  EXPECT_EQ(get(server.port(), "/api/v1/noSuchThing").status, 404);
  EXPECT_EQ(post(server.port(), "/api/v1/orderBooks").status, 405);
  EXPECT_EQ(get(server.port(), "/api/v1/sendTx").status, 405);
  EXPECT_EQ(get(server.port(), "/api/v1/orderBooks?bad=%zz").status, 400);
  // A period longer than the clock has run is every day there is, not an overflow.
  EXPECT_EQ(get(server.port(), "/api/v1/partnerStats?account_index=100&period=9223372036854775807d").status, 200);
}

TEST_F(Rest, MarketsComeFromTheReferenceTables) {
  const Json details = get(server.port(), "/api/v1/orderBookDetails").json();
  const auto& perps = details["order_book_details"];
  const auto& spots = details["spot_order_book_details"];
  // Lower bounds let the tables grow. They are ASSERTs because the lines below index into both
  // lists.
  ASSERT_GE(perps.size(), 5u);
  ASSERT_GE(spots.size(), 2u);
  const Json& eth = perps[0];
  EXPECT_EQ(eth["symbol"], "ETH");
  EXPECT_EQ(eth["market_id"], 0);
  // Amounts are strings that keep their trailing zeros: four decimals here, matching
  // `size_decimals`, and five for BTC below.
  EXPECT_EQ(eth["min_base_amount"], "0.0050");
  EXPECT_EQ(eth["min_quote_amount"], "10.000000");
  EXPECT_EQ(eth["size_decimals"], 4);
  EXPECT_EQ(eth["price_decimals"], 2);
  EXPECT_EQ(eth["default_initial_margin_fraction"], 500);
  EXPECT_EQ(eth["min_initial_margin_fraction"], 200);
  // Six decimals; without the point the digits are 281474976710655, which is 2^48 - 1.
  EXPECT_EQ(eth["order_quote_limit"], "281474976.710655");
  EXPECT_EQ(eth["funding_clamp_big"], "4.0000");
  EXPECT_EQ(eth["market_config"]["rfq_enabled"], true);
  EXPECT_EQ(perps[1]["symbol"], "BTC");
  EXPECT_EQ(perps[1]["min_base_amount"], "0.00020");
  EXPECT_EQ(spots[0]["market_id"], 2048);
  EXPECT_EQ(spots[0]["symbol"], "ETH/USDC");
  EXPECT_EQ(spots[0]["quote_asset_id"], 3);
  // Spot markets are numbered from 2048 upwards, so the id alone tells them apart from the
  // perpetual ones.
  for (const auto& m : spots) EXPECT_GE(m["market_id"].get<int>(), 2048);

  const Json one = get(server.port(), "/api/v1/orderBookDetails?market_id=2049").json();
  // Filtering by a spot id empties the other list.
  EXPECT_TRUE(one["order_book_details"].empty());
  ASSERT_EQ(one["spot_order_book_details"].size(), 1u);
  EXPECT_EQ(one["spot_order_book_details"][0]["min_quote_amount"], "0.001000");

  const Json config = get(server.port(), "/api/v1/systemConfig").json();
  EXPECT_EQ(config["liquidity_pool_index"], 281474976710654LL);

  // The token list names each token's price-service ids where a service knows it.
  std::map<std::string, std::string> ids;
  // Kept in a named variable because the loop walks a part of it. Before C++23, looping straight
  // over a member of the temporary answer would leave a dangling reference.
  const Json tokens = get(server.port(), "/api/v1/tokenlist").json();
  for (const Json& t : tokens["tokens"])
    ids[t["symbol"].get<std::string>()] = t["gecko_id"].get<std::string>() + "|" + t["paprika_id"].get<std::string>();
  // Each entry joins the two ids with a bar, so `bitcoin|` has the first id and lacks the second.
  // A token missing from the list would read as an empty string, not as `|`, so even the check for
  // QRN proves that the token is there.
  EXPECT_EQ(ids["ETH"], "ethereum|eth-ethereum");
  EXPECT_EQ(ids["BTC"], "bitcoin|");
  EXPECT_EQ(ids["LINK"], "|link-chainlink");
  EXPECT_EQ(ids["QRN"], "|");
  const Json status = get(server.port(), "/").json();
  EXPECT_EQ(status["timestamp"], kNow / 1000);
  EXPECT_TRUE(get(server.port(), "/info").json().contains("contract_address"));
}

TEST_F(Rest, CandlesPageBackwardsOldestFirstAndAgreeWithTheTrades) {
  // Asks for the last `count` one-minute bars before `end`. The start lies more than 16'000
  // minutes before kNow, so the count limits the answer and not the start.
  auto candles = [&](int64_t end, int count) {
    return get(server.port(), "/api/v1/candles?market_id=0&resolution=1m&start_timestamp=1764000000000&end_timestamp=" +
                                  std::to_string(end) + "&count_back=" + std::to_string(count))
        .json()["c"];
  };
  const Json page = candles(kNow, 500);
  ASSERT_EQ(page.size(), 500u);
  // A step of exactly one minute proves two things at once: the oldest bar comes first, and no
  // minute is missing.
  for (size_t i = 1; i < page.size(); ++i)
    EXPECT_EQ(page[i]["t"].get<int64_t>() - page[i - 1]["t"].get<int64_t>(), 60'000);
  EXPECT_EQ(candles(kNow, 900).size(), 500u);  // at most 500 a request
  // To page back, the first bar's time becomes the next end. The end is exclusive, so the older
  // page stops one minute before it with no bar repeated.
  const Json older = candles(page[0]["t"].get<int64_t>(), 10);
  EXPECT_EQ(older.back()["t"].get<int64_t>() + 60'000, page[0]["t"].get<int64_t>());

  // An hour bar is the trades of its sixty minutes.
  const int64_t hour = (kNow - 3 * 3'600'000) / 3'600'000 * 3'600'000;
  // Integer division rounds the time down to a full hour: three hours before kNow falls in hour
  // 490274, which begins at 1'764'986'400'000. That hour is over, so its bar is complete. An end
  // one millisecond after its start is enough to select it.
  const Json h =
      get(server.port(), "/api/v1/candles?market_id=0&resolution=1h&start_timestamp=" + std::to_string(hour) +
                             "&end_timestamp=" + std::to_string(hour + 1) + "&count_back=1")
          .json()["c"][0];
  const Json minutes =
      get(server.port(), "/api/v1/candles?market_id=0&resolution=1m&start_timestamp=" + std::to_string(hour) +
                             "&end_timestamp=" + std::to_string(hour + 3'600'000) + "&count_back=60")
          .json()["c"];
  // Needed before the loop and before `minutes[59]`: all sixty bars must be there for the sums to
  // agree.
  ASSERT_EQ(minutes.size(), 60u);
  double volume = 0, high = 0;
  for (const auto& m : minutes) {
    volume += m["v"].get<double>();
    high = std::max(high, m["h"].get<double>());
  }
  EXPECT_EQ(h["t"], hour);
  // Sixty doubles are added up here, and rounding can differ with the order of adding, hence the
  // tolerance. The high is one of the sixty values and can be compared directly.
  EXPECT_NEAR(h["v"].get<double>(), volume, 1e-6);
  EXPECT_DOUBLE_EQ(h["h"].get<double>(), high);
  // The hour shares its `o` with the first minute and its `i` with the last.
  EXPECT_EQ(h["o"], minutes[0]["o"]);
  EXPECT_EQ(h["i"], minutes[59]["i"]);

  const Json trades = get(server.port(), "/api/v1/recentTrades?market_id=0&limit=20").json()["trades"];
  ASSERT_EQ(trades.size(), 20u);
  // Newest first. Equal neighbours are allowed, since several trades can carry the same timestamp.
  for (size_t i = 1; i < trades.size(); ++i) EXPECT_GE(trades[i - 1]["timestamp"], trades[i]["timestamp"]);
  EXPECT_TRUE(trades[0]["price"].is_string());
}

TEST(RestSeed, SameSeedSameDataOtherSeedOtherData) {
  const std::string target =
      "/api/v1/"
      "candles?market_id=1&resolution=15m&start_timestamp=1764000000000&end_timestamp=1765000000000&count_back=200";
  // All three servers stand at the same time, so the seed is the only difference between them: 11
  // for the first two and 12 for the third.
  RunningServer a(frozenAt(kNow, 11)), b(frozenAt(kNow, 11)), c(frozenAt(kNow, 12));
  EXPECT_EQ(get(a.port(), target).body, get(b.port(), target).body);
  // Without this check, a server that ignored its seed would pass the equality tests.
  EXPECT_NE(get(a.port(), target).body, get(c.port(), target).body);
  EXPECT_EQ(get(a.port(), "/api/v1/orderBookDetails").body, get(b.port(), "/api/v1/orderBookDetails").body);
  EXPECT_EQ(get(a.port(), "/api/v1/orderBookOrders?market_id=0&limit=5").body,
            get(b.port(), "/api/v1/orderBookOrders?market_id=0&limit=5").body);
}

TEST_F(Rest, AnswersCorsForLoopbackOrigins) {
  // A browser sends such a preflight by itself before a cross-origin request that carries an
  // Authorization header, and goes on only if the answer allows the origin, the method and the
  // header.
  const HttpResult pre = httpRequest(server.port(), "OPTIONS", "/api/v1/orderBooks", {},
                                     {{"origin", "http://localhost:1430"},
                                      {"access-control-request-method", "GET"},
                                      {"access-control-request-headers", "authorization"}});
  EXPECT_EQ(pre.status, 204);
  // The answer repeats the caller's origin with its port. `at` throws when the header is missing,
  // which also fails the test.
  EXPECT_EQ(pre.headers.at("access-control-allow-origin"), "http://localhost:1430");
  EXPECT_NE(pre.headers.at("access-control-allow-headers").find("authorization"), std::string::npos);
  EXPECT_NE(pre.headers.at("access-control-allow-headers").find("content-type"), std::string::npos);
  EXPECT_NE(pre.headers.at("access-control-allow-methods").find("POST"), std::string::npos);

  const HttpResult ok =
      httpRequest(server.port(), "GET", "/api/v1/orderBooks", {}, {{"origin", "http://127.0.0.1:4173"}});
  EXPECT_EQ(ok.headers.at("access-control-allow-origin"), "http://127.0.0.1:4173");
  // A foreign origin still gets its answer, but without the allow header; it is then the browser
  // that keeps the page from reading it.
  const HttpResult foreign =
      httpRequest(server.port(), "GET", "/api/v1/orderBooks", {}, {{"origin", "http://evil.example"}});
  EXPECT_EQ(foreign.status, 200);
  EXPECT_EQ(foreign.headers.count("access-control-allow-origin"), 0u);
}

TEST_F(Rest, SurvivesOversizedMalformedAndAbandonedRequests) {
  using tcp = boost::asio::ip::tcp;
  boost::asio::io_context io;
  // Sends the bytes as they are on a connection of its own. The socket closes when the lambda
  // returns, so a call that does not read the answer leaves the server with an abandoned request.
  auto raw = [&](const std::string& bytes, bool read_answer) {
    tcp::socket s(io);
    s.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), server.port()));
    boost::asio::write(s, boost::asio::buffer(bytes));
    std::string answer;
    if (read_answer) {
      char buf[512];
      boost::system::error_code ec;
      // One read is enough, because the checks need little more than the first 12 characters, the
      // length of `HTTP/1.1 413`. With the error code, a closed connection gives an empty answer
      // and a failed comparison instead of an exception.
      size_t n = s.read_some(boost::asio::buffer(buf), ec);
      answer.assign(buf, n);
    }
    return answer;
  };
  // The header announces 2 MiB but only 100'000 bytes follow, so the server has to refuse on the
  // announced length; waiting for the whole body would leave the read below without an answer.
  const std::string big = raw(
      "POST /api/v1/sendTx HTTP/1.1\r\nHost: x\r\nContent-Length: 2097152\r\n\r\n" + std::string(100'000, 'a'), true);
  EXPECT_EQ(big.substr(0, 12), "HTTP/1.1 413");
  EXPECT_NE(big.find("\"code\":20001"), std::string::npos);
  EXPECT_EQ(raw("NOT HTTP AT ALL\r\n\r\n", true).substr(0, 12), "HTTP/1.1 400");
  // A single header line of 20'000 characters has its own status, 431, apart from the 400 for text
  // that is not HTTP.
  EXPECT_EQ(raw("GET / HTTP/1.1\r\nX: " + std::string(20000, 'x') + "\r\n\r\n", true).substr(0, 12), "HTTP/1.1 431");
  // Gone halfway through a body.
  raw("POST /api/v1/sendTx HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\ntx_type=1", false);
  // Cut off inside the request line, before the server has a complete header to answer.
  raw("GET /api/v1/orderB", false);
  // The real check for the abandoned requests: a new connection is still served after them.
  EXPECT_EQ(get(server.port(), "/").status, 200);
}

// The exchange's end of every accepted connection on `port` (this process serves it),
// with whether TCP_NODELAY is set on it.
std::vector<bool> acceptedNoDelay(uint16_t port) {
  std::vector<bool> out;
  // On Linux this directory lists the process's open descriptors, each named by its number. The
  // server runs in this process, so the sockets it accepted are among them.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::stoi(entry.path().filename().string());
    sockaddr_in local{}, peer{};
    socklen_t n = sizeof local, m = sizeof peer;
    // The order of the tests matters: getsockname fails on anything but a socket, and the port may
    // be read only once the family is known to be IPv4. The test's own client sockets are open
    // here too, but they have the server's port as their peer and not as their local port, so they
    // drop out.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &n) != 0 || local.sin_family != AF_INET ||
        ntohs(local.sin_port) != port || getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &m) != 0)
      continue;  // not a socket, another port, or the listener itself
    int flag = 0;
    socklen_t size = sizeof flag;
    getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &flag, &size);
    // The flag starts at 0, so a failed getsockopt counts as an option that is not set.
    out.push_back(flag != 0);
  }
  return out;
}

// A small answer goes out at once rather than waiting on Nagle's algorithm for the
// client's delayed acknowledgement: REST, stream and control connections alike.
TEST(Sockets, AcceptedConnectionsSendWithoutDelay) {
  RunningServer server(frozenAt(kNow));
  using tcp = boost::asio::ip::tcp;
  boost::asio::io_context io;
  // Holds the client sockets until the checks are done. Closing one would let the server close its
  // end, which would then be missing from the descriptor list.
  std::vector<std::unique_ptr<tcp::socket>> open;
  for (uint16_t port : {server.port(), server.controlPort()}) {
    auto s = std::make_unique<tcp::socket>(io);
    s->connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
    boost::asio::write(*s, boost::asio::buffer(std::string("GET / HTTP/1.1\r\nHost: x\r\n\r\n")));
    char buf[512];
    s->read_some(boost::asio::buffer(buf));  // answered, so accepted; the connection stays open
    open.push_back(std::move(s));
  }
  StreamClient stream(server.port());
  // The first message shows that the stream connection has been accepted before the descriptors
  // are listed.
  ASSERT_TRUE(stream.next());
  // Two on the REST port, the plain request and the stream, and one on the control port. Comparing
  // whole vectors checks the number of connections along with their flags.
  EXPECT_EQ(acceptedNoDelay(server.port()), (std::vector<bool>{true, true}));
  EXPECT_EQ(acceptedNoDelay(server.controlPort()), (std::vector<bool>{true}));
}

}  // namespace
}  // namespace qdx::test
