/*
 * Answers the pool, staking and lease operations from the pool ledger, and adds pool fields to
 * account answers built elsewhere. Control enters in two ways: answer() returns nothing when
 * another handler should have the operation, while extend() takes a finished answer and edits its
 * JSON. Both read through ledger_ and book_; pool names and leases are also written through
 * ledger_, a lease with engine_ at hand. Renaming a pool and listing leases check the caller's
 * token first. Staked amounts have a price only after priceStakedQrn() has supplied the markets.
 */
#include "rest/pool_answers.hpp"

#include <charconv>

#include "common/decimal.hpp"
#include "market/market_data.hpp"
#include "market/reference_data.hpp"

namespace qdx {

namespace {

constexpr int64_t kMaxIndex = 281474976710655LL;  // 2^48 - 1

RestAnswer ok(Json body) {
  body["code"] = kCodeOk;
  return {200, toText(body)};
}

// An unknown filter lists every pool. With "account_index" and no viewer nothing is listed; with
// one, only the pools where the viewer has a share.
bool listed(const PoolState& p, const std::string& filter, const PoolLedger& ledger, std::optional<int64_t> viewer) {
  if (filter == "user") return p.type == kPoolPublic;
  if (filter == "protocol") return p.type == kPoolProtocol;
  if (filter == "stake") return p.type == kPoolStaking;
  if (filter == "account_index") return viewer && ledger.share(*viewer, p.index).has_value();
  return true;
}

}  // namespace

// Returns the refusal to send, or nothing when the token is valid for account. The header token
// wins; the parameters are read only when it is empty.
std::optional<RestAnswer> PoolAnswers::unauthorized(const Params& params, const std::string& token,
                                                    int64_t account) const {
  std::string t = token;
  if (t.empty()) t = params.get("authorization").value_or(params.get("auth").value_or(""));
  if (t.empty()) return errorAnswer(400, kInvalidAuth, "invalid auth: no token");
  auto checked = auth_.check(t, account);
  if (checked.failure) return errorAnswer(400, checked.failure->code, checked.failure->message);
  return std::nullopt;
}

// Zero stands for no known price, either because no markets were given or because the asset is not
// in the reference list; a staking pool's spot value then reads 0.
double PoolAnswers::qrnPrice(int64_t now_ms) const {
  if (!markets_) return 0;
  for (const AssetSpec& asset : referenceAssets())
    if (asset.id == kQrnAssetId) return markets_->assetIndexPrice(asset, now_ms);
  return 0;
}

// For a staking pool the ledger's value is an amount of QRN, not money: it becomes the asset
// balance, and its product with the price is the spot value. Other pools report the value as total
// and perps value. The fee is divided by 10000, so 50000 reads 5.00.
Json PoolAnswers::poolEntry(const PoolState& p, std::optional<int64_t> viewer, int64_t now_ms) {
  const Account* a = book_.byIndex(p.index);
  const double value = ledger_.poolValue(p.index, now_ms);
  Json j{{"account_index", p.index},
         {"created_at", p.created_ms / 1000},
         {"master_account_index", p.master},
         {"account_type", p.type},
         {"name", p.name},
         {"l1_address", a ? a->l1_address : ""},
         {"annual_percentage_yield", 0},
         {"sharpe_ratio", 0},
         {"status", p.status},
         {"operator_fee", formatFixed(double(p.operator_fee) / 10'000, 2)},
         {"total_asset_value", formatFixed(p.type == kPoolStaking ? 0 : value, 6)},
         {"total_spot_value", formatFixed(p.type == kPoolStaking ? value * qrnPrice(now_ms) : 0, 6)},
         {"total_perps_value", formatFixed(p.type == kPoolStaking ? 0 : value, 6)},
         {"total_shares", p.total_shares},
         {"assets", Json::array()}};
  if (p.type == kPoolStaking)
    j["assets"] = Json::array({Json{{"symbol", "QRN"},
                                    {"asset_id", kQrnAssetId},
                                    {"balance", formatFixed(value, kQrnDecimals)},
                                    {"locked_balance", "0"},
                                    {"margin_mode", "disabled"},
                                    {"margin_balance", "0"}}});
  if (viewer)
    if (auto s = ledger_.share(*viewer, p.index)) {
      const Json all = ledger_.sharesJson(*viewer);
      for (const Json& r : all)
        if (r["public_pool_index"] == p.index) j["account_share"] = r;
    }
  return j;
}

void PoolAnswers::addPoolFields(Json& account, int64_t now_ms) {
  const int64_t index = account.value("index", int64_t(0));
  account["shares"] = ledger_.sharesJson(index);
  account["pending_unlocks"] = ledger_.pendingUnlocksJson(index, now_ms);
  // Only an index the ledger knows as a pool gets terms, and its ledger name and description
  // replace those already in the record.
  if (const PoolState* p = ledger_.pool(index)) {
    account["pool_info"] = ledger_.poolInfoJson(*p, now_ms);
    account["name"] = p->name;
    account["description"] = p->description;
  }
}

// True does not promise an answer: answer() still returns nothing for account metadata that does
// not concern a pool.
bool PoolAnswers::serves(const std::string& op) {
  return op == "publicPoolsMetadata" || op == "accountMetadata" || op == "setAccountMetadata" || op == "leaseOptions" ||
         op == "leases" || op == "qrnLease";
}

RestAnswer PoolAnswers::extend(const std::string& name, const Params& params, RestAnswer base, int64_t now_ms) {
  if (base.status != 200) return base;
  // Parsing without exceptions gives a discarded value on bad text, which is not an object, so
  // such a body goes back unchanged.
  Json body = Json::parse(base.body, nullptr, false);
  if (!body.is_object()) return base;
  if (name == "account") {
    if (!body.contains("accounts") || !body["accounts"].is_array()) return base;
    for (Json& a : body["accounts"]) addPoolFields(a, now_ms);
  } else {
    const int64_t index = toInt(params.get("account_index")).value_or(0);
    const Account* a = book_.byIndex(index);
    body["can_create_public_pool"] = a && a->account_type == 0;
    body["max_qlp_amount"] = formatFixed(ledger_.maxQlpAmount(index), 6);
    body["max_qlp_percentage"] = 0;
    body["effective_qrn_stakes"] = formatFixed(ledger_.stakedQrn(index), kQrnDecimals);
    body["leased_qrn"] = formatFixed(ledger_.leasedQrn(index, now_ms), kQrnDecimals);
  }
  base.body = toText(body);
  return base;
}

std::optional<RestAnswer> PoolAnswers::answer(const OperationEntry& op, const Params& params, const std::string& token,
                                              int64_t now_ms) {
  const std::string& name = op.name;
  if (name == "publicPoolsMetadata") {
    ledger_.settle(now_ms);
    // The start is exclusive, so the default of 2^48 - 1 still lets index 281474976710654 through.
    // limit is forced into 1 to 100 instead of being refused: 0 gives 1 and 500 gives 100.
    const int64_t from = toInt(params.get("index")).value_or(kMaxIndex);
    const int64_t limit = std::clamp<int64_t>(toInt(params.get("limit")).value_or(100), 1, 100);
    const std::string filter = params.get("filter").value_or("all");
    const auto viewer = toInt(params.get("account_index"));
    Json list = Json::array();
    // Pages run downwards; the next page starts at the last index of this one, not included.
    for (const PoolState* p : ledger_.pools()) {
      // Stopping after the first limit matches gives correct pages only if pools() runs from the
      // highest index down.
      if (int64_t(list.size()) >= limit) break;
      if (p->index >= from || !listed(*p, filter, ledger_, viewer)) continue;
      list.push_back(poolEntry(*p, viewer, now_ms));
    }
    return ok(Json{{"public_pools", list}});
  }
  if (name == "accountMetadata" && params.get("by") == "index") {
    const PoolState* p = ledger_.pool(toInt(params.get("value")).value_or(-1));
    if (!p) return std::nullopt;
    return ok(Json{{"account_metadatas", Json::array({Json{{"account_index", p->index},
                                                           {"name", p->name},
                                                           {"description", p->description},
                                                           {"created_at", p->created_ms / 1000}}})},
                   {"next_cursor", nullptr}});
  }
  if (name == "setAccountMetadata") {
    const PoolState* p = ledger_.pool(toInt(params.get("target_account_index")).value_or(-1));
    if (!p) return std::nullopt;
    const auto master = toInt(params.get("master_account_index"));
    // The named master must match the pool's own before the token is checked, so the token is
    // tested against the pool's recorded master.
    if (!master || *master != p->master) return errorAnswer(400, 21215, "only master account can update public pool");
    if (auto refused = unauthorized(params, token, *master)) return refused;
    const Json meta = Json::parse(params.get("metadata").value_or(""), nullptr, false);
    if (!meta.is_object()) return errorAnswer(400, kInvalidParam, "invalid parameter: metadata");
    // Keeps the old text when a key is absent or not a string, so {"name":"A"} changes the name
    // and leaves the description.
    auto text = [&](const char* key, const std::string& old) {
      return meta.contains(key) && meta[key].is_string() ? meta[key].get<std::string>() : old;
    };
    ledger_.setMetadata(p->index, text("name", p->name), text("description", p->description));
    return ok(Json::object());
  }
  if (name == "leaseOptions") {
    Json options = Json::array();
    for (const LeaseOption& o : ledger_.leaseOptions())
      options.push_back(Json{{"duration_days", o.duration_days}, {"annual_rate", o.annual_rate}});
    return ok(Json{{"options", options}, {"qrn_incentives_account_index", PoolLedger::kIncentivesIndex}});
  }
  if (name == "leases") {
    const int64_t index = toInt(params.get("account_index")).value_or(-1);
    if (!book_.byIndex(index)) return errorAnswer(400, kAccountNotFound, "account not found");
    if (auto refused = unauthorized(params, token, index)) return refused;
    // An absent limit gives a page of 20, but one that is present is checked strictly: 0, 101 or
    // plain words are refused, unlike the clamped limit of the pool list.
    const auto limit = params.has("limit") ? toInt(params.get("limit")) : std::optional<int64_t>(kLeasePage);
    if (!limit || *limit < 1 || *limit > 100) return errorAnswer(400, kInvalidParam, "invalid parameter: limit");
    // Newest first; a page goes on below the id of the last lease of the one before.
    std::optional<int64_t> below;
    if (params.has("cursor") && !params.get("cursor")->empty()) {
      below = toInt(params.get("cursor"));
      if (!below || *below < 1) return errorAnswer(400, kInvalidCursor, "invalid cursor");
    }
    Json list = Json::array();
    Json next = nullptr;
    for (const LeaseRecord* l : ledger_.leasesOf(index)) {
      if (below && l->id >= *below) continue;
      // A cursor is given only once a further lease is seen. With limit 2 and ids 9, 7, 4 the page
      // holds 9 and 7 and next is 7; the following page takes ids below 7 and ends with a null
      // cursor. back() needs a non-empty list, which a limit of at least 1 ensures.
      if (int64_t(list.size()) == *limit) {
        next = std::to_string(list.back()["id"].get<int64_t>());
        break;
      }
      list.push_back(Json{{"id", l->id},
                          {"master_account_index", index},
                          {"lease_amount", std::to_string(l->amount)},
                          {"fee_amount", std::to_string(l->fee)},
                          {"start", l->start_ms},
                          {"end", l->end_ms},
                          {"status", now_ms < l->end_ms ? "leased" : "expired"},
                          {"error", ""}});
    }
    return ok(Json{{"leases", list}, {"next_cursor", next}});
  }
  if (name == "qrnLease") {
    const auto amount = toInt(params.get("lease_amount"));
    const auto days = toInt(params.get("duration_days"));
    if (!amount) return errorAnswer(400, kInvalidParam, "invalid parameter: lease_amount");
    if (!days) return errorAnswer(400, kInvalidParam, "invalid parameter: duration_days");
    auto leased = ledger_.lease(engine_, params.get("tx_info").value_or(""), *amount, int(*days), now_ms);
    // lease() gives back either a refusal or the transaction hash; the refusal has to be ruled out
    // first, as std::get throws on the wrong alternative.
    if (auto* r = std::get_if<TxRefusal>(&leased)) return errorAnswer(400, r->code, r->message);
    return ok(Json{{"tx_hash", std::get<std::string>(leased)}});
  }
  return std::nullopt;
}

}  // namespace qdx
