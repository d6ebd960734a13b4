/*
 * Answers transfer listings, USDC totals and staked-QRN changes by scanning the recorded pool
 * moves, with no running totals to keep in step. Whether a kind pays into the pool or out of it
 * decides the direction in a listing and the side of a USDC total. Amounts stay integers in their
 * asset's own unit until a listing formats them.
 */
#include "ledgers/pool_activity.hpp"

#include <algorithm>
#include <string_view>

#include "common/decimal.hpp"

namespace qdx {

namespace {

constexpr int kUsdcAsset = 3;
constexpr int kQrnAsset = 2;

bool isStake(PoolMove k) { return k == PoolMove::Stake || k == PoolMove::Unstake; }
// Value goes into the pool; the others pay out of it.
bool paysIn(PoolMove k) { return k == PoolMove::Create || k == PoolMove::Mint || k == PoolMove::Stake; }

}  // namespace

std::string poolMoveType(PoolMove kind, bool payer_side) {
  const char* base = kind == PoolMove::Create  ? "L2CreatePublicPool"
                     : kind == PoolMove::Mint  ? "L2MintShares"
                     : kind == PoolMove::Burn  ? "L2BurnShares"
                     : kind == PoolMove::Stake ? "L2StakeAsset"
                                               : "L2UnstakeAsset";
  // A payment in is an outflow for the account and an inflow for the pool; burns and unstakes swap
  // the two. A mint seen by the account ends in "Outflow", a burn seen by the account in "Inflow".
  return std::string(base) + (paysIn(kind) == payer_side ? "Outflow" : "Inflow");
}

bool transferTypeWanted(const std::string& types, const std::string& type) {
  if (types.empty()) return true;
  std::string_view rest(types);
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    // Without a comma the count is npos and the name is all that remains.
    std::string_view name = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (name == "all") return true;
    // The filter names the kind ("L2StakeAssets"); the records carry its direction ("L2StakeAssetInflow").
    if (!name.empty() && name.back() == 's' && type.starts_with(name.substr(0, name.size() - 1))) return true;
    if (!name.empty() && type.starts_with(name)) return true;
  }
  return false;
}

std::vector<Json> PoolActivity::transfersOf(int64_t account, const std::string& types) const {
  std::vector<Json> out;
  for (auto it = moves_.rbegin(); it != moves_.rend(); ++it) {
    const PoolMoveRecord& m = *it;
    if (m.account != account && m.pool != account) continue;
    const bool payer_side = m.account == account;
    const std::string type = poolMoveType(m.kind, payer_side);
    if (!transferTypeWanted(types, type)) continue;
    // The listed account is the sender even for a burn that paid it; the type's suffix alone tells
    // which way the value went.
    const int64_t from = payer_side ? m.account : m.pool;
    const int64_t to = payer_side ? m.pool : m.account;
    const auto address = [&](int64_t index) {
      const Account* a = accounts_.byIndex(index);
      return a ? a->l1_address : std::string();
    };
    out.push_back(Json{{"asset_id", isStake(m.kind) ? kQrnAsset : kUsdcAsset},
                       {"amount", formatScaled(m.amount, isStake(m.kind) ? 8 : 6)},
                       {"fee", "0"},
                       {"timestamp", m.time_ms / 1000},
                       {"type", type},
                       {"from_l1_address", address(from)},
                       {"to_l1_address", address(to)},
                       {"from_account_index", from},
                       {"to_account_index", to},
                       {"from_route", "perps"},
                       {"to_route", "perps"},
                       {"tx_hash", m.hash}});
  }
  return out;
}

PoolActivity::UsdcFlows PoolActivity::usdcFlowsOf(int64_t pool, int64_t until_s) const {
  UsdcFlows f;
  for (const PoolMoveRecord& m : moves_) {
    // Stakes are left out because their amounts are QRN and cannot be added to USDC. Times compare
    // in whole seconds, so a move at 5,999 ms still counts for an `until_s` of 5.
    if (m.pool != pool || isStake(m.kind) || m.time_ms / 1000 > until_s) continue;
    (paysIn(m.kind) ? f.in : f.out) += m.amount;
  }
  return f;
}

int64_t PoolActivity::netStaked(int64_t account, int64_t staking_pool, int64_t after_s, int64_t until_s) const {
  int64_t units = 0;
  for (const PoolMoveRecord& m : moves_) {
    const int64_t at = m.time_ms / 1000;
    // The start is excluded and the end included, so adjacent windows add up without counting a
    // move twice.
    if (at <= after_s || at > until_s) continue;
    if (!isStake(m.kind) || m.pool != staking_pool || (account != staking_pool && m.account != account)) continue;
    units += m.kind == PoolMove::Stake ? m.amount : -m.amount;
  }
  return units;
}

}  // namespace qdx
