#pragma once
// The referrer's list counts each referee's trades from the exchange's own fills.
#include "market/market_data.hpp"
#include "rest/referral_answers.hpp"
#include "trading/trading.hpp"

namespace qdx {

// Trades and quote volume (1e-6 USD) of an account at or after a time (ms).
ReferralAnswers::StatsSince referralTradeStats(const Trading& trading, MarketData& markets);

}  // namespace qdx
