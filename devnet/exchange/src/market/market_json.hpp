/*
 * Declares the builders that turn market data into JSON, each returning a new value. A builder
 * given a MarketSpec uses that spec's decimals to scale integer units, so the spec must describe
 * the same market as the record beside it.
 */
#pragma once
// The models' JSON for markets, books, trades, candles, statistics, assets and
// tokens, with prices, sizes and amounts as decimal texts.
#include <cstdint>

#include "common/wire.hpp"
#include "market/candles.hpp"
#include "market/market_data.hpp"
#include "market/order_book.hpp"
#include "market/reference_data.hpp"

namespace qdx {

Json perpDetailJson(const MarketSpec& m, const MarketStats& s);
Json spotDetailJson(const MarketSpec& m, const MarketStats& s);
Json orderBookInfoJson(const MarketSpec& m);

Json tradeJson(const TradePrint& t, const MarketSpec& m);
Json levelsJson(const std::vector<Level>& levels, const MarketSpec& m);
Json bookJson(const std::vector<Level>& asks, const std::vector<Level>& bids, const MarketSpec& m);
// `rank` is the level's position on its side and becomes part of the order index.
Json bookOrderJson(const Level& level, const MarketSpec& m, bool ask, int rank);

// Gives prices and volumes as JSON numbers; candlestickJson gives them as texts.
Json candleJson(const Bar& b, const MarketSpec& m);
Json markCandleJson(const MarkBar& b, const MarketSpec& m);
Json candlestickJson(const Bar& b, const MarketSpec& m);

Json marketStatsJson(const MarketSpec& m, const MarketStats& s);
Json spotMarketStatsJson(const MarketSpec& m, const MarketStats& s);
Json assetStatsJson(const AssetSpec& a, double index_price);
Json assetDetailJson(const AssetSpec& a, double index_price);
Json tokenJson(const TokenSpec& t);

}  // namespace qdx
