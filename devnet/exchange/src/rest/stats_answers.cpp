/*
 * Collects exchange statistics as events arrive and answers chart, slippage, partner and
 * leaderboard requests. noteChange turns fills and liquidations into a trade list and daily
 * totals, and noteTx counts executed transactions by minute. The charts, partner totals and
 * leaderboard are computed from that stored state on request, while the slippage answer reads the
 * live books instead. Event times come in as milliseconds, but days are keyed by the second at
 * which they start in UTC.
 */
#include "rest/stats_answers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/decimal.hpp"
#include "common/error_codes.hpp"
#include "common/wire.hpp"

namespace qdx {
namespace {

constexpr int64_t kDayMs = StatsAnswers::kDayS * 1000;
constexpr int64_t kMinuteMs = 60'000;

RestAnswer okJson(const Json& body) { return {200, toText(body)}; }
RestAnswer refuse(const std::string& message) {
  return {400, toText(Json{{"code", kInvalidParam}, {"message", message}})};
}

// The division must come first, since it drops the time of day: 90,000,000 ms is day 1, which
// gives 86,400.
int64_t dayOf(int64_t ms) { return ms / kDayMs * StatsAnswers::kDayS; }

// Days a chart period reaches back over, counting today; 0 for all of them.
std::optional<int64_t> periodDays(const std::string& p) {
  // An hour counts as one day because the daily charts have nothing finer; the tps chart tells "h"
  // from "d" itself.
  static const std::map<std::string, int64_t> days = {{"h", 1},  {"d", 1},   {"w", 7},  {"m", 30},
                                                      {"q", 90}, {"y", 365}, {"all", 0}};
  auto it = days.find(p);
  if (it == days.end()) return std::nullopt;
  return it->second;
}

// Fixed six decimals, so 1.5 becomes "1.500000".
std::string decimalText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  return buf;
}

std::string dateText(int64_t day_s) {
  const int64_t days = day_s / StatsAnswers::kDayS;
  // Civil date from days since 1970-01-01 (proleptic Gregorian).
  const int64_t z = days + 719468, era = (z >= 0 ? z : z - 146096) / 146097, doe = z - era * 146097;
  // Years are counted from 1 March here, which puts the leap day at the end. For day 0, doe is
  // 135080, yoe is 369 and doy is 306.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365,
                doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp counts months from March, so 10 and 11 are January and February of the next calendar year,
  // hence the added 1 below. Day 0 goes on to mp 10, d 1, m 1 and year 369 + 1600 + 1 = 1970.
  const int64_t mp = (5 * doy + 2) / 153, d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld", (long long)y, (long long)m, (long long)d);
  return buf;
}

// Halves round away from zero: 0.125 gives 0.13 and -0.125 gives -0.13.
double round2(double v) { return std::round(v * 100) / 100; }

}  // namespace

// Adds up the open interest of active markets that are not spot, as markets_ reports it for the
// given time.
double StatsAnswers::openInterestUsd(int64_t now_ms) {
  double total = 0;
  for (const auto& m : markets_.markets()) {
    if (m.isSpot() || !m.active) continue;
    total += markets_.stats(m.id, now_ms).open_interest;
  }
  return total;
}

void StatsAnswers::noteChange(const AccountChange& change) {
  for (int64_t id : change.fills) {
    // A fill may arrive in more than one change; insert reports false for a known id, so it is
    // counted once.
    if (!seen_fills_.insert(id).second) continue;
    const Fill* f = trading_.fill(id);
    const MarketSpec* m = f ? markets_.market(f->market) : nullptr;
    if (!m) continue;
    // Price and size are integers scaled by the market's decimals: price 2500050 with 2 decimals
    // and size 2000 with 4 make 25000.50 * 0.2 = 5000.10.
    const double quote =
        double(f->price) / double(pow10i(m->price_decimals)) * double(f->size) / double(pow10i(m->size_decimals));
    // Fee ticks are millionths of the quote value: 280 on a trade of 10,000 is 2.80.
    Trade t{f->id,
            f->time_ms,
            f->market,
            quote,
            f->taker_account,
            f->maker_account,
            quote * f->taker_fee_tick / 1e6,
            quote * f->maker_fee_tick / 1e6,
            f->taker_pnl,
            f->maker_pnl};
    trades_.push_back(t);
    Day& d = days_[dayOf(f->time_ms)];
    d.volume += quote;
    d.taker_fee += t.taker_fee;
    d.maker_fee += t.maker_fee;
    // An index without an account is left out, and the set counts an account once however often it
    // trades that day.
    for (int64_t a : {t.taker, t.maker})
      if (accounts_.byIndex(a)) d.active.insert(a);
    // Overwritten rather than summed, so the day keeps the figure taken at the last fill noted for
    // it.
    d.open_interest = openInterestUsd(f->time_ms);
  }
  for (int64_t id : change.liquidations) {
    if (!seen_liquidations_.insert(id).second) continue;
    const LiquidationRecord* r = trading_.liquidation(id);
    const MarketSpec* m = r ? markets_.market(r->market) : nullptr;
    if (!m) continue;
    Day& d = days_[dayOf(r->time_ms)];
    d.liquidation_fee += r->fee;
    d.liquidation_volume +=
        double(r->price) / double(pow10i(m->price_decimals)) * double(r->size) / double(pow10i(m->size_decimals));
  }
}

