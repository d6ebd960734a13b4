#pragma once
// The REST operations: routes a request to its operation, applies scripted
// faults, checks required parameters and picks how the operation answers.
#include <cstdint>
#include <functional>
#include <string>

#include "common/clock.hpp"
#include "common/faults.hpp"
#include "common/form.hpp"
#include "common/rest_answer.hpp"
#include "ethereum/bridge_intents.hpp"
#include "rest/account_answers.hpp"
#include "rest/account_settings.hpp"
#include "rest/airdrop_answers.hpp"
#include "rest/funds_answers.hpp"
#include "rest/history_answers.hpp"
#include "rest/market_answers.hpp"
#include "rest/notification_answers.hpp"
#include "rest/pool_answers.hpp"
#include "rest/referral_answers.hpp"
#include "rest/stats_answers.hpp"
#include "rest/tier_answers.hpp"

namespace qdx {

struct RestRequest {
  std::string method;
  std::string path;  // without the query
  Params query;
  Params form;
  std::string authorization;  // the header; never logged
  std::string host;           // the Host header, naming this server in the addresses it hands out
};

// The services that answer besides the markets; one left out answers nothing, so a test can
// build a router with just the ones it needs.
struct RestServices {
  AccountAnswers* accounts = nullptr;
  // Tokens, maker-only keys and account names; asked before the account operations.
  AccountSettings* settings = nullptr;
  // The account histories and exports, served ahead of the account operations.
  HistoryAnswers* histories = nullptr;
  // The public statistics and leaderboards.
  StatsAnswers* stats = nullptr;
  // Pools, staking and leases; account records and limits gain their pool fields.
  PoolAnswers* pools = nullptr;
  // Referral codes and their use.
  ReferralAnswers* referrals = nullptr;
  // Transfer fees, fast withdrawals and the withdrawal history.
  FundsAnswers* funds = nullptr;
  // Intent addresses and the bridge records of deposits from other chains.
  BridgeIntents* bridge = nullptr;
  // The account type (standard or premium) an account chooses.
  TierAnswers* tiers = nullptr;
  // Acknowledgements of the notification channel.
  NotificationAnswers* notifications = nullptr;
  // A wallet's airdrop allocations.
  AirdropAnswers* airdrops = nullptr;
};

class RestRouter {
 public:
  RestRouter(MarketData& markets, Faults& faults, Clock clock, RestServices services = {})
      : answers_(markets), faults_(faults), clock_(std::move(clock)), s_(services) {}

  RestAnswer handle(const RestRequest& request);

 private:
  MarketAnswers answers_;
  Faults& faults_;
  Clock clock_;
  RestServices s_;
};

}  // namespace qdx
