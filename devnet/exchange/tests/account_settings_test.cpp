// The account's own settings over real sockets: read-only tokens (reads only, then
// revoked), the trading mode and asset margin modes, maker-only keys and account names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <regex>
#include <sstream>

#include "order_request.hpp"
#include "quorlin/signer/tx/json.hpp"
#include "quorlin/signer/wallet/texts.hpp"
#include "signing_client.hpp"

namespace qdx::test {
namespace {

namespace tx = quorlin::tx;
// Milliseconds, the unit of the test clock and of the signing times; token times are in seconds,
// so they use kNow / 1000 = 1'765'000'000 and add multiples of kDayS to it.
constexpr int64_t kNow = 1'765'000'000'000;
constexpr int64_t kDayS = 86'400;
const TestWallet kAlice(0xa1);
const TestWallet kBob(0xb0);

// Each test gets a server of its own on a manual clock, plus alice, a trader whose key sits in
// slot 4. The helpers fall into two groups: createToken and readLimits exercise access tokens over
// HTTP, while setMode and setAssetMode send signed transactions and report through outcome how
// they ended.
class AccountSettingsTest : public ::testing::Test {
 protected:
  AccountSettingsTest() : server(options()), alice(server.port(), kAlice, 4, 1, kNow) {}
  ServerOptions options() {
    ServerOptions o;
    // The server takes its time from the fixture's clock, so a test reaches an expiry by advancing
    // that clock instead of sleeping.
    o.clock = clock.clock();
    o.tick_ms = 50;
    return o;
  }
  HttpResult call(const std::string& token, const std::string& method, const std::string& target,
                  const std::string& body = {}) {
    return callWithToken(server.port(), token, method, target, body);
  }
  // Makes a token at the clock's present time on each call, so it stays usable after a test has
  // advanced the clock. It is signed with alice's key and stops working once that key is revoked.
  std::string aliceToken() { return alice.token(clock.now() / 1000); }
  // Sends a complete, valid request by default, so a test names just the field it wants to differ.
  // The blanks around the name are deliberate: the server is expected to trim " bot " to "bot".
  // The whole JSON answer is returned, so callers can check a refusal's code as well as the token.
  Json createToken(const std::string& token, std::vector<std::pair<std::string, std::string>> extra = {}) {
    std::vector<std::pair<std::string, std::string>> fields{{"account_index", std::to_string(alice.account())},
                                                            {"name", " bot "},
                                                            {"expiry", std::to_string(kNow / 1000 + 30 * kDayS)},
                                                            {"sub_account_access", "false"}};
    // An override first removes the default of the same name and is then appended, so no field is
    // sent twice: {"expiry", x} replaces the default expiry, while "scopes", which has no default,
    // is simply added. The comma operator keeps both steps inside the loop body.
    for (auto& [k, v] : extra)
      std::erase_if(fields, [&](const auto& f) { return f.first == k; }), fields.emplace_back(k, v);
    return call(token, "POST", "/api/v1/tokens/create", formEncode(fields)).json();
  }
  // Folds the two ways of answering into one number: 200 when the read is allowed, otherwise the
  // code from the error body, or 0 if the body carries none. Tests can then compare a refusal such
  // as 20013 directly.
  int readLimits(const std::string& token, int64_t account) {
    const HttpResult r = call(token, "GET", "/api/v1/accountLimits?account_index=" + std::to_string(account));
    return r.status == 200 ? 200 : r.json().value("code", 0);
  }
  // Asks the server each time instead of counting locally, so tests need not know whether a
  // refused transaction used up its nonce. The nonce belongs to the pair of account and key slot,
  // hence both in the query.
  int64_t nextNonce(const Trader& t) {
    return get(server.port(), "/api/v1/nextNonce?account_index=" + std::to_string(t.account()) +
                                  "&api_key_index=" + std::to_string(t.slot()))
        .json()["nonce"]
        .get<int64_t>();
  }
  // The final record's failure code, 0 when it executed.
  int outcome(const HttpResult& sent) {
    // Being accepted over HTTP does not mean the transaction executed, so the final record is
    // fetched by hash afterwards. This is EXPECT and not ASSERT because a fatal assertion can only
    // be used in a function returning void.
    EXPECT_EQ(sent.status, 200) << sent.body;
    const Json r = get(server.port(), "/api/v1/tx?by=hash&value=" + sent.json().value("tx_hash", "")).json();
    // event_info is a string that itself holds JSON, so it has to be parsed a second time. A
    // record without a code counts as executed and yields 0.
    return Json::parse(r["event_info"].get<std::string>()).value("code", 0);
  }
  // Signs the change with a fresh nonce and the current clock, sends it as type 41 and returns the
  // final code, so 0 means the mode really changed and not merely that the request was accepted.
  int setMode(int mode) {
    tx::L2UpdateAccountConfigTxInfo t;
    t.AccountTradingMode = uint8_t(mode);
    return outcome(alice.send(41, alice.sign(t, nextNonce(alice), clock.now())));
  }
  int setAssetMode(int asset, int mode) {
    tx::L2UpdateAccountAssetConfigTxInfo t;
    t.AssetIndex = int16_t(asset);
    t.AssetMarginMode = uint8_t(mode);
    return outcome(alice.send(42, alice.sign(t, nextNonce(alice), clock.now())));
  }
  Json account(int64_t index) {
    return get(server.port(), "/api/v1/account?by=index&value=" + std::to_string(index)).json()["accounts"][0];
  }

