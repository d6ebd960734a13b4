/*
 * Turns market specs, statistics, books, trades, candles, assets and tokens into JSON values. The
 * builders are free functions that leave their arguments unchanged and keep no state, so they can
 * be called in any order. The perp, spot and order-book details start from one shared set of
 * market fields, and the first two then add the same daily figures. Integer prices and sizes are
 * scaled by the decimals of the given market, so a record must be paired with the spec of its own
 * market. Fields with no live figure behind them get constants.
 */
#include "market/market_json.hpp"

#include <cmath>

#include "common/decimal.hpp"

namespace qdx {
namespace {

// Text for a price held as a double, with the market's own number of decimals; prices in integer
// units go through formatScaled instead.
std::string priceText(const MarketSpec& m, double price) { return formatFixed(price, m.price_decimals); }

// Build-time style statistics that the details carry beside the market's fields.
void addDailyFigures(Json& j, const MarketStats& s) {
  // The figures go in as MarketStats holds them, without the fixed decimals that marketStatsJson
  // gives the last price and the daily change.
  j["last_trade_price"] = s.last_trade_price;
  j["daily_trades_count"] = s.daily_trades;
  j["daily_base_token_volume"] = s.daily_base_volume;
  j["daily_quote_token_volume"] = s.daily_quote_volume;
  j["daily_price_low"] = s.daily_low;
  j["daily_price_high"] = s.daily_high;
  j["daily_price_change"] = s.daily_change_percent;
}

// A key added here appears in the perp, spot and order-book details alike.
Json commonFields(const MarketSpec& m) {
  Json j;
  j["symbol"] = m.symbol;
  j["market_id"] = m.id;
  j["market_type"] = m.typeText();
  j["base_asset_id"] = m.base_asset_id;
  j["quote_asset_id"] = m.quote_asset_id;
  // A market must be both active and listed to read "active"; MKR, whose active flag is off, reads
  // "inactive".
  j["status"] = m.tradable() ? "active" : "inactive";
  // The fee rates are fixed texts that ignore the enabled flags, so a market with a flag on still
  // shows a zero rate.
  j["taker_fee"] = "0.0000";
  j["is_taker_fee_enabled"] = m.taker_fee_enabled;
  j["maker_fee"] = "0.0000";
  j["is_maker_fee_enabled"] = m.maker_fee_enabled;
  j["liquidation_fee"] = m.liquidation_fee;
  j["min_base_amount"] = m.min_base_amount;
  j["min_quote_amount"] = m.min_quote_amount;
  j["order_quote_limit"] = m.order_quote_limit;
  j["supported_size_decimals"] = m.size_decimals;
  j["supported_price_decimals"] = m.price_decimals;
  j["supported_quote_decimals"] = m.quote_decimals;
  return j;
}

// Derives a repeatable hex text of `digits` characters, so the same trade gets the same hash each
// time it is built. Each outer round scrambles x and yields up to 16 digits, lowest four bits
// first; 80 digits take five rounds.
std::string hexId(uint64_t a, uint64_t b, size_t digits) {
  static const char* hex = "0123456789abcdef";
  std::string s;
  // Multiplication binds tighter than ^, so `a` is spread over the word before `b` is mixed in.
  // The arithmetic is unsigned, so overflow simply wraps.
  uint64_t x = a * 0x9e3779b97f4a7c15ULL ^ b;
  while (s.size() < digits) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 29;
    // The second condition stops inside a word when `digits` is not a multiple of 16: 20 digits
    // take 16 from the first round and 4 from the second.
    for (int i = 0; i < 16 && s.size() < digits; ++i) s.push_back(hex[(x >> (i * 4)) & 15]);
  }
  return s;
}

}  // namespace

