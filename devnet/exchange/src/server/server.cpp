/*
 * Builds the exchange's parts, wires them together and serves them on two loopback listeners, one
 * for REST and the stream and one for control. The parts know each other through references and
 * callbacks, and changes to accounts and transactions come back through this class, which passes
 * them on to the account channels, the statistics and the explorer's ledger. Chain watchers hand
 * what they find to the io_context, where the ledgers are changed. The constructor must come
 * first, then start, then run, which blocks until the loop ends; stop only queues the shutdown.
 */
#include "server/server.hpp"

#include <boost/asio/post.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "common/form.hpp"
#include "common/secrets.hpp"
#include "rest/referral_trade_stats.hpp"
#include "stream/stream_session.hpp"

namespace qdx {
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

namespace {

// The first fill an order made, as the rollup publishes a trade; null when it made none.
Json tradePubdataOf(const Trading& trading, const TxRecord& r) {
  // A record that did not execute has no trade, and neither does an executed one whose hash is on
  // none of the listed fills, such as an order that only rests.
  if (r.status != kTxExecuted) return Json();
  const Fill* first = nullptr;
  for (const Fill* f : trading.fillsOf(r.account_index, -1, 64))
    if (f->tx_hash == r.hash) first = f;  // newest first: the last match is the first fill
  if (!first) return Json();
  return {{"fee_account_index", 0},
          {"is_taker_ask", first->taker_is_ask ? 1 : 0},
          {"maker_account_index", first->maker_account},
          {"maker_fee", first->maker_fee_tick},
          {"market_index", first->market},
          {"price", first->price},
          {"size", first->size},
          {"taker_account_index", first->taker_account},
          {"taker_fee", first->taker_fee_tick},
          {"trade_type", 0}};
}

AccountChange balancesChanged(int64_t account) {
  AccountChange c;
  c.account = account;
  c.balances = true;
  return c;
}

// How long a secure withdrawal waits before it can be claimed on the local chain.
constexpr int64_t kWithdrawalDelayMs = 3'000;

// Milliseconds since the epoch from the system clock, used when the options bring no clock of
// their own.
int64_t wallClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

tcp::endpoint loopbackEndpoint(const std::string& address, uint16_t port) {
  boost::system::error_code ec;
  auto ip = boost::asio::ip::make_address(address, ec);
  if (ec || !ip.is_loopback()) throw std::runtime_error("refusing to bind a non-loopback address: " + address);
  return {ip, port};
}

}  // namespace

// The order of construction matters, since most parts take references to parts built above them.
// Callbacks capture this and look their targets up when called, which lets them name members built
// further down, but they must not fire before those exist. markets_ reads options_.seed, so
// options_ has to be declared ahead of it in the class.
Server::Server(ServerOptions options) : options_(std::move(options)), markets_(options_.seed) {
  if (!options_.clock) options_.clock = wallClockMs;
  const Clock& clock = options_.clock;
  hub_ = std::make_unique<StreamHub>(io_, faults_);
  // The starting amounts are given in whole USDC and kept in millionths: 5 becomes 5,000,000.
  accounts_ = std::make_unique<Accounts>(options_.starting_usdc * 1'000'000, options_.starting_spot_usdc * 1'000'000);
  // Trading and the engine report to the account channels, which read them back: the
  // two reports reach the channels through this server, built by the time anything runs.
  trading_ = std::make_unique<Trading>(*accounts_, markets_, [this](const AccountChange& change) {
    account_channels_->accountChanged(change);
    // stats_ is built further down, hence the null test.
    if (stats_) stats_->noteChange(change);
  });
  account_json_ = std::make_unique<AccountJson>(*trading_, *accounts_, markets_);
  // Pool and staking transactions run on the pool ledger; it hands the rest to trading.
  withdrawals_ = std::make_unique<Withdrawals>(kWithdrawalDelayMs);
  // The ledgers form a chain built from the inside out: this one takes trading, the pool ledger
  // takes this one, and the engine is given the pool ledger to run transactions on.
  transfer_ledger_ = std::make_unique<TransferLedger>(
      *accounts_, *trading_, *withdrawals_, *trading_,
      [this](int64_t account) { account_channels_->accountChanged(balancesChanged(account)); });
  // One report can lead to three pushes: the account's balances, its shares, and, when the account
  // is itself a pool, the pool's public record. A channel name that does not parse is left
  // unpublished.
  pool_ledger_ = std::make_unique<PoolLedger>(*accounts_, *trading_, *transfer_ledger_, [this](int64_t account) {
    account_channels_->accountChanged(balancesChanged(account));
    account_channels_->sharesChanged(account, pool_ledger_->sharesJson(account, true));
    if (const PoolState* p = pool_ledger_->pool(account)) {
      ChannelError unused{};
      if (auto ch = parseChannel("pool_info/" + std::to_string(account), [](int) { return false; }, unused))
        hub_->publish(*ch, Json{{"pool_info", pool_ledger_->poolInfoJson(*p, options_.clock())}});
    }
  });
  pool_ledger_->open(clock(), options_.seed);
  // Each record the engine reports goes to the account's channels, the explorer's ledger and the
  // statistics. The trade data is looked up in trading's fills at this moment, so an order's fills
  // must be recorded before the engine reports it.
  engine_ = std::make_unique<TxEngine>(*accounts_, clock, pool_ledger_.get(), [this](const TxRecord& r, int delay_ms) {
    account_channels_->pushTx(r, delay_ms);
    ledger_.record(r, tradePubdataOf(*trading_, r));
    if (stats_) stats_->noteTx(r);
  });
  auth_ = std::make_unique<AuthGate>(*accounts_, clock);
  // A revoked key ends the private subscriptions its tokens opened, as it ends REST access.
  engine_->on_key_revoked = [this](int64_t account, uint8_t slot) { endSubscriptionsOfKey(account, slot); };
  account_channels_ = std::make_unique<AccountChannels>(io_, *hub_, *engine_, *auth_, *trading_, *account_json_,
                                                        markets_, inbox_, clock);
  // On a feed tick trading moves first and the funds second, both with the same time, so what the
  // funds do sees the state trading left behind.
  feeds_ = std::make_unique<StreamFeeds>(
      io_, markets_, *hub_, clock, options_.tick_ms, *account_channels_, [this](int64_t now) {
        trading_->tick(now);
        funds_->tick(now, [this](int64_t account) { account_channels_->accountChanged(balancesChanged(account)); });
      });
  rfqs_ = std::make_unique<RfqDesk>(markets_);
  account_answers_ = std::make_unique<AccountAnswers>(*accounts_, *engine_, *auth_, *trading_, *account_json_, *rfqs_);
  pool_answers_ = std::make_unique<PoolAnswers>(*pool_ledger_, *accounts_, *engine_, *auth_);
  pool_answers_->priceStakedQrn(&markets_);
  // The last argument lets work be handed back to the server's loop: whatever is passed to it is
  // queued on io_ and not run on the calling thread.
  funds_ =
      std::make_unique<FundsAnswers>(*transfer_ledger_, *withdrawals_, *engine_, *auth_, options_.l1,
                                     [this](std::function<void()> run) { boost::asio::post(io_, std::move(run)); });
  // An account counts as public when it is a pool. The histories are given the same test further
  // down, and the two should stay alike so that the stream and REST agree on what may be read.
  account_channels_->public_account = [this](int64_t account) { return pool_ledger_->pool(account) != nullptr; };
  account_channels_->shares_of = [this](int64_t account) { return pool_ledger_->sharesJson(account); };
  feeds_->pool_info = [this](int64_t account) -> std::optional<Json> {
    const PoolState* p = pool_ledger_->pool(account);
    if (!p) return std::nullopt;
    return Json{{"pool_info", pool_ledger_->poolInfoJson(*p, options_.clock())}};
  };
  read_only_tokens_ = std::make_unique<ReadOnlyTokens>(*accounts_);
  // Revoking a read-only token also reaches streams that are already open: the hub checks the
  // tokens it holds against the revoked one. Without this a subscription would outlive its token.
  read_only_tokens_->on_revoke = [this](const std::string& revoked) {
    hub_->reauthorize([&](const std::string& token) { return sameSecret(token, revoked); });
  };
  // Read-only tokens are kept outside the gate, which asks for them through this hook and gets an
  // answer for one account at one time in seconds.
  auth_->setReadGrant([this](std::string_view token, int64_t account, int64_t now_s) {
    return read_only_tokens_->grantsRead(token, account, now_s);
  });
  account_settings_ = std::make_unique<AccountSettings>(*accounts_, *auth_, *read_only_tokens_);
  histories_ = std::make_unique<HistoryAnswers>(*accounts_, *trading_, *account_json_, *engine_, *auth_);
  histories_->public_account = [this](int64_t account) { return pool_ledger_->pool(account) != nullptr; };
  histories_->more_transfers = [this](int64_t account, const std::string& types) {
    // A move whose transaction the engine does not find keeps the id it came with.
    std::vector<Json> moves = pool_ledger_->activity().transfersOf(account, types);
    // Ids follow the exchange's transaction sequence, as the other transfers' do.
    for (Json& m : moves)
      if (const TxRecord* r = engine_->find(m.value("tx_hash", std::string())))
        m["id"] = std::to_string(r->sequence_index);
    return moves;
  };
  histories_->staked_qrn_at = [this](int64_t account, int64_t t_s) { return pool_ledger_->stakedQrnAt(account, t_s); };
  // Flows in and out of a pool as whole USDC: 2,500,000 units in and 1,000,000 out give 2.5 and
  // 1.0. An account that is not a pool gives two zeros.
  histories_->pool_flows_at = [this](int64_t pool, int64_t t_s) {
    if (!pool_ledger_->pool(pool)) return std::pair{0.0, 0.0};
    const auto f = pool_ledger_->activity().usdcFlowsOf(pool, t_s);
    return std::pair{double(f.in) / 1e6, double(f.out) / 1e6};  // USDC has six decimals
  };
  stats_ = std::make_unique<StatsAnswers>(*trading_, *accounts_, markets_);
  referrals_ = std::make_unique<ReferralAnswers>(*accounts_, *auth_, options_.referral_request_key,
                                                 referralTradeStats(*trading_, markets_));
  // After a tier change the pool ledger is called to set the account's fee rung again.
  tiers_ = std::make_unique<TierAnswers>(*accounts_, *auth_, *trading_,
                                         [this](int64_t account, int64_t now) { pool_ledger_->retier(account, now); });
  notifications_ = std::make_unique<NotificationAnswers>(*accounts_, *auth_, inbox_);
  airdrop_answers_ = std::make_unique<AirdropAnswers>(*accounts_, *auth_, airdrops_);
  explorer_ = std::make_unique<ExplorerAnswers>(ledger_, markets_, *accounts_, *trading_, *account_json_);
  // A pinned mark acts at once, as the next tick would: triggers fire and liquidations run.
  if (options_.l1.enabled()) {
    // This part and the two below exist only when L1 is enabled. Otherwise the pointers stay null,
    // and code that uses them must test for that or run only on the enabled path.
    l1_ = std::make_unique<L1Deposits>(
        options_.l1, *accounts_, [this](const TxRecord& r) { account_channels_->pushTx(r, 0); },
        [this](int64_t account) {
          AccountChange change;
          change.account = account;
          change.balances = true;
          account_channels_->accountChanged(change);
        });
    priority_ = std::make_unique<PriorityRequests>(
        *accounts_, *transfer_ledger_, *pool_ledger_,
        [this](int64_t account) { account_channels_->accountChanged(balancesChanged(account)); });
    // A key can also be revoked by a request queued on the main contract, and its subscriptions
    // must end in the same way as after a signed transaction.
    priority_->on_key_revoked = [this](int64_t account, uint8_t slot) { endSubscriptionsOfKey(account, slot); };
    // The callback lets the bridge follow a deposit it has credited: it finds the record by
    // transaction hash and log index and returns its status, or nothing when there is no such
    // record.
    bridge_ = std::make_unique<BridgeIntents>(
        options_.l1.usdc,
        [this](const std::string& hash, uint64_t log_index) -> std::optional<int> {
          const TxRecord* r = l1_->byLog(hash, log_index);
          return r ? std::optional<int>(r->status) : std::nullopt;
        },
        options_.bridge_chains);
  }
  // The router receives plain pointers, read at this moment, so the services must be built above
  // this line and live as long as it does. The bridge pointer is null without L1.
  router_ = std::make_unique<RestRouter>(
      markets_, faults_, clock,
      RestServices{account_answers_.get(), account_settings_.get(), histories_.get(), stats_.get(), pool_answers_.get(),
                   referrals_.get(), funds_.get(), bridge_.get(), tiers_.get(), notifications_.get(),
                   airdrop_answers_.get()});
  // The last callback runs a trading tick on demand, so a change made through the control port can
  // take effect without waiting for the feed's next tick.
  control_ = std::make_unique<ControlRouter>(faults_, *hub_, *feeds_, *engine_, *auth_, markets_, *accounts_, *rfqs_,
                                             clock, [this] { trading_->tick(options_.clock()); });
  control_->on_pay_funding = [this] { trading_->payFundingNow(options_.clock()); };
  // USDC is refused here, and so is an amount the holding cannot be adjusted by. Only a credit
  // that went through is pushed to the account's channels.
  control_->on_credit_asset = [this](int64_t account, int asset, double amount) {
    if (asset == kUsdcAssetIndex || !trading_->adjustHolding(account, asset, amount)) return false;
    account_channels_->accountChanged(balancesChanged(account));
    return true;
  };
  control_->on_pool_trade = [this](int64_t pool, int market, bool is_ask, int64_t size) -> std::optional<std::string> {
    // The fills carry a hash of their own, as a signed order's would.
    char hash[96];
    // The counter goes into the hash, so successive orders hash different inputs. Five words of 16
    // hex digits make 80 characters, which fit the buffer with the closing zero.
    const uint64_t n = ++control_orders_;
    std::snprintf(hash, sizeof hash, "%016llx%016llx%016llx%016llx%016llx",
                  static_cast<unsigned long long>(markets_.model().hash(0x7001, n, 0)),
                  static_cast<unsigned long long>(markets_.model().hash(0x7001, n, 1)),
                  static_cast<unsigned long long>(markets_.model().hash(0x7001, n, 2)),
                  static_cast<unsigned long long>(markets_.model().hash(0x7001, n, 3)),
                  static_cast<unsigned long long>(markets_.model().hash(0x7001, n, 4)));
    // A refusal travels back as text, the code followed by its message; an empty optional means
    // the order was accepted. The lease callback below follows the same convention.
    auto r = pool_ledger_->marketOrder(pool, market, is_ask, size, hash, options_.clock());
    if (auto* refusal = std::get_if<TxRefusal>(&r)) return std::to_string(refusal->code) + " " + refusal->message;
    return std::nullopt;
  };
  control_->on_grant_leases = [this](int64_t account, int count, int64_t amount,
                                     int days) -> std::optional<std::string> {
    auto r = pool_ledger_->grantLeases(account, count, amount, days, options_.clock());
    if (auto* refusal = std::get_if<TxRefusal>(&r)) return std::to_string(refusal->code) + " " + refusal->message;
    return std::nullopt;
  };
  // Announcements are numbered from 1 by a counter shared between accounts, so no two from this
  // server have the same number.
  control_->on_announce = [this](int64_t account, const std::string& title, const std::string& message) {
    account_channels_->notify(account, announcementNotification(++announcements_, account, title, message));
  };
  control_->notifications_of = [this](int64_t account) { return inbox_.describe(account); };
  // Control and the airdrop answers work on the same object, so what is set through control is
  // what the REST answers read.
  control_->airdrops = &airdrops_;
}

// Matches on account and slot together, so tokens made with the account's other keys keep their
// subscriptions. The slot is widened to int to compare with the pair that tokenKey gives.
void Server::endSubscriptionsOfKey(int64_t account, uint8_t slot) {
  hub_->reauthorize([&](const std::string& token) { return tokenKey(token) == std::pair{account, int(slot)}; });
}

// The watchers go first because their callbacks capture this and post to io_. stop only queues its
// work and nothing here runs the loop, so the listeners are released directly below.
Server::~Server() {
  bridge_watchers_.clear();
  l1_watcher_.reset();
  stop();
  // Handlers still queued hold sessions; let them go while the hub still exists.
  listener_.reset();
  control_listener_.reset();
}

// Binds both ports, starts the feeds and, with L1 enabled, the chain watchers. Only the REST
// listener is given an upgrade handler, so streams open there and not on the control port. A
// refused address throws before anything has started.
void Server::start() {
  auto rest = std::make_shared<HttpHandlers>();
  rest->respond = [this](const HttpRequest& r) { return respondRest(r); };
  rest->upgrade = [this](beast::tcp_stream& s, HttpRequest& r) { return upgradeStream(s, r); };
  auto control = std::make_shared<HttpHandlers>();
  control->respond = [this](const HttpRequest& r) { return control_->respond(r); };

  listener_ = std::make_shared<HttpListener>(io_, loopbackEndpoint(options_.address, options_.port), rest);
  control_listener_ =
      std::make_shared<HttpListener>(io_, loopbackEndpoint(options_.address, options_.control_port), control);
  // Read back from the listeners because a requested port 0 is replaced by a free one at binding.
  port_ = listener_->port();
  control_port_ = control_listener_->port();
  listener_->run();
  control_listener_->run();
  feeds_->start();
  if (l1_) {
    // Found on the watcher's thread, applied on the server's; a seen deposit executes a moment later.
    l1_watcher_ = std::make_unique<L1Watcher>(options_.l1, [this](std::vector<DepositLog> logs) {
      // The logs are moved into the queued handler, as the callback's own vector is gone by the
      // time the handler runs.
      boost::asio::post(io_, [this, logs = std::move(logs)] {
        for (const DepositLog& log : logs) creditL1(log);
      });
    });
    // A USDC transfer to an intent address is a bridge deposit arriving.
    l1_watcher_->watchTransfers([this](std::vector<TokenTransferLog> transfers) {
      boost::asio::post(io_, [this, transfers = std::move(transfers)] {
        for (const TokenTransferLog& t : transfers)
          bridge_->transferSeen(t, kMainChainId, options_.clock(),
                                [this](const DepositLog& credit) { return creditL1(credit); });
      });
    });
    // Each source chain has a watcher of its own, told only where to read, which token to follow
    // and how often to poll. It has no main contract and no deposit handler, just token transfers.
    for (const BridgeChain& chain : options_.bridge_chains) {
      L1Options watched;
      watched.rpc = chain.rpc;
      watched.usdc = chain.usdc;
      watched.poll_ms = options_.l1.poll_ms;
      auto& watcher = bridge_watchers_.emplace_back(std::make_unique<L1Watcher>(watched, nullptr));
      // The chain id is copied into the handler, so a transfer stays labelled with its source
      // chain after this loop has moved on. Its credit goes through creditL1, as one on the main
      // chain does.
      watcher->watchTransfers([this, id = chain.chain_id](std::vector<TokenTransferLog> transfers) {
        boost::asio::post(io_, [this, id, transfers = std::move(transfers)] {
          for (const TokenTransferLog& t : transfers)
            bridge_->transferSeen(t, id, options_.clock(),
                                  [this](const DepositLog& credit) { return creditL1(credit); });
        });
      });
      watcher->start();
    }
    // What a wallet queued on the main contract: carried out as the rollup would.
    l1_watcher_->watchRequests([this](std::vector<PriorityRequest> requests) {
      boost::asio::post(io_, [this, requests = std::move(requests)] {
        for (const PriorityRequest& r : requests) priority_->seen(r, options_.clock());
      });
    });
    // Started last, once its transfer and request handlers are in place.
    l1_watcher_->start();
  }
}

// Records a deposit and sets a timer to execute it. False means the deposit was not taken, and
// then no timer is set. With an execute_ms of 1000 the deposit stays pending for about a second
// before its balance is credited.
bool Server::creditL1(const DepositLog& log) {
  if (!l1_->seen(log, options_.clock())) return false;
  auto timer = std::make_shared<boost::asio::steady_timer>(io_, std::chrono::milliseconds(options_.l1.execute_ms));
  // The handler holds the timer itself: without that copy the timer would be destroyed when this
  // method returns, which cancels the wait. The hash and log index are copied for the same reason
  // and find the deposit again later.
  timer->async_wait([this, timer, hash = log.l1_tx_hash, index = log.log_index](const boost::system::error_code& ec) {
    if (!ec) l1_->execute(hash, index, options_.clock());
  });
  return true;
}

void Server::run() {
  // Last line of defence: a handler that throws (a timer, a write completion) is
  // logged and the loop goes on; the io_context may be run again after it.
  for (;;) {
    try {
      io_.run();
      // A normal return means the loop was stopped or has no work left, and that ends the server.
      return;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "quorlin-devnet-exchange: a handler failed: %s\n", e.what());
    }
  }
}

