// The two USDC pools of an account: the perpetual collateral and the spot balance,
// what each pays for, how they are shown, and transfers between them.
#include <gtest/gtest.h>

#include "signing_client.hpp"
#include "trading/account_json.hpp"
#include "trading/trading.hpp"

namespace qdx::test {
namespace {

namespace tx = quorlin::tx;
// Follows USDC and one margin asset between an account's perpetual and spot pools. The Pools tests
// hand unsigned transactions straight to Trading and read the balances off the shared account
// pointer, so each step builds on the balances left by the one before. The last test repeats a
// transfer through a running server and watches it on the stream and in the REST answer.
constexpr int64_t kNow = 1'765'000'000'000;
constexpr int kEth = 0, kEthUsdc = 2048;
// In 1e-6 USDC: 70,000 for perpetuals and 30,000 for spot.
constexpr int64_t kPerps = 70'000'000'000, kSpot = 30'000'000'000;  // unequal, so a swap shows

// Zero stands for an accepted transaction, so one comparison covers both outcomes in the case
// tables.
int refusalCode(const std::variant<Json, TxRefusal>& r) {
  return std::holds_alternative<TxRefusal>(r) ? std::get<TxRefusal>(r).code : 0;
}

// trading and json are built from the members declared before them, so the declaration order
// matters. The markets are started before the account is made, and with that before an order needs
// a book.
class Pools : public ::testing::Test {
 protected:
  Pools() : markets(1), accounts(kPerps, kSpot), trading(accounts, markets), json(trading, accounts, markets) {
    markets.start(kNow);
    alice = &accounts.mainOf("0x00000000000000000000000000000000000000a1", kNow);
  }
  // Size is in 1e-4 ETH and price in cents. Time in force 0 takes what the book offers at once and
  // leaves nothing resting.
  std::variant<Json, TxRefusal> order(int market, bool ask, int64_t size, int64_t price) {
    tx::L2CreateOrderTxInfo t;
    t.AccountIndex = alice->index;
    t.Order.MarketIndex = int16_t(market);
    t.Order.BaseAmount = size;
    t.Order.Price = uint32_t(price);
    t.Order.IsAsk = ask;
    t.Order.TimeInForce = 0;
    return trading.execute(t, "o", kNow);
  }
  // Route 0 is the perpetual side and route 1 the spot side. A negative to_account means the
  // sender's own account, the case in which a transfer between routes is allowed.
  std::variant<Json, TxRefusal> transfer(int from, int to, int64_t amount, int64_t to_account = -1, int asset = 3,
                                         int64_t fee = 0) {
    tx::L2TransferTxInfo t;
    t.AccountIndex = alice->index;
    t.ToAccountIndex = to_account < 0 ? alice->index : to_account;
    t.AssetIndex = int16_t(asset);
    t.FromRouteType = uint8_t(from);
    t.ToRouteType = uint8_t(to);
    t.Amount = amount;
    t.USDCFee = fee;
    return trading.execute(t, "t", kNow);
  }

