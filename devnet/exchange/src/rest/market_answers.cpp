/*
 * Answers the market and reference data operations as JSON text. answer() looks the operation up
 * by name in a table of member functions and runs the one it finds with the query and the current
 * time in milliseconds; a name outside the table gets the catalog's empty answer. The helpers at
 * the top parse and check parameters and throw BadParameter, which leaves answer() uncaught, so a
 * handler goes on only with values that passed. Handlers read prices, books and history through
 * the shared markets_ reference.
 */
#include "rest/market_answers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "common/decimal.hpp"
#include "market/market_json.hpp"

namespace qdx {
namespace {

// Accepts the whole text or nothing: from_chars stops at the first character it cannot use, so
// "12x" leaves ptr short of end and is refused, as are empty text, a leading plus or space, and a
// value beyond 64 bits.
std::optional<int64_t> toInt(const std::string& text) {
  int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

// The fallback covers a missing parameter only; text that is present but not an integer throws
// even when a fallback is given.
int64_t intParam(const Params& p, const char* name, std::optional<int64_t> fallback = std::nullopt) {
  auto text = p.get(name);
  if (!text) {
    if (fallback) return *fallback;
    throw BadParameter{kInvalidParam, std::string("missing parameter: ") + name};
  }
  auto v = toInt(*text);
  if (!v) throw BadParameter{kInvalidParam, std::string("invalid parameter: ") + name};
  return *v;
}

int64_t timeParam(const Params& p, const char* name) {
  if (!p.has(name)) throw BadParameter{kInvalidParam, std::string("missing parameter: ") + name};
  auto v = toTime(p.get(name));
  if (!v) throw BadParameter{kInvalidParam, std::string("invalid parameter: ") + name};
  return *v;
}

const MarketSpec& marketParam(MarketData& markets, const Params& p, const char* name = "market_id") {
  const int64_t id = intParam(p, name);
  // The range test comes before the cast: 4294967297 would otherwise narrow to 1 and select
  // another market. Ids out of range and unknown ids end in the same refusal.
  const MarketSpec* m = (id >= INT32_MIN && id <= INT32_MAX) ? markets.market(int(id)) : nullptr;
  if (!m) throw BadParameter{kOrderBookDoesNotExistOrIsDelisted, "order book does not exist or is delisted"};
  return *m;
}

// Missing and unknown resolutions throw the same error. Once this has returned, the caller may
// dereference q.get("resolution") without another check.
int64_t periodParam(const Params& p) {
  auto text = p.get("resolution");
  auto ms = text ? periodMs(*text) : std::nullopt;
  if (!ms) throw BadParameter{kInvalidParam, "invalid parameter: resolution"};
  return *ms;
}

// Zero asks for the maximum and larger values are cut to it: with max 250, 0 gives 250, 20 gives
// 20 and 900 gives 250. The minimum is taken in 64 bits, before the cast to int. The parameter is
// required, since intParam gets no fallback here.
int countParam(const Params& p, const char* name, int max) {
  const int64_t v = intParam(p, name);
  if (v < 0) throw BadParameter{kInvalidParam, std::string("invalid parameter: ") + name};
  return int(std::min<int64_t>(v == 0 ? max : v, max));
}

// `filter` of the market lists: "all", "perp" or "spot"; anything else reads as all.
bool filterKeeps(const Params& p, const MarketSpec& m) {
  const auto f = p.get("filter").value_or("all");
  if (f == "perp") return !m.isSpot();
  if (f == "spot") return m.isSpot();
  return true;
}

Json ok() { return Json{{"code", kCodeOk}}; }

}  // namespace

Json MarketAnswers::status(const std::string&, const Params&, int64_t now) {
  return Json{{"status", 200}, {"network_id", kChainId}, {"timestamp", now / 1000}};
}

Json MarketAnswers::info(const std::string&, const Params&, int64_t) {
  return Json{{"contract_address", kRollupContractAddress}};
}

Json MarketAnswers::geoLocation(const std::string&, const Params&, int64_t) {
  Json out = ok();
  return out;
}

Json MarketAnswers::books(const std::string& name, const Params& q, int64_t now) {
  Json out = ok();
  const bool one = q.has("market_id");
  // Looked up before the loop so that an unknown market_id is refused, not answered with empty
  // lists. The filter still applies to the chosen market: a spot id with filter "perp" gives empty
  // lists.
  const MarketSpec* only = one ? &marketParam(markets_, q) : nullptr;
  Json perps = Json::array(), spots = Json::array(), infos = Json::array();
  for (const auto& m : markets_.markets()) {
    if ((only && only->id != m.id) || !filterKeeps(q, m)) continue;
    if (name == "orderBooks") {
      infos.push_back(orderBookInfoJson(m));
      continue;
    }
    const auto& s = markets_.stats(m.id, now);
    (m.isSpot() ? spots : perps).push_back(m.isSpot() ? spotDetailJson(m, s) : perpDetailJson(m, s));
  }
  if (name == "orderBooks") {
    out["order_books"] = infos;
  } else {
    out["order_book_details"] = perps;
    out["spot_order_book_details"] = spots;
  }
  return out;
}

Json MarketAnswers::bookOrders(const std::string&, const Params& q, int64_t) {
  Json out = ok();
  const MarketSpec& m = marketParam(markets_, q);
  const int limit = countParam(q, "limit", 250);
  const Book& book = markets_.book(m.id);
  Json asks = Json::array(), bids = Json::array();
  for (int i = 0; i < int(book.asks.size()) && i < limit; ++i)
    asks.push_back(bookOrderJson(book.asks[size_t(i)], m, true, i));
  for (int i = 0; i < int(book.bids.size()) && i < limit; ++i)
    bids.push_back(bookOrderJson(book.bids[size_t(i)], m, false, i));
  out["total_asks"] = asks.size();
  out["asks"] = asks;
  out["total_bids"] = bids.size();
  out["bids"] = bids;
  return out;
}

Json MarketAnswers::trades(const std::string& name, const Params& q, int64_t now) {
  Json out = ok();
  Json trades = Json::array();
  const int limit = countParam(q, "limit", 100);
  // Account trades belong to accounts, which hold none yet; public trades need a market.
  if (!q.has("account_index") && q.has("market_id")) {
    const MarketSpec& m = marketParam(markets_, q);
    // The cursor is the timestamp of the last print already sent, so the next page ends one
    // millisecond before it: a cursor read as 5000 gives an upper bound of 4999. recentTrades
    // ignores a cursor and runs up to now. The lower bound is 24 hours before now, with or without
    // a cursor.
    const int64_t until = name == "trades" && q.has("cursor") ? timeParam(q, "cursor") - 1 : now;
    const auto prints = markets_.candles(m.id).tradesBetween(now - 24 * kHourMs, until, size_t(limit));
    for (const auto& t : prints) trades.push_back(tradeJson(t, m));
    // A page shorter than limit means the window is used up, so only a full one gets a cursor.
    // Taking it from back() relies on prints running from newest to oldest.
    if (name == "trades" && int(prints.size()) == limit && !prints.empty())
      out["next_cursor"] = std::to_string(prints.back().timestamp_ms);
  }
  out["trades"] = trades;
  return out;
}

Json MarketAnswers::candles(const std::string& name, const Params& q, int64_t now) {
  Json out = ok();
  const MarketSpec& m = marketParam(markets_, q);
  const int64_t period = periodParam(q);
  int64_t start = timeParam(q, "start_timestamp"), end = timeParam(q, "end_timestamp");
  // The size of end decides for both times, and only for candlesticks: 1700000000 is below the
  // bound and becomes 1700000000000, while a present-day time in milliseconds passes unchanged.
  // This has to happen before the history calls below.
  if (name == "candlesticks" && end <= 10'000'000'000) {
    // Times this small are seconds.
    start *= 1000;
    end *= 1000;
  }
  const int count = countParam(q, "count_back", kMaxBarsPerRequest);
  Json bars = Json::array();
  if (name == "markPriceCandles") {
    for (const auto& b : markets_.candles(m.id).markHistory(period, start, end, count, now))
      bars.push_back(markCandleJson(b, m));
  } else {
    for (const auto& b : markets_.candles(m.id).history(period, start, end, count, now))
      bars.push_back(name == "candles" ? candleJson(b, m) : candlestickJson(b, m));
  }
  if (name == "candlesticks") {
    out["resolution"] = *q.get("resolution");
    out["candlesticks"] = bars;
  } else {
    out["r"] = *q.get("resolution");
    out["c"] = bars;
  }
  return out;
}

Json MarketAnswers::fundings(const std::string&, const Params& q, int64_t now) {
  Json out = ok();
  const MarketSpec& m = marketParam(markets_, q);
  if (q.get("resolution") != "1h") throw BadParameter{kInvalidParam, "invalid parameter: resolution"};
  // Times in this answer are seconds, hence now / 1000; the cap keeps hours that have not begun
  // out of the list.
  const int64_t start = timeParam(q, "start_timestamp"), end = std::min(timeParam(q, "end_timestamp"), now / 1000);
  const int count = countParam(q, "count_back", 1000);
  Json list = Json::array();
  if (!m.isSpot()) {
    // Rounds start up and end down to whole hours, then keeps the last count of them. With start
    // 7201, end 36000 and count 3, the range would be hours 3 to 10; the count moves the first one
    // to 8, leaving 8, 9 and 10.
    const int64_t last_hour = end / 3600, first_hour = std::max((start + 3599) / 3600, last_hour - count + 1);
    // Hours before the start of the history are skipped; if the first hour lies past the last, the
    // list stays empty.
    for (int64_t h = std::max<int64_t>(first_hour, kHistoryStartMs / kHourMs); h <= last_hour; ++h) {
      // The model's rate is signed and in percent. The row carries its size, with the sign moved
      // to direction, where zero reads as long. value is that share of the mid price at the hour:
      // 0.01 percent at 2000 gives 0.2.
      const double rate = markets_.model().fundingRatePercent(m, h);
      const double mark = markets_.model().mid(m, h * kHourMs);
      list.push_back(Json{{"timestamp", h * 3600},
                          {"value", formatFixed(std::abs(rate) / 100 * mark, 6)},
                          {"rate", formatFixed(std::abs(rate), 4)},
                          {"direction", rate < 0 ? "short" : "long"}});
    }
  }
  out["resolution"] = "1h";
  out["fundings"] = list;
  return out;
}

Json MarketAnswers::fundingRates(const std::string&, const Params&, int64_t now) {
  Json out = ok();
  Json list = Json::array();
  // Here the rate stays a signed number in percent, for the hour now falls in, unlike the unsigned
  // text in fundings().
  for (const auto& m : markets_.markets())
    if (!m.isSpot() && m.tradable())
      list.push_back(Json{{"market_id", m.id},
                          {"exchange", "quorlin"},
                          {"symbol", m.symbol},
                          {"rate", markets_.model().fundingRatePercent(m, now / kHourMs)}});
  out["funding_rates"] = list;
  return out;
}

Json MarketAnswers::exchangeStats(const std::string&, const Params&, int64_t now) {
  Json out = ok();
  Json list = Json::array();
  double volume = 0;
  int64_t count = 0;
  for (const auto& m : markets_.markets()) {
    const auto& s = markets_.stats(m.id, now);
    // The totals take in spot and other markets alike, whether or not they are tradable.
    volume += s.daily_quote_volume;
    count += s.daily_trades;
    list.push_back(Json{{"symbol", m.symbol},
                        {"last_trade_price", s.last_trade_price},
                        {"daily_trades_count", s.daily_trades},
                        {"daily_base_token_volume", s.daily_base_volume},
                        {"daily_quote_token_volume", s.daily_quote_volume},
                        {"daily_price_change", s.daily_change_percent}});
  }
  out["total"] = list.size();
  out["order_book_stats"] = list;
  out["daily_usd_volume"] = volume;
  out["daily_trades_count"] = count;
  return out;
}

Json MarketAnswers::assetDetails(const std::string&, const Params& q, int64_t now) {
  Json out = ok();
  Json list = Json::array();
  // A malformed asset_id throws in intParam; a well-formed one that matches no asset leaves the
  // list empty and is refused after the loop.
  const std::optional<int64_t> only =
      q.has("asset_id") ? std::optional<int64_t>(intParam(q, "asset_id")) : std::nullopt;
  for (const auto& a : referenceAssets())
    if (!only || *only == a.id) list.push_back(assetDetailJson(a, markets_.assetIndexPrice(a, now)));
  if (only && list.empty()) throw BadParameter{kInvalidParam, "invalid parameter: asset_id"};
  out["asset_details"] = list;
  return out;
}

Json MarketAnswers::systemConfig(const std::string&, const Params&, int64_t) {
  Json out = ok();
  out["liquidity_pool_index"] = 281474976710654LL;
  out["staking_pool_index"] = 281474976624800LL;
  out["funding_fee_rebate_account_index"] = 713888;
  out["market_maker_incentive_account_index"] = 723106;
  out["liquidity_pool_cooldown_period"] = 300000;
  out["staking_pool_lockup_period"] = 259200000;
  out["max_integrator_spot_taker_fee"] = 10000;
  out["max_integrator_spot_maker_fee"] = 10000;
  out["max_integrator_perps_taker_fee"] = 1000;
  out["max_integrator_perps_maker_fee"] = 1000;
  return out;
}

Json MarketAnswers::layer1BasicInfo(const std::string&, const Params&, int64_t) {
  Json out = ok();
  out["l1_providers"] = Json::array({Json{{"chainId", 1}, {"networkId", 1}, {"latestBlockNumber", 0}}});
  out["l1_providers_health"] = true;
  out["validator_info"] = Json::array();
  out["contract_addresses"] = Json::array({Json{{"name", "ZkQuorlinContract"}, {"address", kRollupContractAddress}},
                                           Json{{"name", "USDCContract"}, {"address", kUsdcContractAddress}}});
  out["latest_l1_generic_block"] = 0;
  out["latest_l1_governance_block"] = 0;
  out["latest_l1_desert_block"] = 0;
  return out;
}

Json MarketAnswers::tokenlist(const std::string&, const Params&, int64_t) {
  Json out = ok();
  Json list = Json::array();
  for (const auto& t : referenceTokens()) list.push_back(tokenJson(t));
  out["tokens"] = list;
  return out;
}

Json MarketAnswers::announcement(const std::string&, const Params&, int64_t) {
  Json out = ok();
  out["announcements"] = Json::array();
  return out;
}

Json MarketAnswers::rollingInfo(const std::string&, const Params& q, int64_t) {
  Json out = ok();
  // No market here tracks a rolling contract: one component at full weight.
  const std::string symbol = *q.get("symbol");
  out["symbol"] = symbol;
  out["current"] = Json{{"weight", 1}, {"symbol", symbol}, {"platform", "quorlin"}};
  out["roll_times_ms"] = Json::array();
  out["estimated_roll_increase"] = "0";
  out["estimated_fundings"] = Json::object();
  return out;
}

Json MarketAnswers::withdrawalDelay(const std::string&, const Params&, int64_t) { return Json{{"seconds", 86400}}; }

RestAnswer MarketAnswers::answer(const OperationEntry& op, const Params& query, int64_t now) {
  using Handler = Json (MarketAnswers::*)(const std::string&, const Params&, int64_t);
  // Built once, on the first call. Operations that share a handler are told apart by the name
  // passed along, so a new alias needs an entry here and a branch in the handler where its answer
  // differs.
  static const std::map<std::string, Handler, std::less<>> handlers = {
      {"status", &MarketAnswers::status},
      {"info", &MarketAnswers::info},
      {"geoLocation", &MarketAnswers::geoLocation},
      {"orderBookDetails", &MarketAnswers::books},
      {"orderBooks", &MarketAnswers::books},
      {"orderBookOrders", &MarketAnswers::bookOrders},
      {"recentTrades", &MarketAnswers::trades},
      {"trades", &MarketAnswers::trades},
      {"candles", &MarketAnswers::candles},
      {"markPriceCandles", &MarketAnswers::candles},
      {"candlesticks", &MarketAnswers::candles},
      {"fundings", &MarketAnswers::fundings},
      {"fundingRates", &MarketAnswers::fundingRates},
      {"exchangeStats", &MarketAnswers::exchangeStats},
      {"assetDetails", &MarketAnswers::assetDetails},
      {"systemConfig", &MarketAnswers::systemConfig},
      {"layer1BasicInfo", &MarketAnswers::layer1BasicInfo},
      {"tokenlist", &MarketAnswers::tokenlist},
      {"announcement", &MarketAnswers::announcement},
      {"rollingInfo", &MarketAnswers::rollingInfo},
      {"withdrawalDelay", &MarketAnswers::withdrawalDelay},
  };
  auto it = handlers.find(op.name);
  // An operation without a handler is answered with 200 and the empty form of its model, not with
  // an error.
  if (it == handlers.end()) return {200, toText(Catalog::instance().emptyAnswer(op.model))};
  return {200, toText((this->*(it->second))(op.name, query, now))};
}

}  // namespace qdx
