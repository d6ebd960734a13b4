// The signed record's JSON text (`txInfo`): no white space, members in wire order.
#pragma once

#include <string>

#include "quorlin/signer/tx/records.hpp"

namespace quorlin::tx {

// The header members are inherited from TxHeader, but no overload takes a TxHeader alone, so a
// call for a new kind fails to compile until its own overload is added here.
std::string ToJson(const L2ChangePubKeyTxInfo& tx);
std::string ToJson(const L2CreateSubAccountTxInfo& tx);
std::string ToJson(const L2CreatePublicPoolTxInfo& tx);
std::string ToJson(const L2UpdatePublicPoolTxInfo& tx);
// This kind and the next name the account member differently from the others, so one header text
// can't serve every overload unchanged.
std::string ToJson(const L2TransferTxInfo& tx);
std::string ToJson(const L2WithdrawTxInfo& tx);
std::string ToJson(const L2CreateOrderTxInfo& tx);
std::string ToJson(const L2CancelOrderTxInfo& tx);
std::string ToJson(const L2CancelAllOrdersTxInfo& tx);
std::string ToJson(const L2ModifyOrderTxInfo& tx);
std::string ToJson(const L2MintSharesTxInfo& tx);
std::string ToJson(const L2BurnSharesTxInfo& tx);
std::string ToJson(const L2UpdateLeverageTxInfo& tx);
// Orders is a vector, so this text grows with the input, unlike the single-order kind.
std::string ToJson(const L2CreateGroupedOrdersTxInfo& tx);
std::string ToJson(const L2UpdateMarginTxInfo& tx);
std::string ToJson(const L2CreateStakingPoolTxInfo& tx);
std::string ToJson(const L2StakeAssetsTxInfo& tx);
std::string ToJson(const L2UnstakeAssetsTxInfo& tx);
std::string ToJson(const L2UpdateAccountConfigTxInfo& tx);
std::string ToJson(const L2UpdateAccountAssetConfigTxInfo& tx);

}  // namespace quorlin::tx
