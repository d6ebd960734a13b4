#pragma once
// The withdrawals the exchange has taken: fast ones (paid out on the other chain at once)
// and secure ones, which after the withdrawal delay become a pending balance of the owner's
// Ethereum address in the main contract, to be claimed there.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "common/wire.hpp"

namespace qdx {

// "too many l2 withdrawals": the rollup takes three secure withdrawals per account in two hours.
inline constexpr int kTooManyL2Withdrawals = 23004;
inline constexpr int kMaxSecureWithdrawals = 3;
inline constexpr int64_t kSecureWithdrawalWindowMs = 2 * 3'600'000;

struct WithdrawRecord {
  int64_t id = 0;
  int64_t account = 0;
  std::string owner;  // where the pending balance goes (secure) or the payout address (fast)
  int asset = 0;
  int route = 0;       // the route it was taken from
  int64_t amount = 0;  // the asset's rollup units
  std::string hash;    // the rollup transaction
  int64_t created_ms = 0;
  int64_t due_ms = 0;
  bool fast = false;
  bool forced = false;  // queued on the main contract by the owner's wallet, not sent to the rollup
  // "pending" until the delay ends, "crediting" while the chain is asked, then "claimable"
  // (or "completed" for fast ones); "failed" when the chain refused the credit.
  std::string status = "pending";
  std::string l1_tx_hash;

  Json json() const;  // the `Withdrawal` model
};

class Withdrawals {
 public:
  explicit Withdrawals(int64_t delay_ms) : delay_ms_(delay_ms) {}

  int64_t delayMs() const { return delay_ms_; }
  int64_t addSecure(int64_t account, const std::string& owner, int asset, int route, int64_t amount,
                    const std::string& hash, int64_t now_ms, bool forced = false);
  int64_t addFast(int64_t account, int64_t amount, const std::string& to_address, int64_t now_ms);
  // True when the account has used up its secure withdrawals of the window (forced ones do not count).
  bool tooMany(int64_t account, int64_t now_ms) const;
  // The secure withdrawals whose delay has ended; each is marked "crediting" and returned once.
  std::vector<WithdrawRecord> takeDue(int64_t now_ms);
  // The record "claimable" (credited) or "failed"; nothing when it is not one in flight.
  const WithdrawRecord* settle(int64_t id, bool credited, const std::string& l1_tx_hash);
  // Taken but not yet claimable or failed: what is still on its way out.
  int64_t inFlight(int asset) const;
  // Newest first; with `pending_only` just those not yet claimable.
  std::vector<const WithdrawRecord*> of(int64_t account, bool pending_only) const;

 private:
  int64_t delay_ms_;
  std::deque<WithdrawRecord> records_;
};

}  // namespace qdx