// Unlike fills, transactions are not checked for repeats here, so each executed one must be passed
// in once.
void StatsAnswers::noteTx(const TxRecord& r) {
  if (r.status != kTxExecuted || r.executed_at <= 0) return;
  // Keys are minute starts in milliseconds: 125,000 is counted under 120,000.
  ++txs_by_minute_[r.executed_at / kMinuteMs * kMinuteMs];
  Day& d = days_[dayOf(r.executed_at)];
  if (accounts_.byIndex(r.account_index)) d.active.insert(r.account_index);
}

std::map<int64_t, int64_t> StatsAnswers::newAccountsByDay() const {
  std::map<int64_t, int64_t> out;
  // The walk stops at the first index without an account, so it relies on indexes running without
  // gaps.
  for (int64_t i = Accounts::kFirstIndex;; ++i) {
    const Account* a = accounts_.byIndex(i);
    if (!a) break;
    ++out[dayOf(a->created_ms)];
  }
  return out;
}

std::optional<RestAnswer> StatsAnswers::answer(const std::string& operation, const Params& params, int64_t now_ms) {
  if (operation == "exchangeMetrics") return metrics(params, now_ms);
  if (operation == "executeStats") return executeStats(params, now_ms);
  if (operation == "partnerStats") return partnerStats(params, now_ms);
  if (operation == "leaderboard") return leaderboard(params, now_ms);
  // No value tells the router to go on to the next service.
  return std::nullopt;
}

RestAnswer StatsAnswers::metrics(const Params& params, int64_t now_ms) {
  const std::string period = params.get("period").value_or("");
  const std::string kind = params.get("kind").value_or("");
  const auto days = periodDays(period);
  if (!days) return refuse("invalid parameter: period");
  Json list = Json::array();
  if (kind == "tps") {
    // Transactions per second over minutes (the last hour) or hours (a day or a week), stamped in ms.
    const int64_t bucket = period == "h" ? kMinuteMs : kHourMs;
    // Periods longer than a week also get the 168 hourly points of a week.
    const int64_t count = period == "h" ? 60 : period == "d" ? 24 : 24 * 7;
    // The last bucket is the one now running, so its rate is still growing.
    const int64_t last = now_ms / bucket * bucket;
    for (int64_t at = last - (count - 1) * bucket; at <= last; at += bucket) {
      int64_t n = 0;
      // The range includes its start and excludes its end, so no minute lands in two buckets. 120
      // transactions in a one-minute bucket give 120 / 60 = 2 per second.
      for (auto it = txs_by_minute_.lower_bound(at); it != txs_by_minute_.end() && it->first < at + bucket; ++it)
        n += it->second;
      list.push_back(Json{{"timestamp", at}, {"data", double(n) / (double(bucket) / 1000)}});
    }
    return okJson(Json{{"code", 200}, {"metrics", list}});
  }
  static const std::set<std::string> daily = {
      "volume",          "maker_fee",          "taker_fee",     "transfer_fee",         "withdraw_fee", "open_interest",
      "liquidation_fee", "liquidation_volume", "account_count", "active_account_count", "buyback",      "buyback_usdc"};
  if (!daily.count(kind)) return refuse("invalid parameter: kind");
  // This exchange buys nothing back and charges no transfer or withdrawal fees: those kinds have no points.
  if (kind == "buyback" || kind == "buyback_usdc") return okJson(Json{{"code", 200}, {"metrics", list}});
  const auto accounts = newAccountsByDay();
  // The union of days with activity and days with new accounts, in ascending order. A day with
  // neither gets no point.
  std::set<int64_t> stamps;
  for (const auto& [day, _] : days_) stamps.insert(day);
  for (const auto& [day, _] : accounts) stamps.insert(day);
  const int64_t today = dayOf(now_ms);
  // Today is one of the days, so "w" starts six days before today.
  const int64_t from = *days == 0 ? INT64_MIN : today - (*days - 1) * kDayS;
  for (int64_t day : stamps) {
    if (day < from || day > today) continue;
    auto it = days_.find(day);
    // Stands in for a day that only has new accounts; using find instead of indexing keeps this
    // read from adding days to days_.
    const Day empty;
    const Day& d = it == days_.end() ? empty : it->second;
    // Kinds without a branch below, such as transfer_fee, keep this 0. Open interest is read live
    // for today and from the stored day otherwise.
    double v = 0;
    if (kind == "volume")
      v = d.volume;
    else if (kind == "maker_fee")
      v = d.maker_fee;
    else if (kind == "taker_fee")
      v = d.taker_fee;
    else if (kind == "open_interest")
      v = day == today ? openInterestUsd(now_ms) : d.open_interest;
    else if (kind == "liquidation_fee")
      v = d.liquidation_fee;
    else if (kind == "liquidation_volume")
      v = d.liquidation_volume;
    else if (kind == "account_count")
      v = accounts.count(day) ? double(accounts.at(day)) : 0;
    else if (kind == "active_account_count")
      v = double(d.active.size());
    list.push_back(Json{{"timestamp", day}, {"data", v}});
  }
  return okJson(Json{{"code", 200}, {"metrics", list}});
}

