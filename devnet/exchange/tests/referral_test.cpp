// Referral codes over real sockets: a code created once and renamed once, used once per
// wallet with the client's keyed proof, and listed for its owner page by page.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "common/decimal.hpp"
#include "order_request.hpp"
#include "rest/referral_answers.hpp"
#include "signing_client.hpp"
#include "tx/tx_decode.hpp"

namespace qdx::test {
namespace {

// Drives the referral endpoints of a server on a manual clock as three wallets: Alice owns the
// code, Bob and Carol use it. Owner requests go through `call` with Alice's token, while `use`
// posts a wallet's address, the code and a keyed signature without a token. googletest builds a
// new fixture for each test, so every test starts without a code and has to create one, and rename
// it to ALICE1, before a wallet can use that name.
constexpr int64_t kNow = 1'765'000'000'000;
const TestWallet kAlice(0xa1);
const TestWallet kBob(0xb0);
const TestWallet kCarol(0xc0);

class ReferralTest : public ::testing::Test {
 protected:
  ReferralTest() : server(options()), alice(server.port(), kAlice, 4, 1, kNow) {}
  ServerOptions options() {
    ServerOptions o;
    o.clock = clock.clock();
    o.tick_ms = 50;
    return o;
  }
  HttpResult call(const std::string& token, const std::string& method, const std::string& target,
                  const std::string& body = {}) {
    return callWithToken(server.port(), token, method, target, body);
  }
  // The clock counts milliseconds and the token takes seconds: 1'765'000'000'000 becomes
  // 1'765'000'000.
  std::string token() { return alice.token(clock.now() / 1000); }
  std::string index() { return std::to_string(alice.account()); }
  // An object without `code` gives 0, which fails the comparison instead of throwing.
  int code(const HttpResult& r) { return r.json().value("code", 0); }
  int use(const std::string& address, const std::string& referral, std::string signature = {}) {
    // An empty signature asks for the right one to be computed; a test passes its own only to have
    // it refused.
    if (signature.empty()) signature = ReferralAnswers::useSignature(address, referral, kDefaultReferralRequestKey);
    return code(post(server.port(), "/api/v1/referral/use",
                     formEncode({{"l1_address", address},
                                 {"referral_code", referral},
                                 {"discord", ""},
                                 {"telegram", "@bob"},
                                 {"x", ""},
                                 {"signature", signature}})));
  }

