/*
 * Holds the fixed tables of markets, assets and tokens. Small helpers fill in the values that
 * entries of one kind share, the build functions then adjust single entries, and the accessors
 * build each table on first use and hand out the same read-only copy afterwards. The tables refer
 * to one another by id: spot markets name their base and quote assets, and assets name the market
 * that prices them. A changed id must therefore be changed in the other table too.
 */
#include "market/reference_data.hpp"

#include <cstdio>

#include "common/decimal.hpp"

namespace qdx {
namespace {

// Applies to a market whose entry passes no quote limit of its own.
constexpr const char* kNoQuoteLimit = "281474976.710655";

// Base and quote asset ids stay at 0 for perps; only the spot helper sets them. `step` is in price
// units, so 10 with 2 price decimals is a distance of 0.10.
MarketSpec perp(int id, std::string symbol, int size_decimals, int price_decimals, std::string min_base,
                MarginFractions fractions, double price, int64_t step, std::string quote_limit = kNoQuoteLimit) {
  MarketSpec m;
  m.id = id;
  m.symbol = std::move(symbol);
  m.kind = MarketKind::Perp;
  m.size_decimals = size_decimals;
  m.price_decimals = price_decimals;
  m.min_base_amount = std::move(min_base);
  m.min_quote_amount = "10.000000";
  m.order_quote_limit = std::move(quote_limit);
  m.liquidation_fee = "1.0000";
  m.fractions = fractions;
  m.strategy_index = 2;
  m.funding_clamp_small = "0.0500";
  m.funding_clamp_big = "4.0000";
  m.base_interest_rate = "0.0100";
  m.reference_price = price;
  m.book_step = step;
  // Reads the member because the parameter has already been moved from. "0.0050" with 4 size
  // decimals gives 50 units; a text that does not parse falls back to 1.
  m.min_base_units = parseScaled(m.min_base_amount, size_decimals).value_or(1);
  return m;
}

MarketSpec spot(int id, std::string symbol, int base_asset, int size_decimals, int price_decimals, std::string min_base,
                double price, int64_t step, std::string quote_limit = kNoQuoteLimit) {
  MarketSpec m;
  m.id = id;
  m.symbol = std::move(symbol);
  m.kind = MarketKind::Spot;
  m.base_asset_id = base_asset;
  // Asset 3 is USDC in buildAssets, the quote side of every spot market here.
  m.quote_asset_id = 3;
  m.size_decimals = size_decimals;
  m.price_decimals = price_decimals;
  m.min_base_amount = std::move(min_base);
  m.min_quote_amount = "10.000000";
  m.order_quote_limit = std::move(quote_limit);
  m.liquidation_fee = "0.0000";
  m.reference_price = price;
  m.book_step = step;
  m.min_base_units = parseScaled(m.min_base_amount, size_decimals).value_or(1);
  return m;
}

// Ids are not positions in the vector: LINK has id 8 but sits at index 5, so a market must be
// found by its id.
std::vector<MarketSpec> buildMarkets() {
  std::vector<MarketSpec> v;
  auto eth = perp(0, "ETH", 4, 2, "0.0050", {500, 200, 120, 80}, 3200.0, 10);
  eth.rfq_enabled = true;
  v.push_back(eth);
  auto btc = perp(1, "BTC", 5, 1, "0.00020", {500, 200, 120, 80}, 97000.0, 10);
  btc.rfq_enabled = true;
  v.push_back(btc);
  v.push_back(perp(2, "SOL", 3, 3, "0.050", {500, 400, 240, 160}, 180.0, 10));
  v.push_back(perp(3, "DOGE", 0, 6, "10", {1000, 1000, 600, 400}, 0.32, 20, "10000000.000000"));
  v.push_back(perp(4, "1000PEPE", 0, 6, "500", {1000, 1000, 600, 400}, 0.015, 2, "5000000.000000"));
  v.push_back(perp(8, "LINK", 1, 5, "1.0", {666, 500, 300, 200}, 23.0, 100));
  auto mkr = perp(28, "MKR", 4, 2, "0", {0, 0, 0, 0}, 1500.0, 10);
  mkr.active = false;
  mkr.taker_fee_enabled = false;
  mkr.maker_fee_enabled = false;
  mkr.min_base_amount = "0";
  mkr.min_quote_amount = "0";
  mkr.liquidation_fee = "0";
  mkr.funding_clamp_small = "0";
  mkr.funding_clamp_big = "0";
  mkr.base_interest_rate = "0";
  mkr.order_quote_limit = "0";
  // The helper derived the units from the text "0". levelSize multiplies by this value, and a size
  // of 0 would read as a deleted level, so it is set to 1.
  mkr.min_base_units = 1;
  v.push_back(mkr);
  auto qrn = perp(120, "QRN", 1, 5, "1.0", {1000, 1000, 600, 400}, 2.4, 50);
  qrn.maker_fee_enabled = false;
  v.push_back(qrn);
  // The third argument is the base asset id, here 1 for ETH in buildAssets.
  v.push_back(spot(2048, "ETH/USDC", 1, 4, 2, "0.0050", 3200.0, 10, "2500000.000000"));
  auto qrn_spot = spot(2049, "QRN/USDC", 2, 2, 4, "1.00", 2.4, 5);
  qrn_spot.min_quote_amount = "0.001000";
  v.push_back(qrn_spot);
  v.push_back(spot(2050, "LINK/USDC", 5, 1, 3, "1.0", 23.0, 10));
  return v;
}

// `price_market` is the id of the market that gives the index price, or -1 for none. Withdrawals
// start with the same minimum as transfers, and an entry can override it, as QRN does.
AssetSpec asset(int id, std::string symbol, int decimals, std::string min_transfer, int price_market) {
  AssetSpec a;
  a.id = id;
  a.symbol = std::move(symbol);
  a.decimals = decimals;
  // Copied here and moved on the next line; swapping the two would copy from a moved-from string.
  a.min_transfer_amount = min_transfer;
  a.min_withdrawal_amount = std::move(min_transfer);
  a.price_market = price_market;
  // Room for "0x", 40 digits and the terminating null. The id is printed in decimal and padded
  // with zeros, which gives each asset a distinct placeholder address.
  char address[43];
  std::snprintf(address, sizeof address, "0x%040d", id);
  a.l1_address = address;
  return a;
}

std::vector<AssetSpec> buildAssets() {
  std::vector<AssetSpec> v;
  auto eth = asset(1, "ETH", 8, "0.001", 0);
  eth.margin_enabled = true;
  eth.l1_address = "0x0000000000000000000000000000000000000000";
  eth.loan_to_value = "0.5000";
  eth.liquidation_threshold = "0.7500";
  eth.liquidation_factor = "0.9500";
  eth.liquidation_fee = "0.020000";
  eth.global_supply_cap = "2000";
  eth.user_supply_cap = "50";
  v.push_back(eth);
  auto qrn = asset(2, "QRN", 8, "0.00000001", 120);
  qrn.min_withdrawal_amount = std::string("1");
  // Matches the 5 price decimals of market 120, which prices this asset; LINK below does the same
  // with market 8.
  qrn.price_decimals = 5;
  v.push_back(qrn);
  auto usdc = asset(3, "USDC", 6, "1", -1);
  usdc.l1_decimals = 6;
  usdc.margin_enabled = true;
  usdc.l1_address = kUsdcContractAddress;
  usdc.loan_to_value = "1.0000";
  usdc.liquidation_threshold = "1.0000";
  usdc.liquidation_factor = "1.0000";
  usdc.price_decimals = 6;
  v.push_back(usdc);
  auto link = asset(5, "LINK", 8, "0.1", 8);
  link.price_decimals = 5;
  v.push_back(link);
  return v;
}

// Entries are filled by position, in the order of TokenSpec's fields. The two flags are
// allowed_for_markets then allowed_as_asset, and the last two texts are gecko_id then paprika_id;
// swapping either pair would still compile.
std::vector<TokenSpec> buildTokens() {
  // The price services' ids (devnet/services answers them): ETH, SOL and DOGE are known to
  // both, BTC only to the first, LINK only to the second, the rest to neither.
  return {
      {"BTC", "Bitcoin", "PERPS", {"MAJOR", "LAYER_1"}, true, false, "bitcoin", ""},
      {"DOGE", "Dogecoin", "PERPS", {"MEMES"}, true, false, "dogecoin", "doge-dogecoin"},
      {"ETH", "Ethereum", "PERPS", {"MAJOR", "LAYER_1"}, true, true, "ethereum", "eth-ethereum"},
      {"ETH/USDC", "Ethereum", "SPOT", {"MAJOR", "LAYER_1"}, true, false, "", ""},
      {"kPEPE", "Pepe", "PERPS", {"MEMES"}, true, false, "", ""},
      {"LINK", "Chainlink", "PERPS", {"DEFI"}, true, true, "", "link-chainlink"},
      {"LINK/USDC", "Chainlink", "SPOT", {"DEFI"}, true, false, "", ""},
      {"MKR", "Maker", "PERPS", {"DEFI"}, true, false, "", ""},
      {"QRN", "Quorlin", "PERPS", {"DEFI", "LAYER_2"}, true, true, "", ""},
      {"QRN/USDC", "Quorlin", "SPOT", {"DEFI", "LAYER_2"}, true, false, "", ""},
      {"SOL", "Solana", "PERPS", {"MAJOR"}, true, false, "solana", "sol-solana"},
      {"USDC", "USD Coin", "SPOT", {}, false, true, "", ""},
  };
}

}  // namespace

// The static local is built once, on the first call, even with several threads, and the reference
// stays valid until the program shuts down.
const std::vector<MarketSpec>& referenceMarkets() {
  static const std::vector<MarketSpec> markets = buildMarkets();
  return markets;
}

const std::vector<AssetSpec>& referenceAssets() {
  static const std::vector<AssetSpec> assets = buildAssets();
  return assets;
}

// Scans by id, since asset ids have gaps: 4 is unused and returns null, so callers must check. The
// pointer leads into the static table, which is never resized, and must not be freed.
const AssetSpec* referenceAsset(int id) {
  for (const AssetSpec& a : referenceAssets())
    if (a.id == id) return &a;
  return nullptr;
}

// Built once on first use, like the other tables, in the order buildTokens lists them.
const std::vector<TokenSpec>& referenceTokens() {
  static const std::vector<TokenSpec> tokens = buildTokens();
  return tokens;
}

}  // namespace qdx
