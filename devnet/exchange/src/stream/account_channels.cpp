/*
 * Answers who may open an account's channels, what a new subscriber sees first, and which updates
 * follow. Subscriptions go through authorize and then snapshot; pushes arrive from pushTx, notify
 * and accountChanged and reach the hub on a channel that channelOf builds from kind and account.
 * Snapshots and updates draw on the same AccountJson and inbox.
 */
#include "stream/account_channels.hpp"

#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <memory>

#include "common/decimal.hpp"
#include "trading/notifications.hpp"

namespace qdx {

// Must spell names as parseChannel does, or updates would miss their subscribers: kind
// "account_tx" with account 7 gives name "account_tx/7" and wire "account_tx:7".
Channel AccountChannels::channelOf(const std::string& kind, int64_t account) {
  Channel c;
  c.kind = ChannelKind::Account;
  c.name = kind + "/" + std::to_string(account);
  c.wire = kind + ":" + std::to_string(account);
  c.type = kind;
  c.account = account;
  return c;
}

// An empty result means the subscription is allowed. The public test comes first, so a public
// account's channel opens whatever token was sent, even none.
std::optional<ChannelError> AccountChannels::authorize(const Channel& channel, const std::string& token) const {
  if (public_account && public_account(channel.account)) return std::nullopt;
  if (token.empty()) return ChannelError{kInvalidAuth, "invalid auth: no token"};
  // Channels only read: a read-only token opens them too.
  auto checked = auth_.checkRead(token, channel.account);
  if (checked.failure) return ChannelError{checked.failure->code, checked.failure->message};
  return std::nullopt;
}

Json AccountChannels::snapshot(const Channel& channel) const {
  if (channel.type == "account_tx") {
    Json txs = Json::array();
    for (const TxRecord* r : engine_.ofAccount(channel.account, kAccountTxSnapshotSize)) txs.push_back(r->json());
    return Json{{"txs", txs}};
  }
  // A new subscription hears again what the account has not acknowledged.
  if (channel.type == "notification") return Json{{"notifs", inbox_.unacknowledged(channel.account)}};
  // The other account kinds are told apart inside AccountJson by the channel type.
  Json payload = json_.snapshot(channel.type, channel.account, clock_());
  if (channel.type == "account_all_positions_fe" && shares_of) payload["shares"] = shares_of(channel.account);
  return payload;
}

// The payload is built at the call, so a delayed push shows the record as it was then, not as it
// is when the timer fires.
void AccountChannels::pushTx(const TxRecord& record, int delay_ms) {
  if (delay_ms < 0) return;
  Json payload{{"txs", Json::array({record.json()})}};
  const Channel channel = channelOf("account_tx", record.account_index);
  if (delay_ms == 0) return hub_.publish(channel, payload);
  // The handler holds a share of its own timer; without it the timer would be destroyed on return
  // and the wait cancelled.
  auto timer = std::make_shared<boost::asio::steady_timer>(io_, std::chrono::milliseconds(delay_ms));
  timer->async_wait([this, timer, channel, payload = std::move(payload)](const boost::system::error_code& ec) {
    if (!ec) hub_.publish(channel, payload);
  });
}

void AccountChannels::notify(int64_t account, Json record) {
  // The inbox comes first because the next line moves the record away.
  inbox_.add(account, record);
  publish("notification", account, Json{{"notifs", Json::array({std::move(record)})}});
}

void AccountChannels::publish(const std::string& kind, int64_t account, const Json& payload) {
  hub_.publish(channelOf(kind, account), payload);
}

void AccountChannels::accountChanged(const AccountChange& change) {
  const int64_t now = clock_();
  const int64_t a = change.account;
  if (!change.orders.empty()) publish("account_all_orders", a, Json{{"orders", json_.orders(a, change.orders)}});
  if (!change.positions.empty()) {
    // Shares go out empty here; sharesChanged sends the real records.
    Json payload{{"positions", json_.positions(a, change.positions, now)}, {"shares", Json::array()}};
    // A funding round: the client adds these to its running totals of each position.
    if (!change.funding.empty()) {
      // Both objects are keyed by market id as text, and they travel only inside a positions
      // update.
      Json round = Json::object(), discount = Json::object();
      for (const auto& [market, paid] : change.funding) {
        round[std::to_string(market)] = formatFixed(paid.first, 6);
        discount[std::to_string(market)] = formatFixed(paid.second, 6);
      }
      payload["last_funding_round"] = round;
      payload["last_funding_discount"] = discount;
    }
    publish("account_all_positions_fe", a, payload);
  }
  if (!change.fills.empty()) publish("account_all_trades", a, Json{{"trades", json_.fills(a, change.fills)}});
  for (int64_t id : change.liquidations) {
    // Relies on each id in the change naming a record that trading_ holds.
    const LiquidationRecord& r = *trading_.liquidation(id);
    notify(a, liquidationNotification(r, *markets_.market(r.market)));
  }
  if (change.balances) {
    publish("account_all_assets", a, Json{{"assets", json_.assets(a)}});
    publish("account_spot_avg_entry_prices", a, Json{{"avg_entry_prices", json_.avgEntryPrices(a)}});
  }
}

}  // namespace qdx
