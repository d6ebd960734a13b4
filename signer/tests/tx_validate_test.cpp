// The validation table: each limit at its edge and one past it, with the exact text,
// and the fixed check order when several fields are wrong.
#include <gtest/gtest.h>

#include <functional>

#include "quorlin/signer/tx/validate.hpp"

namespace quorlin::tx {
namespace {

// Edges of the index ranges used below. Account indexes end at k48 - 2, pool creators must lie
// below k47, where the pool indexes of the share tests begin, and share and transfer amounts end
// at k60 - 1. The shift starts from an int64 because a 32-bit int cannot be shifted this far.
constexpr std::int64_t k47 = std::int64_t{1} << 47;
constexpr std::int64_t k48 = std::int64_t{1} << 48;
constexpr std::int64_t k60 = std::int64_t{1} << 60;

// The shared fields hold values that pass, so a case fails on the field it edits and not on an
// earlier check. A kind with a stricter rule has to override them: creating a staking pool needs
// account 0, not 5.
template <class Tx>
Tx Base() {
  Tx tx;
  tx.AccountIndex = 5;
  tx.ApiKeyIndex = 3;
  tx.ExpiredAt = 1700000000000;
  tx.Nonce = 0;
  return tx;
}

// A plain buy order that passes by itself: market 1, base 100, price 5, type 0, time in force 1,
// no trigger price and a non-zero expiry. The order cases break one or more of these fields.
// OrderInfo is filled by position, so a change in its field order would shift the values.
OrderInfo Limit() { return OrderInfo{1, 0, 100, 5, 0, 0, 1, 0, 0, 1700000600000}; }
// Starts from Limit() and lets the caller change it, so a case lists just the fields that matter
// to it. The edit runs here, while the table is being built.
L2CreateOrderTxInfo Order(const std::function<void(OrderInfo&)>& edit) {
  auto tx = Base<L2CreateOrderTxInfo>();
  tx.Order = Limit();
  edit(tx.Order);
  return tx;
}

// A child order for the grouped cases: base 0, reduce-only, trigger price 4, and on the ask side
// by default, opposite to Limit(). The time in force follows the type: 2 and 4 get 0, 3 and 5 get
// 1. That matches what the order rules accept for these types, so a child is not refused for its
// time in force.
OrderInfo Trigger(std::uint8_t type, std::uint8_t isAsk = 1) {
  return OrderInfo{1, 0, 0, 5, isAsk, type, static_cast<std::uint8_t>(type % 2 == 0 ? 0 : 1), 1, 4, 1700000600000};
}
// Takes the orders as given and checks nothing, so that empty and oversized groups can be built
// too.
L2CreateGroupedOrdersTxInfo Group(std::uint8_t grouping, std::vector<OrderInfo> orders) {
  auto tx = Base<L2CreateGroupedOrdersTxInfo>();
  tx.GroupingType = grouping;
  tx.Orders = std::move(orders);
  return tx;
}

// Wraps a finished record for later validation. The closure holds its own copy, because the record
// passed in is often a temporary that is gone before RunCases calls it.
template <class Tx>
std::function<Status()> V(const Tx& tx) {
  return [tx] { return Validate(tx); };
}
// Chosen when the caller names Tx and passes a lambda, which converts to std::function but not to
// a record. The edit is applied to Base<Tx>() at once, and the result goes to the overload above,
// so just the Validate call is put off.
template <class Tx>
std::function<Status()> V(const std::function<void(Tx&)>& edit) {
  auto tx = Base<Tx>();
  edit(tx);
  return V(tx);
}

// One row of a table. The message is compared as a whole, so a changed word in a validation text
// fails its row.
struct Case {
  const char* name;
  std::function<Status()> run;
  const char* error;  // nullptr: passes
};

// Runs the rows in order and puts the row's name in each failure, since the reported source line
// is the same for all of them.
void RunCases(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    const Status s = c.run();
    if (c.error == nullptr) {
      EXPECT_FALSE(s.has_value()) << c.name << ": " << (s ? s->message : "");
    } else {
      // Must be an ASSERT: the next line reads through s, which is undefined when it holds no
      // error. A failure here leaves RunCases, so the rows after it do not run; a wrong message or
      // an unexpected error is reported and the loop goes on.
      ASSERT_TRUE(s.has_value()) << c.name;
      EXPECT_EQ(s->message, c.error) << c.name;
    }
  }
}

// Checks on the fields that kinds share, tried through whichever kind shows the rule or its
// exception. An account of -1 passes and -2 does not. Key 255 is refused for the account config
// but accepted for cancel-all and the asset config. An expiry may lie anywhere from 0 to 2^48 - 1.
TEST(TxValidate, CommonChecks) {
  using Sub = L2CreateSubAccountTxInfo;
  using Cancel = L2CancelAllOrdersTxInfo;
  using Asset = L2UpdateAccountAssetConfigTxInfo;
  using Config = L2UpdateAccountConfigTxInfo;
  // The sub-account creator has a lower ceiling than other accounts: 2^47 - 1 passes and 2^47
  // fails, although an account config accepts values up to 2^48 - 2.
  RunCases({
      {"account -1", V<Config>([](auto& t) { t.AccountIndex = -1; }), nullptr},
      {"account -2", V<Config>([](auto& t) { t.AccountIndex = -2; }), "FromAccountIndex should not be less than -1"},
      {"account max", V<Config>([](auto& t) { t.AccountIndex = k48 - 2; }), nullptr},
      {"account max+1", V<Config>([](auto& t) { t.AccountIndex = k48 - 1; }),
       "FromAccountIndex should not be larger than 281474976710654"},
      {"order account wording", V(Order([](auto&) {})), nullptr},
      {"I wording", V<L2CancelOrderTxInfo>([](auto& t) {
         // This kind says "AccountIndex" where the account config says "FromAccountIndex", so the
         // prefix of the message depends on the kind.
         t.AccountIndex = -2;
         t.MarketIndex = 0;
         t.Index = 1;
       }),
       "AccountIndex should not be less than -1"},
      {"sub-account creator 2^47-1", V<Sub>([](auto& t) { t.AccountIndex = k47 - 1; }), nullptr},
      {"sub-account creator 2^47", V<Sub>([](auto& t) { t.AccountIndex = k47; }),
       "FromAccountIndex should not be larger than 140737488355327"},
      {"key 254", V<Config>([](auto& t) { t.ApiKeyIndex = 254; }), nullptr},
      {"key 255", V<Config>([](auto& t) { t.ApiKeyIndex = 255; }), "ApiKeyIndex should not be larger than 254"},
      {"key 255 cancel-all", V<Cancel>([](auto& t) { t.ApiKeyIndex = 255; }), nullptr},
      {"key 255 asset config", V<Asset>([](auto& t) { t.ApiKeyIndex = 255; }), nullptr},
      {"nonce -1", V<Config>([](auto& t) { t.Nonce = -1; }), "AccountNonce should not be less than 0"},
      {"expiry 0", V<Config>([](auto& t) { t.ExpiredAt = 0; }), nullptr},
      {"expiry 2^48-1", V<Config>([](auto& t) { t.ExpiredAt = k48 - 1; }), nullptr},
      {"expiry 2^48", V<Config>([](auto& t) { t.ExpiredAt = k48; }), "ExpiredAt is invalid"},
      {"expiry -1", V<Config>([](auto& t) { t.ExpiredAt = -1; }), "ExpiredAt is invalid"},
      {"first failing check wins", V<Config>([](auto& t) {
         // Three fields are wrong at once and the account is reported, which fixes it ahead of the
         // key and the nonce. Moving the checks around would change the answer a caller gets.
         t.ApiKeyIndex = 255;
         t.Nonce = -1;
         t.AccountIndex = -5;
       }),
       "FromAccountIndex should not be less than -1"},
      {"attributes before account", V<Config>([](auto& t) {
         // Both faults would fail by themselves; the attribute is the one reported, so attributes
         // are looked at before the account.
         t.AccountIndex = -5;
         t.Attributes.entries = {{9, 1}};
       }),
       "Attribute type is invalid: 9"},
  });
}

// Exercises the attribute rules without a transaction around them. Types 2 and 3 carry fees and
// need a non-zero integrator in type 1 unless the fee is zero. Type 4 accepts 1 and refuses 0.
TEST(TxValidate, Attributes) {
  // Calls the Validate overload for attributes directly, so no account, key or expiry can
  // interfere. The map keeps one value per type, so a table row cannot express a repeated type.
  auto attrs = [](std::map<std::uint8_t, std::int64_t> e) {
    L2TxAttributes a;
    a.entries = std::move(e);
    return [a] { return Validate(a); };
  };
  // A fee of 1000000 passes and 1000001 does not. The last row has five entries and must get the
  // message about the count, whatever the types in it are.
  RunCases({
      {"none", attrs({}), nullptr},
      {"fee without integrator", attrs({{2, 100}}),
       "IntegratorAccountIndex should be non-zero when integrator taker fee or maker fee is non-zero"},
      {"zero fee", attrs({{2, 0}}), nullptr},
      {"fee with integrator", attrs({{1, 42}, {2, 1000000}, {3, 0}}), nullptr},
      {"fee past range", attrs({{1, 42}, {3, 1000001}}), "Integrator fees are in invalid range"},
      {"integrator past range", attrs({{1, k48 - 1}}), "IntegratorAccountIndex is in invalid range"},
      {"nonce skip 0", attrs({{4, 0}}), "Nonce skip attribute is invalid"},
      {"nonce skip 1", attrs({{4, 1}}), nullptr},
      {"unknown", attrs({{9, 1}}), "Attribute type is invalid: 9"},
      {"too many", attrs({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}), "Too many attributes, should not be larger than 4"},
  });
}

// Covers public pools, shares in them, and the staking counterparts. Their rules look alike but
// differ in limits and wording, which is why each kind has rows of its own.
TEST(TxValidate, PoolsSharesAndStaking) {
  using Create = L2CreatePublicPoolTxInfo;
  using Update = L2UpdatePublicPoolTxInfo;
  using Mint = L2MintSharesTxInfo;
  using Burn = L2BurnSharesTxInfo;
  using Staking = L2CreateStakingPoolTxInfo;
  using Stake = L2StakeAssetsTxInfo;
  using Unstake = L2UnstakeAssetsTxInfo;
  // Sets a fee and a share count that pass, then applies the edit last so that a row can override
  // either. The inner lambda copies edit, which keeps the callable independent of the argument's
  // lifetime.
  auto pool = [](const std::function<void(Create&)>& edit) {
    return V<Create>([edit](Create& t) {
      t.OperatorFee = 0;
      t.InitialTotalShares = 1;
      edit(t);
    });
  };
  // Mint rows vary just these two numbers. Pool indexes run from k47 to k48 - 2 and share amounts
  // from 1 to k60 - 1, and the rows sit on those edges or one past them.
  auto mint = [](std::int64_t pool, std::int64_t shares) {
    return V<Mint>([=](Mint& t) {
      t.PublicPoolIndex = pool;
      t.ShareAmount = shares;
    });
  };
  // A pool update is looser about the index than a mint: it is refused at -2 with a lower bound of
  // -1, while a mint needs at least 2^47. The pool creator is held below 2^47, like the creator of
  // a sub-account.
  RunCases({
      {"fee 0", pool([](auto&) {}), nullptr},
      {"fee 1000000", pool([](auto& t) { t.OperatorFee = 1000000; }), nullptr},
      {"fee 1000001", pool([](auto& t) { t.OperatorFee = 1000001; }),
       "PoolOperatorFee should be larger than 0 and not larger than 1000000"},
      {"fee -1", pool([](auto& t) { t.OperatorFee = -1; }),
       "PoolOperatorFee should be larger than 0 and not larger than 1000000"},
      {"shares 0", pool([](auto& t) { t.InitialTotalShares = 0; }),
       "PoolInitialTotalShares should be larger than 1000000"},
      {"shares 10^12", pool([](auto& t) { t.InitialTotalShares = 1000000000000; }), nullptr},
      {"shares 10^12+1", pool([](auto& t) { t.InitialTotalShares = 1000000000001; }),
       "PoolInitialTotalShares should not be larger than 1000000000000"},
      {"rate 10001", pool([](auto& t) { t.MinOperatorShareRate = 10001; }),
       "PoolMinOperatorShareRate should not be larger than 10000"},
      {"pool creator 2^47", pool([](auto& t) { t.AccountIndex = k47; }),
       "FromAccountIndex should not be larger than 140737488355327"},
      {"update pool -2", V<Update>([](auto& t) { t.PublicPoolIndex = -2; }),
       "PublicPoolIndex should not be less than -1"},
      {"update pool max+1", V<Update>([](auto& t) { t.PublicPoolIndex = k48 - 1; }),
       "PublicPoolIndex should not be larger than 281474976710654"},
      {"update status 2", V<Update>([](auto& t) { t.Status = 2; }), "PoolStatus should be either 0 or 1"},
      {"update ok", V<Update>([](auto& t) {
         // Status 1 and the first index of the pool range, with the remaining fields left at their
         // defaults, are enough for an update to pass.
         t.Status = 1;
         t.PublicPoolIndex = k47;
       }),
       nullptr},
      {"mint ok", mint(k47, 1), nullptr},
      {"mint pool below", mint(k47 - 1, 1), "PublicPoolIndex should not be less than 140737488355328"},
      {"mint pool above", mint(k48 - 1, 1), "PublicPoolIndex should not be larger than 281474976710654"},
      {"mint 0", mint(k47, 0), "PoolMintShareAmount should be larger than 1"},
      {"mint max", mint(k47, k60 - 1), nullptr},
      {"mint max+1", mint(k47, k60), "PoolMintShareAmount should not be larger than 1152921504606846975"},
      {"burn 0", V<Burn>([](auto& t) { t.PublicPoolIndex = k47; }), "PoolBurnShareAmount should be larger than 1"},
      {"staking treasury", V<Staking>([](auto& t) { t.AccountIndex = 1; }),
       "AccountIndex must be the treasury account index 0"},
      {"staking low", V<Staking>([](auto& t) {
         // Account 0 replaces the 5 from Base(), which would be refused first with the treasury
         // message. The share count is one below 10^10.
         t.AccountIndex = 0;
         t.InitialTotalShares = 9999999999;
       }),
       "PoolInitialTotalShares should be larger than 10000000000"},
      {"staking ok", V<Staking>([](auto& t) {
         t.AccountIndex = 0;
         // 10^14 is the largest initial share count accepted for a staking pool, a hundred times
         // the 10^12 of a public pool.
         t.InitialTotalShares = 100000000000000;
       }),
       nullptr},
      {"staking high", V<Staking>([](auto& t) {
         t.AccountIndex = 0;
         t.InitialTotalShares = 100000000000001;
       }),
       "PoolInitialTotalShares should not be larger than 100000000000000"},
      {"stake pool", V<Stake>([](auto& t) {
         // One below the first pool index. The share amount is set to 1 so that the index is the
         // one field out of range.
         t.StakingPoolIndex = k47 - 1;
         t.ShareAmount = 1;
       }),
       "StakingPoolIndex should not be less than 140737488355328"},
      {"stake 0", V<Stake>([](auto& t) { t.StakingPoolIndex = k47; }), "StakeAssetsAmount should be larger than 1"},
      {"unstake pool wording", V<Unstake>([](auto& t) {
         // Unstaking reports the same field as PublicPoolIndex, while staking reports it as
         // StakingPoolIndex. The two messages must stay apart if their checks are ever merged.
         t.StakingPoolIndex = k48 - 1;
         t.ShareAmount = 1;
       }),
       "PublicPoolIndex should not be larger than 281474976710654"},
      {"unstake max+1", V<Unstake>([](auto& t) {
         // 2^60 is one past the largest amount; the pool index sits on its lower edge and passes.
         t.StakingPoolIndex = k47;
         t.ShareAmount = k60;
       }),
       "UnstakeAssetsAmount should not be larger than 1152921504606846975"},
  });
}

// Covers movements of funds and per-account settings. The builders below fill in what a kind needs
// to pass, so a row names just its deviation.
TEST(TxValidate, TransfersWithdrawalsAndAccountSettings) {
  using Transfer = L2TransferTxInfo;
  // Asset 3 and amount 1 are set because the range of both starts at 1, so zero would fail. The
  // receiving account, routes, fee and memo keep their defaults, which pass.
  auto transfer = [](const std::function<void(Transfer&)>& edit) {
    return V<Transfer>([edit](Transfer& t) {
      t.AssetIndex = 3;
      t.Amount = 1;
      edit(t);
    });
  };
  // Asset 62 is the highest index accepted, so the passing withdrawal rows also test that edge;
  // the transfer rows test 63.
  auto withdraw = [](const std::function<void(L2WithdrawTxInfo&)>& edit) {
    return V<L2WithdrawTxInfo>([edit](auto& t) {
      t.AssetIndex = 62;
      t.Amount = 1;
      edit(t);
    });
  };
  using Leverage = L2UpdateLeverageTxInfo;
  // Sets all three fields of the kind, so the rows read as market, fraction and mode. The fraction
  // runs from 1 to 10000.
  auto leverage = [](std::int16_t market, std::uint16_t fraction, std::uint8_t mode) {
    return V<Leverage>([=](Leverage& t) {
      t.MarketIndex = market;
      t.InitialMarginFraction = fraction;
      t.MarginMode = mode;
    });
  };
  using Margin = L2UpdateMarginTxInfo;
  // The amount is signed: -5 passes, and zero is the value refused.
  auto margin = [](std::int16_t market, std::int64_t amount, std::uint8_t direction) {
    return V<Margin>([=](Margin& t) {
      t.MarketIndex = market;
      t.USDCAmount = amount;
      t.Direction = direction;
    });
  };
  // The two market checks differ. Leverage accepts market 3000, while a margin change refuses
  // 2048. A public key is judged here by its length: 39 bytes fail and 40 pass.
  RunCases({
      {"transfer ok", transfer([](auto&) {}), nullptr},
      {"to -2", transfer([](auto& t) { t.ToAccountIndex = -2; }), "ToAccountIndex should not be less than -1"},
      {"to max+1", transfer([](auto& t) { t.ToAccountIndex = k48 - 1; }),
       "ToAccountIndex should not be larger than 281474976710654"},
      {"asset 0", transfer([](auto& t) { t.AssetIndex = 0; }), "AssetIndex should not be less than 1"},
      {"asset 63", transfer([](auto& t) { t.AssetIndex = 63; }), "AssetIndex should not be larger than 62"},
      {"route 2", transfer([](auto& t) { t.ToRouteType = 2; }), "RouteType is invalid"},
      {"amount 0", transfer([](auto& t) { t.Amount = 0; }), "TransferAmount should be larger than 1"},
      {"amount max+1", transfer([](auto& t) { t.Amount = k60; }),
       "TransferAmount should not be larger than 1152921504606846975"},
      {"fee -1", transfer([](auto& t) { t.USDCFee = -1; }), "TransferFee should not be negative"},
      {"fee max+1", transfer([](auto& t) { t.USDCFee = k60; }),
       "TransferFee should not be larger than 1152921504606846975"},
      {"withdraw ok", withdraw([](auto&) {}), nullptr},
      {"withdraw route", withdraw([](auto& t) { t.RouteType = 2; }), "RouteType is invalid"},
      {"withdraw 0", withdraw([](auto& t) { t.Amount = 0; }), "WithdrawalAmount should be larger than 1"},
      {"withdraw max", withdraw([](auto& t) { t.Amount = k60 - 1; }), nullptr},
      {"withdraw max+1", withdraw([](auto& t) { t.Amount = k60; }),
       "WithdrawalAmount should not be larger than 1152921504606846975"},
      {"leverage market 3000", leverage(3000, 500, 0), nullptr},
      {"leverage market 255", leverage(255, 500, 0), "MarketIndex is not valid"},
      {"leverage mode 2", leverage(1, 500, 2), "MarginMode is not valid"},
      {"leverage 0", leverage(1, 0, 0), "InitialMarginFraction should not be less than 1"},
      {"leverage 10000", leverage(1, 10000, 0), nullptr},
      {"leverage 10001", leverage(1, 10001, 0), "InitialMarginFraction should not be larger than 10000"},
      {"margin -5", margin(1, -5, 0), nullptr},
      {"margin 0", margin(1, 0, 0), "TransferAmount should be larger than 1"},
      {"margin spot", margin(2048, 5, 0), "MarketIndex is not valid"},
      {"margin direction", margin(1, 5, 2), "Margin movement direction is not valid"},
      {"trading mode 2", V<L2UpdateAccountConfigTxInfo>([](auto& t) { t.AccountTradingMode = 2; }),
       "AccountTradingMode is invalid"},
      {"pubkey 39", V<L2ChangePubKeyTxInfo>([](auto& t) { t.PubKey = Bytes(39); }), "PubKey is invalid"},
      {"pubkey 40", V<L2ChangePubKeyTxInfo>([](auto& t) { t.PubKey = Bytes(40); }), nullptr},
  });
}

// Covers kinds that refer to existing orders. Cancel-all ties its time to the time in force: 1
// needs a time above zero, 0 and 2 refuse one, and 3 is unknown.
TEST(TxValidate, CancelModifyAndCancelAll) {
  // The row that passes uses 2^50, which lies between 2^48 and 2^60, the span named by the
  // OrderIndex messages.
  auto cancel = [](std::int16_t market, std::int64_t index) {
    return V<L2CancelOrderTxInfo>([=](auto& t) {
      t.MarketIndex = market;
      t.Index = index;
    });
  };
  // The market is fixed at 4094, so the passing row also shows that index as accepted, while 4095
  // is refused in the cancel rows.
  auto modify = [](std::int64_t index, std::int64_t base, std::uint32_t price) {
    return V<L2ModifyOrderTxInfo>([=](auto& t) {
      t.MarketIndex = 4094;
      t.Index = index;
      t.BaseAmount = base;
      t.Price = price;
    });
  };
  // A time of 0 stands for no time, which is what the "nil" in the message refers to.
  auto cancelAll = [](std::uint8_t tif, std::int64_t time) {
    return V<L2CancelAllOrdersTxInfo>([=](auto& t) {
      t.TimeInForce = tif;
      t.Time = time;
    });
  };
  // Cancel and modify word a bad index differently: cancel speaks of OrderIndex and its bounds,
  // modify of ClientOrderIndex and its own. A modify accepts base 0 without a reduce-only flag,
  // which a new order does not.
  RunCases({
      {"cancel 2^50", cancel(1, std::int64_t{1} << 50), nullptr},
      {"cancel 2^60", cancel(1, k60), "OrderIndex should not be larger than 1152921504606846975"},
      {"cancel 0", cancel(1, 0), "OrderIndex should not be less than 281474976710656"},
      {"cancel market 255", cancel(255, 1), "MarketIndex is not valid"},
      {"cancel market 2047", cancel(2047, 1), "MarketIndex is not valid"},
      {"cancel market 4095", cancel(4095, 1), "MarketIndex is not valid"},
      {"modify ok", modify(1, 0, 1), nullptr},
      {"modify index 0", modify(0, 1, 1), "ClientOrderIndex should not be less than 1"},
      {"modify index 2^60", modify(k60, 1, 1), "ClientOrderIndex should not be larger than 281474976710655"},
      {"modify base max+1", modify(1, k48, 1), "BaseAmount should not be larger than 281474976710655"},
      {"modify base -1", modify(1, -1, 1), "BaseAmount should not be less than 1"},
      {"modify price 0", modify(1, 1, 0), "OrderPrice should not be less than 1"},
      {"cancel-all 0 nil", cancelAll(0, 0), nullptr},
      {"cancel-all 0 time", cancelAll(0, 5), "CancelAllTime should be nil"},
      {"cancel-all 1 zero", cancelAll(1, 0),
       "CancelAllTime should be larger than 0 and not larger than 9223372036854775807"},
      {"cancel-all 1 time", cancelAll(1, 5), nullptr},
      {"cancel-all 2 time", cancelAll(2, 5), "CancelAllTime should be nil"},
      {"cancel-all 3", cancelAll(3, 0), "CancelAllTimeInForce is invalid"},
  });
}

// The rules for one order, where the type decides which time in force, expiry and trigger price
// are allowed. Types 0, 1 and 6 appear without a trigger price, 2 to 5 need one, and type 7 is
// refused.
TEST(TxValidate, OrderRules) {
  auto o = [](const std::function<void(OrderInfo&)>& edit) { return V(Order(edit)); };
  RunCases({
      {"limit GTT", o([](auto&) {}), nullptr},
      {"limit IOC expiry 0", o([](auto& x) {
         // Time in force 0 goes with expiry 0 for a limit order. The next row keeps time in force
         // 1 with the same expiry and is refused, so the two fields are judged together.
         x.TimeInForce = 0;
         x.OrderExpiry = 0;
       }),
       nullptr},
      {"limit GTT expiry 0", o([](auto& x) { x.OrderExpiry = 0; }), "OrderExpiry is invalid"},
      {"limit trigger", o([](auto& x) { x.TriggerPrice = 1; }), "TriggerPrice is invalid"},
      {"market 255", o([](auto& x) { x.MarketIndex = 255; }), "MarketIndex is not valid"},
      {"spot 2048", o([](auto& x) { x.MarketIndex = 2048; }), nullptr},
      {"client index max", o([](auto& x) { x.ClientOrderIndex = k48 - 1; }), nullptr},
      {"client index max+1", o([](auto& x) { x.ClientOrderIndex = k48; }),
       "ClientOrderIndex should not be larger than 281474976710655"},
      {"client index -1", o([](auto& x) { x.ClientOrderIndex = -1; }), "ClientOrderIndex should not be less than 1"},
      {"base 0 not reduce-only", o([](auto& x) { x.BaseAmount = 0; }), "BaseAmount should not be less than 1"},
      {"base 0 reduce-only", o([](auto& x) {
         // Base 0 is accepted when the order is reduce-only; the row before it shows the same
         // amount refused without the flag.
         x.BaseAmount = 0;
         x.ReduceOnly = 1;
       }),
       nullptr},
      {"base max", o([](auto& x) { x.BaseAmount = k48 - 1; }), nullptr},
      {"base max+1", o([](auto& x) { x.BaseAmount = k48; }), "BaseAmount should not be larger than 281474976710655"},
      {"price 0", o([](auto& x) { x.Price = 0; }), "OrderPrice should not be less than 1"},
      {"is-ask 2", o([](auto& x) { x.IsAsk = 2; }), "IsAsk should be 0 or 1"},
      {"tif 3", o([](auto& x) { x.TimeInForce = 3; }), "OrderTimeInForce is not valid"},
      {"reduce-only spot", o([](auto& x) {
         // The flag itself is a permitted value, but market 2048 does not allow it. The message is
         // the same as for a flag of 2.
         x.MarketIndex = 2048;
         x.ReduceOnly = 1;
       }),
       "ReduceOnly is invalid"},
      {"reduce-only 2", o([](auto& x) { x.ReduceOnly = 2; }), "ReduceOnly is invalid"},
      {"expiry -1", o([](auto& x) { x.OrderExpiry = -1; }), "OrderExpiry is invalid"},
      {"market order", o([](auto& x) {
         // A market order needs both changes: Limit() has time in force 1 and a non-zero expiry,
         // and either one is refused for type 1.
         x.Type = 1;
         x.TimeInForce = 0;
         x.OrderExpiry = 0;
       }),
       nullptr},
      {"market GTT", o([](auto& x) { x.Type = 1; }), "OrderTimeInForce is not valid"},
      {"market expiry before trigger", o([](auto& x) {
         // The expiry from Limit() is left in place and a trigger price added, so two fields are
         // wrong. The expiry is reported, which fixes its check ahead of the trigger's.
         x.Type = 1;
         x.TimeInForce = 0;
         x.TriggerPrice = 1;
       }),
       "OrderExpiry is invalid"},
      {"market trigger", o([](auto& x) {
         // The same order with the expiry cleared, which leaves the trigger price as the fault to
         // be found.
         x.Type = 1;
         x.TimeInForce = 0;
         x.OrderExpiry = 0;
         x.TriggerPrice = 1;
       }),
       "TriggerPrice is invalid"},
      {"stop loss ok", o([](auto& x) {
         // Unlike a market order, type 2 keeps the non-zero expiry from Limit() although its time
         // in force is 0.
         x.Type = 2;
         x.TimeInForce = 0;
         x.TriggerPrice = 1;
       }),
       nullptr},
      {"stop loss spot", o([](auto& x) {
         // All the fields suit type 2 except the market, and the answer blames the type: trigger
         // orders are not offered on market 2048.
         x.Type = 2;
         x.MarketIndex = 2048;
         x.TimeInForce = 0;
         x.TriggerPrice = 1;
       }),
       "OrderType is not valid"},
      {"take profit GTT", o([](auto& x) {
         // Type 4 keeps time in force 1 from Limit() and is refused for it; type 5 below passes
         // with that same value.
         x.Type = 4;
         x.TriggerPrice = 1;
       }),
       "OrderTimeInForce is not valid"},
      {"stop limit no trigger", o([](auto& x) { x.Type = 3; }), "TriggerPrice is invalid"},
      {"take profit limit", o([](auto& x) {
         x.Type = 5;
         x.TriggerPrice = 1;
       }),
       nullptr},
      {"twap ok", o([](auto& x) { x.Type = 6; }), nullptr},
      {"twap IOC", o([](auto& x) {
         // Type 6 passes with the time in force from Limit(), so switching it to 0 is the whole
         // difference from the row above.
         x.Type = 6;
         x.TimeInForce = 0;
       }),
       "OrderTimeInForce is not valid"},
      {"type 7", o([](auto& x) { x.Type = 7; }), "OrderType is not valid"},
  });
}

// Grouping 1 takes a parent and one child, 2 takes two children without a parent, and 3 takes a
// parent and two children. Rules that span orders are tested here, such as matching markets,
// opposite sides and distinct client indexes.
TEST(TxValidate, GroupedOrders) {
  const OrderInfo parent = Limit();
  auto sl = Trigger(2);
  auto tp = Trigger(4);
  // Gives a child the base amount that grouping 2 uses. The order comes in by value, so sl and tp
  // stay at base 0 for the groups with a parent, which demand that of their children.
  auto both = [](OrderInfo o) {
    o.BaseAmount = 100;
    return o;
  };
  // The parent has IsAsk 0, so a child with 0 is refused for being on the same side. In grouping
  // 2, one order with base 100 and one with 0 count as unequal, and types 2 and 3 cannot be paired
  // while 2 and 4 can.
  RunCases({
      {"OTO ok", V(Group(1, {parent, sl})), nullptr},
      {"OTO child with base", V(Group(1, {parent, both(sl)})), "BaseAmount should be nil"},
      {"OTO same side", V(Group(1, {parent, Trigger(2, 0)})), "IsAsk should be 0 or 1"},
      {"OTO three", V(Group(1, {parent, sl, tp})), "OrderGroupSize is not valid"},
      {"OTO child limit",
       V(Group(1, {parent,
                   [] {
                     // Base, side and reduce-only are set the way a child needs them, which leaves
                     // type 0 as the reason for the refusal.
                     auto o = Limit();
                     o.BaseAmount = 0;
                     o.IsAsk = 1;
                     o.ReduceOnly = 1;
                     return o;
                   }()})),
       "OrderType is not valid"},
      {"OCO ok", V(Group(2, {both(sl), both(tp)})), nullptr},
      {"OCO unequal base", V(Group(2, {both(sl), tp})), "BaseAmounts should be equal"},
      {"OCO two stops", V(Group(2, {both(sl), both(Trigger(3))})), "OrderType is not valid"},
      {"OTOCO ok", V(Group(3, {parent, sl, tp})), nullptr},
      {"OTOCO child side", V(Group(3, {parent, sl, Trigger(4, 0)})), "IsAsk should be 0 or 1"},
      {"grouping 0", V(Group(0, {parent, sl})), "GroupingType is not valid"},
      {"empty", V(Group(1, {})), "OrderGroupSize is not valid"},
      {"four", V(Group(3, {parent, sl, tp, tp})), "OrderGroupSize is not valid"},
      {"spot group",
       V(Group(1, {[] {
                     // The parent moves to market 2048 while the child stays in 1, so the markets
                     // differ as well. The answer is that the market is not valid, so that check
                     // comes before the comparison between orders.
                     auto o = Limit();
                     o.MarketIndex = 2048;
                     return o;
                   }(),
                   sl})),
       "MarketIndex is not valid"},
      {"markets differ",
       V(Group(1, {parent,
                   [] {
                     // Market 2 is acceptable by itself; it fails because the parent is in market
                     // 1.
                     auto o = Trigger(2);
                     o.MarketIndex = 2;
                     return o;
                   }()})),
       "MarketIndex should match the market index of the order"},
      {"client index repeats",
       V(Group(1, {[] {
                     // Both orders get index 9. The passing groups above repeat index 0 in all
                     // their orders, so zero is exempt from the uniqueness rule.
                     auto o = Limit();
                     o.ClientOrderIndex = 9;
                     return o;
                   }(),
                   [] {
                     auto o = Trigger(2);
                     o.ClientOrderIndex = 9;
                     return o;
                   }()})),
       "ClientOrderIndex should be unique across orders"},
  });
}

}  // namespace
}  // namespace quorlin::tx
