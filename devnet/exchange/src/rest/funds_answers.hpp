#pragma once
// The funds operations: transfer fees, the fast withdrawal (its information and the send),
// the withdrawal history and delay; and, on each tick, the secure withdrawals whose delay has
// ended are credited on the local chain (off the server's thread: the chain may be slow).
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "accounts/auth_token.hpp"
#include "common/form.hpp"
#include "common/rest_answer.hpp"
#include "ethereum/l1_deposits.hpp"
#include "ledgers/transfer_ledger.hpp"
#include "ledgers/withdrawals.hpp"
#include "rest/catalog.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {

class FundsAnswers {
 public:
  // Runs a function on the server's thread.
  using Post = std::function<void(std::function<void()>)>;

  FundsAnswers(TransferLedger& ledger, Withdrawals& withdrawals, TxEngine& engine, const AuthGate& auth, L1Options l1,
               Post post)
      : ledger_(ledger),
        withdrawals_(withdrawals),
        engine_(engine),
        auth_(auth),
        l1_(std::move(l1)),
        post_(std::move(post)) {}
  ~FundsAnswers();

  static bool serves(const std::string& operation);
  std::optional<RestAnswer> answer(const OperationEntry& op, const Params& params, const std::string& token,
                                   int64_t now_ms);
  // Credits the due secure withdrawals; `changed` hears of each settled one's account.
  void tick(int64_t now_ms, const std::function<void(int64_t account)>& changed);

 private:
  RestAnswer fastWithdraw(const Params& params);

  TransferLedger& ledger_;
  Withdrawals& withdrawals_;
  TxEngine& engine_;
  const AuthGate& auth_;
  L1Options l1_;
  Post post_;
  std::vector<std::future<void>> credits_;
};

}  // namespace qdx
