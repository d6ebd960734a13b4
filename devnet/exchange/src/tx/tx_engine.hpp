#pragma once
// Signed transactions: decoded, checked against the field limits, the expiry,
// the key registered at the slot (Schnorr, over the signer's hash) and the slot's
// nonce, then executed in order. Accepted ones are kept for lookups and pushed as
// pending, then final or failed.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "accounts/accounts.hpp"
#include "common/error_codes.hpp"
#include "common/wire.hpp"
#include "market/reference_data.hpp"
#include "tx/tx_decode.hpp"

namespace qdx {

inline constexpr int kTxFailed = 0;
inline constexpr int kTxPending = 1;
inline constexpr int kTxExecuted = 2;
inline constexpr size_t kMaxBatch = 50;

struct TxRefusal {
  int code;
  std::string message;
};

struct TxRecord {
  std::string hash;
  int type = 0;
  std::string info;
  std::string event_info;
  int status = kTxPending;
  int64_t account_index = 0;
  std::string l1_address;
  int64_t nonce = 0;
  int64_t expire_at = 0;
  int api_key_index = 0;
  int64_t queued_at = 0;    // ms
  int64_t executed_at = 0;  // ms; 0 while pending
  int64_t sequence_index = 0;

  Json json() const;  // the `Tx` model
};

// What executing an accepted transaction does to the books and accounts.
class TxExecutor {
 public:
  virtual ~TxExecutor() = default;
  // The execution's event information, or why it failed (nothing changed then).
  virtual std::variant<Json, TxRefusal> execute(const AnyTx& tx, const std::string& hash, int64_t now_ms) = 0;
  // Why the transaction may not even be accepted (its nonce stays unspent): what its executor
  // checks of the signed text itself, such as the owner's wallet approval of a transfer.
  virtual std::optional<TxRefusal> admit(const AnyTx& /*tx*/) const { return std::nullopt; }
};

// One-shot faults the control port scripts for the next accepted transaction.
struct TxFaults {
  std::optional<TxRefusal> fail_next;
  int delay_next_ms = 0;
  bool drop_next = false;
};

class TxEngine {
 public:
  // A record to push on the account's `account_tx`; `delay_ms` < 0 drops it.
  using Push = std::function<void(const TxRecord& record, int delay_ms)>;
  using Clock = std::function<int64_t()>;

  // Without an executor, accepted transactions other than key changes and sub-accounts
  // execute as no-ops; without `push`, records are only kept for lookups.
  TxEngine(Accounts& accounts, Clock clock, TxExecutor* executor = nullptr, Push push = {})
      : accounts_(accounts), clock_(std::move(clock)), executor_(executor), push_(std::move(push)) {}

  // The hashes of the accepted transactions, or why the whole send was refused.
  std::variant<std::vector<std::string>, TxRefusal> send(int64_t type, std::string_view info);
  std::variant<std::vector<std::string>, TxRefusal> sendBatch(const std::vector<int64_t>& types,
                                                              const std::vector<std::string>& infos);

  const TxRecord* find(std::string_view hash) const;
  // Newest first.
  std::vector<const TxRecord*> ofAccount(int64_t account, size_t limit) const;
  TxFaults& faults() { return faults_; }
  // Hears every key a key change replaced or revoked (account, slot): what it signed is void.
  std::function<void(int64_t account, uint8_t slot)> on_key_revoked;

 private:
  struct Checked {
    AnyTx tx;
    std::string hash;
    std::string info;
  };
  // Nonces already taken by earlier members of the same batch.
  using NonceView = std::map<std::pair<int64_t, uint8_t>, int64_t>;
  std::variant<Checked, TxRefusal> check(int64_t type, std::string_view info, int64_t now_ms, NonceView& nonces) const;
  std::string apply(Checked checked, int64_t now_ms);

  Accounts& accounts_;
  Clock clock_;
  TxExecutor* executor_ = nullptr;
  Push push_;
  TxFaults faults_;
  std::deque<TxRecord> records_;
  std::unordered_map<std::string, size_t> by_hash_;
  std::unordered_map<int64_t, std::vector<size_t>> by_account_;
  int64_t sequence_ = 0;
};

}  // namespace qdx
