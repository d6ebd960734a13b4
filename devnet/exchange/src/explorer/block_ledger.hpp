#pragma once
// The rollup's view of executed transactions: each one becomes a log in the block of
// the second it ran in (the stream's height), and blocks are gathered into batches
// that walk through their layer-1 steps on the clock.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tx/tx_engine.hpp"

namespace qdx {

struct LedgerLog {
  std::string hash;
  int tx_type = 0;
  int64_t account_index = 0;
  std::optional<int> market_index;  // orders name one
  int64_t time_ms = 0;
  int64_t block = 0;
  Json pubdata = Json::object();  // the public data the rollup publishes for it
  std::string pubdata_type;
};

struct LedgerBlock {
  int64_t number = 0;
  int64_t batch = 0;
  int64_t updated_at = 0;  // ms of the last log
  std::vector<size_t> logs;
};

struct LedgerBatch {
  int64_t number = 0;
  int64_t opened_at = 0;
  std::optional<int64_t> closed_at;  // set when full or overtaken; otherwise closes on its own after the span
  std::vector<int64_t> blocks;
  int64_t updated_at = 0;
};

// One layer-1 step a batch has reached.
struct BatchStep {
  std::string status;  // "committed", "verified", "executed"
  std::string hash;    // 0x and 64 hex digits
  int64_t at = 0;
};

class BlockLedger {
 public:
  static constexpr size_t kBlocksPerBatch = 4;
  static constexpr int64_t kBatchSpanMs = 10'000;  // a batch takes blocks for this long
  static constexpr int64_t kStepMs = 5'000;        // commit, then verify and execute this far apart

  // Executed records only; pending and failed ones are ignored. An order that traded
  // publishes its first fill (`trade`, a trade record) rather than nothing.
  void record(const TxRecord& r, const Json& trade = Json());

  const LedgerBlock* block(int64_t number) const;
  const LedgerBatch* batch(int64_t number) const;
  const LedgerLog* log(const std::string& hash) const;
  const LedgerLog& logAt(size_t i) const { return logs_[i]; }
  // Newest first.
  std::vector<const LedgerBlock*> recentBlocks(size_t limit) const;
  std::vector<const LedgerBatch*> recentBatches(size_t limit) const;
  // Newest first, of any of `accounts`, `pubdata_types` empty meaning all.
  std::vector<const LedgerLog*> logsOf(const std::vector<int64_t>& accounts, size_t limit, size_t offset) const;
  std::vector<const LedgerLog*> logsOfMarket(int market, size_t limit, size_t offset) const;
  // Accounts that sent something from this address (lower-cased).
  std::vector<int64_t> accountsOf(const std::string& l1_address) const;
  bool knowsAccount(int64_t index) const;

  std::vector<BatchStep> steps(const LedgerBatch& b, int64_t now) const;

  size_t blockCount() const { return blocks_.size(); }
  size_t batchCount() const { return batches_.size(); }
  size_t txCount() const { return logs_.size(); }
  size_t accountCount() const { return accounts_.size(); }

 private:
  std::vector<LedgerLog> logs_;
  std::unordered_map<std::string, size_t> by_hash_;
  std::map<int64_t, LedgerBlock> blocks_;
  std::vector<LedgerBatch> batches_;  // batch n at n - 1
  std::map<int64_t, std::vector<size_t>> by_account_;
  std::map<std::string, std::vector<int64_t>> accounts_;  // lower-case address -> indices
  std::map<int64_t, std::string> address_of_;
};

// The text name of a transaction type and the kind of public data its log carries.
std::string txTypeName(int type);
std::string pubdataTypeOf(int type);
// The public data of an executed transaction, read from its signed fields and what its execution
// reported (the new pool or sub-account, what a mint cost, a burn paid, a stake took): one member
// named after the kind's family, in the units the explorer shows (USDC and QRN amounts as
// decimal texts of whole units, shares and fees as signed); kinds that publish nothing (orders,
// cancels, key changes) have none.
Json pubdataOf(int type, int64_t account_index, const std::string& info, const std::string& event_info = "{}");

}  // namespace qdx
