#pragma once
// The private channels of an account: who may subscribe (a valid token for that
// account), their snapshots, and the pushes of transactions and of what each
// transaction or tick changed in the account.
#include <boost/asio/io_context.hpp>
#include <functional>
#include <optional>
#include <string>

#include "accounts/auth_token.hpp"
#include "common/wire.hpp"
#include "market/market_data.hpp"
#include "stream/stream_channels.hpp"
#include "stream/stream_hub.hpp"
#include "trading/account_json.hpp"
#include "trading/notifications.hpp"
#include "trading/trading.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {

class AccountChannels {
 public:
  AccountChannels(boost::asio::io_context& io, StreamHub& hub, const TxEngine& engine, const AuthGate& auth,
                  const Trading& trading, const AccountJson& json, const MarketData& markets, NotificationInbox& inbox,
                  std::function<int64_t()> clock)
      : io_(io),
        hub_(hub),
        engine_(engine),
        auth_(auth),
        trading_(trading),
        json_(json),
        markets_(markets),
        inbox_(inbox),
        clock_(std::move(clock)) {}

  std::optional<ChannelError> authorize(const Channel& channel, const std::string& token) const;
  // Accounts anyone may follow without a token (the pools: their books are public).
  std::function<bool(int64_t)> public_account;
  // The account's pool share records, carried by its positions channel.
  std::function<Json(int64_t)> shares_of;
  // Sends share records on the account's positions channel (after a mint, burn or stake).
  void sharesChanged(int64_t account, Json shares) {
    publish("account_all_positions_fe", account, Json{{"positions", Json::object()}, {"shares", std::move(shares)}});
  }
  Json snapshot(const Channel& channel) const;

  // `update/account_tx` with this record; later by `delay_ms`, dropped when negative.
  void pushTx(const TxRecord& record, int delay_ms);
  // The updates of every channel the change touches: orders, positions, fills,
  // liquidation notifications, balances.
  void accountChanged(const AccountChange& change);
  // Keeps a notification for the account until it is acknowledged, and sends it on its channel.
  void notify(int64_t account, Json record);

  static Channel channelOf(const std::string& kind, int64_t account);

 private:
  // `update/<kind>` on the account's channel of that kind.
  void publish(const std::string& kind, int64_t account, const Json& payload);

  boost::asio::io_context& io_;
  StreamHub& hub_;
  const TxEngine& engine_;
  const AuthGate& auth_;
  const Trading& trading_;
  const AccountJson& json_;
  const MarketData& markets_;
  NotificationInbox& inbox_;
  std::function<int64_t()> clock_;
};

inline constexpr int kAccountTxSnapshotSize = 50;

}  // namespace qdx
