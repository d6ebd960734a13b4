// The client's transaction operation of each kind under its own name: option defaults,
// then the kind's construction. Key changes and transfers, which also take the wallet
// signatures, are declared in client.hpp.
#pragma once

#include "quorlin/signer/keys/client.hpp"

namespace quorlin::keys {

// Gives each transaction kind a named, non-template entry point over the GetTransaction template.
// A call hands over the client, a request record, optional options and the current time; the
// record's type alone selects the instantiation. GetTransaction first completes the options from
// the client and the clock value, then passes the client's key manager and chain id with the
// record to tx::ConstructTx, and the Result comes back through the wrapper untouched. The wrappers
// keep no state between calls. Grouped orders differ in taking loose parts and building the record
// here.
inline Result<tx::L2CreateSubAccountTxInfo> GetCreateSubAccountTransaction(const QuorlinClient& client,
                                                                           tx::L2CreateSubAccountTxInfo request,
                                                                           std::optional<tx::TransactOpts> opts,
                                                                           std::int64_t nowMs) {
  // The template argument is deduced from the moved record, so Tx is the plain record type and the
  // call yields exactly the Result type declared above.
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}
// A failure during construction is returned inside the Result, so the caller has to test it before
// using the record.
inline Result<tx::L2CreatePublicPoolTxInfo> GetCreatePublicPoolTransaction(const QuorlinClient& client,
                                                                           tx::L2CreatePublicPoolTxInfo request,
                                                                           std::optional<tx::TransactOpts> opts,
                                                                           std::int64_t nowMs) {
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}
// Passing std::nullopt for opts is allowed: the empty optional travels on to FullFillDefaultOps,
// which also receives the client and nowMs to work out the options.
inline Result<tx::L2UpdatePublicPoolTxInfo> GetUpdatePublicPoolTransaction(const QuorlinClient& client,
                                                                           tx::L2UpdatePublicPoolTxInfo request,
                                                                           std::optional<tx::TransactOpts> opts,
                                                                           std::int64_t nowMs) {
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}
// nowMs is in milliseconds, unlike the nowSeconds of CreateAuthToken: the same instant is
// 1,700,000,000,000 here and 1,700,000,000 there. The order carries its own times in the same
// unit; the bench sets the last order field to NowMillis() + 3'600'000, one hour ahead.
inline Result<tx::L2CreateOrderTxInfo> GetCreateOrderTransaction(const QuorlinClient& client,
                                                                 tx::L2CreateOrderTxInfo request,
                                                                 std::optional<tx::TransactOpts> opts,
                                                                 std::int64_t nowMs) {
  // The two moves empty different parameters, so the unspecified order in which C++ evaluates
  // arguments cannot matter. Neither parameter may be read after this call.
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}
// The client is const and has no nonce field, so signing one transaction leaves no count behind in
// it for the next. A caller that wants a particular nonce puts it in opts.Nonce, as the bench does
// with 1.
inline Result<tx::L2CancelOrderTxInfo> GetCancelOrderTransaction(const QuorlinClient& client,
                                                                 tx::L2CancelOrderTxInfo request,
                                                                 std::optional<tx::TransactOpts> opts,
                                                                 std::int64_t nowMs) {
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}
inline Result<tx::L2CancelAllOrdersTxInfo> GetCancelAllOrdersTransaction(const QuorlinClient& client,
                                                                         tx::L2CancelAllOrdersTxInfo request,
                                                                         std::optional<tx::TransactOpts> opts,
                                                                         std::int64_t nowMs) {
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}
// The request is a by-value parameter: an lvalue argument is copied and the caller's record stays
// as it was, so the signed record is the one in the Result. Callers finished with theirs can
// std::move it in.
inline Result<tx::L2ModifyOrderTxInfo> GetModifyOrderTransaction(const QuorlinClient& client,
                                                                 tx::L2ModifyOrderTxInfo request,
                                                                 std::optional<tx::TransactOpts> opts,
                                                                 std::int64_t nowMs) {
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}
inline Result<tx::L2MintSharesTxInfo> GetMintSharesTransaction(const QuorlinClient& client,
                                                               tx::L2MintSharesTxInfo request,
                                                               std::optional<tx::TransactOpts> opts,
                                                               std::int64_t nowMs) {
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}
inline Result<tx::L2BurnSharesTxInfo> GetBurnSharesTransaction(const QuorlinClient& client,
                                                               tx::L2BurnSharesTxInfo request,
                                                               std::optional<tx::TransactOpts> opts,
                                                               std::int64_t nowMs) {
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}
// The client must stay alive for the whole call, because GetTransaction hands on a raw pointer
// taken from its shared key manager.
inline Result<tx::L2CreateStakingPoolTxInfo> GetCreateStakingPoolTransaction(const QuorlinClient& client,
                                                                             tx::L2CreateStakingPoolTxInfo request,
                                                                             std::optional<tx::TransactOpts> opts,
                                                                             std::int64_t nowMs) {
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}
inline Result<tx::L2StakeAssetsTxInfo> GetStakeAssetsTransaction(const QuorlinClient& client,
                                                                 tx::L2StakeAssetsTxInfo request,
                                                                 std::optional<tx::TransactOpts> opts,
                                                                 std::int64_t nowMs) {
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}
inline Result<tx::L2UnstakeAssetsTxInfo> GetUnstakeAssetsTransaction(const QuorlinClient& client,
                                                                     tx::L2UnstakeAssetsTxInfo request,
                                                                     std::optional<tx::TransactOpts> opts,
                                                                     std::int64_t nowMs) {
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}
// Time is an argument and not read here, so a caller can use one reading for several transactions
// or a fixed value in a test.
inline Result<tx::L2UpdateAccountConfigTxInfo> GetUpdateAccountConfigTransaction(
    const QuorlinClient& client, tx::L2UpdateAccountConfigTxInfo request, std::optional<tx::TransactOpts> opts,
    std::int64_t nowMs) {
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}
inline Result<tx::L2UpdateAccountAssetConfigTxInfo> GetUpdateAccountAssetConfigTransaction(
    const QuorlinClient& client, tx::L2UpdateAccountAssetConfigTxInfo request, std::optional<tx::TransactOpts> opts,
    std::int64_t nowMs) {
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}
inline Result<tx::L2UpdateLeverageTxInfo> GetUpdateLeverageTransaction(const QuorlinClient& client,
                                                                       tx::L2UpdateLeverageTxInfo request,
                                                                       std::optional<tx::TransactOpts> opts,
                                                                       std::int64_t nowMs) {
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}
// A new wrapper of this shape needs the same record type in its parameter and its Result, since
// the template returns the type it was given.
inline Result<tx::L2UpdateMarginTxInfo> GetUpdateMarginTransaction(const QuorlinClient& client,
                                                                   tx::L2UpdateMarginTxInfo request,
                                                                   std::optional<tx::TransactOpts> opts,
                                                                   std::int64_t nowMs) {
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}
inline Result<tx::L2WithdrawTxInfo> GetWithdrawTransaction(const QuorlinClient& client, tx::L2WithdrawTxInfo request,
                                                           std::optional<tx::TransactOpts> opts, std::int64_t nowMs) {
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}
// groupingType is eight bits wide, so a larger integer wraps before the body sees it: 256 arrives
// as 0. Callers with wider input must check the range first.
inline Result<tx::L2CreateGroupedOrdersTxInfo> GetCreateGroupedOrdersTransaction(const QuorlinClient& client,
                                                                                 std::uint8_t groupingType,
                                                                                 std::vector<tx::OrderInfo> orders,
                                                                                 std::optional<tx::TransactOpts> opts,
                                                                                 std::int64_t nowMs) {
  // Only the two fields assigned below are set here; any others stay as default construction
  // leaves them.
  tx::L2CreateGroupedOrdersTxInfo request;
  request.GroupingType = groupingType;
  // Moving takes over the vector's storage instead of copying every order. Sequence is preserved,
  // and an empty vector is passed on as it is, with no check at this level.
  request.Orders = std::move(orders);
  return GetTransaction(client, std::move(request), std::move(opts), nowMs);
}

}  // namespace quorlin::keys
