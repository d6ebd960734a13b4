/*
 * Builds an account's histories from the ledger as JSON pages, a PnL series or CSV files. answer()
 * finds the account, checks the token unless the data is public, then filters the records and cuts
 * one page, or hands over to pnl(), exportData() or transfers(). Filtering comes before paging, so
 * a cursor counts only the records that passed and is valid just for the same filters. An export
 * takes two requests: exportData() stores the file in exports_ and returns its address, and
 * exportFile() serves it once its delay has passed. Optional hooks supply what is kept elsewhere,
 * and an unset hook adds nothing.
 */
#include "rest/history_answers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <iterator>
#include <set>

#include "common/decimal.hpp"
#include "common/secrets.hpp"
#include "quorlin/signer/tx/records.hpp"

namespace qdx {

namespace {

constexpr int kUsdcDecimals = 6;
// Funds listings and exports read this far back in the ledger.
constexpr size_t kLedgerDepth = 100'000;

RestAnswer ok(const Json& body) { return {200, toText(body)}; }

// The id must belong to a reference market: the search result is dereferenced without a check for
// the end.
const MarketSpec& marketOf(int id) {
  const auto& markets = referenceMarkets();
  return *std::find_if(markets.begin(), markets.end(), [&](const MarketSpec& m) { return m.id == id; });
}

// Turns a scaled integer into a double: 1,234,567 with 6 decimals is 1.234567. Good for sums and
// products; amounts listed exactly go through formatScaled instead.
double units(int64_t value, int decimals) { return double(value) / double(pow10i(decimals)); }

// The cursor is the number of records already listed; an unreadable one starts over.
size_t offsetOf(const Params& params) {
  // Zero and negative cursors also start at the first record.
  auto c = toInt(params.get("cursor"));
  return c && *c > 0 ? size_t(*c) : 0;
}

// One page of `all` from the cursor on, and the next page's cursor (empty at the end).
template <typename T>
std::pair<std::vector<T>, std::string> pageOf(const std::vector<T>& all, size_t offset, size_t limit) {
  std::vector<T> page;
  for (size_t i = offset; i < all.size() && page.size() < limit; ++i) page.push_back(all[i]);
  // With 250 records and a limit of 100, offset 100 gives the cursor "200"; offset 200 gives 50
  // records and an empty cursor. An offset past the end gives an empty page and an empty cursor,
  // so a client that follows cursors stops.
  const size_t next = offset + page.size();
  return {page, next < all.size() ? std::to_string(next) : ""};
}

// A limit out of range is moved to the nearest bound rather than refused: 0 becomes 1 and 500
// becomes 100. The fallback applies only when no number can be read.
size_t limitOf(const Params& params, size_t fallback) {
  auto l = toInt(params.get("limit"));
  return l ? size_t(std::clamp<int64_t>(*l, 1, 100)) : fallback;
}

// The account's side of a fill.
struct FillSide {
  bool is_ask = false;
  bool maker = false;
  double pnl = 0;
  // Millionths of the fill's value, as feeOf() divides by 1e6.
  int fee_tick = 0;
};
// A fill stores the taker's direction only, so the maker's is its opposite. An account on both
// sides of a fill is shown as the taker.
FillSide sideOf(const Fill& f, int64_t account) {
  const bool taker = f.taker_account == account;
  return {taker ? f.taker_is_ask : !f.taker_is_ask, !taker, taker ? f.taker_pnl : f.maker_pnl,
          taker ? f.taker_fee_tick : f.maker_fee_tick};
}

// Price times size gives the value, and the tick its share: a value of 2,000 with a tick of 200
// costs 0.4.
double feeOf(const Fill& f, const FillSide& s) {
  const MarketSpec& m = marketOf(f.market);
  return units(f.price, m.price_decimals) * units(f.size, m.size_decimals) * s.fee_tick / 1e6;
}

// "2026-12-18T04:05:06.789Z"
std::string isoTime(int64_t ms) {
  // gmtime_r gives UTC, which the closing Z promises, and writes to our own tm instead of a shared
  // one. It counts years from 1900 and months from 0, hence the additions below.
  const std::time_t s = std::time_t(ms / 1000);
  std::tm tm{};
  gmtime_r(&s, &tm);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, int(ms % 1000));
  return text;
}

// Fields whose text may hold the separator are quoted.
std::string csvField(const std::string& text) {
  // A quote inside a quoted field is doubled, so a"b is written as "a""b"; text without a comma,
  // quote or newline passes unchanged.
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

std::optional<RestAnswer> HistoryAnswers::answer(const OperationEntry& op, const Params& params,
                                                 const std::string& token, const std::string& host, int64_t now_ms) {
  static const std::set<std::string> served = {
      "accountInactiveOrders", "trades",          "positionFunding", "liquidations", "pnl", "_export",
      "depositHistory",        "withdrawHistory", "transferHistory"};
  if (!served.contains(op.name)) return std::nullopt;
  // Without an account this is not an account history, so the request is left to the caller.
  if (op.name == "trades" && !params.has("account_index")) return std::nullopt;
  const bool by_index = op.name == "pnl";
  // pnl names its account by the pair by and value, and only by=index is accepted; the other
  // operations use account_index.
  if (by_index && params.get("by") != "index") return errorAnswer(400, kInvalidParam, "invalid parameter: by");
  auto index = toInt(params.get(by_index ? "value" : "account_index"));
  // Null for both an unreadable index and an unknown account; the checks below tell the two apart.
  const Account* a = index ? accounts_.byIndex(*index) : nullptr;
  // The listings the catalogue answers empty stay empty for an account this exchange never made.
  if (!a && op.handling == Handling::Empty) return std::nullopt;
  if (!index) return errorAnswer(400, kInvalidParam, "invalid parameter: account_index");
  if (!a) return errorAnswer(400, kAccountNotFound, "account not found");
  // The PnL series is public, as the exchange's is; the rest is the account's own.
  if (op.name != "pnl" && !(public_account && public_account(a->index))) {
    std::string t = token;
    if (t.empty()) t = params.get("authorization").value_or(params.get("auth").value_or(""));
    if (t.empty()) return errorAnswer(400, kInvalidAuth, "invalid auth: no token");
    // The token is checked against the account asked for, so a token for one account does not open
    // another's history.
    auto checked = auth_.check(t, a->index);
    if (checked.failure) return errorAnswer(400, checked.failure->code, checked.failure->message);
  }
  const auto market = toInt(params.get("market_id"));
  // -1 stands for all markets, here and in the trading_ queries below.
  const int market_filter = market ? int(*market) : -1;

  if (op.name == "accountInactiveOrders") {
    const int64_t ask_filter = toInt(params.get("ask_filter")).value_or(-1);
    const std::string type = params.get("market_type").value_or("all");
    auto orders = trading_.ordersOf(a->index, false);
    std::reverse(orders.begin(), orders.end());  // newest first
    std::vector<const Order*> kept;
    for (const Order* o : orders) {
      if (market_filter >= 0 && o->market != market_filter) continue;
      // A negative filter keeps both sides, 1 keeps asks, and 0 or any larger number keeps bids.
      if (ask_filter >= 0 && o->is_ask != (ask_filter == 1)) continue;
      const bool spot = marketOf(o->market).isSpot();
      if ((type == "spot" && !spot) || (type == "perp" && spot)) continue;
      kept.push_back(o);
    }
    auto [page, next] = pageOf(kept, offsetOf(params), limitOf(params, 100));
    Json list = Json::array();
    for (const Order* o : page) list.push_back(json_.order(*o));
    return ok(Json{{"code", kCodeOk}, {"next_cursor", next}, {"orders", list}});
  }
  if (op.name == "trades") {
    const int64_t ask_filter = toInt(params.get("ask_filter")).value_or(-1);
    const std::string role = params.get("role").value_or("all");
    const std::string type = params.get("type").value_or("all");
    std::vector<const Fill*> kept;
    for (const Fill* f : trading_.fillsOf(a->index, market_filter, kLedgerDepth)) {
      // Direction and role are judged from this account's side, so the same fill can be a maker's
      // sell here and a taker's buy in the other account's list.
      const FillSide s = sideOf(*f, a->index);
      if (ask_filter >= 0 && s.is_ask != (ask_filter == 1)) continue;
      if ((role == "maker" && !s.maker) || (role == "taker" && s.maker)) continue;
      if (type != "all" && type != (f->liquidation ? "liquidation" : "trade")) continue;
      kept.push_back(f);
    }
    auto [page, next] = pageOf(kept, offsetOf(params), limitOf(params, 100));
    Json list = Json::array();
    for (const Fill* f : page) list.push_back(json_.fill(*f));
    return ok(Json{{"code", kCodeOk}, {"next_cursor", next}, {"trades", list}});
  }
  if (op.name == "positionFunding") {
    const std::string side = params.get("side").value_or("all");
    std::vector<const FundingPayment*> kept;
    // The sign of the size carries the side: above zero is long. The amount is therefore listed
    // without its sign, next to position_side.
    for (const FundingPayment* f : trading_.fundingsOf(a->index, market_filter, kLedgerDepth))
      if (side == "all" || side == (f->size > 0 ? "long" : "short")) kept.push_back(f);
    auto [page, next] = pageOf(kept, offsetOf(params), limitOf(params, 100));
    Json list = Json::array();
    for (const FundingPayment* f : page)
      list.push_back(Json{{"timestamp", f->time_ms / 1000},
                          {"market_id", f->market},
                          {"funding_id", f->id},
                          {"change", formatFixed(f->change, kUsdcDecimals)},
                          {"rate", formatFixed(f->rate_percent, 6)},
                          {"position_size", formatScaled(std::abs(f->size), marketOf(f->market).size_decimals)},
                          {"position_side", f->size > 0 ? "long" : "short"},
                          {"discount", formatFixed(f->discount, kUsdcDecimals)}});
    return ok(Json{{"code", kCodeOk}, {"position_fundings", list}, {"next_cursor", next}});
  }
  if (op.name == "liquidations") {
    // Here the limit is required and must lie from 1 to 100; the other listings fall back or clamp
    // instead.
    auto limit = toInt(params.get("limit"));
    if (!limit || *limit < 1 || *limit > 100) return errorAnswer(400, kInvalidParam, "invalid parameter: limit");
    auto all = trading_.liquidationsOf(a->index, market_filter, kLedgerDepth);
    auto [page, next] = pageOf(all, offsetOf(params), size_t(*limit));
    Json list = Json::array();
    for (const LiquidationRecord* r : page) list.push_back(json_.liquidation(*r));
    return ok(Json{{"code", kCodeOk}, {"liquidations", list}, {"next_cursor", next}});
  }
  if (op.name == "pnl") return pnl(*a, params, now_ms);
  if (op.name == "_export") return exportData(*a, params, host, now_ms);
  if (op.name == "depositHistory") {
    // The devnet credits a main account's starting balances on first sight: its only deposits.
    // Sub-accounts and pools start empty.
    Json list = Json::array();
    for (auto [amount, route] :
         {std::pair{accounts_.startingCollateral(), "perps"}, std::pair{accounts_.startingSpotUsdc(), "spot"}}) {
      // A starting balance of zero was never credited, so it gets no entry.
      if (amount <= 0 || a->account_type != 0) continue;
      // The route keeps the two ids of one account apart: devnet-7-perps and devnet-7-spot.
      list.push_back(Json{{"id", "devnet-" + std::to_string(a->index) + "-" + route},
                          {"asset_id", 3},
                          {"amount", formatScaled(amount, kUsdcDecimals)},
                          {"timestamp", a->created_ms / 1000},
                          {"status", "completed"},
                          {"l1_tx_hash", ""}});
    }
    return ok(Json{{"code", kCodeOk}, {"deposits", list}, {"cursor", ""}});
  }
  if (op.name == "withdrawHistory") {
    // Withdrawals are not executed here; the end of the listing is index -1.
    return ok(Json{{"code", kCodeOk}, {"withdraws", Json::array()}, {"cursor", "eyJpbmRleCI6LTEsImluZGV4MiI6LTF9"}});
  }
  // transferHistory is the one served operation left at this point; a name added to the set above
  // needs its own branch before this line.
  return transfers(*a, params);
}

RestAnswer HistoryAnswers::pnl(const Account& a, const Params& params, int64_t now_ms) const {
  const std::string resolution = params.get("resolution").value_or("");
  // Step length in seconds; an unknown resolution gives 0 and is refused before anything divides
  // by it.
  const int64_t step = resolution == "1h" ? 3'600 : resolution == "1d" ? 86'400 : 0;
  if (!step) return errorAnswer(400, kInvalidParam, "invalid parameter: resolution");
  auto start = toTime(params.get("start_timestamp"));
  auto end = toTime(params.get("end_timestamp"));
  if (!start || !end || *start > *end) return errorAnswer(400, kInvalidParam, "invalid parameter: start_timestamp");
  const bool balances = params.get("ignore_transfers") == "true";
  const int64_t now_s = now_ms / 1000;
  // The series never runs past the present, whatever end was asked for.
  const int64_t last = std::min(*end, now_s);
  // Only a main account starts with the devnet's credits; sub-accounts and pools start empty.
  const bool credited = a.account_type == 0;
  const double collateral_in = credited ? units(accounts_.startingCollateral(), kUsdcDecimals) : 0;
  const double spot_in = credited ? units(accounts_.startingSpotUsdc(), kUsdcDecimals) : 0;

  // Points on each whole step from the account's first step on, and one at the end.
  std::vector<int64_t> times;
  // The start is rounded up to a whole step and the creation time down, and the later one wins.
  // With a step of 3,600, a start of 5,000 gives step 2 and a creation at 12,000 gives step 3, so
  // the first point is 10,800.
  for (int64_t t = std::max((*start + step - 1) / step, a.created_ms / 1000 / step) * step; t <= last; t += step)
    times.push_back(t);
  // The closing point is left out when it already falls on a whole step, or when the range ends
  // before the account existed.
  if (last >= a.created_ms / 1000 && (times.empty() || times.back() != last)) times.push_back(last);

  // Oldest first, so each point adds what happened since the one before.
  auto fills = trading_.fillsOf(a.index, -1, kLedgerDepth);
  auto fundings = trading_.fundingsOf(a.index, -1, kLedgerDepth);
  std::reverse(fills.begin(), fills.end());
  std::reverse(fundings.begin(), fundings.end());
  // fi and gi only move forward, so each record is counted once over the whole series. perps and
  // spot are running totals, so the first point already holds the profit made before
  // start_timestamp. This relies on times rising and on both lists being oldest first.
  size_t fi = 0, gi = 0;
  double perps = 0, spot = 0;
  Json list = Json::array();
  for (int64_t t : times) {
    double volume = 0;
    for (; fi < fills.size() && fills[fi]->time_ms / 1000 <= t; ++fi) {
      const Fill& f = *fills[fi];
      const FillSide s = sideOf(f, a.index);
      const MarketSpec& m = marketOf(f.market);
      // Value is price times size in whole units. The profit added below is net of the fee, and
      // goes to spot or perps by the fill's market.
      const double value = units(f.price, m.price_decimals) * units(f.size, m.size_decimals);
      volume += value;
      (m.isSpot() ? spot : perps) += s.pnl - feeOf(f, s);
    }
    // Funding counts towards perps only, and the payment's own sign decides whether it adds or
    // takes away.
    for (; gi < fundings.size() && fundings[gi]->time_ms / 1000 <= t; ++gi) perps += fundings[gi]->change;
    double trade_pnl = perps;
    // The newest point stands now: the open positions' profit counts too.
    if (t == now_s) trade_pnl += trading_.unrealizedPnl(a.index, now_ms);
    // A pool's balance moves with its depositors' money as well as with its trading.
    const auto [paid_in, paid_out] =
        pool_flows_at && a.account_type != 0 ? pool_flows_at(a.index, t) : std::pair{0.0, 0.0};
    Json p = Json::object();
    p["timestamp"] = t;
    // With ignore_transfers=true the series shows a balance: the starting money and net deposits
    // are added to the profit. A profit of 50 on a starting 1,000 then reads 1,050 instead of 50.
    p["trade_pnl"] = trade_pnl + (balances ? collateral_in + paid_in - paid_out : 0);
    p["trade_spot_pnl"] = spot + (balances ? spot_in : 0);
    p["pool_pnl"] = 0;
    p["staking_pnl"] = 0;
    // Flows are totals up to this point, not the change since the one before, and are given
    // whether or not balances were asked for.
    p["inflow"] = collateral_in + paid_in;
    p["outflow"] = paid_out;
    p["spot_inflow"] = spot_in;
    p["spot_outflow"] = 0;
    p["pool_inflow"] = 0;
    p["pool_outflow"] = 0;
    p["pool_total_shares"] = 0;
    p["staking_inflow"] = 0;
    p["staking_outflow"] = 0;
    p["staked_qrn"] = staked_qrn_at ? staked_qrn_at(a.index, t) : 0;
    p["volume"] = volume;
    list.push_back(p);
  }
  return ok(Json{{"code", kCodeOk}, {"resolution", resolution}, {"pnl", list}});
}

RestAnswer HistoryAnswers::exportData(const Account& a, const Params& params, const std::string& host, int64_t now_ms) {
  const std::string type = params.get("type").value_or("");
  if (type != "trade" && type != "funding") return errorAnswer(400, kInvalidParam, "invalid parameter: type");
  // These bounds are compared with time_ms directly, so they are in milliseconds, and both ends
  // are included. Left out, they span everything up to now.
  const int64_t from = toInt(params.get("start_timestamp")).value_or(0);
  const int64_t to = toInt(params.get("end_timestamp")).value_or(now_ms);
  const auto market = toInt(params.get("market_id"));
  const std::string side = params.get("side").value_or("all");
  std::string csv;
  if (type == "trade") {
    const std::string role = params.get("role").value_or("all");
    const std::string trade_type = params.get("trade_type").value_or("all");
    // The header fixes the column order; the row built below must follow it field by field.
    csv = "Date,Market,Side,Role,Type,Price,Size,Trade Value,Fee,Closed PnL,Trade ID\n";
    for (const Fill* f : trading_.fillsOf(a.index, market ? int(*market) : -1, kLedgerDepth)) {
      if (f->time_ms < from || f->time_ms > to) continue;
      const FillSide s = sideOf(*f, a.index);
      // For trades, short selects sells and long selects buys; any other value keeps both.
      if ((side == "short" && !s.is_ask) || (side == "long" && s.is_ask)) continue;
      if ((role == "maker" && !s.maker) || (role == "taker" && s.maker)) continue;
      const std::string kind = f->liquidation ? "liquidation" : "trade";
      if (trade_type != "all" && trade_type != kind) continue;
      const MarketSpec& m = marketOf(f->market);
      const double value = units(f->price, m.price_decimals) * units(f->size, m.size_decimals);
      csv += isoTime(f->time_ms) + "," + csvField(m.symbol) + "," + (s.is_ask ? "sell" : "buy") + "," +
             (s.maker ? "maker" : "taker") + "," + kind + "," + formatScaled(f->price, m.price_decimals) + "," +
             formatScaled(f->size, m.size_decimals) + "," + formatFixed(value, kUsdcDecimals) + "," +
             formatFixed(feeOf(*f, s), kUsdcDecimals) + "," + formatFixed(s.pnl, kUsdcDecimals) + "," +
             std::to_string(f->id) + "\n";
    }
  } else {
    csv = "Date,Market,Side,Position Size,Payment,Rate\n";
    for (const FundingPayment* f : trading_.fundingsOf(a.index, market ? int(*market) : -1, kLedgerDepth)) {
      if (f->time_ms < from || f->time_ms > to) continue;
      const std::string position_side = f->size > 0 ? "long" : "short";
      if (side != "all" && side != position_side) continue;
      const MarketSpec& m = marketOf(f->market);
      csv += isoTime(f->time_ms) + "," + csvField(m.symbol) + "," + position_side + "," +
             formatScaled(std::abs(f->size), m.size_decimals) + "," + formatFixed(f->change, kUsdcDecimals) + "," +
             formatFixed(f->rate_percent, 6) + "\n";
    }
  }
  // Old files are cleared before a new one is stored, so exports_ does not keep growing while
  // requests come in.
  dropExpiredExports(now_ms);
  const std::string id = randomHex(32);
  // The content is fixed now and only its release is delayed, so later fills do not appear in it.
  exports_[id] = ExportFile{std::move(csv), now_ms + kExportDelayMs};
  const std::string url = "http://" + host + std::string(kExportPrefix) + id + ".csv";
  return ok(Json{{"code", kCodeOk}, {"message", ""}, {"data_url", url}});
}

void HistoryAnswers::dropExpiredExports(int64_t now_ms) {
  // Lifetime counts from readiness, not from the request: a file asked for at 0 ms is ready at
  // 1,500 and dropped from 601,500 on.
  std::erase_if(exports_, [&](const auto& e) { return now_ms >= e.second.ready_ms + kExportLifetimeMs; });
}

std::optional<RestAnswer> HistoryAnswers::exportFile(const std::string& path, int64_t now_ms) {
  if (!path.starts_with(kExportPrefix)) return std::nullopt;
  dropExpiredExports(now_ms);
  const std::string name = path.substr(kExportPrefix.size());
  // A name without the .csv ending becomes an empty id, which matches no stored file and ends in
  // the 404 below.
  const std::string id = name.ends_with(".csv") ? name.substr(0, name.size() - 4) : std::string();
  auto it = exports_.find(id);
  // An unknown, an expired and a not yet ready file get the same answer, so a client can simply
  // ask again until the file appears.
  if (it == exports_.end() || now_ms < it->second.ready_ms) return errorAnswer(404, kNotFound, "export not ready");
  return RestAnswer{200, it->second.csv, "text/csv"};
}

RestAnswer HistoryAnswers::transfers(const Account& a, const Params& params) const {
  // Only moves between the account's own spot and perpetual routes are executed here.
  const std::string types = params.get("type").value_or("");
  // The filter is searched as text, so it may name several types at once; an empty one means all
  // types.
  const bool wanted = types.empty() || types.find("L2SelfTransfer") != std::string::npos;
  std::vector<const TxRecord*> moves;
  if (wanted)
    for (const TxRecord* r : engine_.ofAccount(a.index, kLedgerDepth))
      if (r->type == int(quorlin::tx::TxType::Transfer) && r->status == kTxExecuted) moves.push_back(r);
  std::vector<Json> all;
  for (const TxRecord* r : moves) {
    // With exceptions off, unreadable text parses to a discarded value, which is not an object, so
    // that record is skipped and the listing goes on.
    const Json info = Json::parse(r->info, nullptr, false);
    if (!info.is_object()) continue;
    // Route 1 is spot; any other value, or a missing field, counts as perps.
    const auto route = [](const Json& v) { return v.is_number() && v.get<int>() == 1 ? "spot" : "perps"; };
    all.push_back(Json{{"id", std::to_string(r->sequence_index)},
                       {"asset_id", info.value("AssetIndex", 3)},
                       {"amount", formatScaled(info.value("Amount", int64_t{0}), kUsdcDecimals)},
                       {"fee", formatScaled(info.value("USDCFee", int64_t{0}), kUsdcDecimals)},
                       {"timestamp", r->executed_at / 1000},
                       {"type", "L2SelfTransfer"},
                       {"from_l1_address", a.l1_address},
                       {"to_l1_address", a.l1_address},
                       {"from_account_index", a.index},
                       {"to_account_index", a.index},
                       {"from_route", route(info.value("FromRouteType", Json(0)))},
                       {"to_route", route(info.value("ToRouteType", Json(0)))},
                       {"tx_hash", r->hash}});
  }
  if (more_transfers) {
    // Both listings run newest first; merged by time, the newer of a tie stays in front.
    std::vector<Json> more = more_transfers(a.index, types);
    std::vector<Json> merged;
    // std::merge needs both inputs already sorted by this same comparison; otherwise the result
    // would be out of order.
    std::merge(all.begin(), all.end(), more.begin(), more.end(), std::back_inserter(merged),
               [](const Json& x, const Json& y) {
                 return x.value("timestamp", int64_t(0)) > y.value("timestamp", int64_t(0));
               });
    all = std::move(merged);
  }
  // Paging follows the merge, so the cursor counts records from both sources. The page size is
  // fixed at 50, and a limit parameter is not read.
  auto [page, next] = pageOf(all, offsetOf(params), 50);
  Json list = Json::array();
  for (const Json& t : page) list.push_back(t);
  return ok(Json{{"code", kCodeOk}, {"transfers", list}, {"cursor", next}});
}

}  // namespace qdx