Json perpDetailJson(const MarketSpec& m, const MarketStats& s) {
  Json j = commonFields(m);
  // Repeats the supported_ decimals from commonFields under a second pair of keys, so both pairs
  // must keep the same source.
  j["size_decimals"] = m.size_decimals;
  j["price_decimals"] = m.price_decimals;
  j["quote_multiplier"] = 1;
  j["default_initial_margin_fraction"] = m.fractions.default_initial;
  j["min_initial_margin_fraction"] = m.fractions.min_initial;
  j["maintenance_margin_fraction"] = m.fractions.maintenance;
  j["closeout_margin_fraction"] = m.fractions.closeout;
  addDailyFigures(j, s);
  j["open_interest"] = s.open_interest;
  j["daily_chart"] = Json::object();
  // A delisted market is reported as reduce-only even when its own flag is unset, and a discount
  // above zero is what turns the funding discount flag on.
  j["market_config"] = Json{{"market_margin_mode", m.margin_mode},
                            {"insurance_fund_account_index", 0},
                            {"liquidation_mode", 0},
                            {"force_reduce_only", m.force_reduce_only || !m.listed},
                            {"trading_hours", ""},
                            {"funding_fee_discounts_enabled", m.funding_discount > 0},
                            {"hidden", false},
                            {"rfq_enabled", m.rfq_enabled}};
  j["strategy_index"] = m.strategy_index;
  j["funding_clamp_small"] = m.funding_clamp_small;
  j["funding_clamp_big"] = m.funding_clamp_big;
  j["base_interest_rate"] = m.base_interest_rate;
  return j;
}

// Leaves out what only the perp details carry: margin fractions, open interest, funding clamps and
// the market_config block.
Json spotDetailJson(const MarketSpec& m, const MarketStats& s) {
  Json j = commonFields(m);
  j["size_decimals"] = m.size_decimals;
  j["price_decimals"] = m.price_decimals;
  addDailyFigures(j, s);
  j["daily_chart"] = Json::object();
  return j;
}

Json orderBookInfoJson(const MarketSpec& m) { return commonFields(m); }

Json tradeJson(const TradePrint& t, const MarketSpec& m) {
  // Works in doubles, so the product of size and price cannot overflow an integer. With 4 size and
  // 2 price decimals, size 50 and price 320005 become 0.005 and 3200.05, which gives 16.00025.
  const double usd =
      double(t.size) / double(pow10i(m.size_decimals)) * double(t.price) / double(pow10i(m.price_decimals));
  // Counterparties are the exchange's two market-making accounts.
  const int64_t ask_order = t.id * 2 + 1, bid_order = t.id * 2 + 2;
  Json j;
  j["trade_id"] = t.id;
  j["trade_id_str"] = std::to_string(t.id);
  // The market id is mixed in because trade ids are derived from the time slot and repeat between
  // markets.
  j["tx_hash"] = hexId(uint64_t(t.id), uint64_t(m.id), 80);
  j["type"] = "trade";
  j["market_id"] = m.id;
  j["size"] = formatScaled(t.size, m.size_decimals);
  j["price"] = formatScaled(t.price, m.price_decimals);
  j["usd_amount"] = formatFixed(usd, 6);
  // Order ids are derived from the trade id, which keeps them distinct within a market: trade 10
  // gives ask 21 and bid 22, trade 11 gives 23 and 24.
  j["ask_id"] = ask_order;
  j["ask_id_str"] = std::to_string(ask_order);
  j["bid_id"] = bid_order;
  j["bid_id_str"] = std::to_string(bid_order);
  j["ask_client_id"] = 0;
  j["ask_client_id_str"] = "0";
  j["bid_client_id"] = 0;
  j["bid_client_id_str"] = "0";
  // bookOrderJson names the same owners, 11 for asks and 12 for bids, so the two places must
  // change together.
  j["ask_account_id"] = 11;
  j["bid_account_id"] = 12;
  j["is_maker_ask"] = t.maker_is_ask;
  j["block_height"] = MarketData::height(t.timestamp_ms);
  j["timestamp"] = t.timestamp_ms;
  j["taker_fee"] = 0;
  j["taker_position_size_before"] = "0";
  j["taker_entry_quote_before"] = "0";
  j["taker_initial_margin_fraction_before"] = 0;
  j["taker_position_sign_changed"] = false;
  j["maker_fee"] = 0;
  j["maker_position_size_before"] = "0";
  j["maker_entry_quote_before"] = "0";
  j["maker_initial_margin_fraction_before"] = 0;
  j["maker_position_sign_changed"] = false;
  // Microseconds, unlike the millisecond timestamp above: 5000 becomes 5000000.
  j["transaction_time"] = t.timestamp_ms * 1000;
  j["ask_account_pnl"] = "0";
  j["bid_account_pnl"] = "0";
  j["integrator_taker_fee"] = 0;
  j["integrator_taker_fee_collector_index"] = 0;
  j["integrator_maker_fee"] = 0;
  j["integrator_maker_fee_collector_index"] = 0;
  j["taker_allocated_margin_usdc_before"] = "0";
  j["taker_allocated_margin_usdc_after"] = "0";
  j["maker_allocated_margin_usdc_before"] = "0";
  j["maker_allocated_margin_usdc_after"] = "0";
  return j;
}

