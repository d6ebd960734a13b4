/*
 * Answers the REST operations about accounts by turning account, trading and transaction state
 * into JSON. `answer` compares the operation's name with one branch after another: a match gives a
 * reply, with status 400 and an error code when something is refused, and an empty optional leaves
 * the operation to the caller. Branches that guard private data first resolve the account, then
 * pass it through `authorize`, and only then read the data. Transactions are unpacked from the
 * form and handed to `engine_`, which accepts or refuses them. Account and limits bodies start
 * from the empty models of `Catalog`.
 */
#include "rest/account_answers.hpp"

#include <algorithm>
#include <charconv>

#include "accounts/fee_tiers.hpp"
#include "common/decimal.hpp"
#include "quorlin/signer/tx/encoding.hpp"

namespace qdx {

namespace {

// Collateral is an integer count of millionths, so 1500000 stands for 1.5. Amounts held as doubles
// are written with the same six places.
constexpr int kUsdcDecimals = 6;

RestAnswer ok(const Json& body) { return {200, toText(body)}; }

RestAnswer refused(const TxRefusal& r) { return errorAnswer(400, r.code, r.message); }

}  // namespace

// Builds the full record that both `account` and `accountsByL1Address` draw on. Value and margins
// are worked out for the `now_ms` passed in, so all records of one request describe the same
// moment.
Json AccountAnswers::accountJson(const Account& a, int64_t now_ms) const {
  // The empty model gives each required field a default, so a required field that is not set below
  // still appears in the answer.
  Json j = Catalog::instance().emptyAnswer("Account");
  const std::string collateral = formatScaled(a.collateral, kUsdcDecimals);
  const double value = trading_.accountValue(a.index, now_ms);
  const double initial = trading_.initialRequirement(a.index, now_ms);
  j["account_type"] = a.account_type;
  j["index"] = a.index;
  j["l1_address"] = a.l1_address;
  j["cancel_all_time"] = trading_.cancelAllTime(a.index);
  j["total_order_count"] = 0;
  j["total_isolated_order_count"] = 0;
  j["pending_order_count"] = 0;
  // Floored at zero: a value of 100 against an initial requirement of 130 leaves -30, which is
  // reported as 0.
  j["available_balance"] = formatFixed(std::max(0.0, value - initial), kUsdcDecimals);
  j["status"] = 1;
  j["collateral"] = collateral;
  // Milliseconds become microseconds here but whole seconds in `created_at`: 1700000000123 gives
  // 1700000000123000 and 1700000000.
  j["transaction_time"] = a.created_ms * 1000;
  j["account_trading_mode"] = a.trading_mode;
  j["account_index"] = a.index;
  j["name"] = a.name;
  j["description"] = a.description;
  // Quote requests are served for every account here, so every record says so; no list
  // means every market that takes them.
  j["can_rfq"] = true;
  j["can_rfq_market_ids"] = Json::array();
  j["created_at"] = a.created_ms / 1000;
  Json positions = Json::array();
  for (const auto& [market, p] : trading_.positionsOf(a.index))
    if (trading_.shows(p)) positions.push_back(json_.position(a.index, p, now_ms));
  j["positions"] = positions;
  Json assets = Json::array();
  // Kept in a named variable because `items()` only refers to its object; looping over the items
  // of a temporary could read it after its destruction.
  const Json held = json_.assets(a.index);
  // The answer wants a plain list, so the keys of the object are dropped and only its values are
  // kept.
  for (auto& [id, asset] : held.items()) assets.push_back(asset);
  j["assets"] = assets;
  j["total_asset_value"] = formatFixed(value, kUsdcDecimals);
  j["cross_asset_value"] = formatFixed(value, kUsdcDecimals);
  j["cross_initial_margin_requirement"] = formatFixed(initial, kUsdcDecimals);
  j["cross_maintenance_margin_requirement"] =
      formatFixed(trading_.maintenanceRequirement(a.index, now_ms), kUsdcDecimals);
  return j;
}

// An empty result is not an error. It comes back for a name no branch knows, for `trades` without
// `account_index` and for `accountTxs` when `by` is not `account_index`.
std::optional<RestAnswer> AccountAnswers::answer(const OperationEntry& op, const Params& params,
                                                 const std::string& token, int64_t now_ms) {
  const std::string& name = op.name;
  // Resolves a parameter to an account or to the reply that refuses it. Callers must test for the
  // `RestAnswer` first; when it is absent, the pointer is not null.
  auto accountParam = [&](const char* key) -> std::variant<Account*, RestAnswer> {
    auto index = toInt(params.get(key));
    if (!index) return errorAnswer(400, kInvalidParam, std::string("invalid parameter: ") + key);
    Account* a = accounts_.byIndex(*index);
    if (!a) return errorAnswer(400, kAccountNotFound, "account not found");
    return a;
  };
  // Private reads: a valid token for that account, from the header or a parameter.
  // Reads also take a read-only token; the quote desk's writes do not.
  auto authorize = [&](const Account& a, bool read = true) -> std::optional<RestAnswer> {
    // The header's token wins; the parameters are looked at only when it is empty, `authorization`
    // before `auth`.
    std::string t = token;
    if (t.empty()) t = params.get("authorization").value_or(params.get("auth").value_or(""));
    if (t.empty()) return errorAnswer(400, kInvalidAuth, "invalid auth: no token");
    auto checked = read ? auth_.checkRead(t, a.index) : auth_.check(t, a.index);
    if (checked.failure) return errorAnswer(400, checked.failure->code, checked.failure->message);
    // An empty optional means access is granted, so callers return at once when it holds
    // something.
    return std::nullopt;
  };

  if (name == "rfqCreate" || name == "rfqGet" || name == "rfqList" || name == "rfqUpdate") {
    // The request belongs to the token's account (the list may name it instead).
    Account* a = nullptr;
    if (name == "rfqList" && params.has("account_index")) {
      auto found = accountParam("account_index");
      if (auto* e = std::get_if<RestAnswer>(&found)) return *e;
      a = std::get<Account*>(found);
    } else {
      // Without an account parameter the account has to come from the token itself, so the token
      // is looked up here as well as in `authorize`.
      std::string t = token;
      if (t.empty()) t = params.get("authorization").value_or(params.get("auth").value_or(""));
      // The account index is the text between the first two colons: in "x:42:y" they stand at 1
      // and 4, so two characters from position 2 give 42. When the first colon is missing, the
      // second search is skipped, since adding one to `npos` would wrap to 0 and search from the
      // start.
      const size_t first = t.find(':'), second = first == std::string::npos ? first : t.find(':', first + 1);
      auto index = second == std::string::npos ? std::nullopt : toInt(t.substr(first + 1, second - first - 1));
      a = index ? accounts_.byIndex(*index) : nullptr;
      // Too few colons, a middle part that is no number and an unknown index all end in this same
      // reply.
      if (!a) return errorAnswer(400, kInvalidAuth, "invalid auth");
    }
    // Up to here the index is only what the caller claimed; this check ties the token to the
    // account. It must stay ahead of the desk calls, and a new operation that writes must not be
    // added to the reading names in its second argument.
    if (auto refusal = authorize(*a, name == "rfqGet" || name == "rfqList")) return refusal;
    if (name == "rfqCreate") return rfqs_.create(a->index, params, now_ms);
    if (name == "rfqGet") return rfqs_.get(a->index, params);
    if (name == "rfqList") return rfqs_.list(a->index, params);
    return rfqs_.update(a->index, params, now_ms);
  }
  if (name == "sendTx") return sendTx(params);
  if (name == "sendTxBatch") return sendTxBatch(params);
  if (name == "tx") {
    // Only a lookup by hash is answered. With another `by` the pointer stays null and the reply is
    // the same as for an unknown hash.
    const TxRecord* r = params.get("by") == "hash" ? engine_.find(params.get("value").value_or("")) : nullptr;
    if (!r) return errorAnswer(400, kTransactionNotFound, "transaction not found");
    Json j{{"code", kCodeOk}};
    const Json record = r->json();
    // The record's own fields are merged in after `code`, and the two times below are set last, so
    // they replace fields of the same name.
    for (auto& [k, v] : record.items()) j[k] = v;
    j["committed_at"] = r->executed_at;
    j["verified_at"] = r->executed_at;
    return ok(j);
  }
  if (name == "txFromL1TxHash") return errorAnswer(400, kTransactionNotFound, "transaction not found");
  if (name == "accountsByL1Address") {
    const std::string address = params.get("l1_address").value_or("");
    // The address is checked before `allOf` is called, so malformed text does not reach the
    // account store.
    if (!isL1Address(address)) return errorAnswer(400, kInvalidAccountL1Address, "invalid account l1 address");
    Json subs = Json::array();
    for (const Account* a : accounts_.allOf(address, now_ms)) {
      Json s = Catalog::instance().emptyAnswer("SubAccount");
      Json full = accountJson(*a, now_ms);
      // The fields of the `SubAccount` model decide what is shown: values are copied from the full
      // record where it has them, and other fields keep their defaults. To show more here, extend
      // the model rather than this loop.
      for (auto& [k, v] : s.items())
        if (full.contains(k)) v = full[k];
      subs.push_back(s);
    }
    return ok(Json{{"code", kCodeOk}, {"l1_address", address}, {"sub_accounts", subs}});
  }
  if (name == "account") {
    const std::string by = params.get("by").value_or("");
    Json list = Json::array();
    if (by == "index") {
      // A value that is not a number is treated like an unknown index and gets the not-found
      // reply.
      auto index = toInt(params.get("value"));
      const Account* a = index ? accounts_.byIndex(*index) : nullptr;
      if (!a) return errorAnswer(400, kAccountNotFound, "account not found");
      list.push_back(accountJson(*a, now_ms));
    } else if (by == "l1_address") {
      const std::string address = params.get("value").value_or("");
      if (!isL1Address(address)) return errorAnswer(400, kInvalidAccountL1Address, "invalid account l1 address");
      for (const Account* a : accounts_.allOf(address, now_ms)) list.push_back(accountJson(*a, now_ms));
    } else {
      return errorAnswer(400, kInvalidParam, "invalid parameter: by");
    }
    return ok(Json{{"code", kCodeOk}, {"total", list.size()}, {"accounts", list}});
  }
  if (name == "nextNonce") {
    auto a = accountParam("account_index");
    if (auto* e = std::get_if<RestAnswer>(&a)) return *e;
    auto slot = toInt(params.get("api_key_index"));
    // Slots run from 0 to 254. The range must be checked before the cast to `uint8_t` below, which
    // would turn 256 into slot 0 and return another key's nonce.
    if (!slot || *slot < 0 || *slot > 254) return errorAnswer(400, kInvalidApiKeyIndex, "invalid api key index");
    return ok(Json{{"code", kCodeOk}, {"nonce", std::get<Account*>(a)->nonceOf(uint8_t(*slot))}});
  }
  if (name == "apikeys") {
    auto a = accountParam("account_index");
    if (auto* e = std::get_if<RestAnswer>(&a)) return *e;
    const Account& account = *std::get<Account*>(a);
    // Empty means all keys are listed. A given slot without a key is no error; it yields an empty
    // list.
    std::optional<int64_t> only;
    if (params.has("api_key_index")) {
      only = toInt(params.get("api_key_index"));
      if (!only || *only < 0 || *only > 254) return errorAnswer(400, kInvalidApiKeyIndex, "invalid api key index");
    }
    Json keys = Json::array();
    for (const auto& [slot, key] : account.keys) {
      if (only && *only != slot) continue;
      keys.push_back(Json{{"account_index", account.index},
                          {"api_key_index", slot},
                          {"nonce", account.nonceOf(slot)},
                          {"public_key", quorlin::tx::Hex(key.public_key)},
                          {"transaction_time", key.registered_ms * 1000}});
    }
    return ok(Json{{"code", kCodeOk}, {"api_keys", keys}});
  }
  if (name == "accountLimits" || name == "accountMetadata") {
    Account* a = nullptr;
    // The limits are private and need a token, while the metadata lookup takes an index or an
    // address without one.
    if (name == "accountLimits") {
      auto found = accountParam("account_index");
      if (auto* e = std::get_if<RestAnswer>(&found)) return *e;
      a = std::get<Account*>(found);
      if (auto refusal = authorize(*a)) return refusal;
    } else {
      const std::string by = params.get("by").value_or("");
      if (by == "index") {
        auto index = toInt(params.get("value"));
        a = index ? accounts_.byIndex(*index) : nullptr;
      } else if (by == "l1_address" && isL1Address(params.get("value").value_or(""))) {
        // `mainOf` returns a reference, so a well-formed address cannot end in the not-found reply
        // below.
        a = &accounts_.mainOf(*params.get("value"), now_ms);
      }
      if (!a) return errorAnswer(400, kAccountNotFound, "account not found");
    }
    Json body = Catalog::instance().emptyAnswer(op.model);
    if (name == "accountLimits") {
      // A tier with no known fees falls back to a default `FeeTicks` instead of failing the
      // request.
      const FeeTicks ticks = feeTicksOfTier(a->fee_tier).value_or(FeeTicks{});
      body["user_tier"] = feeTierKind(a->fee_tier);
      body["user_tier_name"] = a->fee_tier;
      body["current_maker_fee_tick"] = ticks.maker;
      body["current_taker_fee_tick"] = ticks.taker;
      // Zero marks a tier that was never changed; the field then stays as the empty model left it.
      if (a->tier_changed_ms != 0) body["user_tier_last_update"] = a->tier_changed_ms / 1000;
    }
    return ok(body);
  }
  if (name == "positionFunding") {
    auto found = accountParam("account_index");
    if (auto* e = std::get_if<RestAnswer>(&found)) return *e;
    const Account& a = *std::get<Account*>(found);
    if (auto refusal = authorize(a)) return refusal;
    size_t limit = 100;
    // An out-of-range limit is pulled into 1 to 100 here, so 0 becomes 1 and 500 becomes 100. A
    // missing or malformed one leaves 100. The liquidation, trade and transaction lists refuse
    // such values instead.
    if (auto l = toInt(params.get("limit"))) limit = size_t(std::clamp<int64_t>(*l, 1, 100));
    const std::string side = params.get("side").value_or("all");
    Json list = Json::array();
    // The page limit is not passed on, because the side filter runs afterwards: asking for only
    // `limit` payments could return too few of the wanted side. A missing market is passed as -1.
    for (const FundingPayment* f :
         trading_.fundingsOf(a.index, int(toInt(params.get("market_id")).value_or(-1)), 100'000)) {
      // The sign of the size is reported only through the side: -250 with two size decimals
      // becomes a short position of size 2.5.
      const std::string position_side = f->size > 0 ? "long" : "short";
      if (side != "all" && side != position_side) continue;
      // Only entries that passed the filter count. With side "long" and limit 2, the sequence
      // long, short, long, long gives the first and third, and the loop ends at the fourth.
      if (list.size() >= limit) break;
      const auto& markets = referenceMarkets();
      const MarketSpec& m =
          *std::find_if(markets.begin(), markets.end(), [&](const MarketSpec& x) { return x.id == f->market; });
      list.push_back(Json{{"timestamp", f->time_ms / 1000},
                          {"market_id", f->market},
                          {"funding_id", f->id},
                          {"change", formatFixed(f->change, kUsdcDecimals)},
                          {"rate", formatFixed(f->rate_percent, 6)},
                          {"position_size", formatScaled(std::abs(f->size), m.size_decimals)},
                          {"position_side", position_side},
                          {"discount", "0"}});
    }
    return ok(Json{{"code", kCodeOk}, {"position_fundings", list}, {"next_cursor", ""}});
  }
  if (name == "liquidations") {
    auto found = accountParam("account_index");
    if (auto* e = std::get_if<RestAnswer>(&found)) return *e;
    const Account& a = *std::get<Account*>(found);
    if (auto refusal = authorize(a)) return refusal;
    auto limit = toInt(params.get("limit"));
    // The limit is required here: a missing one is refused just like 0 or 101.
    if (!limit || *limit < 1 || *limit > 100) return errorAnswer(400, kInvalidParam, "invalid parameter: limit");
    Json list = Json::array();
    for (const LiquidationRecord* r :
         trading_.liquidationsOf(a.index, int(toInt(params.get("market_id")).value_or(-1)), size_t(*limit)))
      list.push_back(json_.liquidation(*r));
    return ok(Json{{"code", kCodeOk}, {"liquidations", list}, {"next_cursor", nullptr}});
  }
  if (name == "accountActiveOrders" || name == "accountInactiveOrders") {
    auto found = accountParam("account_index");
    if (auto* e = std::get_if<RestAnswer>(&found)) return *e;
    const Account& a = *std::get<Account*>(found);
    if (auto refusal = authorize(a)) return refusal;
    auto market = toInt(params.get("market_id"));
    size_t limit = 100;
    if (auto l = toInt(params.get("limit"))) limit = size_t(std::clamp<int64_t>(*l, 1, 100));
    Json list = Json::array();
    // The flag selects live orders when true and finished ones when false, so the two operations
    // share the code below.
    auto orders = trading_.ordersOf(a.index, name == "accountActiveOrders");
    // Finished orders newest first; live ones in time order.
    if (name == "accountInactiveOrders") std::reverse(orders.begin(), orders.end());
    for (const Order* o : orders) {
      // Other markets are skipped before the limit is tested, so they do not use up places on the
      // page. Without a readable `market_id` no order is skipped.
      if (market && o->market != *market) continue;
      if (list.size() >= limit) break;
      list.push_back(json_.order(*o));
    }
    return ok(Json{{"code", kCodeOk}, {"next_cursor", nullptr}, {"orders", list}});
  }
  // Only the account's own trades are answered here; without `account_index` the name falls
  // through to the empty result at the end.
  if (name == "trades" && params.has("account_index")) {
    auto found = accountParam("account_index");
    if (auto* e = std::get_if<RestAnswer>(&found)) return *e;
    const Account& a = *std::get<Account*>(found);
    if (auto refusal = authorize(a)) return refusal;
    auto market = toInt(params.get("market_id"));
    auto limit = toInt(params.get("limit"));
    if (!limit || *limit < 1 || *limit > 100) return errorAnswer(400, kInvalidParam, "invalid parameter: limit");
    Json list = Json::array();
    for (const Fill* f : trading_.fillsOf(a.index, market ? int(*market) : -1, size_t(*limit)))
      list.push_back(json_.fill(*f));
    return ok(Json{{"code", kCodeOk}, {"next_cursor", nullptr}, {"trades", list}});
  }
  if (name == "accountTxs") {
    // Another kind of lookup is left to the caller rather than refused.
    if (params.get("by") != "account_index") return std::nullopt;
    auto index = toInt(params.get("value"));
    Account* a = index ? accounts_.byIndex(*index) : nullptr;
    if (!a) return errorAnswer(400, kAccountNotFound, "account not found");
    if (auto refusal = authorize(*a)) return refusal;
    auto limit = toInt(params.get("limit"));
    if (!limit || *limit < 1 || *limit > 100) return errorAnswer(400, kInvalidParam, "invalid parameter: limit");
    Json txs = Json::array();
    for (const TxRecord* r : engine_.ofAccount(a->index, size_t(*limit))) txs.push_back(r->json());
    return ok(Json{{"code", kCodeOk}, {"txs", txs}});
  }
  return std::nullopt;
}

RestAnswer AccountAnswers::sendTx(const Params& form) {
  auto type = toInt(form.get("tx_type"));
  if (!type) return errorAnswer(400, kInvalidParam, "invalid parameter: tx_type");
  // This may be absent, but when present it must be exactly "true" or "false"; "True" or "1" is
  // refused before the engine is called.
  auto p = form.get("price_protection");
  if (p && *p != "true" && *p != "false") return errorAnswer(400, kInvalidParam, "invalid parameter: price_protection");
  auto result = engine_.send(*type, form.get("tx_info").value_or(""));
  if (auto* r = std::get_if<TxRefusal>(&result)) return refused(*r);
  // The engine returns a list of hashes for single sends too; this reply carries its first entry
  // as a plain string, while the batch reply carries the whole array.
  const auto& hashes = std::get<std::vector<std::string>>(result);
  return ok(Json{{"code", kCodeOk},
                 {"tx_hash", hashes.front()},
                 {"predicted_execution_time_ms", 0},
                 {"volume_quota_remaining", nullptr}});
}

RestAnswer AccountAnswers::sendTxBatch(const Params& form) {
  // With these arguments `parse` does not throw on bad text. It returns a discarded value, which
  // is not an array, so missing or broken JSON gets the 400 below.
  const Json types = Json::parse(form.get("tx_types").value_or(""), nullptr, false);
  const Json infos = Json::parse(form.get("tx_infos").value_or(""), nullptr, false);
  if (!types.is_array()) return errorAnswer(400, kInvalidParam, "invalid parameter: tx_types");
  if (!infos.is_array()) return errorAnswer(400, kInvalidParam, "invalid parameter: tx_infos");
  // Both lists are converted in full before the engine is called, so one bad entry near the end
  // means nothing of the batch is sent.
  std::vector<int64_t> t;
  std::vector<std::string> i;
  for (const auto& x : types) {
    // Read whole, as `tx_type` is: a number past int64 is malformed, never wrapped into a kind.
    if (!x.is_number_integer() || (x.is_number_unsigned() && x.get<uint64_t>() > uint64_t(INT64_MAX)))
      return errorAnswer(400, kInvalidParam, "invalid parameter: tx_types");
    t.push_back(x.get<int64_t>());
  }
  for (const auto& x : infos) {
    if (!x.is_string()) return errorAnswer(400, kInvalidParam, "invalid parameter: tx_infos");
    i.push_back(x.get<std::string>());
  }
  // `t` and `i` keep the order of the request, since a type and its info belong together by
  // position.
  auto result = engine_.sendBatch(t, i);
  if (auto* r = std::get_if<TxRefusal>(&result)) return refused(*r);
  return ok(Json{{"code", kCodeOk},
                 {"tx_hash", std::get<std::vector<std::string>>(result)},
                 {"predicted_execution_time_ms", 0},
                 {"volume_quota_remaining", nullptr}});
}

}  // namespace qdx
