#pragma once
// The pool, staking and lease operations: pool lists, pool names, the pool fields of
// account records and limits, lease options, leases and lease requests.
#include <optional>

#include "accounts/auth_token.hpp"
#include "common/form.hpp"
#include "common/rest_answer.hpp"
#include "ledgers/pool_ledger.hpp"
#include "rest/catalog.hpp"

namespace qdx {

class MarketData;

class PoolAnswers {
 public:
  // Leases a page holds when the request names no `limit`.
  static constexpr int64_t kLeasePage = 20;

  PoolAnswers(PoolLedger& ledger, Accounts& book, TxEngine& engine, AuthGate& auth)
      : ledger_(ledger), book_(book), engine_(engine), auth_(auth) {}

  // Operations answered here first (a pool's name; the rest pass on).
  static bool serves(const std::string& op);
  // Operations whose answer, made elsewhere, gains the pool fields.
  static bool extends(const std::string& op) { return op == "account" || op == "accountLimits"; }

  std::optional<RestAnswer> answer(const OperationEntry& op, const Params& params, const std::string& token,
                                   int64_t now_ms);
  RestAnswer extend(const std::string& op, const Params& params, RestAnswer base, int64_t now_ms);
  // An account record with its share records, pending unlocks and, for a pool, its terms.
  void addPoolFields(Json& account, int64_t now_ms);
  // Staked QRN is valued at QRN's index price in a staking pool's spot value; without prices it reads 0.
  void priceStakedQrn(const MarketData* markets) { markets_ = markets; }

 private:
  Json poolEntry(const PoolState& p, std::optional<int64_t> viewer, int64_t now_ms);
  double qrnPrice(int64_t now_ms) const;
  std::optional<RestAnswer> unauthorized(const Params& params, const std::string& token, int64_t account) const;

  PoolLedger& ledger_;
  Accounts& book_;
  TxEngine& engine_;
  AuthGate& auth_;
  const MarketData* markets_ = nullptr;
};

}  // namespace qdx
