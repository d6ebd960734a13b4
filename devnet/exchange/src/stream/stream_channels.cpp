/*
 * Turns the channel name a client sends into a Channel, or into an error. The name is brought to
 * one spelling, split at its slashes, and its first part chooses which further parts are required.
 * Only the form, the market and the candle period are checked here; whether an account exists or
 * may be read is not.
 */
#include "stream/stream_channels.hpp"

#include <charconv>
#include <climits>
#include <cstdint>
#include <vector>

#include "market/candles.hpp"

namespace qdx {
namespace {

// Empty parts are kept, so "a//b" gives three, and an empty input still gives one, which makes
// parts[0] valid. The views point into the input, which must outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

// Account indexes run to 2^48 - 1 (pools live at the top); market ids are small.
std::optional<int64_t> toIndex(std::string_view s) {
  int64_t v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text has to be a number: "12x", an empty part and a value too large for 64 bits all
  // give nothing.
  if (ec != std::errc() || ptr != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

std::string wireName(std::string_view name) {
  std::string w(name);
  for (auto& c : w)
    if (c == '/') c = ':';
  return w;
}

}  // namespace

std::optional<Channel> parseChannel(std::string_view name, const std::function<bool(int)>& knownMarket,
                                    ChannelError& error) {
  // Filled in before any check so that each early return carries it. It is set on success too, so
  // callers must test the result, not the error.
  error = {kInvalidChannel, "Invalid Channel: " + std::string(name)};
  if (name.empty() || name.size() > 128) return std::nullopt;
  // Replies may name channels with ':'; accept it from clients too.
  std::string normal(name);
  // One spelling for both forms, so "trade_fe:3" and "trade_fe/3" end up with the same channel
  // name.
  for (auto& c : normal)
    if (c == ':') c = '/';
  // The parts are views into `normal`, so whatever the Channel keeps of them is copied into its
  // own strings.
  const auto parts = split(normal, '/');
  Channel ch;
  ch.name = normal;
  ch.wire = wireName(normal);
  const std::string_view head = parts[0];

  auto statsChannel = [&](ChannelKind kind, const char* type) -> std::optional<Channel> {
    if (parts.size() != 2 || parts[1] != "all") return std::nullopt;
    ch.kind = kind;
    ch.type = type;
    return ch;
  };
  if (head == "market_stats") return statsChannel(ChannelKind::MarketStats, "market_stats");
  if (head == "spot_market_stats") return statsChannel(ChannelKind::SpotMarketStats, "spot_market_stats");
  if (head == "asset_stats") return statsChannel(ChannelKind::AssetStats, "asset_stats");
  if (head == "height") {
    if (parts.size() != 1) return std::nullopt;
    ch.kind = ChannelKind::Height;
    ch.type = "height";
    return ch;
  }

  const bool market_channel =
      head == "trade_fe" || head == "order_book@tier2" || head == "candle" || head == "mark_price_candle";
  if (market_channel) {
    const bool candle = head == "candle" || head == "mark_price_candle";
    if (parts.size() != (candle ? 3u : 2u)) return std::nullopt;
    auto id = toIndex(parts[1]);
    // The range is tested before the cast, so a large index cannot wrap round to a known market's
    // id.
    if (!id || *id > INT32_MAX || !knownMarket(int(*id))) return std::nullopt;
    ch.market = int(*id);
    if (candle) {
      // StreamFeeds::candlePayload dereferences periodMs without a test, relying on this check.
      if (!periodMs(parts[2])) return std::nullopt;
      ch.period = std::string(parts[2]);
    }
    // The type can differ from the head: "order_book@tier2" is announced as plain "order_book".
    if (head == "trade_fe")
      ch.kind = ChannelKind::Trades, ch.type = "trade_fe";
    else if (head == "order_book@tier2")
      ch.kind = ChannelKind::OrderBook, ch.type = "order_book";
    else if (head == "candle")
      ch.kind = ChannelKind::Candle, ch.type = "candle";
    else
      ch.kind = ChannelKind::MarkPriceCandle, ch.type = "mark_price_candle";
    return ch;
  }

  static const std::string_view account_heads[] = {
      "account_tx",   "account_all_orders", "account_all_positions_fe",     "account_all_trades",
      "notification", "account_all_assets", "account_spot_avg_entry_prices"};
  for (auto a : account_heads) {
    if (head != a) continue;
    if (parts.size() != 2 || !toIndex(parts[1])) return std::nullopt;
    ch.kind = ChannelKind::Account;
    ch.account = *toIndex(parts[1]);
    ch.type = std::string(head);
    return ch;
  }
  if (head == "pool_info" || head == "pool_data") {
    if (parts.size() != 2 || !toIndex(parts[1])) return std::nullopt;
    // A pool is itself an account, so its index goes in the account field.
    ch.kind = ChannelKind::Pool;
    ch.account = *toIndex(parts[1]);
    ch.type = std::string(head);
    return ch;
  }
  return std::nullopt;
}

}  // namespace qdx
