/*
 * Keeps executed transactions in memory as logs, grouped into blocks by time and into batches of
 * blocks. record is the one writer: it finds or opens the block and batch, appends the log, then
 * files the log's position under its hash, block and account. The lookups follow those positions
 * back into logs_, which grows and is never reordered, so a higher position means a later record.
 * Layer-1 progress is not stored: steps works it out from the batch's times and the caller's
 * clock. The free functions at the end translate transaction types and fields into the explorer's
 * public data.
 */
#include "explorer/block_ledger.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "common/decimal.hpp"
#include "common/wire.hpp"
#include "market/market_data.hpp"

namespace qdx {

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// One SplitMix64 step. Adding, xor-shifting and multiplying by an odd number can all be undone, so
// different inputs give different outputs.
uint64_t mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// A stable stand-in for the layer-1 transaction of one step of one batch.
std::string stepHash(int64_t batch, int step) {
  std::string out = "0x";
  char part[17];
  for (int k = 0; k < 4; ++k) {
    // The inputs do not overlap between steps or batches: batch 1, step 2 uses 24 to 27, and batch
    // 2 starts at 32. Four parts of 16 digits make the 64 digits of a hash.
    std::snprintf(part, sizeof part, "%016llx",
                  static_cast<unsigned long long>(mix(uint64_t(batch) * 16 + step * 4 + k)));
    out += part;
  }
  return out;
}

std::optional<int> marketOf(const std::string& info) {
  // With exceptions off, unreadable text gives a discarded value, which is not an object and so
  // names no market.
  const Json j = Json::parse(info, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  const Json* at = j.contains("MarketIndex") ? &j["MarketIndex"] : nullptr;
  // Grouped orders carry their market inside the list, so the first order speaks for the group.
  // The contains checks must come first, as indexing a const Json by a missing key is undefined.
  if (!at && j.contains("Orders") && j["Orders"].is_array() && !j["Orders"].empty() && j["Orders"][0].is_object() &&
      j["Orders"][0].contains("MarketIndex"))
    at = &j["Orders"][0]["MarketIndex"];
  if (!at || !at->is_number_integer()) return std::nullopt;
  return at->get<int>();
}

}  // namespace

void BlockLedger::record(const TxRecord& r, const Json& trade) {
  // A hash is recorded once, so repeating a record leaves the counts and lists unchanged.
  if (r.status != kTxExecuted || by_hash_.contains(r.hash)) return;
  const int64_t height = MarketData::height(r.executed_at);
  // A clock that steps back keeps filling the newest block rather than rewriting history.
  const int64_t number = blocks_.empty() ? height : std::max(height, blocks_.rbegin()->first);
  if (!blocks_.contains(number)) {
    LedgerBatch* open = batches_.empty() || batches_.back().closed_at ? nullptr : &batches_.back();
    // Looked at only when a new block starts, so a block is never split between two batches. A
    // fifth block, or one starting 10 seconds or more after the opening, goes to a new batch.
    if (open && (open->blocks.size() >= kBlocksPerBatch || r.executed_at - open->opened_at >= kBatchSpanMs)) {
      // The closing time is capped at the span's end, where steps already assumed it. A batch
      // opened at 1000 and overtaken at 25000 closes at 11000, so steps already shown do not move
      // later.
      open->closed_at = std::min(r.executed_at, open->opened_at + kBatchSpanMs);
      open = nullptr;
    }
    if (!open) {
      // Numbers start at 1 and sit at index number - 1. The push may move the vector's elements,
      // so the pointer is taken afresh afterwards.
      batches_.push_back(LedgerBatch{int64_t(batches_.size()) + 1, r.executed_at, std::nullopt, {}, r.executed_at});
      open = &batches_.back();
    }
    open->blocks.push_back(number);
    blocks_[number] = LedgerBlock{number, open->number, r.executed_at, {}};
  }
  LedgerBlock& b = blocks_[number];
  // The position the new log is about to take. The indexes hold positions because pointers into
  // logs_ would break when it grows.
  const size_t at = logs_.size();
  const bool traded = trade.is_object();
  logs_.push_back(
      LedgerLog{r.hash, r.type, r.account_index, marketOf(r.info), r.executed_at, number,
                traded ? Json{{"trade_pubdata", trade}} : pubdataOf(r.type, r.account_index, r.info, r.event_info),
                traded ? "Trade" : pubdataTypeOf(r.type)});
  by_hash_[r.hash] = at;
  b.logs.push_back(at);
  b.updated_at = r.executed_at;
  // The batch of this block is found by its number, as the block may have been opened by an
  // earlier record.
  LedgerBatch& owner = batches_[size_t(b.batch - 1)];
  owner.updated_at = r.executed_at;
  by_account_[r.account_index].push_back(at);
  if (!r.l1_address.empty()) {
    auto& indices = accounts_[lower(r.l1_address)];
    // Keeps each account once per address, in the order first seen; the explorer takes the front
    // one as the key's first account.
    if (std::find(indices.begin(), indices.end(), r.account_index) == indices.end()) indices.push_back(r.account_index);
  }
  address_of_[r.account_index] = r.l1_address;
}

const LedgerBlock* BlockLedger::block(int64_t number) const {
  auto it = blocks_.find(number);
  return it == blocks_.end() ? nullptr : &it->second;
}

// The pointer is good until record next adds a batch, which may move the vector.
const LedgerBatch* BlockLedger::batch(int64_t number) const {
  if (number < 1 || number > int64_t(batches_.size())) return nullptr;
  return &batches_[size_t(number - 1)];
}

const LedgerLog* BlockLedger::log(const std::string& hash) const {
  auto it = by_hash_.find(hash);
  // Tried as typed first, then in lower case, so an upper-case spelling still finds a hash stored
  // in lower case.
  if (it == by_hash_.end()) it = by_hash_.find(lower(hash));
  return it == by_hash_.end() ? nullptr : &logs_[it->second];
}

std::vector<const LedgerBlock*> BlockLedger::recentBlocks(size_t limit) const {
  std::vector<const LedgerBlock*> out;
  for (auto it = blocks_.rbegin(); it != blocks_.rend() && out.size() < limit; ++it) out.push_back(&it->second);
  return out;
}

std::vector<const LedgerBatch*> BlockLedger::recentBatches(size_t limit) const {
  std::vector<const LedgerBatch*> out;
  for (auto it = batches_.rbegin(); it != batches_.rend() && out.size() < limit; ++it) out.push_back(&*it);
  return out;
}

// Gathers the positions of all logs of the accounts, sorts them and cuts out the page. An account
// listed twice would have its logs returned twice.
std::vector<const LedgerLog*> BlockLedger::logsOf(const std::vector<int64_t>& accounts, size_t limit,
                                                  size_t offset) const {
  std::vector<size_t> all;
  for (int64_t a : accounts)
    if (auto it = by_account_.find(a); it != by_account_.end())
      all.insert(all.end(), it->second.begin(), it->second.end());
  // Sorting through reverse iterators puts the highest position first. Positions {0, 3} and {1, 2}
  // become 3, 2, 1, 0, and offset 1 with limit 2 then gives 2 and 1.
  std::sort(all.rbegin(), all.rend());
  std::vector<const LedgerLog*> out;
  for (size_t i = offset; i < all.size() && out.size() < limit; ++i) out.push_back(&logs_[all[i]]);
  return out;
}

std::vector<const LedgerLog*> BlockLedger::logsOfMarket(int market, size_t limit, size_t offset) const {
  std::vector<const LedgerLog*> out;
  size_t skipped = 0;
  for (auto it = logs_.rbegin(); it != logs_.rend() && out.size() < limit; ++it) {
    // An empty market_index is unequal to any number, so logs without a market are passed over
    // here.
    if (it->market_index != market) continue;
    // Only matching logs count towards the offset: with offset 2 the first two matches see 0 and 1
    // and are skipped, and the third is kept.
    if (skipped++ < offset) continue;
    out.push_back(&*it);
  }
  return out;
}

std::vector<int64_t> BlockLedger::accountsOf(const std::string& l1_address) const {
  auto it = accounts_.find(lower(l1_address));
  return it == accounts_.end() ? std::vector<int64_t>{} : it->second;
}

bool BlockLedger::knowsAccount(int64_t index) const { return by_account_.contains(index); }

std::vector<BatchStep> BlockLedger::steps(const LedgerBatch& b, int64_t now) const {
  // A batch not yet closed is taken to close at the end of its span, so it advances even when no
  // further transaction arrives.
  const int64_t closed = b.closed_at.value_or(b.opened_at + kBatchSpanMs);
  std::vector<BatchStep> out;
  const char* names[] = {"committed", "verified", "executed"};
  for (int step = 0; step < 3; ++step) {
    const int64_t at = closed + step * kStepMs;
    // Steps come in time order and callers take the last as the current status. For a close at
    // 11000 they fall at 11000, 16000 and 21000, so at 17000 the batch is committed and verified.
    if (at > now) break;
    out.push_back(BatchStep{names[step], stepHash(b.number, step), at});
  }
  return out;
}

std::string txTypeName(int type) {
  switch (type) {
    case 8:
      return "L2ChangePubKey";
    case 9:
      return "L2CreateSubAccount";
    case 10:
      return "L2CreatePublicPool";
    case 11:
      return "L2UpdatePublicPool";
    case 12:
      return "L2Transfer";
    case 13:
      return "L2Withdraw";
    case 14:
      return "L2CreateOrder";
    case 15:
      return "L2CancelOrder";
    case 16:
      return "L2CancelAllOrders";
    case 17:
      return "L2ModifyOrder";
    case 18:
      return "L2MintShares";
    case 19:
      return "L2BurnShares";
    case 20:
      return "L2UpdateLeverage";
    case 28:
      return "L2CreateGroupedOrders";
    case 29:
      return "L2UpdateMargin";
    case 33:
      return "L2CreateStakingPool";
    case 35:
      return "L2StakeAssets";
    case 36:
      return "L2UnstakeAssets";
    case 41:
      return "L2UpdateAccountConfig";
    case 42:
      return "L2UpdateAccountAssetConfig";
    default:
      return "L2Unknown";
  }
}

// These names differ from txTypeName for some types, such as 13 and 19, so the two tables cannot
// stand in for each other. The explorer's pub_data_type filter compares against these names.
std::string pubdataTypeOf(int type) {
  switch (type) {
    case 9:
      return "L2CreateSubAccount";
    case 10:
      return "L2CreatePublicPool";
    case 11:
      return "L2UpdatePublicPool";
    case 12:
      return "L2TransferV2";
    case 13:
      return "WithdrawV2";
    case 18:
      return "L2MintShares";
    case 19:
      return "BurnedShares";
    case 20:
      return "L2UpdateLeverage";
    case 29:
      return "L2UpdateMargin";
    case 33:
      return "L2CreateStakingPool";
    case 35:
      return "L2StakeAssets";
    case 36:
      return "UnstakeAssets";
    case 41:
      return "L2UpdateAccountConfig";
    case 42:
      return "L2UpdateAccountAssetConfig";
    default:
      return "Empty";  // key changes and resting orders move nothing the rollup publishes
  }
}

Json pubdataOf(int type, int64_t account_index, const std::string& info, const std::string& event_info) {
  const Json j = Json::parse(info, nullptr, false);
  if (!j.is_object()) return Json::object();
  const Json e = Json::parse(event_info, nullptr, false);
  // A signed field that is absent reads as 0.
  const auto at = [&](const char* name) { return j.contains(name) ? j[name] : Json(0); };
  // Values known only after execution come from event_info; when that is unreadable or lacks the
  // name, the fallback is used.
  const auto reported = [&](const char* name, const Json& fallback) {
    return e.is_object() && e.contains(name) ? e[name] : fallback;
  };
  switch (type) {
    case 9:
      // The outer braces build an object with one member, named after the kind, which holds the
      // fields.
      return {{"l2_create_sub_account_pubdata",
               {{"account_index", account_index}, {"subAccount_index", reported("a", 0)}}}};
    case 10:
      return {{"l2_create_public_pool_pubdata",
               {{"account_index", account_index},
                {"initial_total_shares", at("InitialTotalShares")},
                {"min_operator_share_rate", at("MinOperatorShareRate")},
                {"operator_fee", at("OperatorFee")},
                {"public_pool_index", reported("a", 0)}}}};
    case 18:
      return {{"l2_mint_shares_pubdata",
               {{"account_index", account_index},
                {"public_pool_index", at("PublicPoolIndex")},
                {"share_amount", at("ShareAmount")},
                {"usdc_amount", reported("usdc", "0")}}}};
    case 19:
      // This exchange takes no operator fee on a burn: none of the shares go to the operator.
      return {{"burned_shares_pubdata",
               {{"account_index", account_index},
                {"operator_fee_share_amount", 0},
                {"public_pool_index", at("PublicPoolIndex")},
                {"shares_to_burn", at("ShareAmount")},
                {"shares_to_burn_usdc", reported("usdc", "0")}}}};
    case 35:
    case 36:
      // Staking and unstaking publish the same fields and differ in the member's name alone.
      return {{type == 35 ? "l2_stake_assets_pubdata" : "unstake_assets_pubdata",
               {{"account_index", account_index},
                {"qrn_amount", reported("qrn", "0")},
                {"share_amount", at("ShareAmount")},
                {"staking_pool_index", at("StakingPoolIndex")}}}};
    case 41:
      return {{"l2_update_account_config_pubdata",
               {{"account_index", account_index},
                {"account_trading_mode", at("AccountTradingMode")},
                {"asset_amounts", reported("asset_amounts", Json::array())}}}};
    case 42:
      return {{"l2_update_account_asset_config_pubdata",
               {{"account_index", account_index},
                {"asset_index", at("AssetIndex")},
                {"asset_margin_mode", at("AssetMarginMode")}}}};
    case 12:
      // Transfers pay their fee to the exchange's fee collector.
      return {{"l2_transfer_pubdata_v2",
               {{"amount", at("Amount")},
                {"asset_index", at("AssetIndex")},
                {"fee_account_index", 0},
                {"from_account_index", account_index},
                {"from_route_type", at("FromRouteType")},
                {"to_account_index", at("ToAccountIndex")},
                {"to_route_type", at("ToRouteType")},
                {"usdc_fee", at("USDCFee")}}}};
    case 13:
      return {{"withdraw_pubdata_v2",
               {{"amount", at("Amount")},
                {"asset_index", at("AssetIndex")},
                {"from_account_index", account_index},
                {"route_type", at("RouteType")}}}};
    case 20:
      return {{"l2_update_leverage_pubdata",
               {{"account_index", account_index},
                {"initial_margin_fraction", at("InitialMarginFraction")},
                {"margin_mode", at("MarginMode")},
                {"market_index", at("MarketIndex")}}}};
    case 29:
      return {{"l2_update_margin_pubdata",
               {{"account_index", account_index},
                {"direction", at("Direction")},
                {"market_index", at("MarketIndex")},
                {"usdc_amount", formatScaled(at("USDCAmount").get<int64_t>(), 6)}}}};
    case 11:
      return {{"l2_update_public_pool_pubdata",
               {{"min_operator_share_rate", at("MinOperatorShareRate")},
                {"operator_fee", at("OperatorFee")},
                {"public_pool_index", at("PublicPoolIndex")},
                {"status", at("Status")}}}};
    default:
      return Json::object();
  }
}

}  // namespace qdx