  // The order of these three matters, since members are built in the order they are declared:
  // options() reads clock while server is being constructed, and alice needs the port of a running
  // server. Destruction runs the other way, so the server goes before the clock it reads.
  ManualClock clock{kNow};
  RunningServer server;
  Trader alice;
};

TEST_F(AccountSettingsTest, AReadOnlyTokenReadsUntilRevokedAndNeverWrites) {
  const Json created = createToken(aliceToken());
  // Fatal, because a refused creation has no api_token and the conversion to a string on the next
  // line would throw.
  ASSERT_EQ(created["code"], 200) << created;
  const std::string ro = created["api_token"];
  EXPECT_EQ(created["name"], "bot");
  EXPECT_EQ(created["scopes"], "read.*");
  EXPECT_EQ(created["sub_account_access"], false);

  // The list never repeats the token text.
  const Json listed =
      call(aliceToken(), "GET", "/api/v1/tokens?account_index=" + std::to_string(alice.account())).json();
  ASSERT_EQ(listed["api_tokens"].size(), 1u);
  EXPECT_EQ(listed["api_tokens"][0]["api_token"], "");
  EXPECT_EQ(listed["api_tokens"][0]["token_id"], created["token_id"]);

  EXPECT_EQ(readLimits(ro, alice.account()), 200);
  {
    StreamClient stream(server.port());
    // Takes the message that is waiting after the connection opens, so the next one read is the
    // answer to the subscribe.
    stream.next();
    stream.send(Json{
        {"type", "subscribe"}, {"channel", "account_all_orders/" + std::to_string(alice.account())}, {"auth", ro}});
    auto m = stream.next();
    ASSERT_TRUE(m);
    EXPECT_NE((*m)["type"], "error") << m->dump();
  }
  // Writes under it: a signed transaction, a new token, a revocation.
  tx::L2UpdateAccountConfigTxInfo mode;
  mode.AccountTradingMode = 1;
  // The transaction inside is properly signed by alice's key with the right nonce, so the
  // read-only token is the one thing that can be refused. Reading the trading mode afterwards
  // shows that the refusal came before any effect.
  const HttpResult sent = call(ro, "POST", "/api/v1/sendTx",
                               formEncode({{"tx_type", "41"}, {"tx_info", alice.sign(mode, nextNonce(alice), kNow)}}));
  EXPECT_EQ(sent.json()["code"], 20013) << sent.body;
  EXPECT_EQ(account(alice.account())["account_trading_mode"], 0);
  EXPECT_EQ(createToken(ro)["code"], 20013);
  // The form is kept because it is sent twice: refused here under the read-only token, then
  // accepted under the owner's own. dump() turns the numeric token_id into its plain digits.
  const std::string revoke =
      formEncode({{"account_index", std::to_string(alice.account())}, {"token_id", created["token_id"].dump()}});
  EXPECT_EQ(call(ro, "POST", "/api/v1/tokens/revoke", revoke).json()["code"], 20013);

  // Another account's data stays closed to it.
  Trader bob(server.port(), kBob, 4, 7, kNow);
  EXPECT_EQ(readLimits(ro, bob.account()), 20013);

  const Json revoked = call(aliceToken(), "POST", "/api/v1/tokens/revoke", revoke).json();
  EXPECT_EQ(revoked["revoked"], true) << revoked;
  // The same read returned 200 earlier in this test, and the clock has not moved since, so the
  // revocation is what closed it. The token stays in the list, marked as revoked.
  EXPECT_EQ(readLimits(ro, alice.account()), 20013);
  EXPECT_EQ(call(aliceToken(), "GET", "/api/v1/tokens?account_index=" + std::to_string(alice.account()))
                .json()["api_tokens"][0]["revoked"],
            true);
}

TEST_F(AccountSettingsTest, TokensComeFromTheOsRandomSourceNotFromTheSeed) {
  // A second exchange on the same seed and clock, the same wallet and key on it: everything
  // seeded agrees, so only the random source can tell the two accounts' tokens apart.
  RunningServer twin(options());
  Trader twin_alice(twin.port(), kAlice, 4, 1, kNow);
  // The comparison means something only if both exchanges gave the wallet the same account; the
  // request to the twin also reuses alice's index.
  ASSERT_EQ(twin_alice.account(), alice.account());
  const std::string here = createToken(aliceToken())["api_token"];
  const std::string there =
      callWithToken(twin.port(), twin_alice.token(clock.now() / 1000), "POST", "/api/v1/tokens/create",
                    formEncode({{"account_index", std::to_string(alice.account())},
                                {"name", "bot"},
                                {"expiry", std::to_string(kNow / 1000 + 30 * kDayS)},
                                {"sub_account_access", "false"}}))
          .json()["api_token"];
  EXPECT_NE(here, there);
  // "ro:" followed by 48 hex digits, 51 characters in all, which is three 64-bit words of 16
  // digits each.
  for (const std::string& t : {here, there}) EXPECT_TRUE(std::regex_match(t, std::regex("ro:[0-9a-f]{48}"))) << t;
}

// The inverse of the 64-bit Mersenne Twister's output tempering.
uint64_t untemper(uint64_t y) {
  y ^= y >> 43;
  y ^= (y << 37) & 0xFFF7EEE000000000ULL;
  uint64_t x = y;
  // The lowest 17 bits of y are already right, and each round makes the next 17 right from those
  // below them.
  for (int i = 0; i < 4; ++i) x = y ^ ((x << 17) & 0x71D67FFFEDA60000ULL);  // 17 × 4 covers 64 bits
  y = x;
  // The same idea from the top: 29 high bits are right at the start, then 58, then all 64. x still
  // equals y when the loop begins.
  for (int i = 0; i < 3; ++i) x = y ^ ((x >> 29) & 0x5555555555555555ULL);
  return x;
}

TEST_F(AccountSettingsTest, ATokenIsNotPredictedFromTheTokensBeforeIt) {
  // The attack on a token drawn from a Mersenne Twister: 104 tokens of 3 words are its whole
  // state; rebuilt from them, the generator would name the next token anyone is handed.
  std::ostringstream state;
  // 104 × 3 = 312 words, the state size of std::mt19937_64. The tokens must be made one after
  // another with no other creation in between, because the words have to be consecutive outputs,
  // oldest first, as the generator's text form expects.
  for (int i = 0; i < 104; ++i) {
    const std::string t = createToken(aliceToken())["api_token"];
    // Guards the slicing below: the words start at offsets 3, 19 and 35, and the last one ends at
    // 51.
    ASSERT_EQ(t.size(), 51u) << t;
    for (int w = 0; w < 3; ++w) state << untemper(std::stoull(t.substr(3 + 16 * w, 16), nullptr, 16)) << ' ';
  }
  std::mt19937_64 rebuilt;
  std::istringstream(state.str()) >> rebuilt;
  char predicted[64];
  // Separate declarators are evaluated from left to right. Calling rebuilt() three times among the
  // arguments of snprintf would leave the order of the words unspecified.
  const uint64_t a = rebuilt(), b = rebuilt(), c = rebuilt();
  // %016llx pads with zeros to 16 lower-case digits, matching the token format; without the
  // padding a word with leading zeros could never match. The text needs 3 + 48 characters and a
  // terminator, 52 of the 64 available.
  std::snprintf(predicted, sizeof predicted, "ro:%016llx%016llx%016llx", static_cast<unsigned long long>(a),
                static_cast<unsigned long long>(b), static_cast<unsigned long long>(c));
  Trader bob(server.port(), kBob, 4, 7, kNow);
  const std::string bobs = call(bob.token(clock.now() / 1000), "POST", "/api/v1/tokens/create",
                                formEncode({{"account_index", std::to_string(bob.account())},
                                            {"name", "bot"},
                                            {"expiry", std::to_string(kNow / 1000 + 30 * kDayS)},
                                            {"sub_account_access", "false"}}))
                               .json()["api_token"];
  // An empty string would also differ from the prediction and let the test pass without a token
  // having been issued.
  ASSERT_FALSE(bobs.empty());
  EXPECT_NE(bobs, predicted);
}

// The next message on a channel's subscription (its updates or its error), skipping others.
std::optional<Json> nextOn(StreamClient& stream, const std::string& channel, std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < until) {
    auto m =
        stream.next(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()));
    if (!m) return std::nullopt;
    std::string named = m->value("channel", std::string());
    std::replace(named.begin(), named.end(), '/', ':');  // a refused subscribe echoes the name as sent
    if (named == channel) return m;
  }
  return std::nullopt;
}

