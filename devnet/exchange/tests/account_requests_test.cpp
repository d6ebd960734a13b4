// What an account asks of the exchange besides transactions, over sockets: its account type,
// acknowledgements of its notifications, and its wallet's airdrop allocations.
#include <gtest/gtest.h>

#include "common/decimal.hpp"
#include "ledgers/pool_ledger.hpp"
#include "order_request.hpp"
#include "rest/tier_answers.hpp"
#include "signing_client.hpp"

namespace qdx::test {
namespace {

namespace tx = quorlin::tx;
// A whole number of seconds, so kNow / 1000 loses nothing when compared with a time the server
// reports in seconds.
constexpr int64_t kNow = 1'765'000'000'000;

// Runs a server on a hand-moved clock, with two traders who hold different wallets. The traders
// take the server's port when they are built, so they must stay declared after it. Each test gets
// a fresh fixture, so tiers, notifications and allocations do not carry over.
class AccountRequests : public ::testing::Test {
 protected:
  AccountRequests()
      : server([this] {
          ServerOptions o;
          o.clock = clock.clock();
          o.tick_ms = 60'000;
          return o;
        }()),
        alice(server.port(), TestWallet(0xa1), 4, 1, kNow),
        bob(server.port(), TestWallet(0xb0), 4, 7, kNow) {}

  // Makes the token anew for each call from the clock's present second, so requests sent after the
  // clock has been advanced carry a token of that time.
  HttpResult call(const Trader& t, const std::string& method, const std::string& target, const std::string& body = {}) {
    return callWithToken(server.port(), t.token(clock.now() / 1000), method, target, body);
  }
  // A negative account stands for the trader's own. Giving another index sends that account with
  // t's token, which is how the tests try to change someone else's tier.
  HttpResult changeTier(const Trader& t, const std::string& tier, int64_t account = -1) {
    return call(t, "POST", "/api/v1/changeAccountTier",
                "account_index=" + std::to_string(account < 0 ? t.account() : account) + "&new_tier=" + tier);
  }
  Json limits(const Trader& t) {
    return call(t, "GET", "/api/v1/accountLimits?account_index=" + std::to_string(t.account())).json();
  }
  // Goes to the control port, apart from the one traders use, and carries no token.
  HttpResult control(const std::string& target, const std::string& body = {}) {
    return httpRequest(server.controlPort(), "POST", target, body);
  }

