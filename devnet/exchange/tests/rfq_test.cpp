// Quote requests over sockets: the owner creates, reads and lists them; scripted
// market makers answer on the control port; the owner places its order or closes.
#include <gtest/gtest.h>

#include "signing_client.hpp"

namespace qdx::test {
namespace {

// Milliseconds since the epoch; the auth tokens need seconds, hence the division by 1000 in
// `call`.
constexpr int64_t kNow = 1'765'000'000'000;

// Members are built in declaration order, and the traders register their keys over HTTP in their
// constructors, so `server` must stay declared before `alice` and `bob`.
class Rfq : public ::testing::Test {
 protected:
  // The lambda captures nothing and can name `clock` only because that member is static. The tick
  // of 60'000 ms keeps periodic work out of a short test.
  Rfq()
      : server([] {
          ServerOptions o;
          o.clock = clock.clock();
          o.tick_ms = 60'000;
          return o;
        }()),
        alice(server.port(), TestWallet(0xa1), 4, 1, kNow),
        bob(server.port(), TestWallet(0xb0), 4, 7, kNow) {}

  // The clock stays at kNow, so a token made for kNow / 1000 = 1'765'000'000 seconds fits the
  // server's time. Only a POST declares a form body; a GET carries its parameters in `target` and
  // leaves `form` empty.
  HttpResult call(const Trader& t, const std::string& method, const std::string& target, const std::string& form = {}) {
    std::map<std::string, std::string> headers{{"authorization", t.token(kNow / 1000)}};
    if (method == "POST") headers["content-type"] = "application/x-www-form-urlencoded";
    return httpRequest(server.port(), method, target, form, headers);
  }
  // Returns the body whatever the HTTP status, so a refused request can be checked by its `code`.
  Json create(const Trader& t, const std::vector<std::pair<std::string, std::string>>& fields) {
    return call(t, "POST", "/api/v1/rfq/create", formEncode(fields)).json();
  }
  HttpResult control(const std::string& target) { return httpRequest(server.controlPort(), "POST", target); }

