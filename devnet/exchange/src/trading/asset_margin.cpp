/*
 * Moves part of a non-USDC asset between an account's spot holding and the margin it backs.
 * moveAssetMargin runs its checks first and writes margined_assets last, so a refusal leaves the
 * account untouched. It books only the margin side; the signed result still has to be applied to
 * the spot holding by the caller.
 */
#include "trading/asset_margin.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "market/reference_data.hpp"
#include "trading/account_config.hpp"
#include "trading/route_transfer.hpp"

namespace qdx {

bool isAssetMarginTransfer(const quorlin::tx::L2TransferTxInfo& t) {
  return t.ToAccountIndex == t.AccountIndex && t.AssetIndex != kUsdcAssetIndex && t.FromRouteType != t.ToRouteType;
}

std::variant<double, TxRefusal> moveAssetMargin(Account& a, const quorlin::tx::L2TransferTxInfo& t,
                                                const MarginRoom& room) {
  if (t.FromRouteType > kRouteSpot || t.ToRouteType > kRouteSpot)
    return TxRefusal{kInvalidParam, "invalid parameter: route"};
  const AssetSpec* asset = referenceAsset(t.AssetIndex);
  if (!asset) return TxRefusal{kInvalidParam, "invalid parameter: asset"};
  // Only an asset the unified account has chosen as margin may back it.
  if (a.trading_mode != kUnifiedMode || !a.margin_assets.count(t.AssetIndex))
    return TxRefusal{kInvalidMarginMode, "invalid margin mode"};
  if (t.Amount <= 0) return TxRefusal{kInvalidCollateralAmount, "invalid collateral amount"};
  if (t.USDCFee != 0) return TxRefusal{kInvalidFee, "invalid fee"};
  const double units = double(t.Amount) / std::pow(10.0, asset->decimals);
  // Half of the asset's smallest unit: it absorbs floating-point error, yet a request one whole
  // unit too large is still refused.
  const double eps = 0.5 / std::pow(10.0, asset->decimals);
  auto it = a.margined_assets.find(t.AssetIndex);
  const double margined = it == a.margined_assets.end() ? 0 : it->second;
  if (t.ToRouteType == kRoutePerps) {
    // An asset without a supply cap counts as capped at 0, so nothing of it can become margin.
    const double cap = asset->user_supply_cap.empty() ? 0 : std::stod(asset->user_supply_cap);
    if (units > room.held + eps || margined + units > cap + eps)
      return TxRefusal{kNotEnoughCollateral, "not enough collateral"};
    a.margined_assets[t.AssetIndex] = margined + units;
    return -units;
  }
  if (units > margined + eps) return TxRefusal{kNotEnoughCollateral, "not enough collateral"};
  // What leaves the margin may not be what the open positions and orders stand on.
  const double released = units * room.index_price * std::stod(asset->loan_to_value);
  if (released > room.free_margin + 1e-9) return TxRefusal{kNotEnoughCollateral, "not enough collateral"};
  // The tolerance lets units exceed margined by a hair; the clamp keeps the stored amount from
  // going negative.
  a.margined_assets[t.AssetIndex] = std::max(0.0, margined - units);
  return units;
}

}  // namespace qdx
