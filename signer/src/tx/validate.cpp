/*
 * Checks transaction records field by field and returns the first broken rule as an Error, or an
 * empty Status when all rules hold. Each record's Validate checks the attributes first and then
 * the account; the fields of the kind and the nonce and expiry follow in an order that varies by
 * kind. That order is part of the behaviour, since it decides which text a record with several
 * faults reports. Orders pass through a field check, then a check by order type, and grouped
 * orders also through rules that compare the orders with each other. Nothing is modified and no
 * state is kept between calls.
 */
#include "quorlin/signer/tx/validate.hpp"

#include <string>
#include <string_view>

namespace quorlin::tx {
namespace {

// Leaves the calling function with the error if there is one and goes on otherwise; a Status
// counts as true when it holds an Error. The do/while form makes it one statement, so it can be
// the body of an if without braces.
#define QUORLIN_CHECK(expr)                \
  do {                                     \
    if (Status s_ = (expr); s_) return s_; \
  } while (0)

// The text is used as it is, so a %d in it would stay. Texts with a number need the overload
// below.
Status Fail(std::string text) { return Error{std::move(text)}; }

// The texts with a number put the number in place of %d.
Status Fail(std::string_view format, std::int64_t number) {
  std::string text(format);
  // Only the first %d is replaced, and the text must contain one: find would otherwise return npos
  // and replace would throw std::out_of_range.
  const auto at = text.find("%d");
  text.replace(at, 2, std::to_string(number));
  return Error{std::move(text)};
}

// Upper account limit for creating sub-accounts and public pools, so indexes from
// kFirstPoolAccountIndex upwards are refused there.
constexpr std::int64_t kMaxSubAccountCreator = kFirstPoolAccountIndex - 1;

// Perp and spot indexes do not touch: 255 to 2047 and everything above 4094 belong to neither, and
// CheckM refuses them.
bool IsPerp(std::int64_t market) { return market >= 0 && market <= 254; }
bool IsSpot(std::int64_t market) { return market >= 2048 && market <= 4094; }

Status CheckAttributes(const TxHeader& h) { return Validate(h.Attributes); }

// Both bounds are inclusive. The name is only put in front of the text and has no effect on the
// check.
Status CheckAccount(std::string_view name, std::int64_t index, std::int64_t upper = kMaxAccountIndex) {
  if (index < kMinAccountIndex) return Fail(std::string(name) + " should not be less than %d", kMinAccountIndex);
  if (index > upper) return Fail(std::string(name) + " should not be larger than %d", upper);
  return std::nullopt;
}
Status CheckI(const TxHeader& h) { return CheckAccount("AccountIndex", h.AccountIndex); }
// Same check as CheckI, but the text says "FromAccountIndex" and the caller may lower the upper
// limit.
Status CheckF(const TxHeader& h, std::int64_t upper = kMaxAccountIndex) {
  return CheckAccount("FromAccountIndex", h.AccountIndex, upper);
}
Status CheckK(const TxHeader& h) {
  if (h.ApiKeyIndex > kMaxApiKeyIndex) return Fail("ApiKeyIndex should not be larger than %d", kMaxApiKeyIndex);
  return std::nullopt;
}
Status CheckN(const TxHeader& h) {
  if (h.Nonce < 0) return Fail("AccountNonce should not be less than %d", 0);
  return std::nullopt;
}
Status CheckE(const TxHeader& h) {
  // The cast folds two tests into one: a negative value such as -1 becomes 2^64 - 1 and lands
  // above the limit. Zero passes.
  if (static_cast<std::uint64_t>(h.ExpiredAt) > kMaxExpiry) return Fail("ExpiredAt is invalid");
  return std::nullopt;
}
Status CheckM(std::int64_t market) {
  if (!IsPerp(market) && !IsSpot(market)) return Fail("MarketIndex is not valid");
  return std::nullopt;
}
// The nonce goes first, so a record with both values wrong reports the nonce.
Status CheckNE(const TxHeader& h) {
  QUORLIN_CHECK(CheckN(h));
  return CheckE(h);
}
// Accepts lo to hi inclusive. The numbers for the texts are passed apart from the limits because
// some callers report a number other than the one compared.
Status CheckRange(std::int64_t v, std::int64_t lo, std::int64_t hi, std::string_view lowText, std::int64_t lowNumber,
                  std::string_view highText, std::int64_t highNumber) {
  if (v < lo) return Fail(lowText, lowNumber);
  if (v > hi) return Fail(highText, highNumber);
  return std::nullopt;
}
Status CheckAsset(std::int64_t asset) {
  return CheckRange(asset, 1, 62, "AssetIndex should not be less than %d", 1, "AssetIndex should not be larger than %d",
                    62);
}
Status CheckRoute(std::uint8_t route) {
  if (route > 1) return Fail("RouteType is invalid");
  return std::nullopt;
}
Status CheckOperatorFee(std::int64_t fee) {
  // As in CheckE, the cast makes negative fees huge, so one comparison keeps the fee within 0 to
  // 1'000'000 inclusive.
  if (static_cast<std::uint64_t>(fee) > 1'000'000)
    return Fail("PoolOperatorFee should be larger than 0 and not larger than %d", 1'000'000);
  return std::nullopt;
}
Status CheckMinShareRate(std::uint16_t rate) {
  if (rate > 10'000) return Fail("PoolMinOperatorShareRate should not be larger than %d", 10'000);
  return std::nullopt;
}
Status CheckPoolIndex(std::string_view name, std::int64_t index) {
  // The joined texts are temporaries that live until the whole call has ended, so passing them as
  // string_view is valid. They are built even when the index passes.
  return CheckRange(index, kFirstPoolAccountIndex, kMaxAccountIndex, std::string(name) + " should not be less than %d",
                    kFirstPoolAccountIndex, std::string(name) + " should not be larger than %d", kMaxAccountIndex);
}
// Accepts 1 to kMaxOrderIndex inclusive; the order index limit doubles as the limit for amounts.
Status CheckAmount(std::string_view name, std::int64_t amount) {
  return CheckRange(amount, 1, kMaxOrderIndex, std::string(name) + " should be larger than %d", 1,
                    std::string(name) + " should not be larger than %d", kMaxOrderIndex);
}
Status CheckClientOrderIndex(std::int64_t index) {
  // Zero stands for an order without a client index and skips the range. A negative index still
  // fails the lower bound.
  if (index == 0) return std::nullopt;
  return CheckRange(index, 1, kMaxClientOrderIndex, "ClientOrderIndex should not be less than %d", 1,
                    "ClientOrderIndex should not be larger than %d", kMaxClientOrderIndex);
}

// Order rules 3 to 9: size, price and flags.
Status CheckOrderFields(const OrderInfo& o) {
  // A zero size is accepted only together with ReduceOnly 1. With size 0 and ReduceOnly 2 this
  // text is reported, not the ReduceOnly one further down.
  if (o.BaseAmount == 0 && o.ReduceOnly != 1) return Fail("BaseAmount should not be less than %d", 1);
  // Values other than zero still need the lower bound, which catches negative sizes.
  if (o.BaseAmount != 0)
    QUORLIN_CHECK(CheckRange(o.BaseAmount, 1, kMaxBaseAmount, "BaseAmount should not be less than %d", 1,
                             "BaseAmount should not be larger than %d", kMaxBaseAmount));
  if (o.Price == 0) return Fail("OrderPrice should not be less than %d", 1);
  if (o.IsAsk > 1) return Fail("IsAsk should be 0 or 1");
  if (o.TimeInForce > 2) return Fail("OrderTimeInForce is not valid");
  // Reduce-only is refused on spot markets even though 1 is a valid flag value.
  if (o.ReduceOnly > 1 || (o.ReduceOnly == 1 && IsSpot(o.MarketIndex))) return Fail("ReduceOnly is invalid");
  // Only the sign is settled here. Whether the expiry must be zero or set depends on the type and
  // is left to CheckOrderType.
  if (o.OrderExpiry < 0) return Fail("OrderExpiry is invalid");
  return std::nullopt;
}

constexpr std::uint8_t kLimit = 0, kMarket = 1, kStopLoss = 2, kStopLossLimit = 3, kTakeProfit = 4,
                       kTakeProfitLimit = 5, kTwap = 6;
// CheckOrderFields also admits the value 2, which has no name here. In the type rules it counts
// simply as "not kIoc" and "not kGoodTillTime".
constexpr std::uint8_t kIoc = 0, kGoodTillTime = 1;

// With nonZero true the price must be set, with false it must be zero. For TriggerMust(false, o)
// and a price of 100 the test reads true != false, which fails.
Status TriggerMust(bool nonZero, const OrderInfo& o) {
  if ((o.TriggerPrice != 0) != nonZero) return Fail("TriggerPrice is invalid");
  return std::nullopt;
}
// Works like TriggerMust. Negative values count as set, so CheckOrderFields has to refuse them
// beforehand.
Status ExpiryMust(bool nonZero, const OrderInfo& o) {
  if ((o.OrderExpiry != 0) != nonZero) return Fail("OrderExpiry is invalid");
  return std::nullopt;
}
Status TifMust(std::uint8_t tif, const OrderInfo& o) {
  if (o.TimeInForce != tif) return Fail("OrderTimeInForce is not valid");
  return std::nullopt;
}

// The per-type row: market, time in force, trigger, expiry (type 1 checks its expiry
// before its trigger).
Status CheckOrderType(const OrderInfo& o) {
  switch (o.Type) {
    case kLimit:
      QUORLIN_CHECK(TriggerMust(false, o));
      // An immediate limit order must have no expiry; with time in force 1 or 2 it must have one.
      return ExpiryMust(o.TimeInForce != kIoc, o);
    case kMarket:
      QUORLIN_CHECK(TifMust(kIoc, o));
      QUORLIN_CHECK(ExpiryMust(false, o));
      return TriggerMust(false, o);
    // These two run as immediate orders, yet need an expiry as well as a trigger price, unlike a
    // plain market order.
    case kStopLoss:
    case kTakeProfit:
      if (!IsPerp(o.MarketIndex)) return Fail("OrderType is not valid");
      QUORLIN_CHECK(TifMust(kIoc, o));
      QUORLIN_CHECK(TriggerMust(true, o));
      return ExpiryMust(true, o);
    // The limit variants put no demand on time in force, so any value that passed CheckOrderFields
    // will do.
    case kStopLossLimit:
    case kTakeProfitLimit:
      if (!IsPerp(o.MarketIndex)) return Fail("OrderType is not valid");
      QUORLIN_CHECK(TriggerMust(true, o));
      return ExpiryMust(true, o);
    // Has no perp test, so this type is open to spot markets too.
    case kTwap:
      QUORLIN_CHECK(TifMust(kGoodTillTime, o));
      QUORLIN_CHECK(TriggerMust(false, o));
      return ExpiryMust(true, o);
    default:
      return Fail("OrderType is not valid");
  }
}

// Relies on the four trigger types being numbered without a gap, 2 to 5. A new type number inside
// that range would be taken for a trigger type.
bool IsTriggerType(std::uint8_t t) { return t >= kStopLoss && t <= kTakeProfitLimit; }
bool IsStopLoss(std::uint8_t t) { return t == kStopLoss || t == kStopLossLimit; }
bool IsTakeProfit(std::uint8_t t) { return t == kTakeProfit || t == kTakeProfitLimit; }

// The parent of OTO and OTOCO: a limit or a market order.
Status CheckParent(const OrderInfo& o) {
  // Narrows the types before the per-type rules run, so a type 6 parent fails on its type whatever
  // its other fields hold.
  if (o.Type != kLimit && o.Type != kMarket) return Fail("OrderType is not valid");
  return CheckOrderType(o);
}
Status CheckTriggerChild(const OrderInfo& o) {
  if (!IsTriggerType(o.Type)) return Fail("OrderType is not valid");
  return CheckOrderType(o);
}
// Both orders must be valid by themselves and form one stop loss and one take profit, in either
// order. The limit and plain forms may be mixed: types 2 and 5 pass, types 2 and 3 do not.
Status CheckSiblings(const OrderInfo& a, const OrderInfo& b) {
  QUORLIN_CHECK(CheckTriggerChild(a));
  QUORLIN_CHECK(CheckTriggerChild(b));
  const bool pair = (IsStopLoss(a.Type) && IsTakeProfit(b.Type)) || (IsTakeProfit(a.Type) && IsStopLoss(b.Type));
  if (!pair) return Fail("OrderType is not valid");
  return std::nullopt;
}

Status CheckGroupSize(const std::vector<OrderInfo>& orders, std::size_t size) {
  if (orders.size() != size) return Fail("OrderGroupSize is not valid");
  return std::nullopt;
}

Status CheckOto(const std::vector<OrderInfo>& orders) {
  // The size check has to come before the indexing below, which is not bounds-checked.
  QUORLIN_CHECK(CheckGroupSize(orders, 2));
  const auto& parent = orders[0];
  const auto& child = orders[1];
  // Together with CheckOrderFields, which ran earlier, a zero size also forces ReduceOnly 1 on the
  // child, so that flag needs no test here.
  if (child.BaseAmount != 0) return Fail("BaseAmount should be nil");
  // The child must be on the opposite side of its parent.
  if (parent.IsAsk == child.IsAsk) return Fail("IsAsk should be 0 or 1");
  // A parent without an expiry leaves the child's expiry free, though CheckOrderType still wants
  // it set. A parent with 5000 and a child with 6000 fail.
  if (parent.OrderExpiry != 0 && child.OrderExpiry != parent.OrderExpiry) return Fail("OrderExpiry is invalid");
  QUORLIN_CHECK(CheckParent(parent));
  return CheckTriggerChild(child);
}

Status CheckOco(const std::vector<OrderInfo>& orders) {
  QUORLIN_CHECK(CheckGroupSize(orders, 2));
  const auto& a = orders[0];
  const auto& b = orders[1];
  // Equal sizes are enough, so both may be zero.
  if (a.BaseAmount != b.BaseAmount) return Fail("BaseAmounts should be equal");
  // Here the two must be on the same side, the reverse of the parent and child rule.
  if (a.IsAsk != b.IsAsk) return Fail("IsAsk should be 0 or 1");
  // The sizes may be non-zero here, so CheckOrderFields does not imply reduce-only and the flag is
  // tested on both orders.
  if (a.ReduceOnly != 1 || b.ReduceOnly != 1) return Fail("ReduceOnly is invalid");
  if (a.OrderExpiry != b.OrderExpiry) return Fail("OrderExpiry is invalid");
  return CheckSiblings(a, b);
}

Status CheckOtoco(const std::vector<OrderInfo>& orders) {
  QUORLIN_CHECK(CheckGroupSize(orders, 3));
  // The position in the list sets the role: the parent comes first and the two children follow.
  const auto& parent = orders[0];
  const auto& a = orders[1];
  const auto& b = orders[2];
  if (a.BaseAmount != 0 || b.BaseAmount != 0) return Fail("BaseAmount should be nil");
  // With both children opposite the parent, they are also on the same side as each other.
  if (a.IsAsk == parent.IsAsk || b.IsAsk == parent.IsAsk) return Fail("IsAsk should be 0 or 1");
  // The children must share one expiry in any case. The parent's has to match it only when it is
  // set.
  if (a.OrderExpiry != b.OrderExpiry || (parent.OrderExpiry != 0 && parent.OrderExpiry != a.OrderExpiry))
    return Fail("OrderExpiry is invalid");
  QUORLIN_CHECK(CheckParent(parent));
  return CheckSiblings(a, b);
}

}  // namespace

Status Validate(const L2TxAttributes& attributes) {
  const auto& entries = attributes.entries;
  // Comes before the types are looked at, so five entries report the count even if one of them has
  // an unknown type.
  if (entries.size() > 4) return Fail("Too many attributes, should not be larger than %d", 4);
  for (const auto& [type, value] : entries) {
    switch (type) {
      case 1:
        if (value < 0 || value > kMaxAccountIndex) return Fail("IntegratorAccountIndex is in invalid range");
        break;
      case 2:
      case 3:
        if (value < 0 || value > 1'000'000) return Fail("Integrator fees are in invalid range");
        break;
      case 4:
        // The only value accepted is 1; to go without this attribute, leave the entry out rather
        // than setting it to 0.
        if (value != 1) return Fail("Nonce skip attribute is invalid");
        break;
      default:
        return Fail("Attribute type is invalid: %d", type);
    }
  }
  // A missing entry reads as 0, so leaving out a fee and giving it as 0 are the same to the rule
  // below.
  auto valueOf = [&](std::uint8_t type) {
    auto it = entries.find(type);
    return it == entries.end() ? 0 : it->second;
  };
  // This rule spans several entries, so it runs after each one has passed its own range. {2: 500}
  // alone fails, {2: 0} alone passes, and {1: 7, 2: 500} passes if 7 is a valid account index.
  if ((valueOf(2) != 0 || valueOf(3) != 0) && valueOf(1) == 0)
    return Fail("IntegratorAccountIndex should be non-zero when integrator taker fee or maker fee is non-zero");
  return std::nullopt;
}

Status Validate(const L2ChangePubKeyTxInfo& tx) {
  QUORLIN_CHECK(CheckAttributes(tx));
  QUORLIN_CHECK(CheckF(tx));
  QUORLIN_CHECK(CheckK(tx));
  QUORLIN_CHECK(CheckNE(tx));
  // The presence test must come first, because size() on an absent key would be undefined. For
  // this kind the key is checked after nonce and expiry.
  if (!tx.PubKey || tx.PubKey->size() != kPubKeySize) return Fail("PubKey is invalid");
  return std::nullopt;
}

Status Validate(const L2CreateSubAccountTxInfo& tx) {
  QUORLIN_CHECK(CheckAttributes(tx));
  QUORLIN_CHECK(CheckF(tx, kMaxSubAccountCreator));
  QUORLIN_CHECK(CheckK(tx));
  return CheckNE(tx);
}

Status Validate(const L2CreatePublicPoolTxInfo& tx) {
  QUORLIN_CHECK(CheckAttributes(tx));
  QUORLIN_CHECK(CheckF(tx, kMaxSubAccountCreator));
  QUORLIN_CHECK(CheckK(tx));
  QUORLIN_CHECK(CheckOperatorFee(tx.OperatorFee));
  // The lower bound's text names 1000000 although the check is >= 1.
  if (tx.InitialTotalShares < 1) return Fail("PoolInitialTotalShares should be larger than %d", 1'000'000);
  if (tx.InitialTotalShares > 1'000'000'000'000)
    return Fail("PoolInitialTotalShares should not be larger than %d", 1'000'000'000'000);
  QUORLIN_CHECK(CheckMinShareRate(tx.MinOperatorShareRate));
  return CheckNE(tx);
}

Status Validate(const L2UpdatePublicPoolTxInfo& tx) {
  QUORLIN_CHECK(CheckAttributes(tx));
  QUORLIN_CHECK(CheckF(tx));
  QUORLIN_CHECK(CheckK(tx));
  QUORLIN_CHECK(CheckAccount("PublicPoolIndex", tx.PublicPoolIndex));
  if (tx.Status > 1) return Fail("PoolStatus should be either 0 or 1");
  QUORLIN_CHECK(CheckOperatorFee(tx.OperatorFee));
  QUORLIN_CHECK(CheckMinShareRate(tx.MinOperatorShareRate));
  return CheckNE(tx);
}

Status Validate(const L2TransferTxInfo& tx) {
  QUORLIN_CHECK(CheckAttributes(tx));
  QUORLIN_CHECK(CheckF(tx));
  QUORLIN_CHECK(CheckK(tx));
  QUORLIN_CHECK(CheckAccount("ToAccountIndex", tx.ToAccountIndex));
  QUORLIN_CHECK(CheckAsset(tx.AssetIndex));
  QUORLIN_CHECK(CheckRoute(tx.FromRouteType));
  QUORLIN_CHECK(CheckRoute(tx.ToRouteType));
  QUORLIN_CHECK(CheckAmount("TransferAmount", tx.Amount));
  // A zero fee is allowed, so CheckAmount, which starts at 1, does not fit here.
  if (tx.USDCFee < 0) return Fail("TransferFee should not be negative");
  if (tx.USDCFee > kMaxOrderIndex) return Fail("TransferFee should not be larger than %d", kMaxOrderIndex);
  return CheckNE(tx);
}

Status Validate(const L2WithdrawTxInfo& tx) {
  QUORLIN_CHECK(CheckAttributes(tx));
  QUORLIN_CHECK(CheckF(tx));
  QUORLIN_CHECK(CheckK(tx));
  QUORLIN_CHECK(CheckAsset(tx.AssetIndex));
  QUORLIN_CHECK(CheckRoute(tx.RouteType));
  if (tx.Amount == 0) return Fail("WithdrawalAmount should be larger than %d", 1);
  // The limit is cast so that both sides of the comparison are unsigned.
  if (tx.Amount > static_cast<std::uint64_t>(kMaxOrderIndex))
    return Fail("WithdrawalAmount should not be larger than %d", kMaxOrderIndex);
  return CheckNE(tx);
}

Status Validate(const L2CreateOrderTxInfo& tx) {
  QUORLIN_CHECK(CheckAttributes(tx));
  QUORLIN_CHECK(CheckI(tx));
  QUORLIN_CHECK(CheckK(tx));
  const OrderInfo& o = tx.Order;
  QUORLIN_CHECK(CheckM(o.MarketIndex));
  QUORLIN_CHECK(CheckClientOrderIndex(o.ClientOrderIndex));
  // The field check must precede the type check, which relies on a time in force of at most 2 and
  // an expiry that is not negative.
  QUORLIN_CHECK(CheckOrderFields(o));
  QUORLIN_CHECK(CheckOrderType(o));
  return CheckNE(tx);
}

Status Validate(const L2CancelOrderTxInfo& tx) {
  QUORLIN_CHECK(CheckAttributes(tx));
  QUORLIN_CHECK(CheckI(tx));
  QUORLIN_CHECK(CheckK(tx));
  QUORLIN_CHECK(CheckM(tx.MarketIndex));
  // The lower bound's text names the first exchange order index although 1 passes.
  QUORLIN_CHECK(CheckRange(tx.Index, 1, kMaxOrderIndex, "OrderIndex should not be less than %d",
                           kMaxClientOrderIndex + 1, "OrderIndex should not be larger than %d", kMaxOrderIndex));
  return CheckNE(tx);
}

Status Validate(const L2CancelAllOrdersTxInfo& tx) {
  QUORLIN_CHECK(CheckAttributes(tx));
  QUORLIN_CHECK(CheckI(tx));
  // Nonce and expiry come ahead of the fields of this kind, so a bad nonce is reported before a
  // bad time.
  QUORLIN_CHECK(CheckNE(tx));
  // Only value 1 takes a time, which must be positive; 0 and 2 require it to be zero.
  switch (tx.TimeInForce) {
    case 0:
    case 2:
      if (tx.Time != 0) return Fail("CancelAllTime should be nil");
      return std::nullopt;
    case 1:
      if (tx.Time <= 0) return Fail("CancelAllTime should be larger than 0 and not larger than %d", INT64_MAX);
      return std::nullopt;
    default:
      return Fail("CancelAllTimeInForce is invalid");
  }
}

Status Validate(const L2ModifyOrderTxInfo& tx) {
  QUORLIN_CHECK(CheckAttributes(tx));
  QUORLIN_CHECK(CheckI(tx));
  QUORLIN_CHECK(CheckK(tx));
  QUORLIN_CHECK(CheckM(tx.MarketIndex));
  // The upper text names 2^48 - 1 while the check allows up to 2^60 - 1.
  QUORLIN_CHECK(CheckRange(tx.Index, 1, kMaxOrderIndex, "ClientOrderIndex should not be less than %d", 1,
                           "ClientOrderIndex should not be larger than %d", kMaxClientOrderIndex));
  // Zero passes without the ReduceOnly condition that CheckOrderFields sets for new orders.
  if (tx.BaseAmount != 0)
    QUORLIN_CHECK(CheckRange(tx.BaseAmount, 1, kMaxBaseAmount, "BaseAmount should not be less than %d", 1,
                             "BaseAmount should not be larger than %d", kMaxBaseAmount));
  if (tx.Price == 0) return Fail("OrderPrice should not be less than %d", 1);
  return CheckNE(tx);
}

namespace {
// Shared by mint and burn, whose rules differ only in the name of the amount in the error text.
// The pool index must lie in the pool account range.
template <class Shares>
Status ValidateShares(const Shares& tx, std::string_view amountName) {
  QUORLIN_CHECK(CheckAttributes(tx));
  QUORLIN_CHECK(CheckF(tx));
  QUORLIN_CHECK(CheckK(tx));
  QUORLIN_CHECK(CheckPoolIndex("PublicPoolIndex", tx.PublicPoolIndex));
  QUORLIN_CHECK(CheckAmount(amountName, tx.ShareAmount));
  return CheckNE(tx);
}
}  // namespace

Status Validate(const L2MintSharesTxInfo& tx) { return ValidateShares(tx, "PoolMintShareAmount"); }
Status Validate(const L2BurnSharesTxInfo& tx) { return ValidateShares(tx, "PoolBurnShareAmount"); }

Status Validate(const L2UpdateLeverageTxInfo& tx) {
  QUORLIN_CHECK(CheckAttributes(tx));
  QUORLIN_CHECK(CheckF(tx));
  QUORLIN_CHECK(CheckK(tx));
  // Neither IsPerp nor CheckM is applied; 255 is the single value refused.
  if (tx.MarketIndex == 255) return Fail("MarketIndex is not valid");
  if (tx.MarginMode > 1) return Fail("MarginMode is not valid");
  if (tx.InitialMarginFraction == 0) return Fail("InitialMarginFraction should not be less than %d", 1);
  if (tx.InitialMarginFraction > 10'000) return Fail("InitialMarginFraction should not be larger than %d", 10'000);
  return CheckNE(tx);
}

Status Validate(const L2CreateGroupedOrdersTxInfo& tx) {
  QUORLIN_CHECK(CheckAttributes(tx));
  QUORLIN_CHECK(CheckI(tx));
  QUORLIN_CHECK(CheckK(tx));
  const auto& orders = tx.Orders;
  // Guards orders[0] below against an empty list. A single order gets past this point, but every
  // grouping type then refuses it with the same text.
  if (orders.empty() || orders.size() > 3) return Fail("OrderGroupSize is not valid");
  // With the first market a perp and the others equal to it, the whole group is on one perp
  // market.
  if (!IsPerp(orders[0].MarketIndex)) return Fail("MarketIndex is not valid");
  for (std::size_t i = 0; i < orders.size(); ++i) {
    const OrderInfo& o = orders[i];
    if (o.MarketIndex != orders[0].MarketIndex) return Fail("MarketIndex should match the market index of the order");
    QUORLIN_CHECK(CheckClientOrderIndex(o.ClientOrderIndex));
    // Compares only with earlier orders, which covers each pair once. Zero means no index and may
    // repeat: 0, 0, 7 passes, while 5, 0, 5 fails at the third order.
    for (std::size_t j = 0; j < i && o.ClientOrderIndex != 0; ++j)
      if (orders[j].ClientOrderIndex == o.ClientOrderIndex)
        return Fail("ClientOrderIndex should be unique across orders");
    QUORLIN_CHECK(CheckOrderFields(o));
  }
  // Placed before the group rules, so a bad nonce or expiry is reported ahead of a wrong grouping
  // type or size.
  QUORLIN_CHECK(CheckNE(tx));
  switch (tx.GroupingType) {
    case 1:
      return CheckOto(orders);
    case 2:
      return CheckOco(orders);
    case 3:
      return CheckOtoco(orders);
    default:
      return Fail("GroupingType is not valid");
  }
}

Status Validate(const L2UpdateMarginTxInfo& tx) {
  QUORLIN_CHECK(CheckAttributes(tx));
  QUORLIN_CHECK(CheckF(tx));
  QUORLIN_CHECK(CheckK(tx));
  if (!IsPerp(tx.MarketIndex)) return Fail("MarketIndex is not valid");
  // Negative amounts pass: only zero and the upper bound are refused.
  if (tx.USDCAmount == 0) return Fail("TransferAmount should be larger than %d", 1);
  if (tx.USDCAmount > kMaxOrderIndex) return Fail("TransferAmount should not be larger than %d", kMaxOrderIndex);
  if (tx.Direction > 1) return Fail("Margin movement direction is not valid");
  return CheckNE(tx);
}

Status Validate(const L2CreateStakingPoolTxInfo& tx) {
  QUORLIN_CHECK(CheckAttributes(tx));
  // Only account 0 is accepted, which leaves no need for the usual account range check.
  if (tx.AccountIndex != 0) return Fail("AccountIndex must be the treasury account index %d", 0);
  QUORLIN_CHECK(CheckK(tx));
  // Both ends are inclusive, so exactly 10'000'000'000 shares pass.
  QUORLIN_CHECK(CheckRange(tx.InitialTotalShares, 10'000'000'000, 100'000'000'000'000,
                           "PoolInitialTotalShares should be larger than %d", 10'000'000'000,
                           "PoolInitialTotalShares should not be larger than %d", 100'000'000'000'000));
  QUORLIN_CHECK(CheckMinShareRate(tx.MinOperatorShareRate));
  return CheckNE(tx);
}

namespace {
// Follows the same steps as ValidateShares but reads StakingPoolIndex, and takes the pool's name
// for the texts from the caller.
template <class Stake>
Status ValidateStake(const Stake& tx, std::string_view poolName, std::string_view amountName) {
  QUORLIN_CHECK(CheckAttributes(tx));
  QUORLIN_CHECK(CheckF(tx));
  QUORLIN_CHECK(CheckK(tx));
  QUORLIN_CHECK(CheckPoolIndex(poolName, tx.StakingPoolIndex));
  QUORLIN_CHECK(CheckAmount(amountName, tx.ShareAmount));
  return CheckNE(tx);
}
}  // namespace

Status Validate(const L2StakeAssetsTxInfo& tx) { return ValidateStake(tx, "StakingPoolIndex", "StakeAssetsAmount"); }
// Unstaking reports its pool as "PublicPoolIndex".
Status Validate(const L2UnstakeAssetsTxInfo& tx) { return ValidateStake(tx, "PublicPoolIndex", "UnstakeAssetsAmount"); }

Status Validate(const L2UpdateAccountConfigTxInfo& tx) {
  QUORLIN_CHECK(CheckAttributes(tx));
  QUORLIN_CHECK(CheckF(tx));
  QUORLIN_CHECK(CheckK(tx));
  // Modes 0 and 1 are accepted, and this is reported before any nonce or expiry error.
  if (tx.AccountTradingMode > 1) return Fail("AccountTradingMode is invalid");
  return CheckNE(tx);
}

}  // namespace quorlin::tx
