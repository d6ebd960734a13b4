// The construction step of each kind under its own name; all share ConstructTx.
#pragma once

#include "quorlin/signer/tx/construct.hpp"

namespace quorlin::tx {

// Gives the shared signing template one named entry point per transaction type. The caller passes
// the kind's own fields in `request` and the header values in `opts`; the request's type fixes
// `Tx`, and with it which Validate and Hash apply. The steps then run in a fixed order (null key
// manager check, header fill, validation, hash, signature), so a record that fails validation is
// never hashed or signed. No state is kept here between calls, and a failure returns an Error in
// place of a partly built record.
inline Result<L2ChangePubKeyTxInfo> ConstructChangePubKeyTx(const keys::KeyManager* km, std::uint32_t chainId,
                                                            L2ChangePubKeyTxInfo request, const TransactOpts& opts) {
  // For this type the `if constexpr` branch in ConstructTx also runs VerifyOwnSignature after
  // signing, and a failure there returns the error instead of the signed record. The wallet
  // signature is a separate step, through AttachL1Sig.
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2CreateSubAccountTxInfo> ConstructCreateSubAccountTx(const keys::KeyManager* km, std::uint32_t chainId,
                                                                    L2CreateSubAccountTxInfo request,
                                                                    const TransactOpts& opts) {
  // A named parameter is an lvalue, so without std::move the whole record would be copied into
  // ConstructTx's by-value parameter.
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2CreatePublicPoolTxInfo> ConstructCreatePublicPoolTx(const keys::KeyManager* km, std::uint32_t chainId,
                                                                    L2CreatePublicPoolTxInfo request,
                                                                    const TransactOpts& opts) {
  // Header fields already set in `request` are overwritten from `opts`: a request with Nonce 7 and
  // an unset opts.Nonce is signed with Nonce 0.
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2UpdatePublicPoolTxInfo> ConstructUpdatePublicPoolTx(const keys::KeyManager* km, std::uint32_t chainId,
                                                                    L2UpdatePublicPoolTxInfo request,
                                                                    const TransactOpts& opts) {
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2CreateOrderTxInfo> ConstructCreateOrderTx(const keys::KeyManager* km, std::uint32_t chainId,
                                                          L2CreateOrderTxInfo request, const TransactOpts& opts) {
  // ExpiredAt is copied from `opts` as it stands, with no fallback, so the caller must have filled
  // it in before this call.
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2CreateGroupedOrdersTxInfo> ConstructL2CreateGroupedOrdersTx(const keys::KeyManager* km,
                                                                            std::uint32_t chainId,
                                                                            L2CreateGroupedOrdersTxInfo request,
                                                                            const TransactOpts& opts) {
  // The group is signed as one record: one header, one nonce, one hash and one signature cover it.
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2CancelOrderTxInfo> ConstructL2CancelOrderTx(const keys::KeyManager* km, std::uint32_t chainId,
                                                            L2CancelOrderTxInfo request, const TransactOpts& opts) {
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2CancelAllOrdersTxInfo> ConstructL2CancelAllOrdersTx(const keys::KeyManager* km, std::uint32_t chainId,
                                                                    L2CancelAllOrdersTxInfo request,
                                                                    const TransactOpts& opts) {
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2ModifyOrderTxInfo> ConstructL2ModifyOrderTx(const keys::KeyManager* km, std::uint32_t chainId,
                                                            L2ModifyOrderTxInfo request, const TransactOpts& opts) {
  // `chainId` goes into the hash but is not written to the record by ConstructTx, so the caller
  // must pass the chain the record is meant for.
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2TransferTxInfo> ConstructTransferTx(const keys::KeyManager* km, std::uint32_t chainId,
                                                    L2TransferTxInfo request, const TransactOpts& opts) {
  // No self-check of the signature runs for this type. The wallet signature is attached through
  // the transfer overload of AttachL1Sig.
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2MintSharesTxInfo> ConstructMintSharesTx(const keys::KeyManager* km, std::uint32_t chainId,
                                                        L2MintSharesTxInfo request, const TransactOpts& opts) {
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2BurnSharesTxInfo> ConstructBurnSharesTx(const keys::KeyManager* km, std::uint32_t chainId,
                                                        L2BurnSharesTxInfo request, const TransactOpts& opts) {
  // Passing in an already signed record signs it anew: ConstructTx first drops its old Sig,
  // SignedHash and Attributes.
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2CreateStakingPoolTxInfo> ConstructCreateStakingPoolTx(const keys::KeyManager* km, std::uint32_t chainId,
                                                                      L2CreateStakingPoolTxInfo request,
                                                                      const TransactOpts& opts) {
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2StakeAssetsTxInfo> ConstructStakeAssetsTx(const keys::KeyManager* km, std::uint32_t chainId,
                                                          L2StakeAssetsTxInfo request, const TransactOpts& opts) {
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2UnstakeAssetsTxInfo> ConstructUnstakeAssetsTx(const keys::KeyManager* km, std::uint32_t chainId,
                                                              L2UnstakeAssetsTxInfo request, const TransactOpts& opts) {
  // An unset account or API key index becomes 0 before validation, so Validate sees 0 and cannot
  // tell it was missing.
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2UpdateAccountConfigTxInfo> ConstructUpdateAccountConfigTx(const keys::KeyManager* km,
                                                                          std::uint32_t chainId,
                                                                          L2UpdateAccountConfigTxInfo request,
                                                                          const TransactOpts& opts) {
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2UpdateAccountAssetConfigTxInfo> ConstructUpdateAccountAssetConfigTx(
    const keys::KeyManager* km, std::uint32_t chainId, L2UpdateAccountAssetConfigTxInfo request,
    const TransactOpts& opts) {
  // SignedHash is the hex of the very bytes that were signed; changing a hashed field of the
  // returned record leaves both it and Sig stale.
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2UpdateLeverageTxInfo> ConstructUpdateLeverageTx(const keys::KeyManager* km, std::uint32_t chainId,
                                                                L2UpdateLeverageTxInfo request,
                                                                const TransactOpts& opts) {
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2UpdateMarginTxInfo> ConstructUpdateMarginTx(const keys::KeyManager* km, std::uint32_t chainId,
                                                            L2UpdateMarginTxInfo request, const TransactOpts& opts) {
  // `opts` is read but not advanced: two calls with Nonce 5 both produce records with Nonce 5, so
  // the caller must step it.
  return ConstructTx(km, chainId, std::move(request), opts);
}
inline Result<L2WithdrawTxInfo> ConstructWithdrawTx(const keys::KeyManager* km, std::uint32_t chainId,
                                                    L2WithdrawTxInfo request, const TransactOpts& opts) {
  // The Result holds either the record or an Error, so test ok() before calling value().
  return ConstructTx(km, chainId, std::move(request), opts);
}

}  // namespace quorlin::tx