RestAnswer StatsAnswers::executeStats(const Params& params, int64_t now_ms) {
  // The average cost of a market buy of each size walked through the live ask book,
  // against the mid, in basis points. Beyond the book's depth the rest fills at its last level.
  Json slippage = Json::array();
  for (const auto& m : markets_.markets()) {
    if (m.isSpot() || !m.active) continue;
    const Book& book = markets_.book(m.id);
    // The mid needs both sides, so a market with a one-sided book is left out.
    if (book.asks.empty() || book.bids.empty()) continue;
    const double pu = double(pow10i(m.price_decimals)), su = double(pow10i(m.size_decimals));
    const double mid = (double(book.asks[0].price) + double(book.bids[0].price)) / 2 / pu;
    for (double size_usd : {10'000.0, 100'000.0, 1'000'000.0, 10'000'000.0}) {
      double left = size_usd, base = 0, last = 0;
      for (const Level& l : book.asks) {
        last = double(l.price) / pu;
        // left and take are in dollars, base in units of the asset. With a bid of 99 and asks of
        // 50 units at 101 and plenty at 102, a 10,000 buy takes 5,050, then 4,950. That makes base
        // about 98.53, the average about 101.49 and the slippage 149.25 basis points over the mid
        // of 100.
        const double take = std::min(left, last * double(l.size) / su);
        base += take / last;
        left -= take;
        if (left <= 0) break;
      }
      if (left > 0) base += left / last;
      const double avg = size_usd / base;
      slippage.push_back(Json{{"exchange", "quorlin"},
                              {"market", m.symbol},
                              {"size_usd", size_usd},
                              {"avg_slippage", round2((avg - mid) / mid * 10'000)},
                              {"data_count", 1}});
    }
  }
  // The period is only echoed back; the single result is a snapshot of the present moment.
  Json result = Json::array({Json{{"timestamp", now_ms / 1000}, {"slippage", slippage}}});
  return okJson(Json{{"period", params.get("period").value_or("d")}, {"result", result}});
}

RestAnswer StatsAnswers::partnerStats(const Params& params, int64_t now_ms) {
  const auto index = parseScaled(params.get("account_index").value_or(""), 0);
  if (!index) return refuse("invalid parameter: account_index");
  const int64_t account = *index;
  const std::string period = params.get("period").value_or("");
  int64_t from_ms = INT64_MIN;
  if (!period.empty()) {
    // Accepts a positive whole number followed by "d". "1d" starts at today's midnight and "7d"
    // six days earlier.
    const auto n =
        period.size() >= 2 && period.back() == 'd' ? parseScaled(period.substr(0, period.size() - 1), 0) : std::nullopt;
    if (!n || *n <= 0) return refuse("invalid parameter: period");
    // A period longer than the clock has run reaches back over everything.
    const __int128 from = (__int128(dayOf(now_ms)) - (__int128(*n) - 1) * kDayS) * 1000;
    // The sum is done in 128 bits because a huge day count would overflow 64; anything below the
    // range is clamped to its lowest value.
    from_ms = from < INT64_MIN ? INT64_MIN : int64_t(from);
  }
  struct Totals {
    double fees = 0, taker_fees = 0, maker_fees = 0, volume = 0, taker_volume = 0, maker_volume = 0;
    int64_t trades = 0, taker_trades = 0, maker_trades = 0;
    std::set<int64_t> clients;
    Json json() const {
      return Json{{"total_fees_earned", decimalText(fees)},
                  {"total_taker_fees_earned", decimalText(taker_fees)},
                  {"total_maker_fees_earned", decimalText(maker_fees)},
                  {"total_volume", decimalText(volume)},
                  {"total_taker_volume", decimalText(taker_volume)},
                  {"total_maker_volume", decimalText(maker_volume)},
                  {"total_trades", trades},
                  {"total_taker_trades", taker_trades},
                  {"total_maker_trades", maker_trades},
                  {"unique_clients", int64_t(clients.size())}};
    }
  };
  // A partner's flow is every trade its account took part in; its clients are the other sides.
  Totals all;
  std::map<int64_t, Totals> by_day;
  for (const Trade& t : trades_) {
    if (t.time_ms < from_ms || (t.taker != account && t.maker != account)) continue;
    // An account on both sides of a trade is counted once, as the taker.
    const bool taker = t.taker == account;
    const double fee = taker ? t.taker_fee : t.maker_fee;
    // Each trade goes into the overall totals and its own day's, so the daily figures add up to
    // the total, except unique clients, who may return on several days.
    for (Totals* x : {&all, &by_day[dayOf(t.time_ms)]}) {
      x->fees += fee;
      x->volume += t.quote;
      ++x->trades;
      (taker ? x->taker_fees : x->maker_fees) += fee;
      (taker ? x->taker_volume : x->maker_volume) += t.quote;
      ++(taker ? x->taker_trades : x->maker_trades);
      x->clients.insert(taker ? t.maker : t.taker);
    }
  }
  Json out = Json{{"code", 200}};
  // The totals sit at the top level beside code, not in an object of their own.
  out.update(all.json());
  Json daily = Json::array();
  for (const auto& [day, x] : by_day) {
    Json d = Json{{"date", dateText(day)}};
    d.update(x.json());
    daily.push_back(d);
  }
  out["daily_stats"] = daily;
  return okJson(out);
}

RestAnswer StatsAnswers::leaderboard(const Params& params, int64_t now_ms) {
  // Every address that traded, ranked by realised PnL (volume breaks ties).
  struct Score {
    double pnl = 0, volume = 0;
  };
  std::map<std::string, Score> by_address;
  for (const Trade& t : trades_) {
    // Both sides score: each gets its own PnL and the full quote volume of the trade.
    for (const auto& [account, pnl] : {std::pair{t.taker, t.taker_pnl}, std::pair{t.maker, t.maker_pnl}}) {
      const Account* a = accounts_.byIndex(account);
      if (!a) continue;
      std::string address = a->l1_address;
      // Lower case makes one key per wallet, so all accounts under the same address share a score.
      std::transform(address.begin(), address.end(), address.begin(), ::tolower);
      Score& s = by_address[address];
      s.pnl += pnl;
      s.volume += t.quote;
    }
  }
  std::vector<std::pair<std::string, Score>> ranked(by_address.begin(), by_address.end());
  // With PnL and volume both equal, the stable sort keeps the map's address order, so the ranking
  // is the same on every request.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return a.second.pnl != b.second.pnl ? a.second.pnl > b.second.pnl : a.second.volume > b.second.volume;
  });
  // Points are volume over 1000, so 12,500 traded gives 12.5; the competition board shows 0
  // instead.
  const bool points = params.get("type").value_or("") != "competition";
  Json entries = Json::array();
  int64_t rank = 0;
  for (const auto& [address, s] : ranked) {
    ++rank;
    // Sent as JSON text inside a string field, so the client has to parse it a second time.
    const Json meta{{"pnl", round2(s.pnl)},
                    {"volume", round2(s.volume)},
                    {"score", round2(s.pnl)},
                    {"prize", 0},
                    {"timestamp", now_ms / 1000}};
    entries.push_back(Json{{"l1_address", address},
                           {"points", points ? round2(s.volume / 1000) : 0},
                           {"entry", rank},
                           {"entryId", rank},
                           {"metadata", meta.dump()}});
  }
  return okJson(Json{{"entries", entries}});
}

}  // namespace qdx
