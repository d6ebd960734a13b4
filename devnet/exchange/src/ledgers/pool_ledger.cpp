/*
 * Keeps the pools, their share records, staking lockups and leases, executes the transactions that
 * change them and hands the others to the next executor. An operation checks its limits before
 * balances move, then changes money, share record and pool total together, because share prices
 * and payouts are computed from all three. Rounding favours the pool: costs round up, payouts
 * round down. Due unlocks are settled before a transaction runs, and affected accounts are
 * notified once the new state is in place. The exchange's own pools come from open, which has to
 * run before they can be used.
 */
#include "ledgers/pool_ledger.hpp"

#include <algorithm>
#include <cmath>

#include "accounts/fee_tiers.hpp"
#include "common/decimal.hpp"

namespace qdx {
namespace tx = quorlin::tx;

namespace {

using i128 = __int128;

constexpr int64_t kMicro = 1'000'000;
constexpr int64_t kQrnUnit = 100'000'000;
constexpr int64_t kDayMs = 86'400'000;
// The exchange's own pools start with these holdings, all of them the operator's.
constexpr int64_t kProtocolSeedMicro = 1'000'000 * kMicro;
// Whole QRN, unlike the USDC seed above, which is already in millionths; it is multiplied by
// kQrnUnit where units are needed.
constexpr int64_t kStakingSeedQrn = 1'000'000;
// A share of a new pool: 0.001 USDC (1,000 shares a USDC); of the staking pool 0.001 QRN.
constexpr int64_t kMicroPerNewShare = 1'000;
constexpr int64_t kQrnUnitsPerNewShare = 100'000;

TxRefusal refuse(int code, const char* message) { return TxRefusal{code, message}; }

// Integer division truncates toward zero, which equals the floor only while the quotient is not
// negative. The 128-bit operands leave room for products such as shares times pool value, which
// can exceed 64 bits.
int64_t floorDiv(i128 a, i128 b) { return int64_t(a / b); }
// For a non-negative `a` and positive `b`: 7 over 2 gives 8 / 2 = 4, and 6 over 2 gives 7 / 2 = 3.
int64_t ceilDiv(i128 a, i128 b) { return int64_t((a + b - 1) / b); }

// Premium rungs by effective QRN, as the fee schedule lists them.
constexpr std::pair<int64_t, const char*> kRungs[] = {
    {500'000, "premium_7"}, {300'000, "premium_6"}, {100'000, "premium_5"}, {30'000, "premium_4"},
    {10'000, "premium_3"},  {3'000, "premium_2"},   {1'000, "premium_1"},   {0, "premium"}};

// A seeded daily return for the liquidity pool's history: -0.6 % to +0.9 %, a pure function of
// the seed and the day, so two exchanges with one seed show the same history.
double seededDailyReturn(uint64_t seed, int64_t day) {
  // Unsigned arithmetic wraps by definition, so any seed and day give the same bits on each run
  // and platform.
  uint64_t x = seed * 0x9e3779b97f4a7c15ULL ^ uint64_t(day) * 0xbf58476d1ce4e5b9ULL ^ 0x51ed;
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  // The top 53 bits over 2^53 give a fraction from 0 up to but not including 1, which a double
  // holds exactly. A fraction of one half gives +0.15 %.
  return -0.006 + 0.015 * double(x >> 11) / double(uint64_t{1} << 53);
}

// The closes of the days before today, walked back from the price it opens at now: day d closed
// at close(d + 1) / (1 + return of d + 1), today's return being today's close against yesterday's.
void seedHistory(PoolState& p, uint64_t seed, int days) {
  if (p.share_prices.empty() || days <= 0) return;
  constexpr int64_t kDay = 86'400;
  const auto [now_s, price] = p.share_prices.back();
  const int64_t today = now_s / kDay;
  std::vector<std::pair<int64_t, double>> closes;
  double close = price;
  for (int64_t day = today - 1; day >= today - days; --day) {
    // The first pass divides out today's return to reach yesterday's close: a price of 0.001005
    // after a day of +0.5 % walks back to 0.001.
    close /= 1 + seededDailyReturn(seed, day + 1);
    // Stamped with the last second of its day, so dailyReturns files it under that day and it
    // sorts before today's sample.
    closes.emplace_back(day * kDay + kDay - 1, close);
  }
  // The closes were gathered newest first; the reverse iterators put them in oldest first, keeping
  // the list in the time order that samplePrice and dailyReturns rely on.
  p.share_prices.insert(p.share_prices.begin(), closes.rbegin(), closes.rend());
}

}  // namespace

int64_t leaseFee(int64_t amount, int64_t rate_basis_points, int64_t days) {
  if (amount <= 0 || rate_basis_points <= 0 || days <= 0) return 0;
  return floorDiv(i128(amount) * rate_basis_points * days, i128(360) * 10'000);
}

// The most shares the operator can burn and still hold its minimum part of what remains. With
// 1,000 shares, 400 of them the operator's, and a rate of 1,000, the room is 3,000,000 and the
// limit 3,000,000 / 9,000 = 333: that leaves 67 of 667, just over 10 %. A rate of 10,000 would
// make the divisor zero, so it is decided apart: a sole owner may burn everything, anyone else
// nothing.
int64_t operatorBurnLimit(int64_t total, int64_t op, int64_t rate) {
  if (op <= 0) return 0;
  // (op - b) / (total - b) >= rate / 10,000  <=>  b <= (10,000 op - rate total) / (10,000 - rate)
  if (rate >= 10'000) return op >= total ? op : 0;
  const i128 room = i128(10'000) * op - i128(rate) * total;
  // The operator is already at or below its minimum, so no burn is allowed.
  if (room <= 0) return 0;
  return std::min(op, floorDiv(room, 10'000 - rate));
}

PoolLedger::PoolLedger(Accounts& accounts, Trading& trading, TxExecutor& next, Changed changed)
    : accounts_(accounts), trading_(trading), next_(next), changed_(std::move(changed)), activity_(accounts) {
  // Days and yearly rate in percent; leaseFeeFor turns 15 into 1,500 basis points.
  options_ = {{7, 15}, {30, 12}, {90, 10}};
}

void PoolLedger::open(int64_t now_ms, uint64_t seed, int history_days) {
  // A second call changes nothing, so existing pools are not seeded again.
  if (pools_.count(kProtocolPoolIndex)) return;
  // Created first because its index becomes the master of both pools below. It gets no entry in
  // pools_, so pool() does not find it.
  Account& incentives = accounts_.createPool(kExchangeAddress, 0, now_ms, kIncentivesIndex);
  incentives.fee_tier = "standard";

  Account& qlp = accounts_.createPool(kExchangeAddress, kPoolProtocol, now_ms, kProtocolPoolIndex);
  qlp.collateral = kProtocolSeedMicro;
  PoolState& p = pools_[qlp.index];
  p.index = qlp.index;
  p.type = kPoolProtocol;
  p.master = incentives.index;
  // 1e12 micro-USDC at 1,000 a share makes 1e9 shares, so the price starts at 0.001 USDC.
  p.total_shares = p.operator_shares = kProtocolSeedMicro / kMicroPerNewShare;
  p.created_ms = now_ms;
  shares_[{p.master, p.index}] = {p.total_shares, kProtocolSeedMicro, now_ms};
  // Collateral and shares must be set before this sample, and the sample must exist before
  // seedHistory, which walks back from the last price.
  samplePrice(p, now_ms);
  seedHistory(p, seed, history_days);

  Account& staking = accounts_.createPool(kExchangeAddress, kPoolStaking, now_ms, kStakingPoolIndex);
  // Holdings are kept in whole QRN as doubles, while the shares and principal below are worked out
  // from 1e-8 units.
  trading_.adjustHolding(staking.index, kQrnAssetId, double(kStakingSeedQrn));
  PoolState& s = pools_[staking.index];
  s.index = staking.index;
  s.type = kPoolStaking;
  s.master = incentives.index;
  s.total_shares = s.operator_shares = kStakingSeedQrn * kQrnUnit / kQrnUnitsPerNewShare;
  s.created_ms = now_ms;
  s.name = "QRN Staking";
  shares_[{s.master, s.index}] = {s.total_shares, kStakingSeedQrn * kQrnUnit, now_ms};
}

const PoolState* PoolLedger::pool(int64_t index) const {
  auto it = pools_.find(index);
  return it == pools_.end() ? nullptr : &it->second;
}

std::vector<const PoolState*> PoolLedger::pools() const {
  std::vector<const PoolState*> out;
  // Walks the map backwards, so the highest index comes first.
  for (auto it = pools_.rbegin(); it != pools_.rend(); ++it) out.push_back(&it->second);
  return out;
}

std::optional<PoolShareRecord> PoolLedger::share(int64_t account, int64_t pool) const {
  auto it = shares_.find({account, pool});
  // A position that was emptied keeps its record with zero shares; callers see it as no position.
  if (it == shares_.end() || it->second.shares == 0) return std::nullopt;
  return it->second;
}

Json PoolLedger::sharesJson(int64_t account, bool emptied) const {
  Json out = Json::array();
  for (const auto& [key, r] : shares_) {
    // `emptied` also lists positions whose shares have gone to zero.
    if (key.first != account || (r.shares == 0 && !emptied)) continue;
    const PoolState* p = pool(key.second);
    const bool staking = p && p->type == kPoolStaking;
    // A staking position's principal is counted in QRN, so both amount fields then hold QRN with
    // its own decimals.
    const std::string principal = staking ? formatScaled(r.principal, kQrnDecimals) : formatScaled(r.principal, 6);
    out.push_back(Json{{"public_pool_index", key.second},
                       {"shares_amount", r.shares},
                       {"entry_usdc", principal},
                       {"principal_amount", principal},
                       {"entry_timestamp", r.entry_ms}});
  }
  return out;
}

double PoolLedger::poolValue(int64_t pool, int64_t now_ms) const {
  const PoolState* p = this->pool(pool);
  // A staking share is a claim on the pool's QRN, so the value here is in QRN; for other pools it
  // is the account value in USDC.
  if (p && p->type == kPoolStaking) return double(qrnUnits(pool)) / kQrnUnit;
  return trading_.accountValue(pool, now_ms);
}

// Compares the last price of each day with the last price of the previous day that has one.
// Samples of 0.0010 and 0.0012 on one day and 0.0015 on the next give a single return of 0.0015 /
// 0.0012 - 1 = 25 %, dated to the second day. The first day has no return, and a previous close of
// zero is skipped to avoid dividing by it.
std::vector<DailyReturn> dailyReturns(const std::vector<std::pair<int64_t, double>>& prices) {
  constexpr int64_t kDay = 86'400;
  std::vector<std::pair<int64_t, double>> closes;  // (day, last price of the day)
  for (const auto& [at, price] : prices) {
    const int64_t day = at / kDay * kDay;
    // Only the newest entry is compared, which works because the prices arrive in time order.
    if (!closes.empty() && closes.back().first == day)
      closes.back().second = price;
    else
      closes.emplace_back(day, price);
  }
  std::vector<DailyReturn> out;
  for (size_t i = 1; i < closes.size(); ++i)
    if (closes[i - 1].second > 0) out.push_back({closes[i].first, closes[i].second / closes[i - 1].second - 1});
  return out;
}

Json PoolLedger::poolInfoJson(const PoolState& p, int64_t) const {
  Json prices = Json::array();
  for (const auto& [at, price] : p.share_prices) prices.push_back(Json{{"timestamp", at}, {"share_price", price}});
  Json returns = Json::array();
  for (const DailyReturn& r : dailyReturns(p.share_prices))
    returns.push_back(Json{{"timestamp", r.day_s}, {"daily_return", r.change}});
  // The two rates have different scales: an operator fee of 300,000 prints as 30.00 percent, a
  // minimum share of 500 as 5.00 percent.
  return Json{{"status", p.status},
              {"operator_fee", formatFixed(double(p.operator_fee) / 10'000, 2)},
              {"min_operator_share_rate", formatFixed(double(p.min_operator_share) / 100, 2)},
              {"total_shares", p.total_shares},
              {"operator_shares", p.operator_shares},
              {"annual_percentage_yield", 0},
              {"sharpe_ratio", 0},
              {"daily_returns", returns},
              {"share_prices", prices},
              {"strategies", Json::array()}};
}

Json PoolLedger::pendingUnlocksJson(int64_t account, int64_t now_ms) {
  // Pays out what is already due, so the list holds only unlocks still in the future.
  settle(now_ms);
  Json out = Json::array();
  for (const PendingUnlock& u : unlocks_)
    if (u.account == account)
      out.push_back(Json{{"unlock_timestamp", u.unlock_ms},
                         {"asset_index", kQrnAssetId},
                         {"amount", formatScaled(u.amount, kQrnDecimals)}});
  return out;
}

// The account's part of what the pool holds now, not the principal it paid in. Multiplying before
// dividing keeps the precision, and the result rounds down to a whole unit.
double PoolLedger::stakedQrn(int64_t account) const {
  auto r = share(account, kStakingPoolIndex);
  const PoolState* p = pool(kStakingPoolIndex);
  if (!r || !p || p->total_shares == 0) return 0;
  return double(floorDiv(i128(r->shares) * qrnUnits(kStakingPoolIndex), p->total_shares)) / kQrnUnit;
}

// The pool is counted back from its present holding, since its opening seed is not among the
// recorded moves: with 1,000,500 QRN now and 500 staked since, it held 1,000,000. An account is
// summed forward from its first move instead.
double PoolLedger::stakedQrnAt(int64_t account, int64_t t_s) const {
  constexpr int64_t kEver = INT64_MAX / 2;
  // The pool's holding now, less what came in and went out since then.
  if (account == kStakingPoolIndex)
    return double(qrnUnits(account) - activity_.netStaked(account, account, t_s, kEver)) / kQrnUnit;
  // Unstakes pay the value of the shares at that time, which can exceed what was staked, so the
  // sum is kept from going below zero.
  return double(std::max<int64_t>(0, activity_.netStaked(account, kStakingPoolIndex, -kEver, t_s))) / kQrnUnit;
}

// A lease counts from its start up to but not including its end, so it runs out by the clock with
// no step to remove it.
double PoolLedger::leasedQrn(int64_t account, int64_t now_ms) const {
  int64_t units = 0;
  for (const LeaseRecord& l : leases_)
    if (l.account == account && l.start_ms <= now_ms && now_ms < l.end_ms) units += l.amount;
  return double(units) / kQrnUnit;
}

// The USDC principal this stake allows in the exchange's pool: at 10 USDC per QRN, 100 staked QRN
// allow 1,000 USDC.
double PoolLedger::maxQlpAmount(int64_t account) const { return stakedQrn(account) * kQlpUsdcPerQrn; }

bool PoolLedger::setMetadata(int64_t index, const std::string& name, const std::string& description) {
  auto it = pools_.find(index);
  if (it == pools_.end()) return false;
  it->second.name = name;
  it->second.description = description;
  return true;
}

std::vector<const LeaseRecord*> PoolLedger::leasesOf(int64_t account) const {
  std::vector<const LeaseRecord*> out;
  for (auto it = leases_.rbegin(); it != leases_.rend(); ++it)
    if (it->account == account) out.push_back(&*it);
  return out;
}

void PoolLedger::settle(int64_t now_ms) {
  std::vector<int64_t> paid;
  // Holdings are credited while the list is being filtered, but notices wait until it is whole
  // again, so a callback that reads the ledger does not meet a half-filtered list.
  std::erase_if(unlocks_, [&](const PendingUnlock& u) {
    if (u.unlock_ms > now_ms) return false;
    trading_.adjustHolding(u.account, kQrnAssetId, double(u.amount) / kQrnUnit);
    paid.push_back(u.account);
    return true;
  });
  for (int64_t a : paid) notify(a);
}

// What can leave the account without cutting into its initial requirement, and never more than its
// collateral. With collateral 100, value 130 and requirement 20 the limit is 100; with requirement
// 50 it is 80. An unknown account or a shortfall gives 0.
int64_t PoolLedger::freeCollateral(int64_t account, int64_t now_ms) const {
  const Account* a = accounts_.byIndex(account);
  if (!a) return 0;
  const double free = trading_.accountValue(account, now_ms) - trading_.initialRequirement(account, now_ms);
  return std::max<int64_t>(0, std::min(a->collateral, int64_t(std::floor(free * kMicro))));
}

int64_t PoolLedger::qrnUnits(int64_t account) const {
  auto h = trading_.holdingsOf(account).find(kQrnAssetId);
  // Holdings are doubles; rounding to the nearest unit stops a tiny representation error from
  // losing a unit, as truncation would.
  return h == trading_.holdingsOf(account).end() ? 0 : std::llround(h->second.amount * kQrnUnit);
}

void PoolLedger::moveQrn(int64_t from, int64_t to, int64_t units) {
  trading_.adjustHolding(from, kQrnAssetId, -double(units) / kQrnUnit);
  trading_.adjustHolding(to, kQrnAssetId, double(units) / kQrnUnit);
}

// Gives a premium account the highest rung its staked plus leased QRN reaches; other fee tiers
// stay as they are. The rungs run from high to low, so the first match wins: 12,000 QRN passes
// over 30,000 and lands on premium_3. Call it after shares or leases have changed, since it reads
// both.
void PoolLedger::retier(int64_t account, int64_t now_ms) {
  Account* a = accounts_.byIndex(account);
  if (!a || feeTierKind(a->fee_tier) != "premium") return;
  const double effective = stakedQrn(account) + leasedQrn(account, now_ms);
  for (const auto& [floor, name] : kRungs)
    if (effective >= double(floor)) {
      a->fee_tier = name;
      return;
    }
}

void PoolLedger::samplePrice(PoolState& p, int64_t now_ms) {
  constexpr size_t kMaxSamples = 1'000;
  // With no shares there is no price; the history keeps its last sample.
  if (p.total_shares <= 0) return;
  const double price = poolValue(p.index, now_ms) / double(p.total_shares);
  // A later sample in the same second replaces the earlier one, so timestamps stay distinct.
  if (!p.share_prices.empty() && p.share_prices.back().first == now_ms / 1000) p.share_prices.pop_back();
  p.share_prices.emplace_back(now_ms / 1000, price);
  // Drops the oldest sample past the limit; seeded closes count toward it as well.
  if (p.share_prices.size() > kMaxSamples) p.share_prices.erase(p.share_prices.begin());
}

void PoolLedger::notify(int64_t account) const {
  if (changed_) changed_(account);
}

std::variant<Json, TxRefusal> PoolLedger::execute(const AnyTx& t, const std::string& hash, int64_t now_ms) {
  // Comes first so that QRN whose lockup has ended can be spent by this very transaction.
  settle(now_ms);
  Account* a = accounts_.byIndex(headerOf(t).AccountIndex);
  if (!a) return refuse(kAccountNotFound, "account not found");
  if (auto* c = std::get_if<tx::L2CreatePublicPoolTxInfo>(&t)) return create(*a, *c, now_ms, hash);
  if (auto* u = std::get_if<tx::L2UpdatePublicPoolTxInfo>(&t)) return update(*a, *u);
  if (auto* m = std::get_if<tx::L2MintSharesTxInfo>(&t))
    return mint(*a, m->PublicPoolIndex, m->ShareAmount, now_ms, hash);
  if (auto* b = std::get_if<tx::L2BurnSharesTxInfo>(&t))
    return burn(*a, b->PublicPoolIndex, b->ShareAmount, now_ms, hash);
  if (auto* s = std::get_if<tx::L2StakeAssetsTxInfo>(&t))
    return stake(*a, s->StakingPoolIndex, s->ShareAmount, now_ms, hash);
  if (auto* u = std::get_if<tx::L2UnstakeAssetsTxInfo>(&t))
    return unstake(*a, u->StakingPoolIndex, u->ShareAmount, now_ms, hash);
  if (auto* x = std::get_if<tx::L2TransferTxInfo>(&t)) {
    // Only while lease() is waiting for its payment is a transfer to the incentives account taken
    // as one; at other times it goes on like any transfer.
    if (x->ToAccountIndex == kIncentivesIndex && expected_lease_) return payLease(*a, *x, now_ms);
    // A frozen pool only pays out: nothing comes in, by a mint or by a transfer.
    if (const PoolState* p = pool(x->ToAccountIndex); p && p->status != 0 && x->ToAccountIndex != x->AccountIndex)
      return refuse(21203, "public pool is frozen, only withdraw is allowed");
  }
  auto result = next_.execute(t, hash, now_ms);
  // A pool's own trading moves its share price: its history follows.
  if (auto it = pools_.find(a->index); it != pools_.end() && std::holds_alternative<Json>(result))
    samplePrice(it->second, now_ms);
  return result;
}

// Lets the expected lease payment past the next executor's admission, because execute handles that
// transfer itself. The other pool transactions still go through that check.
std::optional<TxRefusal> PoolLedger::admit(const AnyTx& t) const {
  if (auto* x = std::get_if<tx::L2TransferTxInfo>(&t); x && x->ToAccountIndex == kIncentivesIndex && expected_lease_)
    return std::nullopt;
  return next_.admit(t);
}

std::variant<Json, TxRefusal> PoolLedger::create(Account& a, const tx::L2CreatePublicPoolTxInfo& t, int64_t now_ms,
                                                 const std::string& hash) {
  if (a.account_type != 0) return refuse(21218, "pool creation is disabled");
  // The upper bound is 30 %, in units of a millionth.
  if (t.OperatorFee < 0 || t.OperatorFee > 300'000) return refuse(kInvalidFee, "invalid fee");
  // From 5 % to 100 %, in basis points.
  if (t.MinOperatorShareRate < 500 || t.MinOperatorShareRate > 10'000)
    return refuse(21205, "invalid min operator share rate");
  if (t.InitialTotalShares < kMinCreationShares) return refuse(21204, "invalid pool initial usdc amount");
  const int64_t cost = t.InitialTotalShares * kMicroPerNewShare;
  if (cost > freeCollateral(a.index, now_ms)) return refuse(kNotEnoughCollateral, "not enough collateral");
  // Pools live in their own index range, above every trader's account.
  Account& account = accounts_.createPool(a.l1_address, kPoolPublic, now_ms, next_pool_index_++);
  // `a` was obtained before createPool ran, so this relies on adding an account leaving references
  // to existing ones valid.
  a.collateral -= cost;
  account.collateral += cost;
  PoolState& p = pools_[account.index];
  p.index = account.index;
  p.master = a.index;
  p.operator_fee = t.OperatorFee;
  p.min_operator_share = t.MinOperatorShareRate;
  // The creator starts as the sole shareholder, and its share record below must carry the same
  // count.
  p.total_shares = p.operator_shares = t.InitialTotalShares;
  p.created_ms = now_ms;
  shares_[{a.index, p.index}] = {t.InitialTotalShares, cost, now_ms};
  // Taken after the collateral has arrived, otherwise the first price would be zero.
  samplePrice(p, now_ms);
  activity_.record({PoolMove::Create, a.index, p.index, cost, now_ms, hash});
  notify(a.index);
  notify(p.index);
  return Json{{"a", p.index}};
}

std::variant<Json, TxRefusal> PoolLedger::update(Account& a, const tx::L2UpdatePublicPoolTxInfo& t) {
  auto it = pools_.find(t.PublicPoolIndex);
  if (it == pools_.end() || it->second.type != kPoolPublic) return refuse(21200, "invalid public pool index");
  PoolState& p = it->second;
  if (p.master != a.index) return refuse(21215, "only master account can update public pool");
  // Freezing is one-way: a pool with status 1 can be updated with 1 again but not returned to 0.
  if (t.Status > 1 || (p.status == 1 && t.Status == 0)) return refuse(21213, "invalid update public pool status");
  // Shareholders came in on the terms shown: the fee may stay or fall, never rise.
  if (t.OperatorFee < 0 || t.OperatorFee > p.operator_fee) return refuse(kInvalidFee, "invalid fee");
  if (t.MinOperatorShareRate < 500 || t.MinOperatorShareRate > 10'000)
    return refuse(21205, "invalid min operator share rate");
  p.status = t.Status;
  p.operator_fee = t.OperatorFee;
  p.min_operator_share = t.MinOperatorShareRate;
  notify(p.index);
  return Json::object();
}

std::variant<Json, TxRefusal> PoolLedger::mint(Account& a, int64_t index, int64_t shares, int64_t now_ms,
                                               const std::string& hash) {
  auto it = pools_.find(index);
  if (it == pools_.end() || it->second.type == kPoolStaking) return refuse(21200, "invalid public pool index");
  PoolState& p = it->second;
  // Pools may not hold shares, neither their own nor another pool's.
  if (shares <= 0 || a.index == index || pools_.count(a.index)) return refuse(21209, "invalid mint share amount");
  if (p.status != 0) return refuse(21203, "public pool is frozen, only withdraw is allowed");
  // The operator's own mint raises its part, so only others are held to the minimum. With 200
  // operator shares of 1,000 and a minimum of 1,000 basis points, others can mint 1,000 more (200
  // of 2,000 is 10 %), but not 1,001.
  const bool is_operator = a.index == p.master;
  // Everyone else's shares may not push the operator below its minimum share.
  if (!is_operator && i128(p.operator_shares) * 10'000 < i128(p.min_operator_share) * (p.total_shares + shares))
    return refuse(21209, "invalid mint share amount");
  // Valued before the payment arrives, so the newcomer buys at the price existing holders have.
  // Rounding the cost up protects them: one share of 1,000 in a pool worth 1,000,001 micro-USDC
  // costs 1,001.
  const int64_t value = std::llround(poolValue(index, now_ms) * kMicro);
  const int64_t cost = p.total_shares == 0 ? shares * kMicroPerNewShare : ceilDiv(i128(shares) * value, p.total_shares);
  PoolShareRecord& r = shares_[{a.index, index}];
  // The cap applies to principal paid in, not to what the shares are worth now. The small
  // tolerance absorbs floating-point error at the exact limit.
  if (p.type == kPoolProtocol && double(r.principal + cost) / kMicro > maxQlpAmount(a.index) + 1e-9)
    return refuse(21223, "max qlp amount exceeded");
  if (cost > freeCollateral(a.index, now_ms)) return refuse(kNotEnoughCollateral, "not enough collateral");
  a.collateral -= cost;
  accounts_.byIndex(index)->collateral += cost;
  r.shares += shares;
  r.principal += cost;
  // A further mint restarts the burn cooldown for the whole position, not only for the new shares.
  r.entry_ms = now_ms;
  p.total_shares += shares;
  if (is_operator) p.operator_shares += shares;
  samplePrice(p, now_ms);
  activity_.record({PoolMove::Mint, a.index, index, cost, now_ms, hash});
  notify(a.index);
  notify(index);
  return Json{{"shares", shares}, {"usdc", formatScaled(cost, 6)}};
}

std::variant<Json, TxRefusal> PoolLedger::burn(Account& a, int64_t index, int64_t shares, int64_t now_ms,
                                               const std::string& hash) {
  auto it = pools_.find(index);
  if (it == pools_.end() || it->second.type == kPoolStaking) return refuse(21200, "invalid public pool index");
  PoolState& p = it->second;
  auto held = shares_.find({a.index, index});
  if (shares <= 0 || held == shares_.end() || shares > held->second.shares)
    return refuse(21210, "invalid burn share amount");
  const bool is_operator = a.index == p.master;
  // The minimum binds the operator only while the pool is open; once it is frozen the operator may
  // burn everything.
  if (is_operator && p.status == 0 &&
      shares > operatorBurnLimit(p.total_shares, p.operator_shares, p.min_operator_share))
    return refuse(21207, "insufficient available shares");
  if (p.type == kPoolProtocol && now_ms - held->second.entry_ms < kCooldownMs)
    return refuse(21234, "liquidity pool cooldown period not passed");
  const int64_t value = std::llround(poolValue(index, now_ms) * kMicro);
  // A pool with negative value pays nothing rather than charging the holder. The payout rounds
  // down: one of 3 shares in a pool worth 1,000 micro-USDC pays 333, and the rest stays with the
  // remaining holders.
  const int64_t payout = floorDiv(i128(shares) * std::max<int64_t>(0, value), p.total_shares);
  // The pool pays from collateral its own open positions do not need, so a burn can be refused
  // although the shares are worth the amount.
  if (payout > freeCollateral(index, now_ms)) return refuse(21211, "burnt share usdc amount is too high");
  PoolShareRecord& r = held->second;
  // Principal shrinks in proportion, and must do so before r.shares, its divisor, changes: burning
  // 1 of 3 shares with principal 1,000 removes 333 and leaves 667.
  r.principal -= floorDiv(i128(r.principal) * shares, r.shares);
  r.shares -= shares;
  if (r.shares == 0) r.principal = 0;
  p.total_shares -= shares;
  if (is_operator) p.operator_shares -= shares;
  accounts_.byIndex(index)->collateral -= payout;
  a.collateral += payout;
  samplePrice(p, now_ms);
  activity_.record({PoolMove::Burn, a.index, index, payout, now_ms, hash});
  notify(a.index);
  notify(index);
  return Json{{"shares", shares}, {"usdc", formatScaled(payout, 6)}};
}

std::variant<Json, TxRefusal> PoolLedger::stake(Account& a, int64_t index, int64_t shares, int64_t now_ms,
                                                const std::string& hash) {
  auto it = pools_.find(index);
  if (it == pools_.end() || it->second.type != kPoolStaking) return refuse(21236, "staking pool does not exist");
  PoolState& p = it->second;
  if (shares <= 0 || pools_.count(a.index)) return refuse(21232, "invalid stake share amount");
  if (p.status != 0) return refuse(21203, "public pool is frozen, only withdraw is allowed");
  // Read before the stake is moved in, otherwise the payment would raise its own price.
  const int64_t balance = qrnUnits(index);
  const int64_t cost =
      p.total_shares == 0 ? shares * kQrnUnitsPerNewShare : ceilDiv(i128(shares) * balance, p.total_shares);
  if (cost > qrnUnits(a.index)) return refuse(21232, "invalid stake share amount");
  moveQrn(a.index, index, cost);
  PoolShareRecord& r = shares_[{a.index, index}];
  r.shares += shares;
  r.principal += cost;
  r.entry_ms = now_ms;
  p.total_shares += shares;
  // Runs after the record and the total are updated, since the tier is read from the new stake.
  retier(a.index, now_ms);
  activity_.record({PoolMove::Stake, a.index, index, cost, now_ms, hash});
  notify(a.index);
  notify(index);
  return Json{{"shares", shares}, {"qrn", formatScaled(cost, kQrnDecimals)}};
}

std::variant<Json, TxRefusal> PoolLedger::unstake(Account& a, int64_t index, int64_t shares, int64_t now_ms,
                                                  const std::string& hash) {
  auto it = pools_.find(index);
  if (it == pools_.end() || it->second.type != kPoolStaking) return refuse(21236, "staking pool does not exist");
  PoolState& p = it->second;
  auto held = shares_.find({a.index, index});
  if (shares <= 0 || held == shares_.end() || shares > held->second.shares)
    return refuse(21233, "invalid unstake share amount");
  // Due unlocks were already paid by execute, so this counts only those still locked.
  if (std::count_if(unlocks_.begin(), unlocks_.end(), [&](const PendingUnlock& u) { return u.account == a.index; }) >=
      int64_t(kMaxPendingUnlocks))
    return refuse(21138, "maximum pending unlocks per account exceeded");
  const int64_t balance = qrnUnits(index);
  const int64_t value = floorDiv(i128(shares) * balance, p.total_shares);
  // Every 10 USDC of principal in the exchange's pool keeps 1 QRN staked.
  const int64_t qlp_principal = share(a.index, kProtocolPoolIndex).value_or(PoolShareRecord{}).principal;
  // The factor of 100 turns millionths of USDC into the 1e-8 scale of QRN. A principal of 25 USDC
  // requires 25,000,000 * 100 / 10 = 250,000,000 units, or 2.5 QRN.
  const int64_t required = ceilDiv(i128(qlp_principal) * (kQrnUnit / kMicro), kQlpUsdcPerQrn);
  // The remaining shares are valued at the present rate and rounded down, while the requirement
  // rounds up, so rounding cannot let the stake fall short.
  const int64_t left = floorDiv(i128(held->second.shares - shares) * balance, p.total_shares);
  if (left < required) return refuse(21233, "invalid unstake share amount");
  PoolShareRecord& r = held->second;
  r.principal -= floorDiv(i128(r.principal) * shares, r.shares);
  r.shares -= shares;
  if (r.shares == 0) r.principal = 0;
  p.total_shares -= shares;
  // The QRN leaves the pool now but reaches the account only when settle pays the unlock. Until
  // then it sits in neither holding, and its amount is fixed, so later changes in the pool do not
  // touch it.
  trading_.adjustHolding(index, kQrnAssetId, -double(value) / kQrnUnit);
  unlocks_.push_back({a.index, value, now_ms + kLockupMs});
  // Locked QRN no longer counts as staked, so the tier may drop at once.
  retier(a.index, now_ms);
  activity_.record({PoolMove::Unstake, a.index, index, value, now_ms, hash});
  notify(a.index);
  notify(index);
  return Json{{"shares", shares}, {"qrn", formatScaled(value, kQrnDecimals)}};
}

std::variant<std::string, TxRefusal> PoolLedger::lease(TxEngine& engine, const std::string& tx_info, int64_t amount,
                                                       int days, int64_t now_ms) {
  if (std::none_of(options_.begin(), options_.end(), [&](const LeaseOption& o) { return o.duration_days == days; }))
    return refuse(kInvalidParam, "invalid parameter: duration_days");
  if (amount <= 0) return refuse(kInvalidParam, "invalid parameter: lease_amount");
  DecodeResult decoded = decodeTx(12, tx_info);
  const auto* transfer = decoded.tx ? std::get_if<tx::L2TransferTxInfo>(&*decoded.tx) : nullptr;
  if (!transfer) return refuse(kInvalidTxInfo, "invalid tx info");
  const Account* from = accounts_.byIndex(transfer->AccountIndex);
  if (!from) return refuse(kEncourageToPremium, "premium account required");
  // Priced before anything is sent, so a lease that is refused here costs the account nothing.
  const auto priced = leaseFeeFor(*from, amount, days);
  if (auto* r = std::get_if<TxRefusal>(&priced)) return *r;
  const int64_t fee = std::get<int64_t>(priced);
  // The signed transfer must pay exactly this fee, in QRN, to the incentives account.
  if (transfer->ToAccountIndex != kIncentivesIndex || transfer->AssetIndex != kQrnAssetId || transfer->Amount != fee ||
      transfer->USDCFee != 0)
    return refuse(kInvalidParam, "invalid parameter: tx_info does not pay the lease fee");
  // Marks the transfer so that admit and execute recognise it while send runs. It is cleared right
  // after, on success and refusal alike, or a later ordinary transfer to the incentives account
  // would be taken for a lease payment.
  expected_lease_ = ExpectedLease{amount, days, fee};
  auto sent = engine.send(12, tx_info);
  expected_lease_.reset();
  if (auto* r = std::get_if<TxRefusal>(&sent)) return *r;
  const TxRecord* record = engine.find(std::get<std::vector<std::string>>(sent).front());
  // A transaction can be accepted by send and still fail when executed; the reason is then read
  // back from its record.
  if (record && record->status == kTxFailed) {
    const Json e = Json::parse(record->event_info, nullptr, false);
    return TxRefusal{e.value("code", kInvalidParam), e.value("message", std::string("lease refused"))};
  }
  (void)now_ms;
  return record ? record->hash : std::string();
}

std::variant<Json, TxRefusal> PoolLedger::payLease(Account& a, const tx::L2TransferTxInfo& t, int64_t now_ms) {
  // The transfer carries only the fee, so the leased amount and the days come from what lease()
  // stored.
  const ExpectedLease expected = *expected_lease_;
  if (t.Amount != expected.fee || t.AssetIndex != kQrnAssetId)
    return refuse(kInvalidParam, "invalid parameter: amount");
  if (t.Amount > qrnUnits(a.index)) return refuse(kNotEnoughCollateral, "not enough balance");
  moveQrn(a.index, kIncentivesIndex, t.Amount);
  return Json{{"lease_id", startLease(a.index, expected.amount, expected.fee, expected.days, now_ms)}};
}

int64_t PoolLedger::startLease(int64_t account, int64_t amount, int64_t fee, int days, int64_t now_ms) {
  LeaseRecord l;
  // Ids count from 1 and stay unique because finished leases are kept in the list.
  l.id = int64_t(leases_.size()) + 1;
  l.account = account;
  l.amount = amount;
  l.fee = fee;
  l.start_ms = now_ms;
  l.end_ms = now_ms + int64_t(days) * kDayMs;
  leases_.push_back(l);
  // The new lease already counts at its start time, so the higher tier applies immediately.
  retier(account, now_ms);
  notify(account);
  return l.id;
}

std::variant<int64_t, TxRefusal> PoolLedger::leaseFeeFor(const Account& a, int64_t amount, int days) const {
  auto option =
      std::find_if(options_.begin(), options_.end(), [&](const LeaseOption& o) { return o.duration_days == days; });
  if (option == options_.end()) return refuse(kInvalidParam, "invalid parameter: duration_days");
  if (amount <= 0) return refuse(kInvalidParam, "invalid parameter: lease_amount");
  if (feeTierKind(a.fee_tier) != "premium") return refuse(kEncourageToPremium, "premium account required");
  const int64_t fee = leaseFee(amount, std::llround(option->annual_rate * 100), days);
  // Small leases are refused: at 15 % for 7 days, 342 QRN costs 0.9975 QRN and fails, while 343
  // QRN just passes.
  if (fee < kQrnUnit) return refuse(kInvalidParam, "invalid parameter: lease fee below 1 QRN");
  return fee;
}

std::variant<int64_t, TxRefusal> PoolLedger::grantLeases(int64_t account, int count, int64_t amount, int days,
                                                         int64_t now_ms) {
  settle(now_ms);
  const Account* a = accounts_.byIndex(account);
  if (!a) return refuse(kAccountNotFound, "account not found");
  if (count < 1) return refuse(kInvalidParam, "invalid parameter: count");
  auto fee = leaseFeeFor(*a, amount, days);
  if (auto* r = std::get_if<TxRefusal>(&fee)) return *r;
  const int64_t each = std::get<int64_t>(fee);
  // The total for the whole batch is checked up front, so the loop cannot run out of QRN partway.
  // The product is formed in 128 bits because the count comes from the caller.
  if (i128(each) * count > qrnUnits(account)) return refuse(kNotEnoughCollateral, "not enough balance");
  int64_t id = 0;
  for (int i = 0; i < count; ++i) {
    moveQrn(account, kIncentivesIndex, each);
    id = startLease(account, amount, each, days, now_ms);
  }
  notify(kIncentivesIndex);
  // The id of the last lease granted; the others directly precede it.
  return id;
}

std::variant<Json, TxRefusal> PoolLedger::marketOrder(int64_t pool, int market, bool is_ask, int64_t size,
                                                      const std::string& hash, int64_t now_ms) {
  const PoolState* p = this->pool(pool);
  if (!p || p->type == kPoolStaking) return refuse(21200, "invalid public pool index");
  const auto& markets = referenceMarkets();
  auto m = std::find_if(markets.begin(), markets.end(), [&](const MarketSpec& x) { return x.id == market; });
  if (m == markets.end() || m->isSpot()) return refuse(kInvalidMarketIndex, "invalid market index");
  // The limit lies 5 % beyond the mark price, in the market's integer price steps. At a mark of
  // 100 with 2 decimals a buy may pay up to 10,500 and a sell accepts down to 9,500.
  const double worst = trading_.markPrice(market, now_ms) * (is_ask ? 0.95 : 1.05) * double(pow10i(m->price_decimals));
  tx::L2CreateOrderTxInfo o;
  o.AccountIndex = pool;
  o.Order.MarketIndex = int16_t(market);
  o.Order.BaseAmount = size;
  // Rounding goes away from the mark, so the allowed range is not narrowed, and the clamp keeps
  // the value within an unsigned 32-bit price of at least 1.
  o.Order.Price = uint32_t(std::clamp<double>(is_ask ? std::floor(worst) : std::ceil(worst), 1, 4294967295.0));
  o.Order.IsAsk = is_ask ? 1 : 0;
  o.Order.Type = 1;         // market
  o.Order.TimeInForce = 0;  // immediate or cancel
  // Goes through execute rather than straight to the next executor, so unlocks are settled and a
  // successful order samples the pool's share price.
  return execute(AnyTx(std::move(o)), hash, now_ms);
}

}  // namespace qdx