// The work is queued so that it runs on the loop that uses these objects, and the call itself
// returns at once. The null tests cover a server that was built but not started, or one without
// L1.
void Server::stop() {
  boost::asio::post(io_, [this] {
    if (listener_) listener_->stop();
    if (control_listener_) control_listener_->stop();
    feeds_->stop();
    if (l1_watcher_) l1_watcher_->stop();
    for (auto& w : bridge_watchers_) w->stop();
    hub_->closeAll();
    // Give open sessions a moment to send their close frames, then end.
    auto timer = std::make_shared<boost::asio::steady_timer>(io_, std::chrono::milliseconds(50));
    timer->async_wait([this, timer](const boost::system::error_code&) { io_.stop(); });
  });
}

// Turns an HTTP request into a router request and the answer back into HTTP. Malformed query or
// form text is refused here, before any operation is looked up.
HttpResponse Server::respondRest(const HttpRequest& request) {
  const unsigned version = request.version();
  const bool keep_alive = request.keep_alive();
  const auto origin_it = request.find(http::field::origin);
  const bool cors = origin_it != request.end() &&
                    isLoopbackOrigin(std::string_view(origin_it->value().data(), origin_it->value().size()));
  // The caller's origin is echoed only when it is a loopback one; other origins still get the
  // answer, but without the header a browser needs to let a page read it. Vary tells caches that
  // the answer depends on the origin.
  auto withCors = [&](HttpResponse res) {
    if (cors) {
      res.set(http::field::access_control_allow_origin, origin_it->value());
      res.set(http::field::vary, "Origin");
    }
    return res;
  };

  // A browser's preflight is answered here with an empty 204 and does not reach the router. The
  // browser may reuse the permission for 600 seconds.
  if (request.method() == http::verb::options) {
    HttpResponse res{http::status::no_content, version};
    res.keep_alive(keep_alive);
    if (cors) {
      res.set(http::field::access_control_allow_methods, "GET, POST, OPTIONS");
      res.set(http::field::access_control_allow_headers,
              "authorization, content-type, preferauthserver, x-aws-waf-token");
      res.set(http::field::access_control_max_age, "600");
    }
    res.prepare_payload();
    return withCors(std::move(res));
  }

  RestRequest r;
  r.method = std::string(request.method_string());
  r.authorization = std::string(request[http::field::authorization]);
  r.host = std::string(request[http::field::host]);
  const std::string target(request.target());
  const size_t q = target.find('?');
  // For "/a?b=1" q is 2 and the path is "/a". Without a question mark q is npos, and substr takes
  // the whole target.
  r.path = target.substr(0, q);
  auto query = parseUrlEncoded(q == std::string::npos ? std::string_view{} : std::string_view(target).substr(q + 1));
  if (!query) {
    auto a = errorAnswer(400, kInvalidParam, "malformed query string");
    return withCors(jsonResponse(unsigned(a.status), a.body, version, keep_alive));
  }
  r.query = std::move(*query);
  if (request.method() == http::verb::post) {
    const auto type = request[http::field::content_type];
    // A body without a content type is read as a form. Any other type leaves the form empty, so a
    // required field then shows up as a missing parameter.
    if (type.empty() || type.starts_with("application/x-www-form-urlencoded")) {
      auto form = parseUrlEncoded(request.body());
      if (!form) {
        auto a = errorAnswer(400, kInvalidParam, "malformed form body");
        return withCors(jsonResponse(unsigned(a.status), a.body, version, keep_alive));
      }
      r.form = std::move(*form);
    }
  }
  // Explorer paths go straight to their own answers, so the router's scripted faults and catalogue
  // checks do not apply to them.
  RestAnswer answer =
      r.path.starts_with(kExplorerPrefix) ? explorer_->answer(r.path, r.query, options_.clock()) : router_->handle(r);
  // Done before the response is built, so that a rewritten status or body is what gets sent.
  if (l1_) l1_->rewrite(r.path, r.query, answer);
  HttpResponse res = jsonResponse(unsigned(answer.status), answer.body, version, keep_alive);
  // Replaces the type jsonResponse gave, since a scripted fault or an export may not be JSON.
  res.set(http::field::content_type, answer.content_type);
  return withCors(std::move(res));
}

