// Public pools, staking and fee-credit leases over sockets: shares minted and burned
// against the pool's value, the operator's minimum share, freezing, unstake lockups and
// lease fees paid by a signed transfer.
#include <gtest/gtest.h>

#include "ledgers/pool_ledger.hpp"
#include "signing_client.hpp"

namespace qdx::test {
namespace {

namespace tx = quorlin::tx;
// Milliseconds, as the clock and the signing calls take them; tokens and series queries want
// seconds and divide by 1,000. It lies 5 h 46 min 40 s into a UTC day, so the hour added in the
// series test stays within the same day.
constexpr int64_t kNow = 1'765'000'000'000;
// Integer units in one USDC: 1,000.000000 USDC is 1'000'000'000 units.
constexpr int64_t kUsdc = 1'000'000;

// The limit is the largest burn b that still leaves op - b at or above rate × (total - b), which
// gives b = (op - rate × total) / (1 - rate). The burn shrinks the total too, hence the divisor.
// Rates are in hundredths of a percent, so 10'000 is 100 % and makes that divisor zero.
TEST(PoolMath, OperatorBurnLimitNeverGoesNegativeNorDividesByZero) {
  struct Case {
    int64_t total, op, rate, limit;
  };
  // The first row: 5 % of 10'000 is 500, leaving 500 spare, and 500 / 0.95 = 526.3 is floored to
  // 526. At a 100 % minimum an operator holding everything may burn everything, while one holding
  // 9'000 of 10'000 may burn nothing.
  for (const Case& c : std::vector<Case>{{10'000, 1'000, 500, 526},
                                         {10'000, 400, 500, 0},  // already under its minimum
                                         {10'000, 500, 500, 0},
                                         {10'000, 10'000, 10'000, 10'000},  // a 100 % minimum
                                         {10'000, 9'000, 10'000, 0},
                                         {0, 0, 500, 0}})
    EXPECT_EQ(operatorBurnLimit(c.total, c.op, c.rate), c.limit) << c.op << " of " << c.total << " at " << c.rate;
}

// The fee is amount × yearly rate × days / (360 × 10'000), with the rate in hundredths of a
// percent. For 10'000 QRN at 12 % over 30 days that is 10'000 × 0.12 / 12 = 100 QRN.
TEST(PoolMath, LeaseFeesAreExactOnA360DayYear) {
  constexpr int64_t qrn = 100'000'000;
  // The last case multiplies out to 4e15 × 1'500 × 90 = 5.4e20 before the division, which is
  // beyond int64_t as well as beyond a double's exact integers, so neither can carry the
  // intermediate product.
  EXPECT_EQ(leaseFee(10'000 * qrn, 1'200, 30), 100 * qrn);
  EXPECT_EQ(leaseFee(1, 1'200, 30), 0);                                  // floored, never rounded up
  EXPECT_EQ(leaseFee(int64_t(4e15), 1'500, 90), 150'000'000'000'000LL);  // past 2^53 on the way
}

// Prices are (seconds, price) pairs in time order. The last price of a day is its close, and a
// return is that close over the previous close, less one, stamped with the start of its day.
TEST(PoolMath, DailyReturnsCompareEachDaysCloseWithTheDayBefore) {
  constexpr int64_t day = 86'400;
  // Five prices over four days give two returns: day 10 has nothing before it, and day 14 would
  // have to divide by the zero close of day 13.
  const std::vector<std::pair<int64_t, double>> prices{{10 * day + 5, 1.0},
                                                       {10 * day + 90, 1.1},  // day 10 closes at 1.1
                                                       {11 * day, 1.21},      // day 11 at 1.21
                                                       {13 * day + 1, 0.0},   // day 13 (no day 12) at 0
                                                       {14 * day + 1, 2.0}};  // nothing against a close of 0
  // Day 11 gives 1.21 / 1.1 - 1 = 0.1. Day 13 is set against day 11, the latest earlier day with a
  // price, and gives 0 / 1.21 - 1 = -1. A gap in the days therefore neither drops a return nor
  // adds an empty one.
  const std::vector<DailyReturn> r = dailyReturns(prices);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].day_s, 11 * day);
  EXPECT_NEAR(r[0].change, 0.1, 1e-12);
  EXPECT_EQ(r[1].day_s, 13 * day);
  EXPECT_NEAR(r[1].change, -1, 1e-12);
  EXPECT_TRUE(dailyReturns({}).empty());
}

// Each test gets its own server, clock and pair of traders, so pool indexes, nonces, balances and
// lease ids start afresh. Time moves only when a test advances the clock, which lets the tests
// compare timestamps exactly.
class PoolLedgerTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, not in the order listed here. The server
  // needs the clock, and both traders need the port of a server that is already running.
  PoolLedgerTest()
      : server([this] {
          ServerOptions o;
          o.clock = clock.clock();
          o.tick_ms = 60'000;
          return o;
        }()),
        alice(server.port(), TestWallet(0xa1), 4, 1, kNow),
        bob(server.port(), TestWallet(0xb0), 4, 7, kNow) {}

  // Sends and returns the executed record: its status and event information.
  template <class Tx>
  Json run(const Trader& t, int type, Tx request) {
    // A reference, so that the increment below reaches the fixture's counter. An account other
    // than alice's is taken for bob's; a third trader would need a counter of its own.
    int64_t& nonce = t.account() == alice.account() ? alice_nonce : bob_nonce;
    // A transaction the ledger refuses still answers 200 here and still uses up its nonce; the
    // refusal shows only in the record fetched next. The type number is passed apart from the
    // request, so the caller has to keep the two in step, such as 18 with a mint and 19 with a
    // burn.
    const HttpResult sent = t.send(type, t.sign(std::move(request), nonce++, clock.now()));
    EXPECT_EQ(sent.status, 200) << sent.body;
    return get(server.port(), "/api/v1/tx?by=hash&value=" + sent.json().value("tx_hash", "")).json();
  }
  static int codeOf(const Json& record) {
    // The event information is JSON text held in a string inside the JSON record, so it takes a
    // second parse.
    const Json e = Json::parse(record.value("event_info", std::string("{}")), nullptr, false);
    // A record without a code yields 0, so comparing with a refusal code also fails when the
    // transaction was carried out after all.
    return e.value("code", 0);
  }
  Json read(const Trader& t, const std::string& target) {
    // The token is made anew from the current clock for each read, in seconds, so it keeps up with
    // a test that has advanced the time.
    return httpRequest(server.port(), "GET", target, {}, {{"authorization", t.token(clock.now() / 1000)}}).json();
  }
  Json account(int64_t index) {
    return get(server.port(), "/api/v1/account?by=index&value=" + std::to_string(index)).json()["accounts"][0];
  }
  Json poolInfo(int64_t pool) { return account(pool)["pool_info"]; }
  int64_t collateral(int64_t index) {
    // The balance arrives as decimal text. Rounding matters: the product of a parsed double and
    // 1'000'000 can land just under the whole number, and plain truncation would then lose a unit.
    return int64_t(std::llround(std::stod(account(index)["collateral"].get<std::string>()) * kUsdc));
  }
  void credit(const Trader& t, int qrn) {
    // Goes through the control port, so it uses no nonce. The amount is in whole QRN, not in
    // units. The assertion ends only this helper, not the test that called it.
    ASSERT_EQ(httpRequest(server.controlPort(), "POST",
                          "/account/asset?account_index=" + std::to_string(t.account()) +
                              "&asset_id=2&amount=" + std::to_string(qrn))
                  .status,
              200);
  }

  // Opens a pool for alice and returns its account index. By default the operator fee is 100'000,
  // shown as 10.00 %, and the minimum operator share 500, shown as 5.00 %: the two fields use
  // different scales.
  int64_t createPool(int64_t shares, int64_t fee = 100'000, int rate = 500) {
    tx::L2CreatePublicPoolTxInfo c;
    c.OperatorFee = fee;
    c.InitialTotalShares = shares;
    c.MinOperatorShareRate = uint16_t(rate);
    const Json r = run(alice, 10, c);
    // An EXPECT rather than an ASSERT, because an ASSERT cannot be used in a function that returns
    // a value. After a failure the function goes on and returns what the record holds.
    EXPECT_EQ(r["status"], kTxExecuted) << r.dump();
    // The new pool's index is the field "a" of the event information. If it is absent the result
    // is 0, which the tests that need a real index catch by checking its range.
    return Json::parse(r.value("event_info", std::string("{}"))).value("a", int64_t(0));
  }
  template <class Tx>
  Tx shares(int64_t pool, int64_t amount) {
    Tx t;
    // Request types name their pool in one of two fields, and the one that exists is chosen at
    // compile time. The branch not taken is never instantiated, so it may name a field that Tx
    // lacks.
    if constexpr (requires { t.PublicPoolIndex; })
      t.PublicPoolIndex = pool;
    else
      t.StakingPoolIndex = pool;
    t.ShareAmount = amount;
    return t;
  }

  ManualClock clock{kNow};  // before the server, which reads it
  RunningServer server;
  Trader alice, bob;
  // The next nonce to sign with, per account. Code that sends a transaction without going through
  // run() has to advance the counter itself once the transaction is accepted, as the lease test
  // does.
  int64_t alice_nonce = 1, bob_nonce = 1;
};

TEST_F(PoolLedgerTest, ACreatedPoolMintsAndBurnsAtItsValueAndHoldsTheOperatorsMinimumShare) {
  const int64_t before = collateral(alice.account());
  // 1,000 USDC at 1,000 shares a USDC; below that no pool opens.
  tx::L2CreatePublicPoolTxInfo small;
  // One share short of the smallest pool: 999'999 shares are 999.999 USDC.
  small.OperatorFee = 100'000;
  small.InitialTotalShares = 999'999;
  small.MinOperatorShareRate = 500;
  EXPECT_EQ(codeOf(run(alice, 10, small)), 21204);
  const int64_t pool = createPool(1'000'000);
  ASSERT_GT(pool, 0);
  // Exactly 1,000 USDC are gone, which also shows that the refused attempt before it took nothing.
  EXPECT_EQ(collateral(alice.account()), before - 1'000 * kUsdc);

  const Json listed =
      get(server.port(), "/api/v1/publicPoolsMetadata?index=281474976710655&limit=100&filter=user").json();
  // Only alice's pool is listed, although the server also runs the liquidity pool and the staking
  // pool: the user filter leaves those out.
  ASSERT_EQ(listed["public_pools"].size(), 1u) << listed.dump();
  EXPECT_EQ(listed["public_pools"][0]["account_index"], pool);
  EXPECT_EQ(listed["public_pools"][0]["master_account_index"], alice.account());
  EXPECT_EQ(listed["public_pools"][0]["total_asset_value"], "1000.000000");
  EXPECT_EQ(poolInfo(pool)["operator_fee"], "10.00");
  EXPECT_EQ(poolInfo(pool)["min_operator_share_rate"], "5.00");

  // The operator's 1,000,000 shares at 5 % carry at most 20,000,000 in all: 19,000,000 more.
  EXPECT_EQ(codeOf(run(bob, 18, shares<tx::L2MintSharesTxInfo>(pool, 19'000'001))), 21209);
  const int64_t bob_before = collateral(bob.account());
  // A share of this untouched pool is worth 0.001 USDC, so 50'000 shares cost 50 USDC.
  const Json minted = run(bob, 18, shares<tx::L2MintSharesTxInfo>(pool, 50'000));
  ASSERT_EQ(minted["status"], kTxExecuted) << minted.dump();
  EXPECT_EQ(collateral(bob.account()), bob_before - 50 * kUsdc);
  const Json bob_record = account(bob.account());
  ASSERT_EQ(bob_record["shares"].size(), 1u) << bob_record.dump();
  EXPECT_EQ(bob_record["shares"][0]["shares_amount"], 50'000);
  EXPECT_EQ(bob_record["shares"][0]["principal_amount"], "50.000000");
  // The same listing filtered by account adds that account's own holding to each pool as
  // account_share.
  const Json mine =
      get(server.port(),
          "/api/v1/publicPoolsMetadata?index=281474976710655&limit=100&filter=account_index&account_index=" +
              std::to_string(bob.account()))
          .json();
  EXPECT_EQ(mine["public_pools"][0]["account_share"]["shares_amount"], 50'000);

  // More than held, and the operator below its minimum, are refused.
  EXPECT_EQ(codeOf(run(bob, 19, shares<tx::L2BurnSharesTxInfo>(pool, 50'001))), 21210);
  // 1,000,000 of 1,050,000 at 5 %: the operator may burn (1,000,000 - 52,500) / 0.95 = 997,368.
  EXPECT_EQ(codeOf(run(alice, 19, shares<tx::L2BurnSharesTxInfo>(pool, 997'369))), 21207);
  // Burning 20'000 of 50'000 shares returns 20 USDC and cuts the principal by the same proportion,
  // from 50 to 30. The two refused burns before it left the totals alone, so 1'000'000 + 30'000
  // shares remain.
  ASSERT_EQ(run(bob, 19, shares<tx::L2BurnSharesTxInfo>(pool, 20'000))["status"], kTxExecuted);
  EXPECT_EQ(collateral(bob.account()), bob_before - 30 * kUsdc);
  EXPECT_EQ(account(bob.account())["shares"][0]["principal_amount"], "30.000000");
  EXPECT_EQ(poolInfo(pool)["total_shares"], 1'030'000);
}

TEST_F(PoolLedgerTest, OnlyItsOperatorEditsAPoolTheFeeNeverRisesAndAFrozenPoolOnlyPaysOut) {
  const int64_t pool = createPool(1'000'000);
  ASSERT_EQ(run(bob, 18, shares<tx::L2MintSharesTxInfo>(pool, 10'000))["status"], kTxExecuted);
  // An update carries every setting, not just the one that changes. Each call below therefore
  // repeats the current values of the others, or a different check could be the one that refuses
  // it.
  auto update = [&](int status, int64_t fee, int rate) {
    tx::L2UpdatePublicPoolTxInfo u;
    u.PublicPoolIndex = pool;
    u.Status = uint8_t(status);
    u.OperatorFee = fee;
    u.MinOperatorShareRate = uint16_t(rate);
    return u;
  };
  EXPECT_EQ(codeOf(run(bob, 11, update(0, 50'000, 500))), 21215);
  // The fee stands at 100'000, so 150'000 would raise it; the halving on the next line is allowed.
  // From then on 50'000 is the value to repeat.
  EXPECT_EQ(codeOf(run(alice, 11, update(0, 150'000, 500))), kInvalidFee);
  ASSERT_EQ(run(alice, 11, update(0, 50'000, 500))["status"], kTxExecuted);
  EXPECT_EQ(poolInfo(pool)["operator_fee"], "5.00");

  // Status 1 freezes the pool. The fee and rate are sent unchanged.
  ASSERT_EQ(run(alice, 11, update(1, 50'000, 500))["status"], kTxExecuted);
  EXPECT_EQ(poolInfo(pool)["status"], 1);
  EXPECT_EQ(codeOf(run(alice, 11, update(0, 50'000, 500))), 21213);  // no way back
  EXPECT_EQ(codeOf(run(bob, 18, shares<tx::L2MintSharesTxInfo>(pool, 1'000))), 21203);
  // Nor does money come in by a transfer: the operator's own (fee-free) one is refused too.
  const int64_t pool_before = collateral(pool), alice_before = collateral(alice.account());
  // Asset 3 is USDC, so this would add 5 USDC to the pool without minting shares for it.
  tx::L2TransferTxInfo gift;
  gift.ToAccountIndex = pool;
  gift.AssetIndex = 3;
  gift.Amount = 5 * kUsdc;
  EXPECT_EQ(codeOf(run(alice, 12, gift)), 21203);
  // Both sides are compared, since a transfer that failed halfway could debit one without
  // crediting the other.
  EXPECT_EQ(collateral(pool), pool_before);
  EXPECT_EQ(collateral(alice.account()), alice_before);
  // Frozen, the operator may leave whole.
  ASSERT_EQ(run(alice, 19, shares<tx::L2BurnSharesTxInfo>(pool, 1'000'000))["status"], kTxExecuted);
  // Bob leaves second on purpose. The operator's whole burn ran while his 10'000 shares were still
  // out; an open pool would have capped it at (1'000'000 - 50'500) / 0.95 = 999'473 shares.
  ASSERT_EQ(run(bob, 19, shares<tx::L2BurnSharesTxInfo>(pool, 10'000))["status"], kTxExecuted);
  EXPECT_EQ(poolInfo(pool)["total_shares"], 0);
}

TEST_F(PoolLedgerTest, StakedQrnOpensTheQlpAllowanceAndUnstakesWaitOutTheLockup) {
  const int64_t staking = PoolLedger::kStakingPoolIndex;
  const int64_t qlp = PoolLedger::kProtocolPoolIndex;
  // Without staked QRN there is no QLP allowance.
  EXPECT_EQ(codeOf(run(bob, 18, shares<tx::L2MintSharesTxInfo>(qlp, 5'000))), 21223);
  EXPECT_EQ(codeOf(run(bob, 35, shares<tx::L2StakeAssetsTxInfo>(staking, 1'000))), 21232);  // no QRN yet
  credit(bob, 100);
  // 0.001 QRN a share: 60 QRN.
  ASSERT_EQ(run(bob, 35, shares<tx::L2StakeAssetsTxInfo>(staking, 60'000))["status"], kTxExecuted);
  // The limits belong to bob, so they are read with his token. Each staked QRN allows 10 USDC in
  // the QLP: 60 staked give 600.
  const Json limits = read(bob, "/api/v1/accountLimits?account_index=" + std::to_string(bob.account()));
  EXPECT_EQ(limits["effective_qrn_stakes"], "60.00000000");
  EXPECT_EQ(limits["max_qlp_amount"], "600.000000");
  // The staking pool's spot value is the QRN it holds at QRN's index price, as the asset details give it.
  const Json pools = get(server.port(), "/api/v1/publicPoolsMetadata?index=281474976710655&limit=100&filter=stake")
                         .json()["public_pools"];
  const Json qrn_detail = get(server.port(), "/api/v1/assetDetails?asset_id=2").json()["asset_details"][0];
  ASSERT_EQ(pools.size(), 1u);
  const double qrn_price = std::stod(qrn_detail["index_price"].get<std::string>());
  EXPECT_GT(qrn_price, 0);
  // At least 60 rather than exactly 60, because the staking pool also holds an opening stake that
  // is not bob's.
  const double held = std::stod(pools[0]["assets"][0]["balance"].get<std::string>());
  EXPECT_GE(held, 60);
  EXPECT_NEAR(std::stod(pools[0]["total_spot_value"].get<std::string>()), held * qrn_price,
              held * 1e-4);  // the detail shows a rounded price
  // 500 USDC in the QLP keeps 50 QRN staked.
  ASSERT_EQ(run(bob, 18, shares<tx::L2MintSharesTxInfo>(qlp, 500'000))["status"], kTxExecuted);
  // 500 USDC are in already, so 100.001 more would exceed the allowance of 600 by a single share.
  EXPECT_EQ(codeOf(run(bob, 18, shares<tx::L2MintSharesTxInfo>(qlp, 100'001))), 21223);
  // Unstaking 10.001 QRN would leave 49.999, which supports only 499.99 USDC against the 500
  // deposited. The 10'000 shares unstaked further down leave exactly 50 and pass.
  EXPECT_EQ(codeOf(run(bob, 36, shares<tx::L2UnstakeAssetsTxInfo>(staking, 10'001))), 21233);
  // The QLP holds a fresh deposit for its cooldown.
  EXPECT_EQ(codeOf(run(bob, 19, shares<tx::L2BurnSharesTxInfo>(qlp, 1'000))), 21234);

  ASSERT_EQ(run(bob, 36, shares<tx::L2UnstakeAssetsTxInfo>(staking, 10'000))["status"], kTxExecuted);
  Json unlocks = account(bob.account())["pending_unlocks"];
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0]["amount"], "10.00000000");
  EXPECT_EQ(unlocks[0]["unlock_timestamp"], clock.now() + PoolLedger::kLockupMs);
  // Advances by exactly the lockup, so the unlock has to count as due at its timestamp and not
  // only after it.
  clock.advance(PoolLedger::kLockupMs);
  EXPECT_TRUE(account(bob.account())["pending_unlocks"].empty());
  const Json assets = account(bob.account())["assets"];
  // Stays empty if bob has no QRN entry, so the comparison fails instead of reading a missing one.
  std::string qrn;
  for (const Json& a : assets)
    if (a["asset_id"] == kQrnAssetId) qrn = a["balance"];
  EXPECT_EQ(qrn, "50.000000");  // 100 - 60 staked + 10 back
}

TEST_F(PoolLedgerTest, APoolsChannelsOpenWithoutATokenAtItsFullIndexAndCarryItsCollateral) {
  const int64_t pool = createPool(1'000'000);
  ASSERT_GT(pool, int64_t(1) << 47);  // past any 32-bit index
  StreamClient c(server.port());
  // Takes the first message off the stream before anything is subscribed.
  c.next();
  const std::string at = std::to_string(pool);
  // The subscription names the channel with a slash, while the answer gives it back with a colon.
  c.send(Json{{"type", "subscribe"}, {"channel", "pool_info/" + at}});
  auto info = c.nextOfType("subscribed/pool_info");
  ASSERT_TRUE(info);
  EXPECT_EQ((*info)["channel"], "pool_info:" + at);
  EXPECT_EQ((*info)["pool_info"]["total_shares"], 1'000'000);
  c.send(Json{{"type", "subscribe"}, {"channel", "account_all_assets/" + at}});
  // Assets are keyed by their id as text, so "3" is USDC. The balance is the 1,000 USDC that
  // createPool paid in.
  auto assets = c.nextOfType("subscribed/account_all_assets");
  ASSERT_TRUE(assets);
  EXPECT_EQ((*assets)["assets"]["3"]["margin_balance"], "1000.000000") << assets->dump();
  c.send(Json{{"type", "subscribe"}, {"channel", "account_all_positions_fe/" + at}});
  auto positions = c.nextOfType("subscribed/account_all_positions_fe");
  ASSERT_TRUE(positions);
  EXPECT_TRUE((*positions)["positions"].empty());
  // A trader's own channels still want its token.
  c.send(Json{{"type", "subscribe"}, {"channel", "account_all_assets/" + std::to_string(bob.account())}});
  // The channel is the same as the pool's a few lines up and just as tokenless, so only the
  // account index decides whether it opens.
  auto refused = c.nextOfType("error");
  ASSERT_TRUE(refused);
  EXPECT_EQ((*refused)["code"], kInvalidAuth);
}

// The flag picks the side: true names the move as the depositor sees it, false as the pool does. A
// mint is therefore an outflow for the depositor and an inflow for the pool, and an unstake the
// other way round.
TEST(PoolMoves, TransferTypeFiltersNameTheKindAndRecordsCarryTheirDirection) {
  EXPECT_EQ(poolMoveType(PoolMove::Mint, true), "L2MintSharesOutflow");
  EXPECT_EQ(poolMoveType(PoolMove::Mint, false), "L2MintSharesInflow");
  EXPECT_EQ(poolMoveType(PoolMove::Unstake, true), "L2UnstakeAssetInflow");
  EXPECT_EQ(poolMoveType(PoolMove::Create, false), "L2CreatePublicPoolInflow");
  struct Case {
    std::string types, type;
    bool wanted;
  };
  // The filter is a comma-separated list of kinds without a direction. Its names are not plain
  // prefixes of the record names: "L2StakeAssets" has to match "L2StakeAssetOutflow", where the
  // plural s is gone. An empty filter and "all" let each record through.
  for (const Case& c : std::vector<Case>{{"", "L2BurnSharesInflow", true},
                                         {"all", "L2StakeAssetOutflow", true},
                                         {"L2StakeAssets,L2UnstakeAssets", "L2StakeAssetOutflow", true},
                                         {"L2StakeAssets,L2UnstakeAssets", "L2UnstakeAssetInflow", true},
                                         {"L2StakeAssets", "L2UnstakeAssetInflow", false},
                                         {"L2MintShares,L2BurnShares", "L2StakeAssetOutflow", false},
                                         {"L2Transfer", "L2MintSharesOutflow", false}})
    EXPECT_EQ(transferTypeWanted(c.types, c.type), c.wanted) << c.types << " / " << c.type;
}

TEST_F(PoolLedgerTest, MintsBurnsStakesAndUnstakesListAsTransfersFromBothSidesAndTheStakeSeriesFollows) {
  const int64_t staking = PoolLedger::kStakingPoolIndex;
  const int64_t pool = createPool(1'000'000);
  // Each move gets a time of its own, two seconds apart. The expected stake series further down
  // relies on the gap between stake and unstake.
  clock.advance(2'000);
  ASSERT_EQ(run(bob, 18, shares<tx::L2MintSharesTxInfo>(pool, 25'000))["status"], kTxExecuted);
  clock.advance(2'000);
  ASSERT_EQ(run(bob, 19, shares<tx::L2BurnSharesTxInfo>(pool, 10'000))["status"], kTxExecuted);
  credit(bob, 100);
  clock.advance(2'000);
  // Taken before the stake is sent, in seconds, as the series timestamps are. The unstake follows
  // at staked_at + 2.
  const int64_t staked_at = clock.now() / 1000;
  ASSERT_EQ(run(bob, 35, shares<tx::L2StakeAssetsTxInfo>(staking, 60'000))["status"], kTxExecuted);
  clock.advance(2'000);
  ASSERT_EQ(run(bob, 36, shares<tx::L2UnstakeAssetsTxInfo>(staking, 10'000))["status"], kTxExecuted);

  const std::string bob_at = "/api/v1/transfer/history?account_index=" + std::to_string(bob.account());
  const Json mine = read(bob, bob_at)["transfers"];
  // Four moves and no fifth: the QRN credited through the control port is not listed as a
  // transfer.
  ASSERT_EQ(mine.size(), 4u) << mine.dump();
  // Newest first, each named from bob's side, with the exchange's sequence as its id.
  std::vector<std::string> types;
  for (const Json& t : mine) types.push_back(t["type"]);
  EXPECT_EQ(types, (std::vector<std::string>{"L2UnstakeAssetInflow", "L2StakeAssetOutflow", "L2BurnSharesInflow",
                                             "L2MintSharesOutflow"}));
  EXPECT_EQ(mine[3]["from_account_index"], bob.account());
  EXPECT_EQ(mine[3]["to_account_index"], pool);
  // Amounts are printed with the decimals of their asset, six for USDC here and eight for QRN
  // below.
  EXPECT_EQ(mine[3]["amount"], "25.000000");
  EXPECT_EQ(mine[3]["asset_id"], 3);
  EXPECT_EQ(mine[1]["amount"], "60.00000000");
  EXPECT_EQ(mine[1]["asset_id"], kQrnAssetId);
  // The ids are strings, so they are turned into numbers first; as text "10" would sort before
  // "9".
  EXPECT_GT(std::stoll(mine[0]["id"].get<std::string>()), std::stoll(mine[3]["id"].get<std::string>()));

  // The type filter keeps one kind of move.
  const Json stakes = read(bob, bob_at + "&type=L2StakeAssets,L2UnstakeAssets")["transfers"];
  ASSERT_EQ(stakes.size(), 2u) << stakes.dump();
  EXPECT_EQ(stakes[1]["type"], "L2StakeAssetOutflow");
  // An account's own history still needs its token; a pool's is open to anyone.
  EXPECT_EQ(get(server.port(), bob_at).json()["code"], kInvalidAuth);
  const Json pooled =
      get(server.port(), "/api/v1/transfer/history?account_index=" + std::to_string(pool)).json()["transfers"];
  ASSERT_EQ(pooled.size(), 3u) << pooled.dump();  // alice's creation, bob's mint and burn
  // The burn that bob's own history calls an inflow, with the pool now as the sender.
  EXPECT_EQ(pooled[0]["type"], "L2BurnSharesOutflow");
  EXPECT_EQ(pooled[0]["from_account_index"], pool);
  EXPECT_EQ(pooled[0]["to_account_index"], bob.account());
  EXPECT_EQ(pooled[2]["type"], "L2CreatePublicPoolInflow");
  EXPECT_EQ(pooled[2]["amount"], "1000.000000");

  // The pool's balance series counts its depositors' money: what was paid in less what was paid out.
  const int64_t now_s = clock.now() / 1000;
  const Json tvl =
      get(server.port(), "/api/v1/pnl?by=index&value=" + std::to_string(pool) +
                             "&resolution=1h&start_timestamp=" + std::to_string(now_s - 7'200) +
                             "&end_timestamp=" + std::to_string(now_s) + "&count_back=0&ignore_transfers=true")
          .json()["pnl"];
  ASSERT_FALSE(tvl.empty()) << tvl.dump();
  // Read from the burn's own record instead of being written out, so the sums below hold for
  // whatever the 10'000 shares were worth.
  const double paid_out = std::stod(pooled[0]["amount"].get<std::string>());
  // Alice's 1,000 USDC and bob's 25. With 10 USDC paid out, the figure checked last would be
  // 1,015.
  EXPECT_NEAR(tvl.back()["inflow"].get<double>(), 1025, 1e-9);
  EXPECT_NEAR(tvl.back()["outflow"].get<double>(), paid_out, 1e-9);
  EXPECT_NEAR(tvl.back()["trade_pnl"].get<double>(), 1025 - paid_out, 1e-6);

  // The staking pool's series: its opening stake before bob's, 60 QRN more after it, 50 after
  // the unstake; bob's own series the same without the opening stake.
  clock.advance(3'600'000);
  const Json series = get(server.port(), "/api/v1/pnl?by=index&value=" + std::to_string(staking) +
                                             "&resolution=1h&start_timestamp=" + std::to_string(staked_at - 7'200) +
                                             "&end_timestamp=" + std::to_string(clock.now() / 1000) +
                                             "&count_back=0&ignore_transfers=true")
                          .json()["pnl"];
  // Advancing the clock by an hour carries it over a full hour, since the test began 46 min 40 s
  // into one, so the hourly series has more than one point to check.
  ASSERT_GE(series.size(), 2u) << series.dump();
  const Json staked_pool =
      get(server.port(), "/api/v1/account?by=index&value=" + std::to_string(staking)).json()["accounts"][0]["assets"];
  // The -1 marks a QRN entry that was not found and makes the assertion after the loop fail.
  // Otherwise the opening stake is the pool's balance less bob's 50; the 10 QRN he unstaked have
  // already left that balance.
  double opening = -1;
  for (const Json& a : staked_pool)
    if (a["asset_id"] == kQrnAssetId) opening = std::stod(a["balance"].get<std::string>()) - 50;
  ASSERT_GT(opening, 0);
  for (const Json& p : series) {
    const int64_t t = p["timestamp"];
    // Three stretches: nothing of bob's before his stake, 60 in the two seconds until the unstake,
    // 50 from then on.
    const double expected = t < staked_at ? 0 : t < staked_at + 2 ? 60 : 50;
    EXPECT_NEAR(p["staked_qrn"].get<double>(), opening + expected, 1e-6) << t;
  }
  // Bob's own series, with the token his own history needs.
  const Json own = read(bob, "/api/v1/pnl?by=index&value=" + std::to_string(bob.account()) +
                                 "&resolution=1h&start_timestamp=" + std::to_string(staked_at - 7'200) +
                                 "&end_timestamp=" + std::to_string(clock.now() / 1000) + "&count_back=0")["pnl"];
  ASSERT_FALSE(own.empty());
  // The series starts two hours before the stake, so its first point has to be zero.
  EXPECT_DOUBLE_EQ(own.front()["staked_qrn"].get<double>(), 0);
  EXPECT_DOUBLE_EQ(own.back()["staked_qrn"].get<double>(), 50);
}

TEST_F(PoolLedgerTest, ALeasePaysItsExactFeeToTheIncentivesAccountAndRaisesThePremiumTier) {
  const Json options = get(server.port(), "/api/v1/leaseOptions").json();
  ASSERT_EQ(options["qrn_incentives_account_index"], PoolLedger::kIncentivesIndex);
  ASSERT_EQ(httpRequest(server.controlPort(), "POST",
                        "/account/tier?account_index=" + std::to_string(alice.account()) + "&tier=premium")
                .status,
            200);
  credit(alice, 500);
  constexpr int64_t qrn = 100'000'000;
  // Signs the fee transfer with the current nonce but does not advance it, so the refused attempts
  // can be followed by a good one under the same nonce. The lease amount and days travel beside
  // the signed transfer as form fields, and the fee has to match them.
  auto lease = [&](int64_t fee, int64_t amount, int days) {
    tx::L2TransferTxInfo t;
    t.ToAccountIndex = PoolLedger::kIncentivesIndex;
    t.AssetIndex = kQrnAssetId;
    t.FromRouteType = 1;
    t.ToRouteType = 1;
    t.Amount = fee;
    const std::string info = alice.sign(t, alice_nonce, clock.now());
    return httpRequest(
        server.port(), "POST", "/api/v1/qrnLease",
        formEncode(
            {{"tx_info", info}, {"lease_amount", std::to_string(amount)}, {"duration_days", std::to_string(days)}}),
        {{"content-type", "application/x-www-form-urlencoded"}});
  };
  // 10,000 QRN for 30 days at 12 % costs 100 QRN; one unit less is refused before it moves anything.
  EXPECT_EQ(lease(100 * qrn - 1, 10'000 * qrn, 30).json()["code"], kInvalidParam);
  // The fee would do for 30 days, but 31 is not a term on offer.
  EXPECT_EQ(lease(100 * qrn, 10'000 * qrn, 31).json()["code"], kInvalidParam);
  const HttpResult ok = lease(100 * qrn, 10'000 * qrn, 30);
  ASSERT_EQ(ok.status, 200) << ok.body;
  // The accepted lease has used this nonce up, and run() was not there to count it.
  ++alice_nonce;

  const Json leases = read(alice, "/api/v1/leases?account_index=" + std::to_string(alice.account()));
  ASSERT_EQ(leases["leases"].size(), 1u) << leases.dump();
  EXPECT_EQ(leases["leases"][0]["status"], "leased");
  // The fee is given in integer units, as "10000000000", whereas the limits show QRN with
  // decimals.
  EXPECT_EQ(leases["leases"][0]["fee_amount"], std::to_string(100 * qrn));
  const Json limits = read(alice, "/api/v1/accountLimits?account_index=" + std::to_string(alice.account()));
  EXPECT_EQ(limits["leased_qrn"], "10000.00000000");
  EXPECT_EQ(limits["user_tier_name"], "premium_3");
}

TEST_F(PoolLedgerTest, LeasesPageNewestFirstBelowTheCursor) {
  ASSERT_EQ(httpRequest(server.controlPort(), "POST",
                        "/account/tier?account_index=" + std::to_string(alice.account()) + "&tier=premium")
                .status,
            200);
  credit(alice, 1'000);
  // Grants leases of 10'000 QRN each through the control port and returns the HTTP status. The
  // amount is in whole QRN here, not in units as in a signed request.
  auto grant = [&](int count, int days) {
    return httpRequest(server.controlPort(), "POST",
                       "/account/leases?amount=10000&account_index=" + std::to_string(alice.account()) +
                           "&count=" + std::to_string(count) + "&days=" + std::to_string(days))
        .status;
  };
  // Each is paid as a requested one: 100 QRN a lease from the account's spot QRN, all or none.
  EXPECT_EQ(grant(11, 30), 400);  // 1,100 QRN is more than it holds
  EXPECT_EQ(grant(1, 31), 400);   // no such option
  // Takes 500 of the 1'000 QRN. The ids read back below are 1 to 5, so the two refused grants used
  // none.
  ASSERT_EQ(grant(5, 30), 200);
  const std::string leases = "/api/v1/leases?account_index=" + std::to_string(alice.account());
  std::vector<int64_t> ids;
  std::string cursor;
  int pages = 0;
  // The first request carries no cursor; each later one passes on the cursor of the page before. A
  // next_cursor that is not a string marks the last page, and the cap of ten keeps a cursor that
  // never ends from hanging the test.
  do {
    const Json page = read(alice, leases + "&limit=2" + (cursor.empty() ? "" : "&cursor=" + cursor));
    ASSERT_TRUE(modelMismatches(page, "LeasesResponse").empty()) << page.dump();
    for (const Json& l : page["leases"]) ids.push_back(l["id"]);
    cursor = page["next_cursor"].is_string() ? page["next_cursor"].get<std::string>() : "";
    ++pages;
  } while (!cursor.empty() && pages < 10);
  EXPECT_EQ(ids, (std::vector<int64_t>{5, 4, 3, 2, 1}));
  // Five leases at two a page: 2 + 2 + 1.
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(read(alice, leases)["leases"].size(), 5u);  // a page holds 20 when no limit is named
  EXPECT_EQ(read(alice, leases + "&cursor=abc")["code"], kInvalidCursor);
  EXPECT_EQ(read(alice, leases + "&limit=0")["code"], kInvalidParam);
  const Json limits = read(alice, "/api/v1/accountLimits?account_index=" + std::to_string(alice.account()));
  EXPECT_EQ(limits["leased_qrn"], "50000.00000000");
  EXPECT_EQ(limits["user_tier_name"], "premium_4");
  const Json incentives = account(PoolLedger::kIncentivesIndex)["assets"];
  ASSERT_FALSE(incentives.empty());
  // Five fees of 100 QRN, so the incentives account held no QRN before the grants.
  EXPECT_DOUBLE_EQ(std::stod(incentives[0]["balance"].get<std::string>()), 500);
}

TEST_F(PoolLedgerTest, TheLiquidityPoolComesWithDaysOfSeededReturnsAndItsOwnTradesMoveItsSharePrice) {
  const Json info = poolInfo(PoolLedger::kProtocolPoolIndex);
  // A reference into info, which therefore has to stay alive and unchanged until the comparison
  // with the second server.
  const Json& returns = info["daily_returns"];
  ASSERT_EQ(returns.size(), size_t(PoolLedger::kSeededHistoryDays)) << info.dump();
  for (size_t i = 0; i < returns.size(); ++i) {
    // Each return is stamped with midnight UTC, a multiple of 86'400 seconds.
    EXPECT_EQ(returns[i]["timestamp"].get<int64_t>() % 86'400, 0);
    EXPECT_GT(returns[i]["daily_return"].get<double>(), -0.0061);
    EXPECT_LT(returns[i]["daily_return"].get<double>(), 0.0091);
  }
  // The last return is today's: today's price against yesterday's close.
  EXPECT_EQ(returns.back()["timestamp"], kNow / 1000 / 86'400 * 86'400);
  // A second exchange with the same seed shows the same history.
  RunningServer twin([this] {
    // Reads the same clock as the first server, and neither sets a seed, so both build their
    // history from the same inputs.
    ServerOptions o;
    o.clock = clock.clock();
    o.tick_ms = 60'000;
    return o;
  }());
  EXPECT_EQ(get(twin.port(), "/api/v1/account?by=index&value=" + std::to_string(PoolLedger::kProtocolPoolIndex))
                .json()["accounts"][0]["pool_info"]["daily_returns"],
            returns);

  // The pool trades: a market buy of its own, at the book; its share price follows its value.
  const std::string trade =
      "/pool/trade?account_index=" + std::to_string(PoolLedger::kProtocolPoolIndex) + "&market_id=0";
  clock.advance(1'000);
  ASSERT_EQ(httpRequest(server.controlPort(), "POST", trade + "&side=buy&size=2").status, 200);
  const Json pool = account(PoolLedger::kProtocolPoolIndex);
  ASSERT_EQ(pool["positions"].size(), 1u) << pool.dump();
  EXPECT_EQ(pool["positions"][0]["position"], "2.0000");
  // A sign of 1 marks a long position; the size itself is printed without one.
  EXPECT_EQ(pool["positions"][0]["sign"], 1);
  const Json trades = get(server.port(), "/api/v1/trades?sort_by=timestamp&limit=10&account_index=" +
                                             std::to_string(PoolLedger::kProtocolPoolIndex))
                          .json();
  ASSERT_FALSE(trades["trades"].empty()) << trades.dump();
  // The order came in through the control port without a wallet's signature, yet its trade carries
  // a full-length transaction hash.
  EXPECT_EQ(trades["trades"][0]["tx_hash"].get<std::string>().size(), 80u);
  clock.advance(1'000);
  // Sells what was bought, so the position closes and disappears from the account. The two trades
  // leave two more share prices than before.
  ASSERT_EQ(httpRequest(server.controlPort(), "POST", trade + "&side=sell&size=2").status, 200);
  const Json prices = poolInfo(PoolLedger::kProtocolPoolIndex)["share_prices"];
  EXPECT_EQ(prices.size(), info["share_prices"].size() + 2);
  EXPECT_TRUE(account(PoolLedger::kProtocolPoolIndex)["positions"].empty());
  // A pool that is no pool, or the staking pool, takes no such order.
  EXPECT_EQ(httpRequest(server.controlPort(), "POST",
                        "/pool/trade?account_index=" + std::to_string(alice.account()) + "&market_id=0&side=buy&size=1")
                .status,
            400);
  // The staking pool is a real pool, unlike alice's account above, but it is refused in the same
  // way.
  EXPECT_EQ(httpRequest(server.controlPort(), "POST",
                        "/pool/trade?account_index=" + std::to_string(PoolLedger::kStakingPoolIndex) +
                            "&market_id=0&side=buy&size=1")
                .status,
            400);
}

}  // namespace
}  // namespace qdx::test