// Keeps the order of the input, so asks stay ascending and bids descending. An empty side still
// gives an array.
Json levelsJson(const std::vector<Level>& levels, const MarketSpec& m) {
  Json a = Json::array();
  // A deleted level says so with the plain text "0".
  for (const auto& l : levels)
    a.push_back(Json{{"price", formatScaled(l.price, m.price_decimals)},
                     {"size", l.size == 0 ? std::string("0") : formatScaled(l.size, m.size_decimals)}});
  return a;
}

// Takes the two sides separately, so it fits the lists of a whole Book and those of a BookDelta.
Json bookJson(const std::vector<Level>& asks, const std::vector<Level>& bids, const MarketSpec& m) {
  return Json{{"asks", levelsJson(asks, m)}, {"bids", levelsJson(bids, m)}};
}

// Presents a whole price level as a single order that has not been filled, which is why the
// initial and remaining amounts are equal.
Json bookOrderJson(const Level& level, const MarketSpec& m, bool ask, int rank) {
  // The index comes from side and rank, not price: rank 3 is 1000003 for an ask and 2000003 for a
  // bid. The sides stay apart while rank is below 1000000, and a level that changes rank changes
  // its index.
  const int64_t order_index = (ask ? 1'000'000 : 2'000'000) + rank;
  Json j;
  j["order_index"] = order_index;
  j["order_id"] = std::to_string(order_index);
  j["owner_account_index"] = ask ? 11 : 12;
  j["initial_base_amount"] = formatScaled(level.size, m.size_decimals);
  j["remaining_base_amount"] = formatScaled(level.size, m.size_decimals);
  j["price"] = formatScaled(level.price, m.price_decimals);
  j["order_expiry"] = 0;
  j["transaction_time"] = 0;
  return j;
}

// Prices and volumes are JSON numbers here, whereas candlestickJson gives texts for the same Bar.
// The upper-case price keys repeat the lower-case ones, but v is the base volume and V the quote
// volume.
Json candleJson(const Bar& b, const MarketSpec& m) {
  const double ps = double(pow10i(m.price_decimals));
  Json j;
  j["t"] = b.t;
  j["o"] = double(b.open) / ps;
  j["h"] = double(b.high) / ps;
  j["l"] = double(b.low) / ps;
  j["c"] = double(b.close) / ps;
  j["O"] = double(b.open) / ps;
  j["H"] = double(b.high) / ps;
  j["L"] = double(b.low) / ps;
  j["C"] = double(b.close) / ps;
  j["v"] = double(b.base_volume) / double(pow10i(m.size_decimals));
  // Scaling up, rounding and scaling back keeps six decimals: 1.23456789 becomes 1.234568.
  j["V"] = std::round(b.quote_volume * 1e6) / 1e6;
  j["i"] = b.last_trade_id;
  return j;
}

// Mark bars carry a sample count where trade bars carry volumes and a last trade id.
Json markCandleJson(const MarkBar& b, const MarketSpec& m) {
  const double ps = double(pow10i(m.price_decimals));
  return Json{{"t", b.t},
              {"o", double(b.open) / ps},
              {"h", double(b.high) / ps},
              {"l", double(b.low) / ps},
              {"c", double(b.close) / ps},
              {"sc", b.samples}};
}

Json candlestickJson(const Bar& b, const MarketSpec& m) {
  Json j;
  j["timestamp"] = b.t;
  j["open"] = formatScaled(b.open, m.price_decimals);
  j["high"] = formatScaled(b.high, m.price_decimals);
  j["low"] = formatScaled(b.low, m.price_decimals);
  j["close"] = formatScaled(b.close, m.price_decimals);
  // The raw fields copy the texts stored just above, so these lines must stay after them.
  j["open_raw"] = j["open"];
  j["high_raw"] = j["high"];
  j["low_raw"] = j["low"];
  j["close_raw"] = j["close"];
  j["volume0"] = formatScaled(b.base_volume, m.size_decimals);
  j["volume1"] = formatFixed(b.quote_volume, 6);
  j["last_trade_id"] = b.last_trade_id;
  j["trade_count"] = b.trades;
  return j;
}

