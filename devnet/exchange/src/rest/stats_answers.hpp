#pragma once
// The exchange's public statistics, gathered from its own activity: daily metrics,
// the execution cost of its books, per-account partner totals and competition
// leaderboards. It hears every fill, liquidation and executed transaction.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "accounts/accounts.hpp"
#include "common/form.hpp"
#include "common/rest_answer.hpp"
#include "market/market_data.hpp"
#include "trading/trading.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {

class StatsAnswers {
 public:
  StatsAnswers(const Trading& trading, const Accounts& accounts, MarketData& markets)
      : trading_(trading), accounts_(accounts), markets_(markets) {}

  void noteChange(const AccountChange& change);
  void noteTx(const TxRecord& record);

  // The answer when `operation` is one of the statistics operations.
  std::optional<RestAnswer> answer(const std::string& operation, const Params& params, int64_t now_ms);

  static constexpr int64_t kDayS = 86'400;

 private:
  struct Trade {
    int64_t id = 0, time_ms = 0;
    int market = 0;
    double quote = 0;
    int64_t taker = 0, maker = 0;
    double taker_fee = 0, maker_fee = 0, taker_pnl = 0, maker_pnl = 0;
  };
  struct Day {
    double volume = 0, maker_fee = 0, taker_fee = 0, liquidation_fee = 0, liquidation_volume = 0, open_interest = 0;
    std::set<int64_t> active;
  };

  RestAnswer metrics(const Params& params, int64_t now_ms);
  RestAnswer executeStats(const Params& params, int64_t now_ms);
  RestAnswer partnerStats(const Params& params, int64_t now_ms);
  RestAnswer leaderboard(const Params& params, int64_t now_ms);
  // UTC day starts (s) that carry any activity or a new account.
  std::map<int64_t, int64_t> newAccountsByDay() const;
  double openInterestUsd(int64_t now_ms);

  const Trading& trading_;
  const Accounts& accounts_;
  MarketData& markets_;
  std::vector<Trade> trades_;
  std::set<int64_t> seen_fills_, seen_liquidations_;
  std::map<int64_t, Day> days_;               // UTC day start, seconds
  std::map<int64_t, int64_t> txs_by_minute_;  // minute start, ms -> executed transactions
};

}  // namespace qdx
