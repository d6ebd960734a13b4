#pragma once
// The control port: tests script faults and the market clock through it.
#include <optional>
#include <string>

#include "accounts/accounts.hpp"
#include "accounts/airdrop_allocations.hpp"
#include "accounts/auth_token.hpp"
#include "common/faults.hpp"
#include "http/http_session.hpp"
#include "market/market_data.hpp"
#include "stream/stream_feeds.hpp"
#include "stream/stream_hub.hpp"
#include "trading/rfq_desk.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {

class ControlRouter {
 public:
  ControlRouter(Faults& faults, StreamHub& hub, StreamFeeds& feeds, TxEngine& engine, AuthGate& auth,
                MarketData& markets, Accounts& accounts, RfqDesk& rfqs, std::function<int64_t()> clock,
                std::function<void()> on_mark_pinned)
      : faults_(faults),
        hub_(hub),
        feeds_(feeds),
        engine_(engine),
        auth_(auth),
        markets_(markets),
        accounts_(accounts),
        rfqs_(rfqs),
        clock_(std::move(clock)),
        on_mark_pinned_(std::move(on_mark_pinned)) {}
  HttpResponse respond(const HttpRequest& request);
  // Scripted funding: pays the current hour's funding of every open position.
  std::function<void()> on_pay_funding;
  // Credits spot units of an asset to an account (a test's QRN to stake); false when it cannot.
  std::function<bool(int64_t account, int asset, double amount)> on_credit_asset;
  // A market order of a pool's own (size in size units); the refusal's text, or nothing.
  std::function<std::optional<std::string>(int64_t pool, int market, bool is_ask, int64_t size)> on_pool_trade;
  // Grants `count` leases of `amount` (1e-8 QRN) for `days`, paid as requested ones; the refusal's text, or nothing.
  std::function<std::optional<std::string>(int64_t account, int count, int64_t amount, int days)> on_grant_leases;
  // Sends an announcement on the account's notification channel.
  std::function<void(int64_t account, const std::string& title, const std::string& message)> on_announce;
  // The account's notifications, each with whether it was acknowledged.
  std::function<Json(int64_t account)> notifications_of;
  // The wallets' airdrop allocations, set here.
  AirdropAllocations* airdrops = nullptr;

 private:
  HttpResponse route(const HttpRequest& request);
  Json state() const;
  Faults& faults_;
  StreamHub& hub_;
  StreamFeeds& feeds_;
  TxEngine& engine_;
  AuthGate& auth_;
  MarketData& markets_;
  Accounts& accounts_;
  RfqDesk& rfqs_;
  std::function<int64_t()> clock_;
  std::function<void()> on_mark_pinned_;
};

}  // namespace qdx
