// Signed transactions end to end over real sockets: key registration, the checks
// that refuse a transaction without changing anything, lookups, the account_tx
// pushes and the tokens of private calls.
#include <gtest/gtest.h>

#include <cmath>

#include "quorlin/signer/tx/encoding.hpp"
#include "signing_client.hpp"

namespace qdx::test {
namespace {

namespace tx = quorlin::tx;
// Milliseconds, and a whole number of seconds. Transactions take it as it is, while tokens take
// seconds, hence the divisions by 1000 below.
constexpr int64_t kNow = 1'765'000'000'000;
const TestWallet kAlice(0xa1);
const TestWallet kBob(0xb0);

// An order that stays in the book without trading, so a test can send it for its nonce, signature
// or record alone. The expiry lies 28 days ahead in milliseconds and belongs to the order, apart
// from the transaction's own expiry.
tx::L2CreateOrderTxInfo restingBid(int64_t client_index = 0) {
  tx::L2CreateOrderTxInfo o;
  o.Order.MarketIndex = 0;
  o.Order.ClientOrderIndex = client_index;
  o.Order.BaseAmount = 100;  // 0.0100 ETH
  o.Order.Price = 100'000;   // 1000.00: far below the book, and worth the minimum 10 USDC
  o.Order.Type = 0;
  o.Order.TimeInForce = 1;
  o.Order.OrderExpiry = kNow + 28 * 86'400'000LL;
  return o;
}

class Tx : public ::testing::Test {
 protected:
  Tx() : server(options()), alice(server.port(), kAlice, 4, 1, kNow) {}
  ServerOptions options() {
    ServerOptions o;
    o.clock = clock.clock();
    o.tick_ms = 50;
    return o;
  }
  // Asks the server instead of counting locally, so the tests can prove whether a transaction
  // spent its nonce. Alice's key registration has already used nonce 0, so her first own
  // transaction takes 1.
  int64_t nextNonce(const Trader& t) {
    return get(server.port(), "/api/v1/nextNonce?account_index=" + std::to_string(t.account()) +
                                  "&api_key_index=" + std::to_string(t.slot()))
        .json()["nonce"]
        .get<int64_t>();
  }
  Json lookup(const std::string& hash) { return get(server.port(), "/api/v1/tx?by=hash&value=" + hash).json(); }
  // The final record of an accepted send.
  Json outcome(const HttpResult& sent) {
    // Status 200 says only that the transaction was accepted. Whether it executed is in the record
    // looked up by hash: status 2 when it did, 0 when it failed. A non-void function can't use
    // ASSERT, so a refusal is reported here and the lookup still runs.
    EXPECT_EQ(sent.status, 200) << sent.body;
    return lookup(sent.json().value("tx_hash", ""));
  }
  static int failureCode(const Json& record) {
    // The event info is a JSON document stored as a string inside the record, so it needs a parse
    // of its own. A record without a code gives 0.
    return Json::parse(record["event_info"].get<std::string>()).value("code", 0);
  }
  Json accountOf(const Trader& t) {
    return get(server.port(), "/api/v1/account?by=index&value=" + std::to_string(t.account())).json()["accounts"][0];
  }
  Json activeOrders(const Trader& t) {
    // Active orders are private, so the call carries a token. It is made from the manual clock,
    // which is the one the server runs on.
    return httpRequest(server.port(), "GET",
                       "/api/v1/accountActiveOrders?market_id=0&account_index=" + std::to_string(t.account()), {},
                       {{"authorization", t.token(clock.now() / 1000)}})
        .json()["orders"];
  }
  // Turns the decimal text into the integer price that orders use, in units of 0.01: "1000.00"
  // becomes 100000. Rounding matters because a product such as 0.29 * 100 comes out just under 29
  // and a plain cast would give 28.
  int64_t bestAsk() {
    const Json levels = get(server.port(), "/api/v1/orderBookOrders?market_id=0&limit=1").json();
    return std::llround(std::stod(levels["asks"][0]["price"].get<std::string>()) * 100);
  }
  // A transaction of Alice's signed with `expired_at` as its own expiry.
  std::string signExpiring(int64_t nonce, int64_t expired_at) {
    // The options are built as usual and only the expiry is replaced before signing. The signature
    // therefore matches, and a refusal can only be about the expiry.
    tx::TransactOpts o = alice.opts(nonce, kNow);
    o.ExpiredAt = expired_at;
    return tx::ToJson(quorlin::keys::GetTransaction(alice.client(), restingBid(), o, kNow).value());
  }

