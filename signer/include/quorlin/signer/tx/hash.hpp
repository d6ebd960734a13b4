// What each kind's hash absorbs, and the hash itself. Word order, widths and sign
// handling are part of the wire format: the exchange recomputes this hash to check
// the signature.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "quorlin/signer/gfp5.hpp"
#include "quorlin/signer/result.hpp"
#include "quorlin/signer/tx/records.hpp"

namespace quorlin::tx {

using HashBytes = std::array<std::uint8_t, 40>;
using crypto::Result;

// The raw words of every kind but 42, in absorption order (kind 28 ends with the
// four words of its order fold).
Result<std::vector<std::uint64_t>> HashWords(const L2ChangePubKeyTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2CreateSubAccountTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2CreatePublicPoolTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2UpdatePublicPoolTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2TransferTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2WithdrawTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2CreateOrderTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2CancelOrderTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2CancelAllOrdersTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2ModifyOrderTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2MintSharesTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2BurnSharesTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2UpdateLeverageTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2CreateGroupedOrdersTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2UpdateMarginTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2CreateStakingPoolTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2StakeAssetsTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2UnstakeAssetsTxInfo& tx, std::uint32_t chainId);
std::vector<std::uint64_t> HashWords(const L2UpdateAccountConfigTxInfo& tx, std::uint32_t chainId);

// Kind 42's canonical element values, in absorption order.
std::vector<std::uint64_t> HashElements(const L2UpdateAccountAssetConfigTxInfo& tx, std::uint32_t chainId);

// L2TxAttributes.Hash: four (type, value) pairs of the non-zero entries, sorted, padded.
crypto::gfp5::Element HashAttributes(const L2TxAttributes& attributes);
// h itself when no attribute is non-zero, else the hash of h's limbs then a's.
Result<HashBytes> AggregateTxHash(const L2TxAttributes& attributes, const crypto::gfp5::Element& h);

// The transaction hash of any kind.
template <class Tx>
Result<HashBytes> Hash(const Tx& tx, std::uint32_t chainId);
template <>
Result<HashBytes> Hash(const L2ChangePubKeyTxInfo& tx, std::uint32_t chainId);
template <>
Result<HashBytes> Hash(const L2UpdateAccountAssetConfigTxInfo& tx, std::uint32_t chainId);

}  // namespace quorlin::tx