  MarketData markets;
  Accounts accounts;
  Trading trading;
  AccountJson json;
  Account* alice = nullptr;
};

TEST_F(Pools, ANewAccountShowsItsCollateralAsTheUsdcMarginBalanceAndItsSpotUsdcAsTheBalance) {
  EXPECT_EQ(alice->collateral, kPerps);
  EXPECT_EQ(alice->spot_usdc, kSpot);
  const Json usdc = json.assets(alice->index)["3"];
  EXPECT_EQ(usdc["margin_balance"], "70000.000000");
  EXPECT_EQ(usdc["balance"], "30000.000000");
  // Starting funds belong to the main account; a sub-account begins with empty collateral.
  EXPECT_EQ(accounts.createSub(*alice, kNow).collateral, 0);
}

TEST_F(Pools, SpotTradesPayFromTheSpotBalanceAndPerpetualsFromTheCollateral) {
  const int64_t ask = markets.book(kEthUsdc).asks[0].price;
  ASSERT_EQ(refusalCode(order(kEthUsdc, false, 1'000, ask)), 0);  // 0.1 ETH
  EXPECT_EQ(alice->collateral, kPerps);
  // The price is in cents, so ask / 100 * 0.1 is the cost in USDC. The tolerance of one unit
  // leaves no room for a fee.
  EXPECT_NEAR(double(kSpot - alice->spot_usdc) / 1e6, double(ask) / 100 * 0.1, 1e-6);
  // The collateral could pay for far more, but spot buys only spend the spot balance.
  EXPECT_EQ(refusalCode(order(kEthUsdc, false, 200'000, ask)), 21301);

  // Taken after the spot buy, so the check below sees the effect of the perpetual order alone.
  const int64_t spot = alice->spot_usdc;
  // Set before the order, since the drop in collateral checked below is the fee of that fill.
  alice->fee_tier = "premium";
  ASSERT_EQ(refusalCode(order(kEth, false, 100, markets.book(kEth).asks[0].price)), 0);
  EXPECT_EQ(alice->spot_usdc, spot);
  EXPECT_LT(alice->collateral, kPerps);  // the perpetual fee
}

TEST_F(Pools, TransfersBetweenTheOwnRoutesMoveUsdcAndAnythingElseIsRefusedWithoutChange) {
  ASSERT_EQ(refusalCode(transfer(0, 1, 5'000'000)), 0);
  EXPECT_EQ(alice->collateral, kPerps - 5'000'000);
  EXPECT_EQ(alice->spot_usdc, kSpot + 5'000'000);
  // Moves 30,005 USDC, the whole spot pool, so the collateral ends at 100,000 and a single further
  // unit must be refused.
  ASSERT_EQ(refusalCode(transfer(1, 0, kSpot + 5'000'000)), 0);  // all of it back and more
  EXPECT_EQ(alice->collateral, kPerps + kSpot);
  EXPECT_EQ(alice->spot_usdc, 0);

  // A long of about 30,000 USDC ties up its initial margin: that much cannot leave.
  const int64_t ask = markets.book(kEth).asks[0].price;
  ASSERT_EQ(refusalCode(order(kEth, false, 100'000, ask)), 0);  // 10 ETH
  // In USDC as a double: what the account is worth less what its open position requires.
  // Multiplied by 1e6 it becomes a transfer amount.
  const double free = trading.accountValue(alice->index, kNow) - trading.initialRequirement(alice->index, kNow);
  ASSERT_GT(free, 0);
  const int64_t bob = accounts.mainOf("0x00000000000000000000000000000000000000b0", kNow).index;
  struct Case {
    const char* what;
    std::variant<Json, TxRefusal> result;
    int code;
  };
  // The transfers run here, from top to bottom, while the array is being built; the loop below
  // compares their codes.
  const Case cases[] = {
      {"more spot USDC than there is", transfer(1, 0, 1), 21301},
      {"perpetual USDC the positions need", transfer(0, 1, int64_t(free * 1e6) + 1'000), 21301},
      {"a fee between own routes", transfer(0, 1, 1'000'000, -1, 3, 1), 21134},
      {"to another account", transfer(0, 0, 1'000'000, bob), 21505},
      {"the same route", transfer(0, 0, 1'000'000), 21505},
      {"another asset outside margin", transfer(1, 0, 1'000'000, -1, 1), 21613},
  };
  const int64_t collateral = alice->collateral;
  for (const Case& c : cases) EXPECT_EQ(refusalCode(c.result), c.code) << c.what;
  EXPECT_EQ(alice->collateral, collateral);
  EXPECT_EQ(alice->spot_usdc, 0);
  // 1,000 units are 0.001 USDC. Going that far under and over the free amount tests both sides of
  // the limit without tripping on rounding.
  EXPECT_EQ(refusalCode(transfer(0, 1, int64_t(free * 1e6) - 1'000)), 0) << "what is free may leave";
}

TEST_F(Pools, AMarginAssetMovesBetweenTheSpotHoldingAndItsMarginWithinTheHoldingAndTheUserCap) {
  constexpr int kEthAsset = 1;
  // ETH amounts in a transfer count 1e-8 ETH, unlike order sizes, which count 1e-4.
  constexpr int64_t kOneEth = 100'000'000;
  ASSERT_TRUE(trading.adjustHolding(alice->index, kEthAsset, 2.0));
  const double held = trading.holdingsOf(alice->index).at(kEthAsset).amount;
  ASSERT_NEAR(held, 2.0, 1e-9);
  // Not before the unified account has chosen the asset as margin.
  EXPECT_EQ(refusalCode(transfer(1, 0, kOneEth, -1, kEthAsset)), 21613);
  // Both are set on the account directly, without a transaction; after that the transfer refused
  // with 21613 is allowed.
  alice->trading_mode = 1;
  alice->margin_assets.insert(kEthAsset);

  // 1.5 of the 2 ETH move to margin and 0.5 stay in the spot holding. The cases below are measured
  // against these two numbers.
  ASSERT_EQ(refusalCode(transfer(1, 0, kOneEth + kOneEth / 2, -1, kEthAsset)), 0);
  EXPECT_NEAR(trading.holdingsOf(alice->index).at(kEthAsset).amount, 0.5, 1e-9);
  Json eth = json.assets(alice->index)["1"];
  EXPECT_EQ(eth["margin_balance"], "1.500000");
  EXPECT_EQ(eth["balance"], "0.500000");

  struct Case {
    const char* what;
    std::variant<Json, TxRefusal> result;
    int code;
  };
  // Run in order as the array is built: 1 ETH exceeds the 0.5 held, and 2 ETH exceed the 1.5
  // margined.
  const Case cases[] = {
      {"more than the spot holding", transfer(1, 0, kOneEth, -1, kEthAsset), 21301},
      {"more than is margined", transfer(0, 1, 2 * kOneEth, -1, kEthAsset), 21301},
      {"a fee", transfer(0, 1, kOneEth, -1, kEthAsset, 1), 21134},
      {"nothing", transfer(0, 1, 0, -1, kEthAsset), 21300},
  };
  for (const Case& c : cases) EXPECT_EQ(refusalCode(c.result), c.code) << c.what;
  alice->margined_assets[kEthAsset] = 49.75;  // the user cap is 50
  // 49.75 + 0.5 is 50.25, above the cap of 50. The 0.5 ETH is there to be moved, so it is the cap
  // that refuses it.
  EXPECT_EQ(refusalCode(transfer(1, 0, kOneEth / 2, -1, kEthAsset)), 21301) << "past the user cap";
  // Puts the real margin back, or the last transfer would start from the wrong amount.
  alice->margined_assets[kEthAsset] = 1.5;
  EXPECT_NEAR(trading.holdingsOf(alice->index).at(kEthAsset).amount, 0.5, 1e-9);

  ASSERT_EQ(refusalCode(transfer(0, 1, kOneEth, -1, kEthAsset)), 0);
  eth = json.assets(alice->index)["1"];
  EXPECT_EQ(eth["margin_balance"], "0.500000");
  EXPECT_EQ(eth["balance"], "1.500000");
}

// Over sockets: the settings, a signed transfer without a wallet signature, and the answers.
TEST(PoolsStory, TheStartingPoolsAreSettingsAndASignedTransferShowsInTheAccountAndItsAssets) {
  ManualClock clock(kNow);
  ServerOptions options;
  options.clock = clock.clock();
  options.tick_ms = 60'000;
  // The settings are in whole USDC, while transfer amounts are in 1e-6 USDC.
  options.starting_usdc = 1'000;
  options.starting_spot_usdc = 250;
  RunningServer server(options);
  Trader alice(server.port(), TestWallet(0xa1), 4, 1, kNow);
  StreamClient stream(server.port());
  stream.next();
  // The token takes seconds, hence kNow / 1000.
  stream.send(Json{{"type", "subscribe"},
                   {"channel", "account_all_assets/" + std::to_string(alice.account())},
                   {"auth", alice.token(kNow / 1000)}});
  // The snapshot is read before the transfer is sent, so that the later update can be matched to
  // it.
  auto snapshot = stream.nextOfType("subscribed/account_all_assets");
  ASSERT_TRUE(snapshot);
  EXPECT_EQ((*snapshot)["assets"]["3"]["margin_balance"], "1000.000000");
  EXPECT_EQ((*snapshot)["assets"]["3"]["balance"], "250.000000");

  tx::L2TransferTxInfo t;
  t.ToAccountIndex = alice.account();
  t.AssetIndex = 3;
  t.FromRouteType = 1;
  t.ToRouteType = 0;
  // 200 USDC from spot to perpetual: 1,000 becomes 1,200 and 250 becomes 50.
  t.Amount = 200'000'000;
  ASSERT_EQ(alice.send(12, alice.sign(t, 1, kNow)).status, 200);
  auto moved = stream.nextOfType("update/account_all_assets");
  ASSERT_TRUE(moved);
  EXPECT_EQ((*moved)["assets"]["3"]["margin_balance"], "1200.000000");
  EXPECT_EQ((*moved)["assets"]["3"]["balance"], "50.000000");
  const Json account = get(server.port(), "/api/v1/account?by=index&value=" + std::to_string(alice.account())).json();
  EXPECT_EQ(account["accounts"][0]["collateral"], "1200.000000");
}

}  // namespace
}  // namespace qdx::test