  // Shared by the tests of this fixture: moving it in one test would carry over to the next in the
  // same process and put the tokens, which are made for kNow, out of step.
  static inline ManualClock clock{kNow};
  RunningServer server;
  Trader alice, bob;
};

TEST_F(Rfq, ARequestCollectsScriptedResponsesAndEndsWhenTheOwnerActs) {
  const Json r = create(alice, {{"market_index", "0"},
                                {"direction", "1"},
                                {"base_amount", "25000"},
                                {"metadata", R"({"mark_price":"3100.5","worst_price":"3120"})"}});
  ASSERT_EQ(r["code"], 200) << r.dump();
  EXPECT_EQ(r["status"], "opened");
  EXPECT_EQ(r["account_index"], alice.account());
  EXPECT_EQ(r["base_amount"], "25000");
  EXPECT_EQ(r["metadata"]["mark_price"], "3100.5");
  // dump() gives the id as JSON text that goes straight into URLs and forms. This relies on a
  // numeric id, as a string would keep its quotes.
  const std::string id = r["id"].dump();

  // The three statuses become three responses in the order listed, so index 1 below is the one
  // with liquidity.
  ASSERT_EQ(control("/rfq/respond?statuses=acknowledged,liquidity_provided,not_interested&rfq_id=" + id).status, 200);
  const Json got = call(alice, "GET", "/api/v1/rfq/get?rfq_id=" + id).json();
  ASSERT_EQ(got["responses"].size(), 3u) << got.dump();
  EXPECT_EQ(got["responses"][1]["status"], "liquidity_provided");
  EXPECT_NE(got["responses"][0]["account_index"], got["responses"][1]["account_index"]);
  // Bob's own token does not open Alice's request: he gets 64008, while an id that does not exist
  // gives 64001.
  EXPECT_EQ(call(bob, "GET", "/api/v1/rfq/get?rfq_id=" + id).json()["code"], 64008);

  const Json second = create(alice, {{"market_index", "1"}, {"direction", "0"}, {"quote_amount", "1000000"}});
  // Asks the server anew on each call, so one lambda shows the list before and after each change.
  auto opened = [&] {
    const Json list =
        call(alice, "GET", "/api/v1/rfq/list?status=opened&account_index=" + std::to_string(alice.account())).json();
    std::vector<Json> ids;
    for (const Json& x : list["rfqs"]) ids.push_back(x["id"]);
    return ids;
  };
  EXPECT_EQ(opened(), (std::vector<Json>{second["id"], r["id"]}));  // newest first

  // Once the order is created the request leaves the opened list, and a later `closed` is refused
  // with 64007. A request that was closed first answers 64006 instead, as the second one shows.
  const Json placed =
      call(alice, "POST", "/api/v1/rfq/update", formEncode({{"rfq_id", id}, {"status", "order_created"}})).json();
  EXPECT_EQ(placed["status"], "order_created");
  EXPECT_EQ(opened(), (std::vector<Json>{second["id"]}));
  EXPECT_EQ(
      call(alice, "POST", "/api/v1/rfq/update", formEncode({{"rfq_id", id}, {"status", "closed"}})).json()["code"],
      64007);

  // Without an id the script answers and closes the newest open request.
  ASSERT_EQ(control("/rfq/respond?statuses=not_interested&close=true").status, 200);
  // The control call named no id, so an empty list shows that it reached the second request, the
  // only one still open.
  EXPECT_TRUE(opened().empty());
  const std::string second_id = second["id"].dump();
  EXPECT_EQ(call(alice, "POST", "/api/v1/rfq/update", formEncode({{"rfq_id", second_id}, {"status", "closed"}}))
                .json()["code"],
            64006);
  EXPECT_EQ(control("/rfq/respond?statuses=acknowledged&rfq_id=" + second_id).status, 400);  // closed
  EXPECT_EQ(control("/rfq/respond?statuses=maybe").status, 400);
}

// The account record the client reads to offer quote requests agrees with the desk,
// which takes them from every account: allowed, in every market that has them.
TEST_F(Rfq, AccountRecordsMayRequestQuotesInEveryMarketThatHasThem) {
  // One lookup goes by address and one by index, for different traders, so both ways of finding an
  // account are covered.
  for (const std::string& target : {"/api/v1/account?by=l1_address&value=" + alice.wallet().address(),
                                    "/api/v1/account?by=index&value=" + std::to_string(bob.account())}) {
    const Json found = get(server.port(), target).json();
    ASSERT_FALSE(found["accounts"].empty()) << target;
    for (const Json& a : found["accounts"]) {
      EXPECT_EQ(a["can_rfq"], true) << target;
      // The empty list sets no limit on markets; it does not mean that none is allowed.
      EXPECT_EQ(a["can_rfq_market_ids"], Json::array()) << target;
    }
  }
}

TEST_F(Rfq, RefusesRequestsItCannotQuote) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> fields;
    int code;
  };
  // Each row expects its own code, so a refusal for the wrong reason shows up. A missing amount
  // (64012), a zero one (64003) and one that is not a whole number (64011) are told apart.
  const Case cases[] = {
      {"unknown market", {{"market_index", "77"}, {"direction", "1"}, {"base_amount", "1"}}, 64002},
      {"market without quote requests", {{"market_index", "2"}, {"direction", "1"}, {"base_amount", "1"}}, 64009},
      {"no amount", {{"market_index", "0"}, {"direction", "1"}}, 64012},
      {"zero size", {{"market_index", "0"}, {"direction", "1"}, {"base_amount", "0"}}, 64003},
      {"malformed quote", {{"market_index", "0"}, {"direction", "1"}, {"quote_amount", "1.5"}}, 64011},
      {"direction out of range", {{"market_index", "0"}, {"direction", "2"}, {"base_amount", "1"}}, 20001},
  };
  for (const Case& c : cases) EXPECT_EQ(create(alice, c.fields)["code"], c.code) << c.what;
  // Sent through httpRequest directly, because `call` would add the token whose absence is tested.
  EXPECT_EQ(httpRequest(server.port(), "GET", "/api/v1/rfq/list?status=opened").json()["code"], 20013);
  EXPECT_EQ(call(alice, "GET", "/api/v1/rfq/get?rfq_id=999").json()["code"], 64001);
}

}  // namespace
}  // namespace qdx::test
