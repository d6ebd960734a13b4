#pragma once
// `airdrop`: a wallet's airdrop allocations, for a token of one of that wallet's accounts.
#include <optional>
#include <string>

#include "accounts/accounts.hpp"
#include "accounts/airdrop_allocations.hpp"
#include "accounts/auth_token.hpp"
#include "common/form.hpp"
#include "common/rest_answer.hpp"
#include "rest/catalog.hpp"

namespace qdx {

class AirdropAnswers {
 public:
  AirdropAnswers(Accounts& accounts, const AuthGate& auth, const AirdropAllocations& allocations)
      : accounts_(accounts), auth_(auth), allocations_(allocations) {}

  static bool serves(const std::string& operation) { return operation == "airdrop"; }
  std::optional<RestAnswer> answer(const OperationEntry& op, const Params& params, const std::string& token);

 private:
  Accounts& accounts_;
  const AuthGate& auth_;
  const AirdropAllocations& allocations_;
};

}  // namespace qdx