  // The order of these three members matters, since they are initialised as declared: options()
  // reads the clock while the server is being built, and Alice needs the server's port to register
  // her key. Destruction runs the other way, so the clock outlives the server that uses it.
  ManualClock clock{kNow};
  RunningServer server;
  Trader alice;
};

TEST_F(Tx, TheAddressHasOneMainAccountWithTheStartingBalanceAndTheRegisteredKey) {
  const Json again = get(server.port(), "/api/v1/accountsByL1Address?l1_address=" + kAlice.address()).json();
  ASSERT_EQ(again["sub_accounts"].size(), 1u);
  EXPECT_EQ(again["sub_accounts"][0]["index"], alice.account());
  EXPECT_EQ(again["sub_accounts"][0]["collateral"], "100000.000000");
  const Json by_index = get(server.port(), "/api/v1/account?by=index&value=" + std::to_string(alice.account())).json();
  EXPECT_EQ(by_index["accounts"][0]["l1_address"], kAlice.address());

  const Json keys = get(server.port(), "/api/v1/apikeys?account_index=" + std::to_string(alice.account())).json();
  ASSERT_EQ(keys["api_keys"].size(), 1u);
  EXPECT_EQ(keys["api_keys"][0]["api_key_index"], 4);
  EXPECT_EQ(keys["api_keys"][0]["public_key"], tx::Hex(alice.client().keyManager->PubKeyBytes()));
  EXPECT_EQ(nextNonce(alice), 1);
  EXPECT_EQ(get(server.port(), "/api/v1/account?by=index&value=99999").json()["code"], 21100);
}

TEST_F(Tx, AnAcceptedTransactionCarriesTheSignersHashAndIsFoundByIt) {
  auto signed_tx = quorlin::keys::GetTransaction(alice.client(), restingBid(), alice.opts(1, kNow), kNow).value();
  const HttpResult r = alice.send(14, tx::ToJson(signed_tx));
  ASSERT_EQ(r.status, 200) << r.body;
  // The client computes this hash while signing, so it can look a transaction up even if the
  // response never reaches it. That works only if the server arrives at the same hash.
  EXPECT_EQ(r.json()["tx_hash"], signed_tx.SignedHash);
  const Json found = lookup(signed_tx.SignedHash);
  EXPECT_EQ(found["code"], 200);
  EXPECT_EQ(found["status"], 2);
  EXPECT_EQ(found["type"], 14);
  EXPECT_EQ(found["nonce"], 1);
  EXPECT_EQ(nextNonce(alice), 2);
}

// Starts from one correctly signed order with the right nonce and spoils it in one way per case.
// As no case may spend the nonce, that same order must still be accepted at the end.
TEST_F(Tx, AFaultyTransactionIsRefusedWithItsCodeAndChangesNothing) {
  const std::string good = alice.sign(restingBid(), 1, kNow);
  Trader mallory(server.port(), kBob, 4, 9, kNow);
  auto edited = [&](const std::function<void(Json&)>& edit) {
    Json j = Json::parse(good);
    edit(j);
    return j.dump();
  };
  // Text edits that no JSON value can hold: a member named twice, a number past 64 bits.
  auto replacedText = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  // Puts the extra member straight after the opening brace, giving {"Nonce":1, ... "Nonce":1 ...}.
  // Both copies hold the signed value, so only the repetition can be refused.
  auto repeated = [&](const std::string& member, const std::string& value) {
    return replacedText("{", "{\"" + member + "\":" + value + ",");
  };
  std::string flipped = good;
  // The name, colon and quotes take 7 characters, so this is the fourth character of the base64
  // text. Swapping it for another base64 letter keeps the length and the encoding valid, which
  // leaves the signature check as the one to fail.
  const size_t sig = flipped.find("\"Sig\":\"") + 10;
  flipped[sig] = flipped[sig] == 'A' ? 'B' : 'A';

  // Mallory's key signs a transaction of Alice's account.
  quorlin::keys::QuorlinClient forger = mallory.client();
  // Only the account changes. The key is still Bob's, while the slot (4) and the nonce (1) are
  // right for Alice, so the signature is the only thing wrong.
  forger.accountIndex = alice.account();
  auto forged = quorlin::keys::GetTransaction(forger, restingBid(), alice.opts(1, kNow), kNow).value();

  struct Case {
    const char* what;
    // Wide enough to carry 2^32 + 14, which would turn into 14, a known kind, if it were cut to 32
    // bits on the way.
    int64_t type;
    std::string info;
    int code;
    const char* says = "";
  };
  // The edited cases keep the old signature, yet expect 21501 or 21100 and not 21120, so limits
  // and the account are checked before the signature. The expiry limit is tested one millisecond
  // over, at 600,001. In the last case the original size moves to a member X: "BaseAmount":100
  // becomes "BaseAmount":18446744073709551616,"X":100, which is still well-formed JSON.
  const Case cases[] = {
      {"one signature bit flipped", 14, flipped, 21120},
      {"signed by another key", 14, tx::ToJson(forged), 21120},
      {"a reused nonce", 14, alice.sign(restingBid(), 0, kNow), 21104},
      {"a nonce from the future", 14, alice.sign(restingBid(), 2, kNow), 21104},
      {"expired", 14, alice.sign(restingBid(), 1, kNow - 700'000), 20011},
      {"expiring more than ten minutes ahead", 14, signExpiring(1, kNow + 600'001), 20001,
       "Tx expiration should be set less"},
      {"expiring at the field's limit", 14, signExpiring(1, (int64_t{1} << 48) - 1), 20001,
       "Tx expiration should be set less"},
      {"a base amount past its limit", 14, edited([](Json& j) { j["BaseAmount"] = int64_t{1} << 48; }), 21501},
      {"a price past its width", 14, edited([](Json& j) { j["Price"] = int64_t{1} << 32; }), 21501},
      {"the wrong type code", 15, good, 21501},
      {"an unknown type code", 99, good, 21505},
      {"a known kind plus 2^32", (int64_t{1} << 32) + 14, good, 21505},
      {"an unknown account", 14, edited([](Json& j) { j["AccountIndex"] = 99'999; }), 21100},
      {"a member given twice (the last value would win)", 14, repeated("Nonce", "1"), 21501, "given twice"},
      {"a size just past the 64-bit range", 14, edited([](Json& j) { j["BaseAmount"] = uint64_t{1} << 63; }), 21501},
      {"a size past 64 bits", 14, replacedText("\"BaseAmount\":", "\"BaseAmount\":18446744073709551616,\"X\":"), 21501},
  };
  for (const Case& c : cases) {
    const HttpResult r = alice.send(c.type, c.info);
    EXPECT_EQ(r.status, 400) << c.what;
    EXPECT_EQ(r.json()["code"], c.code) << c.what << ": " << r.body;
    EXPECT_NE(r.json().value("message", "").find(c.says), std::string::npos) << c.what << ": " << r.body;
  }
  // The edits change only what they edit: untouched, the text is the one that was signed.
  EXPECT_EQ(edited([](Json&) {}), good);
  EXPECT_EQ(nextNonce(alice), 1);
  const std::string token = alice.token(kNow / 1000);
  const Json txs = httpRequest(server.port(), "GET",
                               "/api/v1/accountTxs?limit=50&by=account_index&value=" + std::to_string(alice.account()),
                               {}, {{"authorization", token}})
                       .json();
  ASSERT_EQ(txs["txs"].size(), 1u) << txs.dump();  // the key registration only
  EXPECT_EQ(txs["txs"][0]["type"], 8);
  // The good one (expiring exactly ten minutes ahead) still goes through afterwards.
  EXPECT_EQ(alice.send(14, edited([](Json&) {})).status, 200);
}

TEST_F(Tx, ABatchIsCheckedWholeBeforeAnyOfItRuns) {
  auto batch = [&](const std::vector<std::string>& infos) {
    Json types = Json::array(), texts = Json::array();
    for (const auto& i : infos) types.push_back(14), texts.push_back(i);
    return post(server.port(), "/api/v1/sendTxBatch",
                formEncode({{"tx_types", types.dump()}, {"tx_infos", texts.dump()}}));
  };
  // The first order is good by itself and the second skips nonce 2. The next nonce staying at 1
  // shows that the first was not run before the second was checked.
  const HttpResult refused = batch({alice.sign(restingBid(1), 1, kNow), alice.sign(restingBid(2), 3, kNow)});
  EXPECT_EQ(refused.json()["code"], 21104) << refused.body;
  EXPECT_EQ(nextNonce(alice), 1);
  // With nonces 1 and 2, the second is valid only if the check counts the first as spent, although
  // nothing has run yet.
  const HttpResult accepted = batch({alice.sign(restingBid(1), 1, kNow), alice.sign(restingBid(2), 2, kNow)});
  ASSERT_EQ(accepted.status, 200) << accepted.body;
  EXPECT_EQ(accepted.json()["tx_hash"].size(), 2u);
  EXPECT_EQ(nextNonce(alice), 3);
  EXPECT_EQ(batch({}).json()["code"], 21501);
  // 2^32 + 14 is no create order, however its info reads.
  const std::string info = Json::array({alice.sign(restingBid(3), 3, kNow)}).dump();
  const HttpResult wide =
      post(server.port(), "/api/v1/sendTxBatch", formEncode({{"tx_types", "[4294967310]"}, {"tx_infos", info}}));
  EXPECT_EQ(wide.json()["code"], 21505) << wide.body;
  // None of these 51 texts would decode as an order, so this code shows that the count is judged
  // first.
  EXPECT_EQ(batch(std::vector<std::string>(51, "{}")).json()["code"], 21514);
}

TEST_F(Tx, RevokingTheKeyEmptiesTheSlotAndRefusesItsTransactions) {
  ASSERT_EQ(alice.send(8, alice.changeKey(tx::Bytes(40, 0), 1, kNow)).status, 200);
  EXPECT_TRUE(get(server.port(), "/api/v1/apikeys?account_index=" + std::to_string(alice.account()))
                  .json()["api_keys"]
                  .empty());
  // The key change spent nonce 1, so nonce 2 is the right one and the refusal is about the key.
  EXPECT_EQ(alice.send(14, alice.sign(restingBid(), 2, kNow)).json()["code"], 21109);
}

TEST_F(Tx, AccountTxPushesPendingThenFinalOrFailedWithTheScriptedCode) {
  StreamClient c(server.port());
  c.next();
  c.send(Json{{"type", "subscribe"},
              {"channel", "account_tx/" + std::to_string(alice.account())},
              {"auth", alice.token(kNow / 1000)}});
  auto snapshot = c.nextOfType("subscribed/account_tx");
  ASSERT_TRUE(snapshot);
  EXPECT_EQ((*snapshot)["txs"].size(), 1u);

  const std::string first = alice.sign(restingBid(), 1, kNow);
  ASSERT_EQ(alice.send(14, first).status, 200);
  // A transaction is pushed twice, first as pending and then with its outcome. Both have to be
  // read before the next send, or a leftover push would be taken for that of the following
  // transaction.
  auto pending = c.nextOfType("update/account_tx");
  auto final = c.nextOfType("update/account_tx");
  ASSERT_TRUE(pending && final);
  EXPECT_EQ((*pending)["txs"][0]["status"], 1);
  EXPECT_EQ((*final)["txs"][0]["status"], 2);
  EXPECT_EQ((*final)["txs"][0]["hash"], (*pending)["txs"][0]["hash"]);

  // Scripts a failure for one transaction only: the third one below ends with status 2 again. The
  // send itself is still answered with 200, as the failure comes on execution.
  ASSERT_EQ(
      httpRequest(server.controlPort(), "POST", "/tx/fail?code=21739&message=not%20enough%20order%20margin").status,
      200);
  ASSERT_EQ(alice.send(14, alice.sign(restingBid(), 2, kNow)).status, 200);
  c.nextOfType("update/account_tx");
  auto failed = c.nextOfType("update/account_tx");
  ASSERT_TRUE(failed);
  EXPECT_EQ((*failed)["txs"][0]["status"], 0);
  EXPECT_EQ(Json::parse((*failed)["txs"][0]["event_info"].get<std::string>())["code"], 21739);
  EXPECT_EQ(nextNonce(alice), 3);  // a failed execution still spends its nonce

  // A dropped confirmation leaves the lookup as the only way to see the outcome.
  ASSERT_EQ(httpRequest(server.controlPort(), "POST", "/tx/confirmation?drop=true").status, 200);
  const HttpResult third = alice.send(14, alice.sign(restingBid(), 3, kNow));
  c.nextOfType("update/account_tx");
  // Silence can be shown only by waiting, here for 300 ms after the pending push has been read.
  EXPECT_FALSE(c.nextOfType("update/account_tx", std::chrono::milliseconds(300)));
  EXPECT_EQ(lookup(third.json()["tx_hash"])["status"], 2);
}

TEST_F(Tx, PrivateCallsAndChannelsRefuseForgedExpiredAndForeignTokens) {
  const std::string account = std::to_string(alice.account());
  const std::string good = alice.token(kNow / 1000);
  std::string forged = good;
  // Always yields a different digit: 0 becomes 1 and anything else becomes 0. The token keeps its
  // shape and length.
  forged.back() = forged.back() == '0' ? '1' : '0';
  Trader bob(server.port(), kBob, 4, 7, kNow);
  struct Case {
    const char* what;
    std::string token;
    int code;
    const char* says = "";
  };
  constexpr int64_t kTenYearsS = 10 * 365 * 86'400;
  // A token is valid for 3600 seconds from the time it is made for. One made for 3601 seconds ago
  // ended a second ago. One made for 2 seconds ahead has its deadline 3602 seconds away and is
  // refused, while 1 second ahead, tried below, is still allowed.
  const Case cases[] = {
      {"no token", "", 20013},
      {"a flipped signature digit", forged, 20013},
      {"another account's token", bob.token(kNow / 1000), 20013},
      {"expired", alice.token(kNow / 1000 - 3'601), 20001, "expired token"},
      {"a deadline ten years out", alice.token(kNow / 1000 + kTenYearsS), 20001, "invalid deadline"},
      {"a deadline past the hour by more than a second", alice.token(kNow / 1000 + 2), 20001, "invalid deadline"},
      {"not a token", "hello", 20013},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> headers;
    if (!c.token.empty()) headers["authorization"] = c.token;
    const HttpResult r =
        httpRequest(server.port(), "GET", "/api/v1/accountLimits?account_index=" + account, {}, headers);
    EXPECT_EQ(r.status, 400) << c.what;
    EXPECT_EQ(r.json()["code"], c.code) << c.what;
    EXPECT_NE(r.json()["message"].get<std::string>().find(c.says), std::string::npos) << c.what << ": " << r.body;
    EXPECT_EQ(r.body.find(good.substr(good.rfind(':') + 1)), std::string::npos);
    StreamClient s(server.port());
    // The server sends a message of its own on connecting. It must be read off first, so that the
    // next one is the answer to the subscription.
    s.next();
    s.send(Json{{"type", "subscribe"}, {"channel", "account_all_orders/" + account}, {"auth", c.token}});
    auto m = s.next();
    ASSERT_TRUE(m);
    EXPECT_EQ((*m)["type"], "error") << c.what;
    EXPECT_EQ((*m)["code"], c.code) << c.what;
  }
  // A client clock up to a second ahead still makes tokens that work.
  for (const std::string& token : {good, alice.token(kNow / 1000 + 1)})
    EXPECT_EQ(httpRequest(server.port(), "GET", "/api/v1/accountLimits?account_index=" + account, {},
                          {{"authorization", token}})
                  .status,
              200);
  ASSERT_EQ(httpRequest(server.controlPort(), "POST", "/auth/expire").status, 200);
  EXPECT_EQ(
      httpRequest(server.port(), "GET", "/api/v1/accountLimits?account_index=" + account, {}, {{"authorization", good}})
          .json()["code"],
      20001);
  // A token made after the expiry works again.
  clock.advance(1'000);
  EXPECT_EQ(httpRequest(server.port(), "GET", "/api/v1/accountLimits?account_index=" + account, {},
                        {{"authorization", alice.token(clock.now() / 1000)}})
                .status,
            200);
}

}  // namespace
}  // namespace qdx::test

namespace qdx::test {
namespace {

TEST_F(Tx, OrdersAreNamedByTheirIndexAndCancelledByItOrTheClientIndex) {
  auto finalOf = [&](const HttpResult& r) { return lookup(r.json()["tx_hash"].get<std::string>()); };
  const Json first = finalOf(alice.send(14, alice.sign(restingBid(7), 1, kNow)));
  const Json second = finalOf(alice.send(14, alice.sign(restingBid(8), 2, kNow)));
  const int64_t index = Json::parse(first["event_info"].get<std::string>())["i"].get<int64_t>();
  // Exchange indexes start at 2^48, above client indexes such as 7 and 8. One Index member in a
  // cancel can therefore name an order either way.
  EXPECT_GE(index, int64_t{1} << 48);
  EXPECT_EQ(Json::parse(second["event_info"].get<std::string>())["i"].get<int64_t>(), index + 1);

  tx::L2CancelOrderTxInfo by_index;
  by_index.MarketIndex = 0;
  by_index.Index = index;
  EXPECT_EQ(finalOf(alice.send(15, alice.sign(by_index, 3, kNow)))["status"], 2);
  // Gone now: cancelling it again fails on execution, not on acceptance.
  const Json again = finalOf(alice.send(15, alice.sign(by_index, 4, kNow)));
  EXPECT_EQ(again["status"], 0);
  EXPECT_EQ(Json::parse(again["event_info"].get<std::string>())["code"], 21715);
  // The copy keeps the market, and 8 is the client index of the second order, which is still
  // resting.
  tx::L2CancelOrderTxInfo by_client = by_index;
  by_client.Index = 8;
  EXPECT_EQ(finalOf(alice.send(15, alice.sign(by_client, 5, kNow)))["status"], 2);

  // A kind this exchange does not execute is accepted (its nonce spent) and fails with its code.
  tx::L2WithdrawTxInfo withdraw;
  withdraw.AssetIndex = 1;  // only USDC leaves this exchange
  withdraw.Amount = 1'000'000;
  const Json unsupported = finalOf(alice.send(13, alice.sign(withdraw, 6, kNow)));
  EXPECT_EQ(unsupported["status"], 0);
  // The same code that refuses an unknown type outright, but here it stands in the record of an
  // accepted transaction.
  EXPECT_EQ(Json::parse(unsupported["event_info"].get<std::string>())["code"], 21505);
}

TEST_F(Tx, AGroupIsCheckedWholeSoARefusedChildLeavesItsParentUntraded) {
  const int64_t ask = bestAsk();
  // A market buy of 0.0100 ETH, then a stop-loss limit sell priced `below` under its trigger.
  auto oto = [&](double below) {
    tx::L2CreateGroupedOrdersTxInfo g;
    g.GroupingType = 1;
    tx::OrderInfo buy;
    buy.BaseAmount = 100;
    buy.Price = uint32_t(ask * 105 / 100);
    buy.Type = 1;
    buy.TimeInForce = 0;
    tx::OrderInfo stop;
    stop.IsAsk = 1;
    stop.ReduceOnly = 1;  // sized 0: it closes what the buy opens
    stop.Type = 3;
    stop.TimeInForce = 1;
    stop.TriggerPrice = uint32_t(ask * 9 / 10);
    stop.Price = uint32_t(std::llround(stop.TriggerPrice * (1 - below)));
    stop.OrderExpiry = kNow + 28 * 86'400'000LL;
    g.Orders = {buy, stop};
    return g;
  };
  const Json refused = outcome(alice.send(28, alice.sign(oto(0.55), 1, kNow)));
  EXPECT_EQ(refused["status"], 0);
  EXPECT_EQ(failureCode(refused), 21735);
  // The buy would have filled immediately had it run, so an unchanged balance and no position
  // prove that the group was stopped as a whole. Its nonce is spent all the same, so the next
  // group uses 2.
  const Json untouched = accountOf(alice);
  EXPECT_EQ(untouched["collateral"], "100000.000000");
  EXPECT_TRUE(untouched["positions"].empty()) << untouched["positions"].dump();
  EXPECT_TRUE(activeOrders(alice).empty());

  // Within the band the same group goes through: the buy fills and its stop waits.
  const Json placed = outcome(alice.send(28, alice.sign(oto(0.10), 2, kNow)));
  EXPECT_EQ(placed["status"], 2) << placed.dump();
  const Json after = accountOf(alice);
  ASSERT_EQ(after["positions"].size(), 1u);
  EXPECT_EQ(after["positions"][0]["position"], "0.0100");
  EXPECT_EQ(activeOrders(alice).size(), 1u);
}

TEST_F(Tx, AModifyIsCheckedLikeTheOrderItBecomes) {
  const Json rested = outcome(alice.send(14, alice.sign(restingBid(7), 1, kNow)));
  ASSERT_EQ(rested["status"], 2);
  const int64_t index = Json::parse(rested["event_info"].get<std::string>())["i"].get<int64_t>();
  struct Case {
    const char* what;
    int64_t size;   // 0.0001 ETH
    int64_t price;  // 0.01 USDC
    int code;
  };
  // Each case must fail with the same code as a new order and as a modify. The first asks for
  // 100,000,000 units of 0.0001, or 10,000 ETH, which at 1000.00 is 10,000,000 USDC against a
  // balance of 100,000.
  const Case cases[] = {
      {"10,000 ETH: more than the margin carries", 100'000'000, 100'000, 21739},
      {"priced 30 % above the market", 100, bestAsk() * 13 / 10, 21734},
      {"under the minimum size", 10, 100'000, 21706},
  };
  // The resting order took nonce 1. Each pass spends two more even though both transactions fail,
  // so the cases use 2 and 3, 4 and 5, then 6 and 7.
  int64_t nonce = 2;
  for (const Case& c : cases) {
    tx::L2CreateOrderTxInfo fresh = restingBid();
    fresh.Order.BaseAmount = c.size;
    fresh.Order.Price = uint32_t(c.price);
    const Json placed = outcome(alice.send(14, alice.sign(fresh, nonce++, kNow)));
    EXPECT_EQ(failureCode(placed), c.code) << "new order " << c.what;

    tx::L2ModifyOrderTxInfo modify;
    modify.MarketIndex = 0;
    modify.Index = index;
    modify.BaseAmount = c.size;
    modify.Price = uint32_t(c.price);
    const Json modified = outcome(alice.send(17, alice.sign(modify, nonce++, kNow)));
    EXPECT_EQ(modified["status"], 0) << c.what;
    EXPECT_EQ(failureCode(modified), c.code) << "modify " << c.what;
  }
  // The one order left is the first, with its old size and price: no failed modify altered or
  // removed it, and no failed new order came to rest.
  const Json orders = activeOrders(alice);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0]["initial_base_amount"], "0.0100");
  EXPECT_EQ(orders[0]["price"], "1000.00");
}

TEST_F(Tx, AnOrderPastItsOwnExpiryIsRefusedNotRested) {
  tx::L2CreateOrderTxInfo late = restingBid();
  // Only the order's expiry has passed, by one millisecond. The transaction's own expiry is still
  // ahead, so it is accepted and the order then fails on execution.
  late.Order.OrderExpiry = kNow - 1;
  const Json record = outcome(alice.send(14, alice.sign(late, 1, kNow)));
  EXPECT_EQ(record["status"], 0);
  EXPECT_EQ(failureCode(record), 21711);
  EXPECT_TRUE(activeOrders(alice).empty());
}

}  // namespace
}  // namespace qdx::test
