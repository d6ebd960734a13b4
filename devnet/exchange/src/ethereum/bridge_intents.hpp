#pragma once
// The bridge service's stand-in: one intent address per deposit from another chain. The local
// chain plays every source chain, so a transfer of its USDC to an intent address is that
// deposit arriving; it is then credited through the same road as a contract deposit (the
// `DepositLog` handed back), and the record reads "bridging" until that credit executes.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/form.hpp"
#include "ethereum/l1_deposits.hpp"
#include "common/rest_answer.hpp"
#include "ethereum/token_transfers.hpp"

namespace qdx {

class BridgeIntents {
 public:
  // Less than this stays on the intent ("pending" with its amount) and is never credited.
  static constexpr int64_t kMinimumMicroUsdc = 5'000'000;
  // An intent that received nothing is dropped from the list after this long.
  static constexpr int64_t kUnusedLifetimeMs = 10 * 60 * 1000;

  // How the credit of an arrived deposit stands on the exchange's ledger (kTxPending,
  // kTxExecuted, kTxFailed), by the transfer's hash and log index; nothing before it was taken.
  using CreditStatus = std::function<std::optional<int>(const std::string& l1_tx_hash, uint64_t log_index)>;
  // Hands a deposit to the exchange's ledger; false when the ledger did not take it.
  using TakeCredit = std::function<bool(const DepositLog& credit)>;

  BridgeIntents(std::string usdc, CreditStatus credit_status);

  static bool serves(const std::string& operation);
  // `createIntentAddress`, `bridges` and `bridges/isNextBridgeFast`.
  std::optional<RestAnswer> answer(const std::string& operation, const Params& params, int64_t now_ms);

  // A token transfer seen on the chain. The first USDC transfer of at least the minimum to an
  // intent is handed to `take` as the deposit of the intent's owner; the intent counts as
  // credited only when `take` took it. Anything else is not handed on.
  void transferSeen(const TokenTransferLog& log, int64_t now_ms, const TakeCredit& take);

 private:
  struct Intent {
    int64_t id = 0;
    std::string address;
    std::string owner;
    std::string chain_id;
    std::string source;
    bool external = false;
    int64_t created_ms = 0;
    int64_t updated_ms = 0;
    std::string arrival_hash;  // the transfer that landed; empty while waiting
    uint64_t arrival_log = 0;  // its log index: one transaction may pay several intents
    int64_t arrived_micro = 0;
    bool credited = false;
  };

  RestAnswer create(const Params& params, int64_t now_ms);
  RestAnswer list(const std::string& owner, int64_t now_ms) const;
  Json recordJson(const Intent& intent) const;

  std::string usdc_;
  CreditStatus credit_status_;
  std::map<std::string, Intent> by_address_;
  int64_t sequence_ = 0;
};

}  // namespace qdx
