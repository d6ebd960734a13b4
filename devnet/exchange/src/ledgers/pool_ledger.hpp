#pragma once
// Public pools, the exchange's liquidity pool, the staking pool and fee-credit
// leases: shares minted and burned against the pool account's value, the operator's
// minimum share, cooldowns, unstake lockups and lease fees. It runs the pool and
// staking transactions and hands every other kind to the next executor.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "accounts/accounts.hpp"
#include "common/wire.hpp"
#include "ledgers/pool_activity.hpp"
#include "trading/trading.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {

inline constexpr int kPoolPublic = 2;
inline constexpr int kPoolProtocol = 3;
inline constexpr int kPoolStaking = 4;
inline constexpr int kQrnAssetId = 2;
inline constexpr int kQrnDecimals = 8;

struct PoolState {
  int64_t index = 0;
  int type = kPoolPublic;
  int64_t master = 0;              // the operator's main account
  int status = 0;                  // 0 active, 1 frozen
  int64_t operator_fee = 0;        // percent x 10,000
  int64_t min_operator_share = 0;  // percent x 100 (10,000 is the whole pool)
  int64_t total_shares = 0;
  int64_t operator_shares = 0;
  int64_t created_ms = 0;
  std::string name, description;
  std::vector<std::pair<int64_t, double>> share_prices;  // (Unix seconds, USDC a share), at each change
};

struct PoolShareRecord {
  int64_t shares = 0;
  int64_t principal = 0;  // what went in, net: 1e-6 USDC, or 1e-8 QRN in the staking pool
  int64_t entry_ms = 0;
};

struct PendingUnlock {
  int64_t account = 0;
  int64_t amount = 0;  // 1e-8 QRN
  int64_t unlock_ms = 0;
};

struct LeaseOption {
  int duration_days = 0;
  double annual_rate = 0;  // percent
};

struct LeaseRecord {
  int64_t id = 0;
  int64_t account = 0;
  int64_t amount = 0;  // 1e-8 QRN
  int64_t fee = 0;     // 1e-8 QRN
  int64_t start_ms = 0, end_ms = 0;
};

// floor(amount x round(rate x 100) x days / (360 x 10,000)) in the amount's own units, exactly.
int64_t leaseFee(int64_t amount, int64_t rate_basis_points, int64_t days);
// Most shares the operator of an active pool may burn and keep its minimum share; never
// below 0 (an operator already under it burns nothing), and a 100 % minimum does not divide.
int64_t operatorBurnLimit(int64_t total_shares, int64_t operator_shares, int64_t min_share_hundredths);
// Each UTC day's change of the share price, close against the day before's close, from
// (second, price) samples oldest first; a day without samples gives no entry.
struct DailyReturn {
  int64_t day_s = 0;
  double change = 0;
};
std::vector<DailyReturn> dailyReturns(const std::vector<std::pair<int64_t, double>>& prices);

class PoolLedger : public TxExecutor {
 public:
  static constexpr int64_t kProtocolPoolIndex = 281474976710654LL;
  static constexpr int64_t kStakingPoolIndex = 281474976624800LL;
  static constexpr int64_t kIncentivesIndex = 281474976624801LL;
  static constexpr int64_t kCooldownMs = 300'000;
  static constexpr int64_t kLockupMs = 259'200'000;
  static constexpr int64_t kMinCreationShares = 1'000'000;  // 1,000 USDC at 1,000 shares a USDC
  static constexpr int64_t kQlpUsdcPerQrn = 10;
  static constexpr size_t kMaxPendingUnlocks = 10;

  using Changed = std::function<void(int64_t account)>;

  // `changed` hears every account whose balances, shares or pool terms moved.
  PoolLedger(Accounts& accounts, Trading& trading, TxExecutor& next, Changed changed = {});

  // The exchange's own pools and the incentives account. The liquidity pool comes with a share
  // price history of `history_days` days before today, seeded by `seed`, so it has daily returns.
  void open(int64_t now_ms, uint64_t seed = 1, int history_days = kSeededHistoryDays);
  static constexpr int kSeededHistoryDays = 90;
  std::variant<Json, TxRefusal> execute(const AnyTx& tx, const std::string& hash, int64_t now_ms) override;
  // A lease's fee transfer is this ledger's (it needs no wallet approval); the rest is the next's.
  std::optional<TxRefusal> admit(const AnyTx& tx) const override;