  ManualClock clock{kNow};  // before the server, which reads it
  RunningServer server;
  Trader alice, bob;
};

TEST_F(AccountRequests, AnAccountChangesItsTypeItselfOnlyWhileNothingIsOpenAndAtMostOnceADay) {
  struct Refusal {
    const char* what;
    std::string tier;
    int code;
  };
  // "standard" is refused because a new account already has that tier; the other two name no tier
  // the exchange knows.
  for (const Refusal& r : std::vector<Refusal>{
           {"no such type", "premium_3", 62002}, {"the type it has", "standard", 62003}, {"blank", "", 62002}}) {
    const HttpResult refused = changeTier(alice, r.tier);
    EXPECT_EQ(refused.status, 400) << r.what;
    EXPECT_EQ(refused.json()["code"], r.code) << r.what << ": " << refused.body;
  }
  // Another account's token, or none, changes nothing.
  EXPECT_EQ(changeTier(bob, "premium", alice.account()).json()["code"], 20013);
  EXPECT_EQ(post(server.port(), "/api/v1/changeAccountTier",
                 "account_index=" + std::to_string(alice.account()) + "&new_tier=premium")
                .json()["code"],
            20013);
  // The refusals left no trace: the tier is unchanged and no time of change is reported, so a
  // failed try does not start the daily interval.
  EXPECT_EQ(limits(alice)["user_tier"], "standard");
  EXPECT_FALSE(limits(alice).contains("user_tier_last_update"));

  const HttpResult ok = changeTier(alice, "premium");
  ASSERT_EQ(ok.status, 200) << ok.body;
  EXPECT_TRUE(modelMismatches(ok.json(), "ChangeAccountTierResponse").empty()) << ok.body;
  Json l = limits(alice);
  EXPECT_EQ(l["user_tier"], "premium");
  EXPECT_EQ(l["user_tier_name"], "premium");
  EXPECT_EQ(l["current_taker_fee_tick"], 280);
  // The successful change records its time in seconds, and the waiting period tested below runs
  // from it.
  EXPECT_EQ(l["user_tier_last_update"], kNow / 1000);

  // Back to standard: not within the day, then not with an open order, then it goes.
  clock.advance(TierAnswers::kMinIntervalMs - 1);
  // One millisecond short of the interval is refused with 62006. At exactly the interval the
  // answer turns to 62005, the open order, which shows that the limit itself counts as waited out.
  EXPECT_EQ(changeTier(alice, "standard").json()["code"], 62006);
  clock.advance(1);
  // Takes the price from a bid already in the book: a buy there stays below the asks, so it rests
  // and keeps the account from changing its type.
  const Json levels = get(server.port(), "/api/v1/orderBookOrders?market_id=0&limit=20").json();
  tx::L2CreateOrderTxInfo bid;
  bid.Order = orderRequest(0, false, 100, *parseScaled(levels["bids"].back()["price"].get<std::string>(), 2), 0, 1,
                           clock.now());
  ASSERT_EQ(alice.send(14, alice.sign(bid, 1, clock.now())).status, 200);
  EXPECT_EQ(changeTier(alice, "standard").json()["code"], 62005);
  tx::L2CancelAllOrdersTxInfo cancel;
  ASSERT_EQ(alice.send(16, alice.sign(cancel, 2, clock.now())).status, 200);
  // The same request was refused just before with 62005; cancelling the order is all that has
  // changed.
  ASSERT_EQ(changeTier(alice, "standard").status, 200);
  EXPECT_EQ(limits(alice)["user_tier"], "standard");
  EXPECT_EQ(limits(alice)["current_taker_fee_tick"], 0);
}

TEST_F(AccountRequests, ANewPremiumAccountTradesAtTheRungItsStakeReaches) {
  // Credits 5,000 first, so the account can pay for the 3,000 staked below.
  ASSERT_EQ(
      control("/account/asset?account_index=" + std::to_string(alice.account()) + "&asset_id=2&amount=5000").status,
      200);
  tx::L2StakeAssetsTxInfo stake;
  stake.StakingPoolIndex = PoolLedger::kStakingPoolIndex;
  stake.ShareAmount = 3'000'000;  // 3,000 QRN at 0.001 QRN a share
  ASSERT_EQ(alice.send(35, alice.sign(stake, 1, kNow)).status, 200);
  // Staking alone does not move the tier. The stake counts once the account turns premium, which
  // then lands on premium_2, where the account without a stake in the test above got plain
  // premium.
  EXPECT_EQ(limits(alice)["user_tier_name"], "standard");
  ASSERT_EQ(changeTier(alice, "premium").status, 200);
  EXPECT_EQ(limits(alice)["user_tier_name"], "premium_2");
}

TEST_F(AccountRequests, AcknowledgedNotificationsAreNotSentToTheNextSubscription) {
  const std::string a = std::to_string(alice.account());
  // The message is sent percent-encoded, and the snapshot below must show it decoded as "Back at
  // 14:00".
  ASSERT_EQ(control("/account/announce?account_index=" + a + "&title=Maintenance&message=Back%20at%2014%3A00").status,
            200);
  ASSERT_EQ(control("/account/announce?account_index=" + a + "&title=Second").status, 200);
  EXPECT_EQ(control("/account/announce?account_index=" + a).status, 400);  // a title is needed
  auto subscribe = [&] {
    // Opens a new connection each time, because the snapshot comes in answer to a subscription.
    // The first message is read and discarded before subscribing, and a missing snapshot gives a
    // null value.
    StreamClient c(server.port());
    c.next();
    c.send(Json{{"type", "subscribe"}, {"channel", "notification/" + a}, {"auth", alice.token(clock.now() / 1000)}});
    auto snapshot = c.nextOfType("subscribed/notification");
    return snapshot ? (*snapshot)["notifs"] : Json();
  };
  Json notifs = subscribe();
  // Two, not three: the announcement refused for want of a title was not stored. They come in the
  // order they were announced.
  ASSERT_EQ(notifs.size(), 2u) << notifs.dump();
  EXPECT_EQ(notifs[0]["kind"], "announcement");
  EXPECT_EQ(notifs[0]["account_index"], alice.account());
  EXPECT_EQ(notifs[0]["content"]["title"], "Maintenance");
  EXPECT_EQ(notifs[0]["content"]["message"], "Back at 14:00");
  const std::string first = notifs[0]["id"].get<std::string>();

  struct Refusal {
    const char* what;
    std::string form;
    int code;
  };
  // These go out with the account's own token, so the refusal is about the parameters, 20001, and
  // not about access, 20013 as for bob below. The empty form leaves out its "&" as well.
  for (const Refusal& r : std::vector<Refusal>{{"an id the account has none of", "notif_id=ann-99", 20001},
                                               {"neither an id nor all", "", 20001},
                                               {"a flag that is no boolean", "ack_all=yes", 20001}}) {
    const HttpResult refused =
        call(alice, "POST", "/api/v1/notification/ack", "account_index=" + a + (r.form.empty() ? "" : "&" + r.form));
    EXPECT_EQ(refused.json()["code"], r.code) << r.what << ": " << refused.body;
  }
  // Only the account itself acknowledges.
  EXPECT_EQ(call(bob, "POST", "/api/v1/notification/ack", "account_index=" + a + "&ack_all=true").json()["code"],
            20013);
  // Neither the malformed requests nor bob's attempt acknowledged anything, so both are sent
  // again.
  EXPECT_EQ(subscribe().size(), 2u);

  ASSERT_EQ(call(alice, "POST", "/api/v1/notification/ack", "account_index=" + a + "&notif_id=" + first).status, 200);
  notifs = subscribe();
  ASSERT_EQ(notifs.size(), 1u);
  EXPECT_EQ(notifs[0]["content"]["title"], "Second");
  // One of the two is already acknowledged by now, and asking for all still succeeds.
  const HttpResult all = call(alice, "POST", "/api/v1/notification/ack", "account_index=" + a + "&ack_all=true");
  ASSERT_EQ(all.status, 200);
  EXPECT_TRUE(modelMismatches(all.json(), "ResultCode").empty());
  EXPECT_TRUE(subscribe().empty());
  // Acknowledging hides a notification from later snapshots but does not delete it: the control
  // port still lists both, now marked.
  const Json kept = httpRequest(server.controlPort(), "GET", "/account/notifications?account_index=" + a).json();
  ASSERT_EQ(kept["notifications"].size(), 2u);
  EXPECT_EQ(kept["notifications"][0]["acknowledged"], true);
  EXPECT_EQ(kept["notifications"][1]["acknowledged"], true);
}

TEST_F(AccountRequests, AWalletsAirdropAllocationsAreReadWithATokenOfOneOfItsAccounts) {
  const std::string wallet = alice.wallet().address();
  const std::string to = "0x00000000000000000000000000000000000000c3";
  // One amount is given as a string and the other as a number; both must read back as strings,
  // "1500.5" and "20".
  ASSERT_EQ(control("/airdrop/allocations?l1_address=" + wallet, R"([{"l1_address":")" + to +
                                                                     R"(","allocation":"1500.5"},{"l1_address":")" +
                                                                     wallet + R"(","allocation":20}])")
                .status,
            200);
  // A short address, a negative amount and an object in place of the list are each refused. The
  // read that follows still finds the two earlier allocations, so a refused list replaces nothing.
  for (const std::string& bad :
       std::vector<std::string>{R"([{"l1_address":"0x12","allocation":"1"}])",
                                R"([{"l1_address":")" + to + R"(","allocation":"-1"}])", R"({"l1_address":1})"})
    EXPECT_EQ(control("/airdrop/allocations?l1_address=" + wallet, bad).status, 400) << bad;

  const HttpResult r = call(alice, "GET", "/api/v1/airdrop?l1_address=" + wallet);
  ASSERT_EQ(r.status, 200) << r.body;
  const Json body = r.json();
  EXPECT_TRUE(modelMismatches(body, "AirdropResponse").empty()) << r.body;
  ASSERT_EQ(body["allocations"].size(), 2u);
  EXPECT_EQ(body["allocations"][0]["l1_address"], to);
  EXPECT_EQ(body["allocations"][0]["allocation"], "1500.5");
  EXPECT_EQ(body["allocations"][1]["allocation"], "20");
  // Another wallet's token, or none, reads nothing; a wallet without allocations has an empty list.
  EXPECT_EQ(call(bob, "GET", "/api/v1/airdrop?l1_address=" + wallet).json()["code"], 20013);
  EXPECT_EQ(get(server.port(), "/api/v1/airdrop?l1_address=" + wallet).json()["code"], 20013);
  // bob's token does open his own wallet, so the refusal above came from the wallet asked for and
  // not from the token itself.
  EXPECT_TRUE(call(bob, "GET", "/api/v1/airdrop?l1_address=" + bob.wallet().address()).json()["allocations"].empty());
  // A posted list replaces the one before it, so an empty list clears the wallet's allocations.
  ASSERT_EQ(control("/airdrop/allocations?l1_address=" + wallet, "[]").status, 200);
  EXPECT_TRUE(call(alice, "GET", "/api/v1/airdrop?l1_address=" + wallet).json()["allocations"].empty());
}

}  // namespace
}  // namespace qdx::test