  // Members are built in this order, and it matters: `options()` reads the clock while the server
  // is being constructed, and Alice's Trader needs the server's port.
  ManualClock clock{kNow};
  RunningServer server;
  Trader alice;
};

TEST_F(ReferralTest, AnAccountOwnsOneCodeAndRenamesItOnceWithinTheRules) {
  EXPECT_EQ(code(call(token(), "GET", "/api/v1/referral/get?account_index=" + index())), kNotFound);
  EXPECT_EQ(code(call("", "POST", "/api/v1/referral/create", "account_index=" + index())), kInvalidAuth);

  const Json created = call(token(), "POST", "/api/v1/referral/create", "account_index=" + index()).json();
  ASSERT_EQ(created.value("code", 0), 200) << created;
  const std::string generated = created["referral_code"];
  EXPECT_EQ(generated.size(), 8u);
  // The second create is refused, and the read after it shows that the first code was kept.
  EXPECT_EQ(code(call(token(), "POST", "/api/v1/referral/create", "account_index=" + index())),
            kReferralCodeAlreadyExists);
  EXPECT_EQ(call(token(), "GET", "/api/v1/referral/get?account_index=" + index()).json()["referral_code"], generated);

  // Three characters, lower case, an underscore, and fifteen characters. These refusals must not
  // use up the single rename, since ALICE1 is accepted right after them.
  for (const char* bad : {"ABC", "abcd", "ALICE_1", "ABCDEFGHIJKLMNO"})
    EXPECT_EQ(code(call(token(), "POST", "/api/v1/referral/update",
                        "account_index=" + index() + "&new_referral_code=" + bad)),
              kReferralCodeInvalidDescriptive)
        << bad;
  EXPECT_EQ(
      code(call(token(), "POST", "/api/v1/referral/update", "account_index=" + index() + "&new_referral_code=ALICE1")),
      200);
  // ALICE2 has the same form as ALICE1, so only the spent rename can be the reason for this
  // refusal.
  EXPECT_EQ(
      code(call(token(), "POST", "/api/v1/referral/update", "account_index=" + index() + "&new_referral_code=ALICE2")),
      kReferralCodeAlreadyUpdated);
  EXPECT_EQ(call(token(), "GET", "/api/v1/referral/get?account_index=" + index()).json()["referral_code"], "ALICE1");
}

TEST_F(ReferralTest, AWalletUsesACodeOnceWithTheKeyedProofAndTheOwnerListsItsReferrals) {
  call(token(), "POST", "/api/v1/referral/create", "account_index=" + index());
  call(token(), "POST", "/api/v1/referral/update", "account_index=" + index() + "&new_referral_code=ALICE1");

  // The order of these calls carries meaning: neither the wrong key nor the unknown code may cost
  // Bob his one use, because his correct request below still succeeds.
  EXPECT_EQ(use(kBob.address(), "ALICE1", ReferralAnswers::useSignature(kBob.address(), "ALICE1", "wrong-key")),
            kInvalidSignature);
  EXPECT_EQ(use(kBob.address(), "NOSUCH"), kNotFound);
  // Alice's proof is correct here, so she is refused for owning the code and not for her
  // signature.
  EXPECT_EQ(use(kAlice.address(), "ALICE1"), kReferralCannotUseOwnCode);
  EXPECT_EQ(use(kBob.address(), "ALICE1"), 200);
  EXPECT_EQ(use(kBob.address(), "ALICE1"), kReferralCodeAlreadyUsed);
  EXPECT_EQ(use(kCarol.address(), "ALICE1"), 200);

  // One referral a page: the cursor walks on, then reads index -1 and index2 -1.
  const std::string list = "/api/v1/referral/userReferrals?limit=1&l1_address=" + kAlice.address();
  const Json first = get(server.port(), list).json();
  ASSERT_EQ(first["referrals"].size(), 1u) << first;
  EXPECT_EQ(first["referrals"][0]["l1_address"], kBob.address());
  // Given in seconds. The test does not move the clock, so the exact value can be compared.
  EXPECT_EQ(first["referrals"][0]["used_at"], kNow / 1000);
  const Json second = get(server.port(), list + "&cursor=" + first["cursor"].get<std::string>()).json();
  ASSERT_EQ(second["referrals"].size(), 1u) << second;
  EXPECT_EQ(second["referrals"][0]["l1_address"], kCarol.address());
  // The cursor is base64 over a small JSON object, decoded here to see the end marker behind the
  // last referral.
  const Json end = Json::parse(*decodeBase64(second["cursor"].get<std::string>()));
  EXPECT_EQ(end, (Json{{"index", -1}, {"index2", -1}}));
  EXPECT_EQ(get(server.port(), "/api/v1/referral/userReferrals?l1_address=" + kBob.address()).json()["used_code"],
            "ALICE1");
}

// The owner's list counts each referee's trades since the asked start, from the exchange's fills.
TEST_F(ReferralTest, TheOwnersListCarriesEachRefereesTradesSinceTheStart) {
  call(token(), "POST", "/api/v1/referral/create", "account_index=" + index());
  call(token(), "POST", "/api/v1/referral/update", "account_index=" + index() + "&new_referral_code=ALICE1");
  Trader bob(server.port(), kBob, 4, 7, kNow);
  ASSERT_EQ(use(kBob.address(), "ALICE1"), 200);

  // Alice rests a bid at the best bid; Bob sells 300 lots (ETH: 2 price and 4 size decimals) into it.
  const Json levels = get(server.port(), "/api/v1/orderBookOrders?market_id=0&limit=1").json();
  // Parsed to an integer with two decimals, so a price of "3000.50" becomes 300050, the unit the
  // orders below take.
  const int64_t bid = *parseScaled(levels["bids"][0]["price"].get<std::string>(), 2);
  namespace tx = quorlin::tx;
  tx::L2CreateOrderTxInfo rest_bid;
  rest_bid.Order = orderRequest(0, false, 300, bid, 0, 1, kNow);
  // Alice's bid has to be accepted before Bob's sell is sent, or his order would not find it in
  // the book.
  ASSERT_EQ(alice.send(14, alice.sign(rest_bid, 1, kNow)).status, 200);
  tx::L2CreateOrderTxInfo sell;
  sell.Order = orderRequest(0, true, 300, bid, 0, 0, kNow);
  ASSERT_EQ(bob.send(14, bob.sign(sell, 1, kNow)).status, 200);

  const std::string list = "/api/v1/referral/userReferrals?l1_address=" + kAlice.address() + "&stats_start_timestamp=";
  Json stats;
  // An accepted order does not mean the statistics have it yet, so the test polls: at most 50
  // rounds with 20 ms sleeps, about a second in all. The start asked for lies one second before
  // the clock, so the fill falls inside.
  for (int i = 0; i < 50; ++i) {
    stats = get(server.port(), list + std::to_string(kNow - 1000)).json()["referrals"][0]["trade_stats"];
    if (stats.value("count", 0) > 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(stats["count"], 1) << stats;
  // Quote volume in millionths. With a bid of 300'000 the price is 3000.00, 300 lots are 0.03 ETH,
  // the product is 90, and the expected volume is 90'000'000.
  EXPECT_EQ(stats["volume"], std::llround(double(bid) / 100 * 300 / 10'000 * 1e6)) << stats;
  // A start one minute after the clock leaves the fill out. The referee stays listed, with zeros.
  const Json later = get(server.port(), list + std::to_string(kNow + 60'000)).json()["referrals"][0]["trade_stats"];
  EXPECT_EQ(later["count"], 0) << later;
  EXPECT_EQ(later["volume"], 0) << later;
}

}  // namespace
}  // namespace qdx::test
