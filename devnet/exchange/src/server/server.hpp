#pragma once
// The exchange process: REST and stream on one loopback port, the control
// port on another, all on one thread so the markets need no locks.
#include <boost/asio/io_context.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "accounts/accounts.hpp"
#include "accounts/airdrop_allocations.hpp"
#include "accounts/auth_token.hpp"
#include "common/faults.hpp"
#include "control/control_server.hpp"
#include "ethereum/l1_deposits.hpp"
#include "ethereum/l1_watcher.hpp"
#include "ethereum/priority_requests.hpp"
#include "explorer/block_ledger.hpp"
#include "explorer/explorer_answers.hpp"
#include "http/http_session.hpp"
#include "ledgers/pool_ledger.hpp"
#include "market/market_data.hpp"
#include "rest/account_answers.hpp"
#include "rest/account_settings.hpp"
#include "rest/airdrop_answers.hpp"
#include "rest/funds_answers.hpp"
#include "rest/history_answers.hpp"
#include "rest/notification_answers.hpp"
#include "rest/pool_answers.hpp"
#include "rest/rest_router.hpp"
#include "rest/tier_answers.hpp"
#include "stream/account_channels.hpp"
#include "stream/stream_feeds.hpp"
#include "stream/stream_hub.hpp"
#include "trading/account_json.hpp"
#include "trading/notifications.hpp"
#include "trading/trading.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {

struct ServerOptions {
  std::string address = "127.0.0.1";  // must be a loopback address
  uint16_t port = 0;                  // 0 picks a free port
  uint16_t control_port = 0;
  uint64_t seed = 1;
  int64_t starting_usdc = 100'000;       // every new main account's perpetual collateral, whole USDC
  int64_t starting_spot_usdc = 100'000;  // and its spot USDC balance
  int tick_ms = 100;
  std::string referral_request_key = kDefaultReferralRequestKey;  // what clients sign referral use with
  L1Options l1;  // the local Ethereum chain; deposits are watched only when set
  // Source chains of bridge deposits that run locally (with `l1` only); the main chain plays the rest.
  std::vector<BridgeChain> bridge_chains;
  Clock clock;  // wall clock when empty
};

class Server {
 public:
  explicit Server(ServerOptions options);
  ~Server();

  // Binds both ports; throws when an address is not loopback or a port is taken.
  void start();
  // Serves until stop(); call from one thread.
  void run();
  // Safe from any thread.
  void stop();

  uint16_t port() const { return port_; }
  uint16_t controlPort() const { return control_port_; }
  boost::asio::io_context& io() { return io_; }
  StreamFeeds& feeds() { return *feeds_; }
  StreamHub& hub() { return *hub_; }
  Accounts& accounts() { return *accounts_; }
  TxEngine& engine() { return *engine_; }

 private:
  HttpResponse respondRest(const HttpRequest& request);
  // A deposit found on the local chain (a contract deposit or a bridge arrival): pending at
  // once, executed a moment later; false when that log was credited before.
  bool creditL1(const DepositLog& log);
  std::optional<HttpResponse> upgradeStream(boost::beast::tcp_stream& stream, HttpRequest& request);
  // The private subscriptions opened with a token of this key end when it is revoked.
  void endSubscriptionsOfKey(int64_t account, uint8_t slot);

  ServerOptions options_;
  boost::asio::io_context io_;
  Faults faults_;
  MarketData markets_;
  // In the order they are built (and the reverse of their teardown).
  std::unique_ptr<StreamHub> hub_;
  std::unique_ptr<Accounts> accounts_;
  std::unique_ptr<Trading> trading_;
  std::unique_ptr<AccountJson> account_json_;
  std::unique_ptr<TxEngine> engine_;
  std::unique_ptr<AuthGate> auth_;
  NotificationInbox inbox_;
  AirdropAllocations airdrops_;
  std::unique_ptr<AccountChannels> account_channels_;
  std::unique_ptr<StreamFeeds> feeds_;
  std::unique_ptr<RfqDesk> rfqs_;
  std::unique_ptr<AccountAnswers> account_answers_;
  std::unique_ptr<ReadOnlyTokens> read_only_tokens_;
  std::unique_ptr<AccountSettings> account_settings_;
  std::unique_ptr<HistoryAnswers> histories_;
  std::unique_ptr<StatsAnswers> stats_;
  std::unique_ptr<ReferralAnswers> referrals_;
  // Transfers and withdrawals; the pool ledger hands them on here, so these outlive it.
  std::unique_ptr<Withdrawals> withdrawals_;
  std::unique_ptr<TransferLedger> transfer_ledger_;
  std::unique_ptr<FundsAnswers> funds_;
  std::unique_ptr<PoolLedger> pool_ledger_;
  std::unique_ptr<PoolAnswers> pool_answers_;
  std::unique_ptr<TierAnswers> tiers_;
  std::unique_ptr<NotificationAnswers> notifications_;
  std::unique_ptr<AirdropAnswers> airdrop_answers_;
  std::unique_ptr<RestRouter> router_;
  std::unique_ptr<ControlRouter> control_;
  std::unique_ptr<L1Deposits> l1_;
  std::unique_ptr<L1Watcher> l1_watcher_;
  std::unique_ptr<BridgeIntents> bridge_;
  std::vector<std::unique_ptr<L1Watcher>> bridge_watchers_;  // one per source chain that runs locally
  std::unique_ptr<PriorityRequests> priority_;
  BlockLedger ledger_;
  std::unique_ptr<ExplorerAnswers> explorer_;
  std::shared_ptr<HttpListener> listener_;
  std::shared_ptr<HttpListener> control_listener_;
  uint16_t port_ = 0;
  uint16_t control_port_ = 0;
  uint64_t sessions_opened_ = 0;
  uint64_t control_orders_ = 0;  // the control port's pool orders
  int64_t announcements_ = 0;
};

}  // namespace qdx
