#pragma once
// The markets, assets and tokens this exchange holds: a handful taken from the
// client's built-in reference tables, with the same ids, symbols and decimals.
#include <cstdint>
#include <string>
#include <vector>

namespace qdx {

enum class MarketKind { Perp, Spot };

struct MarginFractions {
  int default_initial = 0, min_initial = 0, maintenance = 0, closeout = 0;
};

struct MarketSpec {
  int id = 0;
  std::string symbol;
  MarketKind kind = MarketKind::Perp;
  int base_asset_id = 0;
  int quote_asset_id = 0;
  bool active = true;
  // Listed for trading; a delisted market reads "inactive" and takes reduce-only orders only.
  bool listed = true;
  // Funding payments a position pays here are discounted by this fraction (a rebate owed, not paid).
  double funding_discount = 0;
  int size_decimals = 0;
  int price_decimals = 0;
  int quote_decimals = 6;
  std::string min_base_amount;
  std::string min_quote_amount;
  std::string order_quote_limit;
  std::string liquidation_fee;
  bool maker_fee_enabled = true;
  bool taker_fee_enabled = true;
  MarginFractions fractions;
  int strategy_index = 0;
  std::string funding_clamp_small, funding_clamp_big, base_interest_rate;
  int margin_mode = 0;  // 0: cross allowed, 1: isolated only
  bool force_reduce_only = false;
  bool rfq_enabled = false;
  // Seed of the price process: the level the market trades around.
  double reference_price = 0;
  // Distance between resting book levels, in price units.
  int64_t book_step = 1;
  // Smallest order size, in size units.
  int64_t min_base_units = 1;

  bool isSpot() const { return kind == MarketKind::Spot; }
  bool tradable() const { return active && listed; }
  const char* typeText() const { return isSpot() ? "spot" : "perp"; }
};

struct AssetSpec {
  int id = 0;
  std::string symbol;
  int l1_decimals = 18;
  int decimals = 8;
  std::string min_transfer_amount;
  std::string min_withdrawal_amount;
  bool margin_enabled = false;
  int price_decimals = 2;
  std::string l1_address;
  std::string loan_to_value{"0.0000"}, liquidation_threshold{"0.0000"}, liquidation_factor{"0.0000"};
  std::string liquidation_fee{"0.000000"};
  std::string global_supply_cap{"0"}, user_supply_cap{"0"};
  // Market whose price is this asset's index price; -1 for the quote asset.
  int price_market = -1;
};

struct TokenSpec {
  std::string symbol;
  std::string name;
  std::string market;  // "PERPS" or "SPOT"
  std::vector<std::string> categories;
  bool allowed_for_markets = true;
  bool allowed_as_asset = false;
  // The public price services' ids of the token; empty where a service does not know it.
  std::string gecko_id, paprika_id;
};

const std::vector<MarketSpec>& referenceMarkets();
const std::vector<AssetSpec>& referenceAssets();
const AssetSpec* referenceAsset(int id);  // null for an asset this exchange does not hold
const std::vector<TokenSpec>& referenceTokens();

// Deployment settings the client only displays or passes on.
inline constexpr const char* kRollupContractAddress = "0x0000000000000000000000000000000000000304";
inline constexpr const char* kUsdcContractAddress = "0x0000000000000000000000000000000000000003";
inline constexpr int kChainId = 304;

}  // namespace qdx