// An empty result means the session has taken over the connection; a response means the upgrade
// was refused and the stream is still the caller's. The checks therefore all come before the
// stream is moved.
std::optional<HttpResponse> Server::upgradeStream(beast::tcp_stream& stream, HttpRequest& request) {
  const std::string target(request.target());
  const size_t q = target.find('?');
  const auto refuse = [&](unsigned status, const std::string& message) {
    // The false turns keep-alive off, so a refused upgrade ends the connection.
    return jsonResponse(status, toText(Json{{"code", kInvalidParam}, {"message", message}}), request.version(), false);
  };
  if (target.substr(0, q) != "/stream") return refuse(404, "the stream is at /stream");
  // The handshake's own checks, answered in the API's shape rather than the
  // WebSocket library's plain text.
  if (request.find(http::field::host) == request.end()) return refuse(400, "missing Host header");
  const auto key = request.find(http::field::sec_websocket_key);
  // A valid key is 16 bytes in base64, which makes 24 characters, so a longer one cannot be right.
  if (key == request.end() || key->value().empty() || key->value().size() > 24)
    return refuse(400, "missing or invalid Sec-WebSocket-Key");
  // The 426 answer names the supported version in a header, as the WebSocket handshake asks.
  if (request[http::field::sec_websocket_version] != "13") {
    HttpResponse res = refuse(426, "Sec-WebSocket-Version must be 13");
    res.set(http::field::sec_websocket_version, "13");
    return res;
  }
  auto query = parseUrlEncoded(q == std::string::npos ? std::string_view{} : std::string_view(target).substr(q + 1));
  if (!query) return refuse(400, "malformed query string");
  auto encoding = parseEncoding(query->get("encoding").value_or("json"));
  if (!encoding) return refuse(400, "encoding must be json or msgpack");
  char id[32];
  // The counter separates sessions opened within the same millisecond. The id is 16 hex digits and
  // fits the buffer.
  std::snprintf(
      id, sizeof id, "%016llx",
      static_cast<unsigned long long>(markets_.model().hash(0x5e55, ++sessions_opened_, uint64_t(options_.clock()))));
  auto session = std::make_shared<StreamSession>(std::move(stream), *encoding, *hub_, *feeds_, faults_, id);
  session->start(request);
  return std::nullopt;
}

}  // namespace qdx
