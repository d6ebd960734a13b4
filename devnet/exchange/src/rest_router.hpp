#pragma once
// The REST operations: routes a request to its operation, applies scripted
// faults, checks required parameters and picks how the operation answers.
#include <cstdint>
#include <functional>
#include <string>

#include "faults.hpp"
#include "form.hpp"
#include "bridge_intents.hpp"
#include "funds_answers.hpp"
#include "account_answers.hpp"
#include "account_settings.hpp"
#include "history_answers.hpp"
#include "market_answers.hpp"
#include "pool_answers.hpp"
#include "referral_answers.hpp"
#include "rest_answer.hpp"
#include "stats_answers.hpp"

namespace qdx {

struct RestRequest {
  std::string method;
  std::string path;  // without the query
  Params query;
  Params form;
  std::string authorization;  // the header; never logged
  std::string host;           // the Host header, naming this server in the addresses it hands out
};

using Clock = std::function<int64_t()>;  // milliseconds since the epoch

class RestRouter {
 public:
  RestRouter(MarketData& markets, Faults& faults, Clock clock, AccountAnswers* accounts = nullptr)
      : answers_(markets), faults_(faults), clock_(std::move(clock)), accounts_(accounts) {}

  RestAnswer handle(const RestRequest& request);
  // Tokens, maker-only keys and account names; asked before the account operations.
  void setSettings(AccountSettings* settings) { settings_ = settings; }
  // The account histories and exports, served ahead of the account operations.
  void serveHistories(HistoryAnswers* histories) { histories_ = histories; }
  // The public statistics and leaderboards.
  void serveStats(StatsAnswers* stats) { stats_ = stats; }
  // Pools, staking and leases; account records and limits gain their pool fields.
  void servePools(PoolAnswers* pools) { pools_ = pools; }
  // Referral codes and their use.
  void serveReferrals(ReferralAnswers* referrals) { referrals_ = referrals; }
  // Transfer fees, fast withdrawals and the withdrawal history.
  void serveFunds(FundsAnswers* funds) { funds_ = funds; }
  // Intent addresses and the bridge records of deposits from other chains.
  void serveBridge(BridgeIntents* bridge) { bridge_ = bridge; }

 private:
  MarketAnswers answers_;
  Faults& faults_;
  Clock clock_;
  AccountAnswers* accounts_;
  AccountSettings* settings_ = nullptr;
  HistoryAnswers* histories_ = nullptr;
  StatsAnswers* stats_ = nullptr;
  PoolAnswers* pools_ = nullptr;
  ReferralAnswers* referrals_ = nullptr;
  FundsAnswers* funds_ = nullptr;
  BridgeIntents* bridge_ = nullptr;
};

}  // namespace qdx