// Prices, open interest, funding rate and daily change become fixed-decimal texts, while the daily
// high, low, volumes and trade count go in as held.
Json marketStatsJson(const MarketSpec& m, const MarketStats& s) {
  Json j;
  j["market_id"] = m.id;
  j["symbol"] = m.symbol;
  j["index_price"] = priceText(m, s.index_price);
  j["mark_price"] = priceText(m, s.mark_price);
  j["mid_price"] = priceText(m, s.mid_price);
  j["last_trade_price"] = priceText(m, s.last_trade_price);
  j["open_interest"] = formatFixed(s.open_interest, 6);
  // No cap: 0 reads as "no limit".
  j["open_interest_limit"] = "0";
  j["current_funding_rate"] = formatFixed(s.funding_rate_percent, 4);
  j["funding_clamp_small"] = m.funding_clamp_small;
  j["funding_clamp_big"] = m.funding_clamp_big;
  j["daily_price_change"] = formatFixed(s.daily_change_percent, 2);
  j["daily_price_high"] = s.daily_high;
  j["daily_price_low"] = s.daily_low;
  j["daily_base_token_volume"] = s.daily_base_volume;
  j["daily_quote_token_volume"] = s.daily_quote_volume;
  j["daily_trades_count"] = s.daily_trades;
  return j;
}

// Matches marketStatsJson without the mark price, open interest and funding fields.
Json spotMarketStatsJson(const MarketSpec& m, const MarketStats& s) {
  Json j;
  j["market_id"] = m.id;
  j["symbol"] = m.symbol;
  j["index_price"] = priceText(m, s.index_price);
  j["mid_price"] = priceText(m, s.mid_price);
  j["last_trade_price"] = priceText(m, s.last_trade_price);
  j["daily_price_change"] = formatFixed(s.daily_change_percent, 2);
  j["daily_price_high"] = s.daily_high;
  j["daily_price_low"] = s.daily_low;
  j["daily_base_token_volume"] = s.daily_base_volume;
  j["daily_quote_token_volume"] = s.daily_quote_volume;
  j["daily_trades_count"] = s.daily_trades;
  return j;
}

// The caller supplies the index price; the asset, not a market, decides how many decimals it
// shows.
Json assetStatsJson(const AssetSpec& a, double index_price) {
  return Json{{"asset_id", a.id},
              {"symbol", a.symbol},
              {"index_price", formatFixed(index_price, a.price_decimals)},
              {"total_supplied", "0"}};
}

Json assetDetailJson(const AssetSpec& a, double index_price) {
  Json j;
  j["asset_id"] = a.id;
  j["symbol"] = a.symbol;
  j["l1_decimals"] = a.l1_decimals;
  j["decimals"] = a.decimals;
  j["min_transfer_amount"] = a.min_transfer_amount;
  j["min_withdrawal_amount"] = a.min_withdrawal_amount;
  j["margin_mode"] = a.margin_enabled ? "enabled" : "disabled";
  j["index_price"] = formatFixed(index_price, a.price_decimals);
  j["price_decimals"] = a.price_decimals;
  j["l1_address"] = a.l1_address;
  j["loan_to_value"] = a.loan_to_value;
  j["liquidation_threshold"] = a.liquidation_threshold;
  j["liquidation_factor"] = a.liquidation_factor;
  j["liquidation_fee"] = a.liquidation_fee;
  j["global_supply_cap"] = a.global_supply_cap;
  j["user_supply_cap"] = a.user_supply_cap;
  j["total_supplied"] = "0";
  return j;
}

Json tokenJson(const TokenSpec& t) {
  std::string logo;
  // "ETH/USDC" becomes "eth_usdc", so the name holds no path separator. The cast matters because
  // tolower is undefined for negative char values.
  for (char c : t.symbol) logo.push_back(c == '/' ? '_' : char(std::tolower(static_cast<unsigned char>(c))));
  Json j;
  j["symbol"] = t.symbol;
  j["name"] = t.name;
  j["logo"] = logo;
  j["logo_extension"] = "svg";
  j["description_key"] = logo;
  j["gecko_id"] = t.gecko_id;
  j["paprika_id"] = t.paprika_id;
  j["market"] = t.market;
  j["asset_type"] = "CRYPTO";
  j["categories"] = t.categories;
  j["is_allowed_mainnet"] = t.allowed_for_markets;
  j["is_asset_allowed_mainnet"] = t.allowed_as_asset;
  return j;
}

}  // namespace qdx
