#pragma once
// The account operations: accounts by index and address, API keys, nonces,
// transaction sending and lookups, quote requests.
#include <optional>

#include "accounts/accounts.hpp"
#include "accounts/auth_token.hpp"
#include "common/form.hpp"
#include "common/rest_answer.hpp"
#include "rest/catalog.hpp"
#include "trading/account_json.hpp"
#include "trading/rfq_desk.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {

class AccountAnswers {
 public:
  AccountAnswers(Accounts& accounts, TxEngine& engine, AuthGate& auth, const Trading& trading, const AccountJson& json,
                 RfqDesk& rfqs)
      : accounts_(accounts), engine_(engine), auth_(auth), trading_(trading), json_(json), rfqs_(rfqs) {}

  // The answer when this operation is one of the account operations; the
  // request's parameters are already checked for presence.
  std::optional<RestAnswer> answer(const OperationEntry& op, const Params& params, const std::string& token,
                                   int64_t now_ms);

  Json accountJson(const Account& a, int64_t now_ms) const;

 private:
  RestAnswer sendTx(const Params& form);
  RestAnswer sendTxBatch(const Params& form);

  Accounts& accounts_;
  TxEngine& engine_;
  AuthGate& auth_;
  const Trading& trading_;
  const AccountJson& json_;
  RfqDesk& rfqs_;
};

}  // namespace qdx
