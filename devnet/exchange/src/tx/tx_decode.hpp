#pragma once
// A transaction as the client sends it: its type code and JSON text, read back
// into the signer's record so it can be validated, hashed and checked.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "quorlin/signer/tx/records.hpp"

namespace qdx {

using AnyTx = std::variant<
    quorlin::tx::L2ChangePubKeyTxInfo, quorlin::tx::L2CreateSubAccountTxInfo, quorlin::tx::L2CreatePublicPoolTxInfo,
    quorlin::tx::L2UpdatePublicPoolTxInfo, quorlin::tx::L2TransferTxInfo, quorlin::tx::L2WithdrawTxInfo,
    quorlin::tx::L2CreateOrderTxInfo, quorlin::tx::L2CancelOrderTxInfo, quorlin::tx::L2CancelAllOrdersTxInfo,
    quorlin::tx::L2ModifyOrderTxInfo, quorlin::tx::L2MintSharesTxInfo, quorlin::tx::L2BurnSharesTxInfo,
    quorlin::tx::L2UpdateLeverageTxInfo, quorlin::tx::L2CreateGroupedOrdersTxInfo, quorlin::tx::L2UpdateMarginTxInfo,
    quorlin::tx::L2CreateStakingPoolTxInfo, quorlin::tx::L2StakeAssetsTxInfo, quorlin::tx::L2UnstakeAssetsTxInfo,
    quorlin::tx::L2UpdateAccountConfigTxInfo, quorlin::tx::L2UpdateAccountAssetConfigTxInfo>;

enum class DecodeFailure { UnknownType, BadInfo };

struct DecodeResult {
  std::optional<AnyTx> tx;
  DecodeFailure failure = DecodeFailure::BadInfo;
  std::string message;  // what was wrong, for the refusal
};

// Every member the kind writes must be present with a value of its width;
// "Sig" must be 80 bytes of base64.
// The type is read whole: a code past the known kinds is unknown, never narrowed into one.
DecodeResult decodeTx(int64_t type, std::string_view info);

const quorlin::tx::TxHeader& headerOf(const AnyTx& tx);
int typeOf(const AnyTx& tx);

std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace qdx
