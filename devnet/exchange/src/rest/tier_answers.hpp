#pragma once
// `changeAccountTier`: an account moves between the standard and the premium account type.
// The change is the account's own (its token), made only while it has nothing open, and at
// most once a day; a premium account then trades at the rung its staked and leased QRN reach.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "accounts/accounts.hpp"
#include "accounts/auth_token.hpp"
#include "common/form.hpp"
#include "common/rest_answer.hpp"
#include "rest/catalog.hpp"
#include "trading/trading.hpp"

namespace qdx {

class TierAnswers {
 public:
  // How long after one change the next is refused.
  static constexpr int64_t kMinIntervalMs = 24 * 3'600'000LL;
  // Places a premium account on its fee rung.
  using Retier = std::function<void(int64_t account, int64_t now_ms)>;

  TierAnswers(Accounts& accounts, const AuthGate& auth, const Trading& trading, Retier retier)
      : accounts_(accounts), auth_(auth), trading_(trading), retier_(std::move(retier)) {}

  static bool serves(const std::string& operation) { return operation == "changeAccountTier"; }
  std::optional<RestAnswer> answer(const OperationEntry& op, const Params& params, const std::string& token,
                                   int64_t now_ms);

 private:
  Accounts& accounts_;
  const AuthGate& auth_;
  const Trading& trading_;
  Retier retier_;
};

}  // namespace qdx
