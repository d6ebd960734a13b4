#pragma once
// The private channels of an account: who may subscribe (a valid token for that
// account), their snapshots, and the pushes of transactions and account changes.
#include <boost/asio/io_context.hpp>
#include <functional>
#include <optional>
#include <string>

#include "accounts.hpp"
#include "auth_token.hpp"
#include "stream_channels.hpp"
#include "stream_hub.hpp"
#include "tx_engine.hpp"
#include "wire.hpp"

namespace qdx {

class AccountChannels {
 public:
  // Snapshot of a channel other than account_tx; empty shapes when none is set.
  using Snapshot = std::function<Json(const Channel&)>;

  AccountChannels(boost::asio::io_context& io, StreamHub& hub, TxEngine& engine, AuthGate& auth)
      : io_(io), hub_(hub), engine_(engine), auth_(auth) {}

  std::optional<ChannelError> authorize(const Channel& channel, const std::string& token) const;
  Json snapshot(const Channel& channel) const;
  void setSnapshot(Snapshot snapshot) { snapshot_ = std::move(snapshot); }

  // `update/account_tx` with this record; later by `delay_ms`, dropped when negative.
  void pushTx(const TxRecord& record, int delay_ms);
  // `update/<kind>` on the account's channel of that kind.
  void publish(const std::string& kind, int64_t account, Json payload);

  static Channel channelOf(const std::string& kind, int64_t account);

 private:
  boost::asio::io_context& io_;
  StreamHub& hub_;
  TxEngine& engine_;
  AuthGate& auth_;
  Snapshot snapshot_;
};

inline constexpr int kAccountTxSnapshotSize = 50;

}  // namespace qdx
