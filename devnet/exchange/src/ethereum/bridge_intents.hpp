#pragma once
// The bridge service's stand-in: one intent address per deposit from another chain. A source
// chain that runs locally as a chain of its own (`--bridge-chain`) is watched for its USDC; the
// main local chain plays every other source chain. A transfer of the source's USDC to an intent
// address is that deposit arriving; it is then credited through the same road as a contract
// deposit (the `DepositLog` handed back), and the record reads "bridging" until that credit executes.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/form.hpp"
#include "common/rest_answer.hpp"
#include "ethereum/l1_deposits.hpp"
#include "ethereum/token_transfers.hpp"

namespace qdx {

// A source chain of bridge deposits that runs locally: its id, JSON-RPC address and USDC token.
struct BridgeChain {
  std::string chain_id;
  std::string rpc;
  std::string usdc;
};

// The chain id the main local chain has, as intents and transfers name it.
inline constexpr const char* kMainChainId = "1";

class BridgeIntents {
 public:
  // The source chains a deposit may come from (not Ethereum, whose deposits use the main contract).
  static bool isSourceChain(const std::string& chain_id);
  // Less than this stays on the intent ("pending" with its amount) and is never credited.
  static constexpr int64_t kMinimumMicroUsdc = 5'000'000;
  // An intent that received nothing is dropped from the list after this long.
  static constexpr int64_t kUnusedLifetimeMs = 10 * 60 * 1000;

  // How the credit of an arrived deposit stands on the exchange's ledger (kTxPending,
  // kTxExecuted, kTxFailed), by the transfer's hash and log index; nothing before it was taken.
  using CreditStatus = std::function<std::optional<int>(const std::string& l1_tx_hash, uint64_t log_index)>;
  // Hands a deposit to the exchange's ledger; false when the ledger did not take it.
  using TakeCredit = std::function<bool(const DepositLog& credit)>;

  // `usdc` is the main chain's token; `chains` the source chains that run as chains of their own.
  BridgeIntents(std::string usdc, CreditStatus credit_status, const std::vector<BridgeChain>& chains = {});

  static bool serves(const std::string& operation);
  // `createIntentAddress`, `bridges` and `bridges/isNextBridgeFast`.
  std::optional<RestAnswer> answer(const std::string& operation, const Params& params, int64_t now_ms);

  // A token transfer seen on chain `chain_id`. The first transfer of that chain's USDC of at least
  // the minimum to an intent for that chain (the main chain's, for a source that does not run
  // locally) is handed to `take` as the deposit of the intent's owner; the intent counts as
  // credited only when `take` took it. Anything else is not handed on.
  void transferSeen(const TokenTransferLog& log, const std::string& chain_id, int64_t now_ms, const TakeCredit& take);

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

  // The chain an intent's deposit arrives on: its own when it runs locally, else the main chain.
  const std::string& arrivalChain(const std::string& source) const;

  std::map<std::string, std::string> usdc_;  // chain id -> its USDC, lower case
  CreditStatus credit_status_;
  std::map<std::string, Intent> by_address_;
  int64_t sequence_ = 0;
};

}  // namespace qdx
