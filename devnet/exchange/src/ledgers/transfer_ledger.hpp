#pragma once
// USDC moved by transfers between accounts (another wallet's, one's own sub-accounts and
// pools, the fast-withdrawal account) and taken out by withdrawals. Moves between one
// account's own routes, lease payments and everything else go on to the next executor.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "accounts/accounts.hpp"
#include "ledgers/withdrawals.hpp"
#include "trading/trading.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {

class TransferLedger : public TxExecutor {
 public:
  // The account that pays fast withdrawals out on the other chain; below every trader's index.
  static constexpr int64_t kFastWithdrawIndex = 7;
  // Micro-USDC charged for a transfer to another wallet's account or the fast-withdrawal account;
  // it goes to the fee account.
  static constexpr int64_t kTransferFee = 1'000'000;
  // The most one fast withdrawal pays out, fee included (micro-USDC): the liquidity it advertises.
  static constexpr int64_t kFastWithdrawLimit = 100'000'000'000;
  using Changed = std::function<void(int64_t account)>;

  TransferLedger(Accounts& accounts, const Trading& trading, Withdrawals& withdrawals, TxExecutor& next,
                 Changed changed = {})
      : accounts_(accounts), trading_(trading), withdrawals_(withdrawals), next_(next), changed_(std::move(changed)) {}

  std::variant<Json, TxRefusal> execute(const AnyTx& tx, const std::string& hash, int64_t now_ms) override;
  // A transfer that charges a fee (funds leaving the wallet) needs the owner's wallet approval
  // of exactly this transfer: 21504 at once, before its nonce is spent.
  std::optional<TxRefusal> admit(const AnyTx& tx) const override;

  // The fee a transfer from `from` to `to` must carry (micro-USDC).
  int64_t feeFor(int64_t from, int64_t to) const;
  // What the perpetual route may give up without leaving positions short of initial margin.
  int64_t freeCollateral(int64_t account, int64_t now_ms) const;

  // A withdrawal the owner's wallet queued on the main contract (the road out when the rollup
  // refuses more withdrawals): as a secure one, but not bound by the rollup's withdrawal limit.
  std::variant<Json, TxRefusal> forcedWithdrawal(Account& from, int asset, int route, uint64_t amount,
                                                 const std::string& l1_tx_hash, int64_t now_ms);

  // A secure withdrawal whose delay ended: credited on the chain it is claimable; refused there,
  // it failed and its amount goes back to the route it came from.
  void settleWithdrawal(int64_t id, bool credited, const std::string& l1_tx_hash);

  // Set while the fast-withdrawal answer sends its transfer: the payout address it names.
  std::optional<std::string> fast_payout_to;

 private:
  std::variant<Json, TxRefusal> transfer(Account& from, const quorlin::tx::L2TransferTxInfo& t, int64_t now_ms);
  // Takes a secure withdrawal out of the route; `limited`: the rollup's own count per window holds.
  std::variant<Json, TxRefusal> withdraw(Account& from, int asset, int route, uint64_t amount, const std::string& hash,
                                         int64_t now_ms, bool limited);
  std::optional<TxRefusal> walletRefusal(const Account& from, const quorlin::tx::L2TransferTxInfo& t) const;
  // Takes `amount` from the route's USDC; false (nothing taken) when it is not there.
  bool debit(Account& a, int route, int64_t amount, int64_t now_ms);
  void notify(int64_t account) {
    if (changed_) changed_(account);
  }

  Accounts& accounts_;
  const Trading& trading_;
  Withdrawals& withdrawals_;
  TxExecutor& next_;
  Changed changed_;
};

}  // namespace qdx
