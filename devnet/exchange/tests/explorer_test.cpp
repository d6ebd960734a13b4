// The explorer service over real sockets: executed transactions become logs in
// blocks, blocks gather into batches that walk through their layer-1 steps, and
// search leads from a number, hash or address to them.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "order_request.hpp"
#include "signing_client.hpp"

namespace qdx::test {
namespace {

namespace tx = quorlin::tx;
// A whole second, in milliseconds: transactions sent at this moment land in block 1'765'000'000 -
// 1'700'000'000 = 65'000'000, and the clock must move a full 1'000 ms before the next block can
// open.
constexpr int64_t kNow = 1'765'000'000'000;
const TestWallet kAlice(0xa1);

class Explorer : public ::testing::Test {
 protected:
  // Members are built in declaration order, so options() can already read the clock, and the
  // server has a port by the time alice connects to it. Building alice executes one transaction,
  // her key registration, and the log and block counts below include it.
  Explorer() : server(options()), alice(server.port(), kAlice, 4, 1, kNow) {}
  ServerOptions options() {
    ServerOptions o;
    o.clock = clock.clock();
    o.tick_ms = 50;
    return o;
  }
  // A wrong status is reported with the target and the body but does not stop the test. Calls that
  // expect 400 or 404 ignore the returned JSON.
  Json api(const std::string& target, int expect = 200) {
    const HttpResult r = get(server.port(), "/explorer/api" + target);
    EXPECT_EQ(r.status, expect) << target << ": " << r.body;
    return r.json();
  }
  // A resting bid far below the book: executes without trading.
  std::string placeBid() {
    tx::L2CreateOrderTxInfo o;
    o.Order = orderRequest(0, false, 100, 100'000, 0, 1, clock.now());
    // Every bid gets a client order index and a nonce of its own, so a test can place several in a
    // row. Both counters move on even when the send is refused.
    o.Order.ClientOrderIndex = ++client_index;
    const HttpResult r = alice.send(14, alice.sign(o, nonce++, clock.now()));
    EXPECT_EQ(r.status, 200) << r.body;
    // An answer without a hash gives an empty string here, so the caller's own lookup or
    // comparison is what then fails.
    return r.json().value("tx_hash", "");
  }
  // The height of the block that holds a given millisecond: integer division drops the part below
  // a second, so kNow + 1'500 gives 65'000'001, the same as kNow + 1'000 would.
  static int64_t heightAt(int64_t ms) { return ms / 1000 - 1'700'000'000; }

  // Must stay ahead of the server, whose options take their time source from it; alice in turn
  // must follow the server, whose port she needs.
  ManualClock clock{kNow};
  RunningServer server;
  Trader alice;
  int64_t nonce = 1;
  int64_t client_index = 0;
};

TEST_F(Explorer, TransactionsOfOneSecondShareABlockAndLaterOnesOpenTheNext) {
  const std::string first = placeBid();
  // One and a half seconds, not one, shows that the height follows the whole second:
  // 1'765'000'001.5 s still belongs to block 65'000'001.
  clock.advance(1'500);
  const std::string second = placeBid();

  const Json blocks = api("/blocks");
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0]["block_height"], heightAt(kNow + 1'500));  // newest first
  EXPECT_EQ(blocks[0]["block_size"], 1);
  EXPECT_EQ(blocks[1]["block_height"], heightAt(kNow));
  EXPECT_EQ(blocks[1]["block_size"], 2);  // the key registration and the first bid
  // The batch is still open with two of its four blocks, so it has no status to report yet.
  EXPECT_TRUE(blocks[1]["batch_status"].is_null());

  const Json block = api("/blocks/" + std::to_string(heightAt(kNow)));
  EXPECT_EQ(block["batch_number"], 1);
  ASSERT_EQ(block["logs"].size(), 2u);
  // Logs stand in the order they were executed: the key registration at 0, the first bid at 1.
  EXPECT_EQ(block["logs"][1]["hash"], first);
  EXPECT_EQ(block["logs"][1]["tx_type"], "L2CreateOrder");
  EXPECT_FALSE(block["markets"].empty());
  EXPECT_TRUE(block["markets"][0]["market_index"].is_number_integer());

  const Json log = api("/logs/" + second);
  EXPECT_EQ(log["block_number"], heightAt(kNow + 1'500));
  EXPECT_EQ(log["batch_number"], 1);
  // Three transactions: the key registration and both bids. The two blocks share the one open
  // batch.
  EXPECT_EQ(api("/total"), (Json{{"accounts", 1}, {"batches", 1}, {"blocks", 2}, {"txs", 3}}));
}

TEST_F(Explorer, ABatchClosesWhenFullAndThenCommitsVerifiesAndExecutesOnTheClock) {
  // Each step moves the clock before bidding, so no bid joins the key registration's block: the
  // heights run from 65'000'000 to 65'000'004.
  for (int i = 0; i < 4; ++i) {
    clock.advance(1'000);
    placeBid();
  }
  // Five blocks: the key registration's and four bids'; the fifth opens batch 2.
  const Json full = api("/batches/1");
  EXPECT_EQ(full["blocks"].size(), 4u);
  EXPECT_EQ(api("/batches/2")["blocks"].size(), 1u);
  EXPECT_TRUE(api("/batches/2")["status_changes"].empty());  // still open: pending
  // The moment of the fourth bid, whose block is the fifth. The statuses below are timed from
  // here, not from when batch 1 opened.
  const int64_t closed = kNow + 4'000;

  const std::regex l1_hash("^0x[0-9a-f]{64}$");
  const struct {
    int64_t at;
    std::vector<std::string> statuses;
  } cases[] = {
      {closed - 1, {"committed"}},  // closed when the fifth block arrived, at the same moment
      {closed + 4'999, {"committed"}},
      {closed + 5'000, {"committed", "verified"}},
      {closed + 10'000, {"committed", "verified", "executed"}},
  };
  // The cases share one clock that only moves forward, so they must stay in order of time. Each
  // one checks the whole list of steps taken so far, not just the newest.
  for (const auto& c : cases) {
    // The first case lies 1 ms in the past, since the loop above left the clock at closed, so it
    // advances by 0. The later ones advance by 4'999, 1 and 5'000 ms, which puts the verified step
    // exactly at its boundary.
    clock.advance(c.at - clock.now() > 0 ? c.at - clock.now() : 0);
    const Json batch = api("/batches/1");
    std::vector<std::string> statuses;
    for (const auto& s : batch["status_changes"]) {
      statuses.push_back(s["batch_status"]);
      EXPECT_TRUE(std::regex_match(s["hash"].get<std::string>(), l1_hash));
    }
    EXPECT_EQ(statuses, c.statuses) << "at +" << clock.now() - closed;
    // Batches are listed newest first: batch 2, opened by the fifth block, is at 0 and batch 1 at
    // 1. The status shown there is the last step reached.
    EXPECT_EQ(api("/batches")[1]["batch_status"], c.statuses.back());
  }
  // The clock now stands at closed + 10'000, so all three steps have happened. Any earlier, a step
  // still to come would have no hash to read here.
  const Json details = api("/batches/1")["batch_details"];
  for (const char* member : {"commit_tx_hash", "verify_tx_hash", "execute_tx_hash"})
    EXPECT_TRUE(std::regex_match(details[member].get<std::string>(), l1_hash)) << member;
}

TEST_F(Explorer, SearchLeadsFromNumbersHashesAndAddresses) {
  const std::string hash = placeBid();
  const std::string height = std::to_string(heightAt(kNow));
  // Uppercases only what follows the 0x prefix, so the case of the digits is what is tested. The
  // cast matters because toupper is undefined for a negative char.
  const std::string upper_address = [] {
    std::string a = kAlice.address();
    for (size_t i = 2; i < a.size(); ++i) a[i] = char(std::toupper(static_cast<unsigned char>(a[i])));
    return a;
  }();
  // Each query lists the types of all its results in order, so an extra match fails as much as a
  // missing one. A plain number may be a block height, a batch or an account index: 65000000 finds
  // only the block and 1 only the first batch.
  const struct {
    std::string q;
    std::vector<std::string> types;
  } cases[] = {
      {height, {"block"}},
      {"1", {"batch"}},
      {hash, {"log"}},
      {kAlice.address(), {"account"}},
      {upper_address, {"account"}},
      {kAlice.address().substr(2), {"account"}},  // an address typed without 0x
      {std::to_string(alice.account()), {"account"}},
      {"999", {}},
      {"0x" + std::string(64, '0'), {}},
      {std::string(80, 'f'), {}},
      {"nonsense", {}},
  };
  for (const auto& c : cases) {
    // A query that finds nothing is still a 200 with an empty list; api() would report any other
    // status, even for the overlong and the nonsense queries.
    const Json results = api("/search?q=" + c.q);
    std::vector<std::string> types;
    for (const auto& r : results) types.push_back(r["type"]);
    EXPECT_EQ(types, c.types) << c.q;
  }
  EXPECT_EQ(api("/search?q=" + height)[0]["block"]["block_number"], heightAt(kNow));
  EXPECT_EQ(api("/search?q=" + hash)[0]["log"]["hash"], hash);
  // An account result brings its logs along: the key registration and the one bid.
  EXPECT_EQ(api("/search?q=" + kAlice.address())[0]["account_logs"].size(), 2u);
}

TEST_F(Explorer, AccountLogsPageAndFilterByKindAndUnknownThingsAreNotFound) {
  // Three bids and the key registration make four logs, the total that the pages below divide.
  for (int i = 0; i < 3; ++i) placeBid();
  const std::string account = std::to_string(alice.account());
  EXPECT_EQ(api("/accounts/" + account + "/logs?limit=2&offset=0").size(), 2u);
  EXPECT_EQ(api("/accounts/" + account + "/logs?limit=2&offset=2").size(), 2u);
  // Offset 3 of four leaves one log, however large the limit. The account may be named by its
  // address as well as by its index.
  EXPECT_EQ(api("/accounts/" + kAlice.address() + "/logs?limit=20&offset=3").size(), 1u);
  // All four logs count as Empty, because neither a key registration nor a resting bid has public
  // data.
  EXPECT_EQ(api("/accounts/" + account + "/logs?pub_data_type=Empty&limit=20&offset=0").size(), 4u);
  // The filter takes a list, its comma escaped as %2C. Neither kind occurs among this account's
  // logs.
  EXPECT_EQ(api("/accounts/" + account + "/logs?pub_data_type=Trade%2CL2TransferV2&limit=20&offset=0").size(), 0u);
  EXPECT_EQ(api("/accounts/" + account + "/logs?pub_data_type=&limit=20&offset=0").size(), 4u);  // empty: every kind
  EXPECT_EQ(api("/accounts/" + account + "/assets")["assets"]["3"]["symbol"], "USDC");

  // Paging is not optional: without limit and offset the request is refused as malformed, while
  // the well-formed requests for unknown things after it get 404.
  api("/accounts/" + account + "/logs", 400);
  api("/accounts/99999/logs?limit=20&offset=0", 404);
  api("/blocks/1", 404);
  api("/batches/abc", 404);
  api("/logs/0xdeadbeef", 404);
  api("/markets/NOPE/logs", 404);
  api("/nothing", 404);
}

TEST_F(Explorer, LogsCarryThePublicDataOfTheirTransactionAndAccountsTheirPositions) {
  // Alice sends to her own account, from route 0 to route 1, so the amount moves between her two
  // balances; the 5'000'000 units are 5 USDC at six decimals. No fee and no wallet approval are
  // needed.
  tx::L2TransferTxInfo t;
  t.ToAccountIndex = alice.account();
  t.AssetIndex = 3;
  t.FromRouteType = 0;
  t.ToRouteType = 1;
  t.Amount = 5'000'000;
  const HttpResult sent = alice.send(12, alice.sign(t, nonce++, clock.now()));
  ASSERT_EQ(sent.status, 200) << sent.body;
  const Json transfer = api("/logs/" + sent.json().value("tx_hash", ""));
  EXPECT_EQ(transfer["pubdata_type"], "L2TransferV2");
  // Comparing the whole object also catches a field that is missing or added, not only a wrong
  // value.
  EXPECT_EQ(transfer["pubdata"], (Json{{"l2_transfer_pubdata_v2",
                                        {{"amount", 5'000'000},
                                         {"asset_index", 3},
                                         {"fee_account_index", 0},
                                         {"from_account_index", alice.account()},
                                         {"from_route_type", 0},
                                         {"to_account_index", alice.account()},
                                         {"to_route_type", 1},
                                         {"usdc_fee", 0}}}}));
  // A resting order publishes nothing.
  EXPECT_EQ(api("/logs/" + placeBid())["pubdata"], Json::object());

  // A buy at the best ask fills against the book and leaves a long position.
  const Json book = get(server.port(), "/api/v1/orderBookOrders?market_id=0&limit=1").json();
  // The price arrives as a decimal string and the order wants an integer in hundredths. Rounding
  // is needed because a product such as 3000.15 * 100 may fall just short of 300015, and a plain
  // cast would then lose a tick and miss the ask.
  const auto best_ask = int64_t(std::llround(std::stod(book["asks"][0]["price"].get<std::string>()) * 100));
  tx::L2CreateOrderTxInfo buy;
  buy.Order = orderRequest(0, false, 100, best_ask, 0, 0, clock.now());
  buy.Order.ClientOrderIndex = ++client_index;
  const HttpResult bought = alice.send(14, alice.sign(buy, nonce++, clock.now()));
  ASSERT_EQ(bought.status, 200) << bought.body;
  const Json trade = api("/logs/" + bought.json().value("tx_hash", ""));
  EXPECT_EQ(trade["pubdata_type"], "Trade");
  EXPECT_EQ(trade["pubdata"]["trade_pubdata"]["taker_account_index"], alice.account());
  // The log gives the price in the same integer units as the order, so it can be compared without
  // scaling.
  EXPECT_EQ(trade["pubdata"]["trade_pubdata"]["price"], best_ask);
  EXPECT_EQ(trade["pubdata"]["trade_pubdata"]["is_taker_ask"], 0);
  const std::string account = std::to_string(alice.account());
  const Json positions = api("/accounts/" + account + "/positions")["positions"];
  // Positions are keyed by market index written as a string. The test stops here if there is none,
  // since the reads below need the entry.
  ASSERT_TRUE(positions.contains("0")) << positions;
  EXPECT_EQ(positions["0"]["side"], "long");
  EXPECT_EQ(positions["0"]["market_index"], 0);
  EXPECT_GT(std::stod(positions["0"]["size"].get<std::string>()), 0);
  EXPECT_EQ(api("/accounts/" + kAlice.address() + "/positions")["positions"], positions);
  const Json assets = api("/accounts/" + account + "/assets")["assets"];
  EXPECT_EQ(assets["3"]["symbol"], "USDC");
  // 100000 USDC at the start plus the 5 moved in. The buy in between leaves this balance alone.
  EXPECT_EQ(assets["3"]["balance"], "100005.000000");  // the starting spot USDC and the transfer
}

TEST_F(Explorer, PoolShareStakeAndAccountConfigurationLogsPublishTheirFields) {
  // Sends one signed transaction and returns its log, after checking that the log has public data
  // at all. Each call uses up one nonce, so the steps below must run in the order written.
  auto sent = [&](int type, const std::string& info) {
    const HttpResult r = alice.send(type, info);
    EXPECT_EQ(r.status, 200) << r.body;
    const Json log = api("/logs/" + r.json().value("tx_hash", ""));
    EXPECT_FALSE(log["pubdata"].empty()) << log.dump();
    return log;
  };
  const int64_t me = alice.account();
  const Json sub = sent(9, alice.sign(tx::L2CreateSubAccountTxInfo{}, nonce++, clock.now()));
  EXPECT_EQ(sub["pubdata"]["l2_create_sub_account_pubdata"]["account_index"], me);
  EXPECT_GT(sub["pubdata"]["l2_create_sub_account_pubdata"]["subAccount_index"].get<int64_t>(), me);

  tx::L2CreatePublicPoolTxInfo create;
  create.OperatorFee = 100'000;
  create.InitialTotalShares = 1'000'000;
  create.MinOperatorShareRate = 500;
  const Json created = sent(10, alice.sign(create, nonce++, clock.now()));
  EXPECT_EQ(created["pubdata_type"], "L2CreatePublicPool");
  const Json pool = created["pubdata"]["l2_create_public_pool_pubdata"];
  // The server chooses the pool's index, so the expected object takes it from the answer. This
  // line therefore checks the other fields, and the index gets its own check below.
  EXPECT_EQ(pool, (Json{{"account_index", me},
                        {"initial_total_shares", 1'000'000},
                        {"min_operator_share_rate", 500},
                        {"operator_fee", 100'000},
                        {"public_pool_index", pool["public_pool_index"]}}));
  const int64_t index = pool["public_pool_index"];
  // Pool indexes lie above 2^47 = 140'737'488'355'328, far from the small numbers of ordinary
  // accounts.
  EXPECT_GT(index, int64_t{1} << 47);

  tx::L2MintSharesTxInfo mint;
  mint.PublicPoolIndex = index;
  mint.ShareAmount = 50'000;
  // The shares are priced at 0.001 USDC, so 50'000 of them cost 50.000000. The burn below is paid
  // at the same price: 20'000 shares give 20.000000.
  EXPECT_EQ(sent(18, alice.sign(mint, nonce++, clock.now()))["pubdata"], (Json{{"l2_mint_shares_pubdata",
                                                                                {{"account_index", me},
                                                                                 {"public_pool_index", index},
                                                                                 {"share_amount", 50'000},
                                                                                 {"usdc_amount", "50.000000"}}}}));
  tx::L2BurnSharesTxInfo burn;
  burn.PublicPoolIndex = index;
  burn.ShareAmount = 20'000;
  EXPECT_EQ(sent(19, alice.sign(burn, nonce++, clock.now()))["pubdata"],
            (Json{{"burned_shares_pubdata",
                   {{"account_index", me},
                    {"operator_fee_share_amount", 0},
                    {"public_pool_index", index},
                    {"shares_to_burn", 20'000},
                    {"shares_to_burn_usdc", "20.000000"}}}}));

  // The account is credited with asset 2 through the control port before it stakes; the test stops
  // if that fails, because the staking steps follow from it.
  ASSERT_EQ(httpRequest(server.controlPort(), "POST",
                        "/account/asset?account_index=" + std::to_string(me) + "&asset_id=2&amount=100")
                .status,
            200);
  constexpr int64_t kStaking = 281474976624800;
  tx::L2StakeAssetsTxInfo stake;
  stake.StakingPoolIndex = kStaking;
  stake.ShareAmount = 1'000;  // 0.001 QRN a share
  EXPECT_EQ(sent(35, alice.sign(stake, nonce++, clock.now()))["pubdata"], (Json{{"l2_stake_assets_pubdata",
                                                                                 {{"account_index", me},
                                                                                  {"qrn_amount", "1.00000000"},
                                                                                  {"share_amount", 1'000},
                                                                                  {"staking_pool_index", kStaking}}}}));
  tx::L2UnstakeAssetsTxInfo unstake;
  unstake.StakingPoolIndex = kStaking;
  unstake.ShareAmount = 500;
  // Half of the stake comes back: 500 shares at 0.001 QRN are 0.50000000, with eight decimals
  // where USDC has six.
  const Json unstaked = sent(36, alice.sign(unstake, nonce++, clock.now()));
  EXPECT_EQ(unstaked["pubdata_type"], "UnstakeAssets");
  EXPECT_EQ(unstaked["pubdata"]["unstake_assets_pubdata"]["qrn_amount"], "0.50000000");

  tx::L2UpdateAccountConfigTxInfo unified;
  unified.AccountTradingMode = 1;
  const Json config =
      sent(41, alice.sign(unified, nonce++, clock.now()))["pubdata"]["l2_update_account_config_pubdata"];
  EXPECT_EQ(config["account_trading_mode"], 1);
  // Only one asset moves when the mode changes. The pool steps above left the spot USDC whole, so
  // the full starting 100000 is reported as moved.
  ASSERT_EQ(config["asset_amounts"].size(), 1u) << config;
  EXPECT_EQ(config["asset_amounts"][0]["asset_index"], 3);
  EXPECT_EQ(config["asset_amounts"][0]["moved_asset_amount"], "100000.000000") << "the spot USDC joins the one balance";
  tx::L2UpdateAccountAssetConfigTxInfo eth;
  eth.AssetIndex = 1;
  eth.AssetMarginMode = 1;
  EXPECT_EQ(sent(42, alice.sign(eth, nonce++, clock.now()))["pubdata"],
            (Json{{"l2_update_account_asset_config_pubdata",
                   {{"account_index", me}, {"asset_index", 1}, {"asset_margin_mode", 1}}}}));
}

TEST_F(Explorer, AFailedTransactionLandsInNoBlock) {
  // Scripts the failure through the control port before the bid is sent. placeBid still expects a
  // 200: the transaction is accepted and fails only when it executes.
  ASSERT_EQ(httpRequest(server.controlPort(), "POST", "/tx/fail?code=21701").status, 200);
  // Moves into a new second, so that a block opened for the failed bid would show up as a second
  // one instead of hiding in the registration's block.
  clock.advance(2'000);
  placeBid();
  EXPECT_EQ(api("/total")["txs"], 1);  // only the key registration
  EXPECT_EQ(api("/blocks").size(), 1u);
}

}  // namespace
}  // namespace qdx::test
