// The limits the rollup accepts, checked in each kind's fixed order; the first failing
// check's text is the error the page shows.
#pragma once

#include "quorlin/signer/result.hpp"
#include "quorlin/signer/tx/records.hpp"

namespace quorlin::tx {

using crypto::Error;
using crypto::Status;

// The lower bound is -1, not 0, so comparisons with it must stay signed.
inline constexpr std::int64_t kMinAccountIndex = -1;
// 2^48 - 2 = 281474976710654, one less than the client order limit below: the all-ones 48-bit
// value is left out.
inline constexpr std::int64_t kMaxAccountIndex = (std::int64_t{1} << 48) - 2;
// 2^47 = 140737488355328; bit 47 is set in every index from here up to kMaxAccountIndex.
inline constexpr std::int64_t kFirstPoolAccountIndex = std::int64_t{1} << 47;
inline constexpr std::uint8_t kMaxApiKeyIndex = 254;
inline constexpr std::int64_t kMaxClientOrderIndex = (std::int64_t{1} << 48) - 1;
// The shift needs the 64-bit operand, since 1 << 60 overflows a 32-bit int.
inline constexpr std::int64_t kMaxOrderIndex = (std::int64_t{1} << 60) - 1;
inline constexpr std::int64_t kMaxBaseAmount = (std::int64_t{1} << 48) - 1;
// Unsigned, unlike ExpiredAt: comparing the two converts a negative time to a huge value, so -1
// becomes 2^64 - 1 and exceeds this limit.
inline constexpr std::uint64_t kMaxExpiry = (std::uint64_t{1} << 48) - 1;

// An empty Status means the check passed; a value carries the error.
Status Validate(const L2TxAttributes& attributes);

Status Validate(const L2ChangePubKeyTxInfo& tx);
Status Validate(const L2CreateSubAccountTxInfo& tx);
Status Validate(const L2CreatePublicPoolTxInfo& tx);
Status Validate(const L2UpdatePublicPoolTxInfo& tx);
Status Validate(const L2TransferTxInfo& tx);
// Amount is unsigned in this record, so a sign test can't detect a negative input.
Status Validate(const L2WithdrawTxInfo& tx);
Status Validate(const L2CreateOrderTxInfo& tx);
Status Validate(const L2CancelOrderTxInfo& tx);
Status Validate(const L2CancelAllOrdersTxInfo& tx);
Status Validate(const L2ModifyOrderTxInfo& tx);
Status Validate(const L2MintSharesTxInfo& tx);
Status Validate(const L2BurnSharesTxInfo& tx);
Status Validate(const L2UpdateLeverageTxInfo& tx);
Status Validate(const L2CreateGroupedOrdersTxInfo& tx);
Status Validate(const L2UpdateMarginTxInfo& tx);
Status Validate(const L2CreateStakingPoolTxInfo& tx);
Status Validate(const L2StakeAssetsTxInfo& tx);
Status Validate(const L2UnstakeAssetsTxInfo& tx);
Status Validate(const L2UpdateAccountConfigTxInfo& tx);
// Kind 42 has no rules: it is signed as given.
inline Status Validate(const L2UpdateAccountAssetConfigTxInfo&) { return std::nullopt; }

}  // namespace quorlin::tx
