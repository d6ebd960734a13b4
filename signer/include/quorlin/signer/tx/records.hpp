// The rollup's transaction records as the signer builds them. Field names, widths and
// order are the exchange's wire format: the JSON writer and the hash both follow them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorlin::tx {

enum class TxType : std::uint8_t {
  ChangePubKey = 8,
  CreateSubAccount = 9,
  CreatePublicPool = 10,
  UpdatePublicPool = 11,
  Transfer = 12,
  Withdraw = 13,
  CreateOrder = 14,
  CancelOrder = 15,
  CancelAllOrders = 16,
  ModifyOrder = 17,
  MintShares = 18,
  BurnShares = 19,
  UpdateLeverage = 20,
  CreateGroupedOrders = 28,
  UpdateMargin = 29,
  CreateStakingPool = 33,
  StakeAssets = 35,
  UnstakeAssets = 36,
  UpdateAccountConfig = 41,
  UpdateAccountAssetConfig = 42,
};

using Bytes = std::vector<std::uint8_t>;
inline constexpr std::size_t kPubKeySize = 40;
inline constexpr std::size_t kMemoSize = 32;

// Attribute type -> value. std::map keeps the types ascending, which is the order both
// the validation and the JSON object walk them in.
struct L2TxAttributes {
  std::map<std::uint8_t, std::int64_t> entries;
};

// Fields every kind shares. The account member is written as "FromAccountIndex" by
// kinds 12 and 13 and as "AccountIndex" by the others.
struct TxHeader {
  std::int64_t AccountIndex = 0;
  std::uint8_t ApiKeyIndex = 0;
  std::int64_t ExpiredAt = 0;
  std::int64_t Nonce = 0;
  std::optional<Bytes> Sig;  // unset until signed; written as null then
  std::string SignedHash;    // kept with the record, never written
  L2TxAttributes Attributes;
};

struct OrderInfo {
  std::int16_t MarketIndex = 0;
  std::int64_t ClientOrderIndex = 0;
  std::int64_t BaseAmount = 0;
  std::uint32_t Price = 0;
  std::uint8_t IsAsk = 0;
  std::uint8_t Type = 0;
  std::uint8_t TimeInForce = 0;
  std::uint8_t ReduceOnly = 0;
  std::uint32_t TriggerPrice = 0;
  std::int64_t OrderExpiry = 0;
};