  // Reads (unlocks that came due are paid out first).
  const PoolState* pool(int64_t index) const;
  std::vector<const PoolState*> pools() const;  // by index, highest first
  std::optional<PoolShareRecord> share(int64_t account, int64_t pool) const;
  // The account's share records as the `PoolShare` model (for account records and tables).
  // With `emptied`, records burned down to nothing too (an update must clear them).
  Json sharesJson(int64_t account, bool emptied = false) const;
  Json poolInfoJson(const PoolState& p, int64_t now_ms) const;
  Json pendingUnlocksJson(int64_t account, int64_t now_ms);
  double poolValue(int64_t pool, int64_t now_ms) const;  // USDC; QRN held for the staking pool
  double stakedQrn(int64_t account) const;               // what the account's staking shares are worth
  // QRN staked at the end of second `t_s`: the staking pool's whole holding then (its opening
  // stake included), else what the account had put in and not taken out.
  double stakedQrnAt(int64_t account, int64_t t_s) const;
  double leasedQrn(int64_t account, int64_t now_ms) const;
  double maxQlpAmount(int64_t account) const;
  bool setMetadata(int64_t pool, const std::string& name, const std::string& description);

  // Leases: options, the account's leases, and a request carrying a signed fee transfer.
  const std::vector<LeaseOption>& leaseOptions() const { return options_; }
  std::vector<const LeaseRecord*> leasesOf(int64_t account) const;  // newest first
  // Checks the transfer pays the exact fee to the incentives account before the engine
  // takes it; the lease starts when the transfer executes.
  std::variant<std::string, TxRefusal> lease(TxEngine& engine, const std::string& tx_info, int64_t amount, int days,
                                             int64_t now_ms);
  // Leases the control port grants: each checked and paid as a requested one (the fee moves from
  // the account's spot QRN to the incentives account), without a signed transfer; all of them or,
  // when the account cannot pay for all, none. The id of the last.
  std::variant<int64_t, TxRefusal> grantLeases(int64_t account, int count, int64_t amount, int days, int64_t now_ms);
  // An order of the pool's own at the market, standing in for its operator's (the control port's
  // "a pool that trades"): a market order that takes the book up to 5 % past the mark.
  std::variant<Json, TxRefusal> marketOrder(int64_t pool, int market, bool is_ask, int64_t size,
                                            const std::string& hash, int64_t now_ms);
  // A premium account trades at the rung its staked and leased QRN reach.
  void retier(int64_t account, int64_t now_ms);
  void settle(int64_t now_ms);
  const PoolActivity& activity() const { return activity_; }

 private:
  std::variant<Json, TxRefusal> create(Account& a, const quorlin::tx::L2CreatePublicPoolTxInfo& t, int64_t now_ms,
                                       const std::string& hash);
  std::variant<Json, TxRefusal> update(Account& a, const quorlin::tx::L2UpdatePublicPoolTxInfo& t);
  std::variant<Json, TxRefusal> mint(Account& a, int64_t pool, int64_t shares, int64_t now_ms, const std::string& hash);
  std::variant<Json, TxRefusal> burn(Account& a, int64_t pool, int64_t shares, int64_t now_ms, const std::string& hash);
  std::variant<Json, TxRefusal> stake(Account& a, int64_t pool, int64_t shares, int64_t now_ms,
                                      const std::string& hash);
  std::variant<Json, TxRefusal> unstake(Account& a, int64_t pool, int64_t shares, int64_t now_ms,
                                        const std::string& hash);
  std::variant<Json, TxRefusal> payLease(Account& a, const quorlin::tx::L2TransferTxInfo& t, int64_t now_ms);
  int64_t freeCollateral(int64_t account, int64_t now_ms) const;  // 1e-6 USDC
  int64_t qrnUnits(int64_t account) const;                        // 1e-8 QRN held on spot
  void moveQrn(int64_t from, int64_t to, int64_t units);
  // Why a lease of this amount and option may not start; else its fee.
  std::variant<int64_t, TxRefusal> leaseFeeFor(const Account& a, int64_t amount, int days) const;
  int64_t startLease(int64_t account, int64_t amount, int64_t fee, int days, int64_t now_ms);
  void notify(int64_t account) const;
  void samplePrice(PoolState& p, int64_t now_ms);

  Accounts& accounts_;
  Trading& trading_;
  TxExecutor& next_;
  Changed changed_;
  std::map<int64_t, PoolState> pools_;
  std::map<std::pair<int64_t, int64_t>, PoolShareRecord> shares_;  // (account, pool)
  std::vector<PendingUnlock> unlocks_;
  std::vector<LeaseOption> options_;
  std::vector<LeaseRecord> leases_;
  PoolActivity activity_;
  struct ExpectedLease {
    int64_t amount = 0;
    int days = 0;
    int64_t fee = 0;
  };
  std::optional<ExpectedLease> expected_lease_;
  int64_t next_pool_index_ = (int64_t{1} << 47) + 1;
};

}  // namespace qdx