// Opens the same channel under three tokens, then withdraws two of them one after the other and
// checks that the third keeps receiving. Every stream has to be subscribed before the first
// revocation, since what is tested is the end of a running subscription and not the refusal of a
// new one.
TEST_F(AccountSettingsTest, RevokingAKeyOrAReadOnlyTokenEndsTheStreamsItOpened) {
  Trader second(server.port(), kAlice, 5, 3, kNow);  // another key of the same account
  const std::string ro = createToken(aliceToken())["api_token"];
  const std::string channel = "account_all_orders/" + std::to_string(alice.account());
  const std::string wire = "account_all_orders:" + std::to_string(alice.account());
  // Hands back an owning pointer so the connection stays open for the rest of the test. The first
  // next() takes the message sent on connecting, and the subscription is confirmed before
  // returning, so no later event can overtake it.
  auto subscribed = [&](const std::string& token) {
    auto stream = std::make_unique<StreamClient>(server.port());
    stream->next();
    stream->send(Json{{"type", "subscribe"}, {"channel", channel}, {"auth", token}});
    EXPECT_TRUE(stream->nextOfType("subscribed/account_all_orders"));
    return stream;
  };
  auto under_ro = subscribed(ro), under_key = subscribed(aliceToken()),
       under_second = subscribed(second.token(kNow / 1000));
  // Places a bid under the given trader's key and expects it to execute, which gives the account's
  // order channel something to report.
  auto place = [&](const Trader& t, int64_t size) {
    tx::L2CreateOrderTxInfo bid;
    bid.Order = orderRequest(0, false, size, 100'000, 0, 1, clock.now());
    EXPECT_EQ(outcome(t.send(14, t.sign(bid, nextNonce(t), clock.now()))), 0);
  };

  const std::string revoke = formEncode({{"account_index", std::to_string(alice.account())}, {"token_id", "1"}});
  // This must come before slot 4's key is revoked, because aliceToken() depends on that key.
  ASSERT_EQ(call(aliceToken(), "POST", "/api/v1/tokens/revoke", revoke).json()["revoked"], true);
  const auto ended = nextOn(*under_ro, wire, std::chrono::milliseconds(2'000));
  ASSERT_TRUE(ended);
  EXPECT_EQ((*ended)["type"], "error");
  EXPECT_EQ((*ended)["code"], kInvalidAuth);

  // The key at slot 4 revoked (by its owner's wallet): its token's stream ends, slot 5's does not.
  const HttpResult revoked = alice.send(8, alice.changeKey(tx::Bytes(40, 0), nextNonce(alice), clock.now()));
  ASSERT_EQ(outcome(revoked), 0);
  const auto cut = nextOn(*under_key, wire, std::chrono::milliseconds(2'000));
  ASSERT_TRUE(cut);
  EXPECT_EQ((*cut)["type"], "error");

  // Sent by slot 5, as slot 4 can no longer sign. The order belongs to the shared account, so it
  // would also appear on the two ended streams if they were still subscribed.
  place(second, 500);
  const auto kept = nextOn(*under_second, wire, std::chrono::milliseconds(2'000));
  ASSERT_TRUE(kept);
  EXPECT_EQ((*kept)["type"], "update/account_all_orders");
  // The revoked token cannot subscribe again.
  under_ro->send(Json{{"type", "subscribe"}, {"channel", channel}, {"auth", ro}});
  const auto again = nextOn(*under_ro, wire, std::chrono::milliseconds(2'000));
  ASSERT_TRUE(again);
  EXPECT_EQ((*again)["type"], "error");
  // Waiting out a quiet stream spends the client: these go last.
  EXPECT_FALSE(nextOn(*under_key, wire, std::chrono::milliseconds(300))) << "no order reaches the revoked key's stream";
  EXPECT_FALSE(nextOn(*under_ro, wire, std::chrono::milliseconds(300))) << "nor the revoked token's";
}

TEST_F(AccountSettingsTest, TokenCreationRefusesBadInputAndLapsesAtItsExpiry) {
  const std::string now_s = std::to_string(kNow / 1000);
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> fields;
  };
  // Each case changes one field of an otherwise valid request, so the refusal can be traced to
  // that field. The expiry case uses the current second itself: an expiry has to lie after now,
  // not at it.
  const Case refused[] = {
      {"a blank name", {{"name", "   "}}},
      {"an expiry in the past", {{"expiry", now_s}}},
      {"an expiry past ten years", {{"expiry", std::to_string(kNow / 1000 + 3651 * kDayS)}}},
      {"a writing scope", {{"scopes", "read.*,write.*"}}},
      {"no yes or no for sub-accounts", {{"sub_account_access", "1"}}},
  };
  for (const Case& c : refused) EXPECT_EQ(createToken(aliceToken(), c.fields)["code"], 20001) << c.what;
  EXPECT_EQ(createToken("")["code"], 20013);

  // 3650 days is the longest life accepted and 3651 is refused above, so "ten years" here means 10
  // × 365 days, without leap days.
  const Json longest = createToken(aliceToken(), {{"expiry", std::to_string(kNow / 1000 + 3650 * kDayS)}});
  EXPECT_EQ(longest["code"], 200) << longest;
  const std::string ro = createToken(aliceToken(), {{"expiry", std::to_string(kNow / 1000 + 10)}})["api_token"];
  EXPECT_EQ(readLimits(ro, alice.account()), 200);
  // 10'000 ms brings the clock exactly to the expiry second, where the token is already refused:
  // it works before its expiry, not at it.
  clock.advance(10'000);
  EXPECT_EQ(readLimits(ro, alice.account()), 20013);
}

TEST_F(AccountSettingsTest, SubAccountAccessOpensTheOwnersSubAccountsOnly) {
  const HttpResult made = alice.send(9, alice.sign(tx::L2CreateSubAccountTxInfo{}, nextNonce(alice), kNow));
  ASSERT_EQ(outcome(made), 0);
  // The new account's index is in the "a" field of the executed transaction's event_info, again
  // JSON within a string.
  const int64_t sub =
      Json::parse(get(server.port(), "/api/v1/tx?by=hash&value=" + made.json()["tx_hash"].get<std::string>())
                      .json()["event_info"]
                      .get<std::string>())["a"];
  // The two tokens differ in this flag alone, so the opposite answers for the same sub-account
  // come from it.
  const std::string with = createToken(aliceToken(), {{"sub_account_access", "true"}})["api_token"];
  const std::string without = createToken(aliceToken())["api_token"];
  EXPECT_EQ(readLimits(with, sub), 200);
  EXPECT_EQ(readLimits(without, sub), 20013);
}

TEST_F(AccountSettingsTest, UnifiedModeHoldsMarginAssetsAndLeavesOnlyWithoutThem) {
  constexpr int kEth = 1, kUsdc = 3;
  EXPECT_EQ(setAssetMode(kEth, 1), 21613) << "classic accounts have no margin assets";
  // The account starts in mode 0, and asking for the mode it already has is refused with a code of
  // its own.
  EXPECT_EQ(setMode(0), 21142);
  ASSERT_EQ(setMode(1), 0);
  EXPECT_EQ(account(alice.account())["account_trading_mode"], 1);

  EXPECT_EQ(setAssetMode(kUsdc, 1), 21613) << "USDC is always unified";
  EXPECT_EQ(setAssetMode(2, 1), 21613) << "an asset that may not serve as margin";
  ASSERT_EQ(setAssetMode(kEth, 1), 0);
  // Tells three states apart: "enabled", "disabled" and not being listed at all. The last one
  // matters after the return to classic mode, when an asset without a balance drops out of the
  // list.
  auto ethMode = [&] {
    const Json assets = account(alice.account())["assets"];
    for (const Json& a : assets)
      if (a["asset_id"] == kEth) return a["margin_mode"].get<std::string>();
    return std::string("not listed");
  };
  EXPECT_EQ(ethMode(), "enabled");

  // Leaving takes two steps in a fixed order: the asset's margin mode is switched off first, and
  // only then does setMode(0) succeed.
  EXPECT_EQ(setMode(0), 21613) << "a margined asset keeps the account unified";
  ASSERT_EQ(setAssetMode(kEth, 0), 0);
  EXPECT_EQ(ethMode(), "disabled");
  EXPECT_EQ(setMode(0), 0);
  EXPECT_EQ(ethMode(), "not listed") << "a classic account lists only what it holds";
  EXPECT_EQ(account(alice.account())["account_trading_mode"], 0);
}

TEST_F(AccountSettingsTest, AUnifiedAccountsUsdcIsOneMarginBalanceThatWithdrawalsAndTransfersDrawOn) {
  // Returns the account's entry for asset 3, or a null Json if it has none, in which case the
  // comparisons that follow fail.
  auto usdc = [&](int64_t index) {
    const Json record = account(index);
    for (const Json& a : record["assets"])
      if (a["asset_id"] == 3) return a;
    return Json();
  };
  // 100,000 on each route to begin with: one balance of 200,000 once unified.
  ASSERT_EQ(setMode(1), 0);
  const Json one = usdc(alice.account());
  EXPECT_EQ(one["balance"], "0.000000");
  EXPECT_EQ(one["margin_balance"], "200000.000000");
  EXPECT_EQ(one["margin_mode"], "enabled");
  EXPECT_EQ(account(alice.account())["collateral"], "200000.000000");
  EXPECT_EQ(account(alice.account())["total_asset_value"], "200000.000000");

  // The client withdraws and transfers a unified account's USDC from the spot route.
  tx::L2WithdrawTxInfo w;
  w.AssetIndex = 3;
  w.RouteType = 1;
  // Amounts are in millionths: this is 150,000 USDC, more than the 100,000 the spot route held
  // before unifying, so it can succeed only against the joint balance. 200,000 - 150,000 leaves
  // 50,000.
  w.Amount = 150'000'000'000;
  EXPECT_EQ(outcome(alice.send(13, alice.sign(w, nextNonce(alice), clock.now()))), 0);
  EXPECT_EQ(account(alice.account())["collateral"], "50000.000000");
  Trader bob(server.port(), kBob, 4, 7, kNow);
  tx::L2TransferTxInfo t;
  t.ToAccountIndex = bob.account();
  t.AssetIndex = 3;
  t.FromRouteType = 1;
  t.ToRouteType = 1;
  t.Amount = 30'000'000'000;
  t.USDCFee = 1'000'000;
  t.AccountIndex = alice.account();
  t.ApiKeyIndex = alice.slot();
  t.Nonce = nextNonce(alice);
  // The wallet signs a text built from the transaction's fields, so account, key slot, nonce,
  // amount and fee must be filled in beforehand. The same t.Nonce is then passed to sign() so that
  // both signatures speak of one transaction.
  t.L1Sig = alice.wallet().sign(quorlin::wallet::GetL1SignatureBody(t, 304));
  EXPECT_EQ(outcome(alice.send(12, alice.sign(t, t.Nonce, clock.now()))), 0);
  // 50,000 less the 30,000 sent and the fee of 1 USDC is 19,999. The fee falls on the sender: bob
  // gains the full 30,000.
  EXPECT_EQ(account(alice.account())["collateral"], "19999.000000");
  EXPECT_EQ(usdc(bob.account())["balance"], "130000.000000") << "a classic account keeps its spot route";

  // Nor is there anything to move between a unified account's own routes.
  tx::L2TransferTxInfo own;
  own.ToAccountIndex = alice.account();
  own.AssetIndex = 3;
  own.FromRouteType = 0;
  own.ToRouteType = 1;
  own.Amount = 1'000'000;
  EXPECT_EQ(outcome(alice.send(12, alice.sign(own, nextNonce(alice), clock.now()))), kInvalidMarginMode);
}

TEST_F(AccountSettingsTest, AnAssetsMarginIsReleasedOnlyAsFarAsTheOpenOrdersAndPositionsLeaveIt) {
  constexpr int kEth = 1;
  ASSERT_EQ(setMode(1), 0);
  ASSERT_EQ(setAssetMode(kEth, 1), 0);
  ASSERT_EQ(httpRequest(server.controlPort(), "POST",
                        "/account/asset?account_index=" + std::to_string(alice.account()) + "&asset_id=1&amount=10")
                .status,
            200);
  // Moves ETH between alice's own routes, where 1 is spot and 0 is margin: move(1, 0, n) puts it
  // up as margin and move(0, 1, n) takes it back.
  auto move = [&](int from, int to, int64_t units) {
    tx::L2TransferTxInfo t;
    t.ToAccountIndex = alice.account();
    t.AssetIndex = kEth;
    t.FromRouteType = uint8_t(from);
    t.ToRouteType = uint8_t(to);
    t.Amount = units;
    return outcome(alice.send(12, alice.sign(t, nextNonce(alice), clock.now())));
  };
  constexpr int64_t kOneEth = 100'000'000;
  ASSERT_EQ(move(1, 0, 10 * kOneEth), 0);
  const double price = std::stod(get(server.port(), "/api/v1/assetDetails?asset_id=1")
                                     .json()["asset_details"][0]["index_price"]
                                     .get<std::string>());
  const double backing = 10 * price * 0.5;  // ETH's loan-to-value
  const double value = std::stod(account(alice.account())["total_asset_value"].get<std::string>());
  // Ten ETH at half their value count 5 × price, so a price off by a cent shifts the sum by 0.05,
  // within the tolerance of 0.1.
  EXPECT_NEAR(value, 200'000 + backing, 0.1)
      << "margined ETH counts in the account value (at the index price shown to the cent)";

  // A resting bid far below the mark holding all the USDC and half of what the ETH backs.
  const double margin = value - backing / 2;
  tx::L2CreateOrderTxInfo bid;
  // Solves for the size that ties up this margin: at a price of 1,000 and a 5% requirement one
  // unit needs 50, and sizes count in ten-thousandths. A margin of 207,500 gives 4,150 units, sent
  // as 41'500'000. The price 100'000 is the same 1,000 in hundredths.
  bid.Order = orderRequest(0, false, int64_t(margin / (1'000 * 0.05) * 1e4), 100'000, 0, 1, clock.now());
  ASSERT_EQ(outcome(alice.send(14, alice.sign(bid, nextNonce(alice), clock.now()))), 0);
  EXPECT_EQ(move(0, 1, 10 * kOneEth), kNotEnoughCollateral) << "the whole ETH margin is what the bid stands on";
  EXPECT_EQ(move(0, 1, kOneEth), 0) << "a tenth of it is free";
}

TEST_F(AccountSettingsTest, MakerOnlyKeysArePremiumOnlyAndPlaceOnlyPostOnlyOrders) {
  const std::string path = "/api/v1/setMakerOnlyApiKeys";
  // Replaces the whole list of restricted slots, given as JSON text, and returns the answer's
  // code; "[]" lifts the restriction from every slot.
  auto set = [&](const std::string& list) {
    return call(aliceToken(), "POST", path,
                formEncode({{"account_index", std::to_string(alice.account())}, {"api_key_indexes", list}}))
        .json()["code"];
  };
  EXPECT_EQ(set("[4]"), 52002);
  ASSERT_EQ(httpRequest(server.controlPort(), "POST",
                        "/account/tier?account_index=" + std::to_string(alice.account()) + "&tier=premium")
                .status,
            200);
  EXPECT_EQ(set("[9]"), 21109) << "no key at slot 9";
  EXPECT_EQ(set("[2]"), 21110) << "a device slot";
  // A repeated slot is accepted and stored once, as the list read back below shows.
  EXPECT_EQ(set("[4,4]"), 200);
  EXPECT_EQ(call(aliceToken(), "GET", "/api/v1/getMakerOnlyApiKeys?account_index=" + std::to_string(alice.account()))
                .json()["api_key_indexes"],
            Json::array({4}));

  auto order = [&](int tif) {
    tx::L2CreateOrderTxInfo o;
    o.Order.MarketIndex = 0;
    o.Order.BaseAmount = 100;
    o.Order.Price = 100'000;
    o.Order.Type = 0;
    o.Order.TimeInForce = uint8_t(tif);
    o.Order.OrderExpiry = tif == 0 ? 0 : kNow + 28 * 86'400'000LL;
    return outcome(alice.send(14, alice.sign(o, nextNonce(alice), kNow)));
  };
  EXPECT_EQ(order(1), 21705) << "a resting order that may take";
  EXPECT_EQ(order(2), 0) << "post-only";
  EXPECT_EQ(set("[]"), 200);
  // The very order refused with 21705 above now executes, so it was the list that had stopped it
  // and nothing in the order itself.
  EXPECT_EQ(order(1), 0);
}

TEST_F(AccountSettingsTest, AKeyIsRevokedFromAnotherSlotOnlyWithTheOwnersApproval) {
  Trader second(server.port(), kAlice, 5, 9, kNow);
  const tx::Bytes zero(tx::kPubKeySize, 0);
  // Builds slot 5's revocation by hand, since two signers are involved: slot 4's key signs the
  // transaction, and the approver's wallet signs the registration text. The nonce comes from slot
  // 5, the slot being changed, and o.ApiKeyIndex must be set before the text is made from o.
  auto revokeSlot5 = [&](const TestWallet& approver) {
    tx::TransactOpts o = alice.opts(nextNonce(second), kNow);
    o.ApiKeyIndex = 5;  // signed by slot 4's key
    const std::string sig = approver.sign(registrationText(alice.client(), zero, o, kNow));
    return alice.send(8, tx::ToJson(keyChange(alice.client(), zero, sig, o, kNow)));
  };
  // A wrong wallet is turned away in the direct answer to the send, so the code is read there and
  // not through outcome().
  EXPECT_EQ(revokeSlot5(kBob).json()["code"], 21504);
  ASSERT_EQ(outcome(revokeSlot5(kAlice)), 0);
  const Json keys =
      get(server.port(), "/api/v1/apikeys?account_index=" + std::to_string(alice.account())).json()["api_keys"];
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0]["api_key_index"], 4);
}

TEST_F(AccountSettingsTest, TheWalletNamesItsSubAccountsAndNoOneElses) {
  const HttpResult made = alice.send(9, alice.sign(tx::L2CreateSubAccountTxInfo{}, nextNonce(alice), kNow));
  ASSERT_EQ(outcome(made), 0);
  const int64_t sub =
      Json::parse(get(server.port(), "/api/v1/tx?by=hash&value=" + made.json()["tx_hash"].get<std::string>())
                      .json()["event_info"]
                      .get<std::string>())["a"];
  // The token says who is asking, master names the account asked for, and target is the account to
  // be named. Keeping them separate lets the refusals below change one at a time.
  auto name = [&](const std::string& token, int64_t master, int64_t target, const std::string& metadata) {
    return call(token, "POST", "/api/v1/setAccountMetadata",
                formEncode({{"master_account_index", std::to_string(master)},
                            {"target_account_index", std::to_string(target)},
                            {"api_key_index", "0"},
                            {"metadata", metadata}}))
        .json()["code"];
  };
  EXPECT_EQ(name(aliceToken(), alice.account(), sub, R"({"name":"Hedge","description":""})"), 200);
  const Json meta = get(server.port(), "/api/v1/accountMetadata?by=l1_address&value=" + kAlice.address()).json();
  ASSERT_EQ(meta["account_metadatas"].size(), 2u) << meta;
  EXPECT_EQ(meta["account_metadatas"][1]["account_index"], sub);
  EXPECT_EQ(meta["account_metadatas"][1]["name"], "Hedge");
  EXPECT_EQ(account(sub)["name"], "Hedge");

  Trader bob(server.port(), kBob, 4, 7, kNow);
  const std::string bobToken = bob.token(kNow / 1000);
  // Two different checks: bob's token may not speak for alice's master account, and with his own
  // master account it still cannot name a sub-account that is not his.
  EXPECT_EQ(name(bobToken, alice.account(), sub, R"({"name":"Mine"})"), 20013);
  EXPECT_EQ(name(bobToken, bob.account(), sub, R"({"name":"Mine"})"), 21128);
  EXPECT_EQ(name(aliceToken(), alice.account(), sub, "not json"), 20001);
  // None of the three refused requests has touched the name set earlier.
  EXPECT_EQ(account(sub)["name"], "Hedge");
}

}  // namespace
}  // namespace qdx::test
