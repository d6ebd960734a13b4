#pragma once
// The control port: tests script faults and the market clock through it.
#include "accounts/accounts.hpp"
#include "common/faults.hpp"
#include "market/market_data.hpp"
#include "trading/rfq_desk.hpp"
#include "http/http_session.hpp"
#include "accounts/auth_token.hpp"
#include "stream/stream_feeds.hpp"
#include "tx/tx_engine.hpp"
#include "stream/stream_hub.hpp"

namespace qdx {

class ControlRouter {
 public:
  ControlRouter(Faults& faults, StreamHub& hub, StreamFeeds& feeds, TxEngine& engine, AuthGate& auth,
                MarketData& markets, Accounts& accounts, RfqDesk& rfqs, std::function<int64_t()> clock,
                std::function<void()> on_mark_pinned)
      : faults_(faults), hub_(hub), feeds_(feeds), engine_(engine), auth_(auth), markets_(markets), accounts_(accounts),
        rfqs_(rfqs), clock_(std::move(clock)), on_mark_pinned_(std::move(on_mark_pinned)) {}
  HttpResponse respond(const HttpRequest& request);
  // Scripted funding: pays the current hour's funding of every open position.
  std::function<void()> on_pay_funding;
  // Credits spot units of an asset to an account (a test's QRN to stake); false when it cannot.
  std::function<bool(int64_t account, int asset, double amount)> on_credit_asset;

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
