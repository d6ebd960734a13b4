#pragma once
// What moved into and out of pools: pool creations, share mints and burns, stakes and
// unstakes. The transfer listing shows them from either side, and the staked-QRN series
// is read back from them.
#include <cstdint>
#include <string>
#include <vector>

#include "accounts/accounts.hpp"
#include "common/wire.hpp"

namespace qdx {

enum class PoolMove { Create, Mint, Burn, Stake, Unstake };

struct PoolMoveRecord {
  PoolMove kind = PoolMove::Mint;
  int64_t account = 0;  // the account that paid in or was paid out
  int64_t pool = 0;
  int64_t amount = 0;  // 1e-6 USDC, or 1e-8 QRN for stakes and unstakes
  int64_t time_ms = 0;
  std::string hash;
};

class PoolActivity {
 public:
  explicit PoolActivity(const Accounts& accounts) : accounts_(accounts) {}

  void record(PoolMoveRecord move) { moves_.push_back(std::move(move)); }

  // The moves `account` took part in (as the payer or as the pool), newest first, as
  // transfer records named from its side: it is the sender, the other side the receiver.
  // `types` is the listing's comma-joined type filter; empty or "all" keeps every move.
  std::vector<Json> transfersOf(int64_t account, const std::string& types) const;

  // QRN staked less QRN unstaked in the seconds after `after_s` up to `until_s`: by everyone
  // when `account` is the staking pool itself, else by that account (1e-8 QRN).
  int64_t netStaked(int64_t account, int64_t staking_pool, int64_t after_s, int64_t until_s) const;

  // USDC paid into `pool` (creation and share mints) and out of it (share burns) up to
  // `until_s` (1e-6 USDC): the money its depositors moved, apart from what it earned.
  struct UsdcFlows {
    int64_t in = 0, out = 0;
  };
  UsdcFlows usdcFlowsOf(int64_t pool, int64_t until_s) const;

 private:
  const Accounts& accounts_;
  std::vector<PoolMoveRecord> moves_;  // in execution order
};

// The transfer type of a move, seen from the payer (`payer_side`) or from the pool.
std::string poolMoveType(PoolMove kind, bool payer_side);
// Whether a listing's type filter entry (e.g. "L2StakeAssets") names that transfer type.
bool transferTypeWanted(const std::string& types, const std::string& type);

}  // namespace qdx
