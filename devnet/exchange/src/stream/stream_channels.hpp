#pragma once
// Stream channel names: what a subscribe names, and how replies write it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/error_codes.hpp"

namespace qdx {

enum class ChannelKind {
  MarketStats,
  SpotMarketStats,
  AssetStats,
  Height,
  Trades,
  OrderBook,
  Candle,
  MarkPriceCandle,
  Account,  // the seven private channels of an account
  Pool,     // pool_info and pool_data
};

struct Channel {
  ChannelKind kind{};
  std::string name;  // as the client writes it, indexes after "/"
  std::string wire;  // as replies write it, indexes after ":"
  std::string type;  // the kind word of "subscribed/<type>" and "update/<type>"
  int market = -1;
  int64_t account = -1;  // account channels
  std::string period;
};

struct ChannelError {
  int code;
  std::string message;
};

// Parses a channel name; unknown names and markets come back as an error.
std::optional<Channel> parseChannel(std::string_view name, const std::function<bool(int)>& knownMarket,
                                    ChannelError& error);

}  // namespace qdx
