#pragma once
// The read-only explorer service, served under /explorer/api on the REST port:
// totals, batches, blocks, logs, markets, accounts and search, from the block ledger.
#include <cstdint>
#include <string>

#include "accounts/accounts.hpp"
#include "common/form.hpp"
#include "common/rest_answer.hpp"
#include "explorer/block_ledger.hpp"
#include "market/market_data.hpp"
#include "trading/account_json.hpp"

namespace qdx {

inline constexpr std::string_view kExplorerPrefix = "/explorer/api/";

class ExplorerAnswers {
 public:
  ExplorerAnswers(const BlockLedger& ledger, MarketData& markets, const Accounts& accounts, const Trading& trading,
                  const AccountJson& account_json)
      : ledger_(ledger), markets_(markets), accounts_(accounts), trading_(trading), account_json_(account_json) {}

  // `path` starts with kExplorerPrefix.
  RestAnswer answer(const std::string& path, const Params& query, int64_t now);

 private:
  Json batchDetails(const LedgerBatch& b, int64_t now) const;
  Json batchStatus(const LedgerBatch& b, int64_t now) const;
  Json logJson(const LedgerLog& l, int64_t now, bool with_place) const;
  Json blockJson(const LedgerBlock& b, int64_t now);
  Json batchJson(const LedgerBatch& b, int64_t now) const;
  std::vector<int64_t> accountsOfKey(const std::string& key) const;
  Json search(const std::string& q, int64_t now);

  const BlockLedger& ledger_;
  MarketData& markets_;
  const Accounts& accounts_;
  const Trading& trading_;
  const AccountJson& account_json_;
};

}  // namespace qdx
