/*
 * Moves USDC between accounts and out of the exchange, passing transactions it does not handle to
 * the next executor. Admission checks the wallet's approval of a transfer, and execution checks it
 * again before touching balances. Transfers and withdrawals share one debit step, which comes
 * after the other checks, so a refusal leaves balances as they were. A secure withdrawal takes the
 * money at once and keeps a record under an id; settling that id later either leaves the debit
 * standing or gives the amount back.
 */
#include "ledgers/transfer_ledger.hpp"

#include <algorithm>
#include <cmath>

#include "market/reference_data.hpp"
#include "quorlin/signer/wallet/texts.hpp"
#include "trading/route_transfer.hpp"
#include "tx/wallet_signature.hpp"

namespace qdx {
namespace tx = quorlin::tx;

namespace {

// Compares lowercased copies because the same hex address can be written in mixed case.
bool sameOwner(const Account& a, const Account& b) {
  std::string x = a.l1_address, y = b.l1_address;
  std::transform(x.begin(), x.end(), x.begin(), ::tolower);
  std::transform(y.begin(), y.end(), y.begin(), ::tolower);
  return x == y;
}

}  // namespace

// The fast-withdrawal index is tested before the lookups, so it costs the fee whoever sends. An
// unknown account on either side also gets the full fee, which makes walletRefusal demand a
// signature instead of waving the transfer through.
int64_t TransferLedger::feeFor(int64_t from, int64_t to) const {
  if (to == kFastWithdrawIndex) return kTransferFee;
  const Account* a = accounts_.byIndex(from);
  const Account* b = accounts_.byIndex(to);
  if (!a || !b) return kTransferFee;
  return sameOwner(*a, *b) ? 0 : kTransferFee;
}

std::optional<TxRefusal> TransferLedger::walletRefusal(const Account& from, const tx::L2TransferTxInfo& t) const {
  // Funds leaving the wallet need the wallet's own approval of exactly this transfer.
  if (feeFor(from.index, t.ToAccountIndex) == 0) return std::nullopt;
  // Rebuilding the signed text from the transaction's own fields ties the approval to them: a
  // changed field that appears in the text recovers a different signer. The match below is exact,
  // with only the stored address lowercased here.
  const auto signer = recoverSigner(quorlin::wallet::GetL1SignatureBody(t, kChainId), t.L1Sig);
  std::string owner = from.l1_address;
  std::transform(owner.begin(), owner.end(), owner.begin(), ::tolower);
  if (!signer || *signer != owner) return TxRefusal{kFailToL1Signature, "fail to l1 signature"};
  return std::nullopt;
}

std::optional<TxRefusal> TransferLedger::admit(const AnyTx& t) const {
  const auto* x = std::get_if<tx::L2TransferTxInfo>(&t);
  const Account* from = x ? accounts_.byIndex(x->AccountIndex) : nullptr;
  // What this ledger executes: transfers to another account (route moves carry no approval).
  if (!from || isRouteTransfer(*x) || x->ToAccountIndex == x->AccountIndex) return next_.admit(t);
  return walletRefusal(*from, *x);
}

// What can leave margin, in 1e-6 USDC: account value less initial requirement, rounded down,
// capped at the collateral held and never negative. With collateral of 300 USDC, value 450.5 and
// requirement 100, 350.5 is free but the cap gives 300,000,000; with requirement 200 the result is
// 250,500,000.
int64_t TransferLedger::freeCollateral(int64_t account, int64_t now_ms) const {
  const Account* a = accounts_.byIndex(account);
  if (!a) return 0;
  const double free = trading_.accountValue(account, now_ms) - trading_.initialRequirement(account, now_ms);
  return std::max<int64_t>(0, std::min(a->collateral, int64_t(std::floor(free * 1e6))));
}

// Checks and subtracts in one step; on false the account is unchanged. Callers must pass a
// positive amount, since a negative one would pass the check and raise the balance.
bool TransferLedger::debit(Account& a, int route, int64_t amount, int64_t now_ms) {
  // Margin (the perpetual route, or a unified account's one balance) gives up only what its
  // positions and orders do not need.
  const int64_t available = route == kRoutePerps || a.unified() ? freeCollateral(a.index, now_ms) : a.spot_usdc;
  if (amount > available) return false;
  a.usdcOf(route) -= amount;
  return true;
}

std::variant<Json, TxRefusal> TransferLedger::execute(const AnyTx& t, const std::string& hash, int64_t now_ms) {
  Account* from = accounts_.byIndex(headerOf(t).AccountIndex);
  // Route moves and transfers to the same account fall through to the next executor, matching the
  // condition in admit.
  if (auto* x = std::get_if<tx::L2TransferTxInfo>(&t);
      x && from && !isRouteTransfer(*x) && (x->ToAccountIndex != x->AccountIndex))
    return transfer(*from, *x, now_ms);
  if (auto* w = std::get_if<tx::L2WithdrawTxInfo>(&t); w && from)
    return withdraw(*from, w->AssetIndex, w->RouteType, w->Amount, hash, now_ms, true);
  return next_.execute(t, hash, now_ms);
}

std::variant<Json, TxRefusal> TransferLedger::transfer(Account& from, const tx::L2TransferTxInfo& t, int64_t now_ms) {
  const bool fast = t.ToAccountIndex == kFastWithdrawIndex;
  // The fast-withdrawal account is paid only through its own answer, which names the payout.
  if (fast && !fast_payout_to) return TxRefusal{kInvalidParam, "invalid parameter: use fastwithdraw"};
  Account* to = fast ? nullptr : accounts_.byIndex(t.ToAccountIndex);
  if (!fast && !to) return TxRefusal{kAccountNotFound, "account not found"};
  // Only USDC has books on this exchange; other assets are not moved between accounts.
  if (t.AssetIndex != kUsdcAssetIndex) return TxRefusal{kUnsupportedTxType, "unsupported tx type: only USDC transfers"};
  if (t.FromRouteType > kRouteSpot || t.ToRouteType > kRouteSpot)
    return TxRefusal{kInvalidParam, "invalid parameter: route"};
  if (t.Amount <= 0) return TxRefusal{kInvalidCollateralAmount, "invalid collateral amount"};
  const int64_t fee = feeFor(from.index, t.ToAccountIndex);
  // The signed fee must match exactly, so a nonzero fee between accounts of one owner is refused
  // too.
  if (t.USDCFee != fee) return TxRefusal{kInvalidFee, "invalid fee"};
  if (auto refused = walletRefusal(from, t)) return *refused;
  // The limit covers amount and fee together, not just the payout.
  if (fast && t.Amount + fee > kFastWithdrawLimit)
    return TxRefusal{kWithdrawalAmountIsTooHigh, "withdrawal amount is too high"};
  // Last check and first change: nothing after it can refuse, so no rollback is needed. The sender
  // pays amount plus fee, while the recipient or payout gets the amount alone.
  if (!debit(from, t.FromRouteType, t.Amount + fee, now_ms))
    return TxRefusal{kNotEnoughCollateral, "not enough collateral"};
  if (fee > 0) {
    accounts_.feeAccount().collateral += fee;
    notify(Accounts::kFeeAccountIndex);
  }
  if (to) {
    to->usdcOf(t.ToRouteType) += t.Amount;
    notify(to->index);
  } else {
    withdrawals_.addFast(from.index, t.Amount, *fast_payout_to, now_ms);
  }
  notify(from.index);
  return Json::object();
}

std::variant<Json, TxRefusal> TransferLedger::withdraw(Account& from, int asset, int route, uint64_t amount,
                                                       const std::string& hash, int64_t now_ms, bool limited) {
  if (asset != kUsdcAssetIndex) return TxRefusal{kUnsupportedTxType, "unsupported tx type: only USDC withdrawals"};
  if (route > kRouteSpot) return TxRefusal{kInvalidParam, "invalid parameter: route"};
  // The amount arrives unsigned and is cast to signed below; above INT64_MAX it would turn
  // negative and slip past the balance check in debit.
  if (amount == 0 || amount > uint64_t(INT64_MAX))
    return TxRefusal{kInvalidCollateralAmount, "invalid collateral amount"};
  // Forced withdrawals pass limited as false and skip this count, but still need the free balance.
  if (limited && withdrawals_.tooMany(from.index, now_ms))
    return TxRefusal{kTooManyL2Withdrawals, "too many l2 withdrawals"};
  if (!debit(from, route, int64_t(amount), now_ms)) return TxRefusal{kNotEnoughCollateral, "not enough collateral"};
  const int64_t id =
      withdrawals_.addSecure(from.index, from.l1_address, asset, route, int64_t(amount), hash, now_ms, !limited);
  notify(from.index);
  return Json{{"withdraw_id", id}};
}

std::variant<Json, TxRefusal> TransferLedger::forcedWithdrawal(Account& from, int asset, int route, uint64_t amount,
                                                               const std::string& l1_tx_hash, int64_t now_ms) {
  return withdraw(from, asset, route, amount, l1_tx_hash, now_ms, false);
}

// Finishes a withdrawal whose amount was already debited. An id without a record changes no
// balance, and neither does a credited one; otherwise the amount returns to the route it was taken
// from.
void TransferLedger::settleWithdrawal(int64_t id, bool credited, const std::string& l1_tx_hash) {
  const WithdrawRecord* r = withdrawals_.settle(id, credited, l1_tx_hash);
  if (!r || credited) return;
  Account* a = accounts_.byIndex(r->account);
  if (!a) return;
  a->usdcOf(r->route) += r->amount;
  notify(a->index);
}

}  // namespace qdx