struct L2ChangePubKeyTxInfo : TxHeader {
  static constexpr TxType kType = TxType::ChangePubKey;
  std::optional<Bytes> PubKey;
  std::string L1Sig;
};
struct L2CreateSubAccountTxInfo : TxHeader {
  static constexpr TxType kType = TxType::CreateSubAccount;
};
struct L2CreatePublicPoolTxInfo : TxHeader {
  static constexpr TxType kType = TxType::CreatePublicPool;
  std::int64_t OperatorFee = 0;
  std::int64_t InitialTotalShares = 0;
  std::uint16_t MinOperatorShareRate = 0;
};
struct L2UpdatePublicPoolTxInfo : TxHeader {
  static constexpr TxType kType = TxType::UpdatePublicPool;
  std::int64_t PublicPoolIndex = 0;
  std::uint8_t Status = 0;
  std::int64_t OperatorFee = 0;
  std::uint16_t MinOperatorShareRate = 0;
};
struct L2TransferTxInfo : TxHeader {
  static constexpr TxType kType = TxType::Transfer;
  std::int64_t ToAccountIndex = 0;
  std::int16_t AssetIndex = 0;
  std::uint8_t FromRouteType = 0;
  std::uint8_t ToRouteType = 0;
  std::int64_t Amount = 0;
  std::int64_t USDCFee = 0;
  std::array<std::uint8_t, kMemoSize> Memo{};
  std::string L1Sig;
};
struct L2WithdrawTxInfo : TxHeader {
  static constexpr TxType kType = TxType::Withdraw;
  std::int16_t AssetIndex = 0;
  std::uint8_t RouteType = 0;
  std::uint64_t Amount = 0;
};
struct L2CreateOrderTxInfo : TxHeader {
  static constexpr TxType kType = TxType::CreateOrder;
  OrderInfo Order;  // written flat, between ApiKeyIndex and ExpiredAt
};
struct L2CancelOrderTxInfo : TxHeader {
  static constexpr TxType kType = TxType::CancelOrder;
  std::int16_t MarketIndex = 0;
  std::int64_t Index = 0;
};
struct L2CancelAllOrdersTxInfo : TxHeader {
  static constexpr TxType kType = TxType::CancelAllOrders;
  std::uint8_t TimeInForce = 0;
  std::int64_t Time = 0;
};
struct L2ModifyOrderTxInfo : TxHeader {
  static constexpr TxType kType = TxType::ModifyOrder;
  std::int16_t MarketIndex = 0;
  std::int64_t Index = 0;
  std::int64_t BaseAmount = 0;
  std::uint32_t Price = 0;
  std::uint32_t TriggerPrice = 0;
};
struct L2MintSharesTxInfo : TxHeader {
  static constexpr TxType kType = TxType::MintShares;
  std::int64_t PublicPoolIndex = 0;
  std::int64_t ShareAmount = 0;
};
struct L2BurnSharesTxInfo : TxHeader {
  static constexpr TxType kType = TxType::BurnShares;
  std::int64_t PublicPoolIndex = 0;
  std::int64_t ShareAmount = 0;
};
struct L2UpdateLeverageTxInfo : TxHeader {
  static constexpr TxType kType = TxType::UpdateLeverage;
  std::int16_t MarketIndex = 0;
  std::uint16_t InitialMarginFraction = 0;
  std::uint8_t MarginMode = 0;
};
struct L2CreateGroupedOrdersTxInfo : TxHeader {
  static constexpr TxType kType = TxType::CreateGroupedOrders;
  std::uint8_t GroupingType = 0;
  std::vector<OrderInfo> Orders;
};
struct L2UpdateMarginTxInfo : TxHeader {
  static constexpr TxType kType = TxType::UpdateMargin;
  std::int16_t MarketIndex = 0;
  std::int64_t USDCAmount = 0;
  std::uint8_t Direction = 0;
};
struct L2CreateStakingPoolTxInfo : TxHeader {
  static constexpr TxType kType = TxType::CreateStakingPool;
  std::int64_t InitialTotalShares = 0;
  std::uint16_t MinOperatorShareRate = 0;
};
struct L2StakeAssetsTxInfo : TxHeader {
  static constexpr TxType kType = TxType::StakeAssets;
  std::int64_t StakingPoolIndex = 0;
  std::int64_t ShareAmount = 0;
};
struct L2UnstakeAssetsTxInfo : TxHeader {
  static constexpr TxType kType = TxType::UnstakeAssets;
  std::int64_t StakingPoolIndex = 0;
  std::int64_t ShareAmount = 0;
};
struct L2UpdateAccountConfigTxInfo : TxHeader {
  static constexpr TxType kType = TxType::UpdateAccountConfig;
  std::uint8_t AccountTradingMode = 0;
};
// The one kind hashed over canonical elements; it has no attributes and no validation.
struct L2UpdateAccountAssetConfigTxInfo : TxHeader {
  static constexpr TxType kType = TxType::UpdateAccountAssetConfig;
  std::int16_t AssetIndex = 0;
  std::uint8_t AssetMarginMode = 0;
};

// Options a construction receives; the client fills the unset ones (see client.hpp).
struct TransactOpts {
  std::optional<std::int64_t> FromAccountIndex;
  std::optional<std::uint8_t> ApiKeyIndex;
  std::int64_t ExpiredAt = 0;  // 0 = not set
  std::optional<std::int64_t> Nonce;
  bool DryRun = false;  // carried, never read
};

}  // namespace quorlin::tx
