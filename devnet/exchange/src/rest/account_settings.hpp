#pragma once
// The account's own settings over REST: read-only tokens, the maker-only key list and
// the account metadata (names of sub-accounts). Also turns away a transaction that
// arrives under a read-only token.
#include <optional>
#include <string>

#include "accounts/accounts.hpp"
#include "accounts/auth_token.hpp"
#include "accounts/read_only_tokens.hpp"
#include "common/form.hpp"
#include "common/rest_answer.hpp"
#include "rest/catalog.hpp"

namespace qdx {

class AccountSettings {
 public:
  AccountSettings(Accounts& accounts, AuthGate& auth, ReadOnlyTokens& tokens)
      : accounts_(accounts), auth_(auth), tokens_(tokens) {}

  // Operations answered here even though the catalog lists them as not served.
  static bool serves(const std::string& operation);
  // The answer when the operation is one of these (parameters already checked).
  std::optional<RestAnswer> answer(const OperationEntry& op, const Params& params, const std::string& token,
                                   int64_t now_ms);

 private:
  Accounts& accounts_;
  AuthGate& auth_;
  ReadOnlyTokens& tokens_;
};

}  // namespace qdx
