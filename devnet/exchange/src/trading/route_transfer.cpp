#include "trading/route_transfer.hpp"

#include <algorithm>

namespace qdx {

bool isRouteTransfer(const quorlin::tx::L2TransferTxInfo& t) {
  return t.ToAccountIndex == t.AccountIndex && t.AssetIndex == kUsdcAssetIndex && t.FromRouteType != t.ToRouteType;
}

std::optional<TxRefusal> transferBetweenRoutes(Account& account, const quorlin::tx::L2TransferTxInfo& t,
                                               int64_t free_collateral) {
  // A unified account's USDC is one balance: there is nothing to move between its routes.
  if (account.unified()) return TxRefusal{kInvalidMarginMode, "invalid margin mode"};
  if (t.Amount <= 0) return TxRefusal{kInvalidCollateralAmount, "invalid collateral amount"};
  // Between one's own routes nothing is charged; a fee would have nowhere to go.
  if (t.USDCFee != 0) return TxRefusal{kInvalidFee, "invalid fee"};
  if (t.FromRouteType == kRoutePerps) {
    if (t.Amount > std::min(account.collateral, free_collateral))
      return TxRefusal{kNotEnoughCollateral, "not enough collateral"};
    account.collateral -= t.Amount;
    account.spot_usdc += t.Amount;
  } else {
    if (t.Amount > account.spot_usdc) return TxRefusal{kNotEnoughCollateral, "not enough collateral"};
    account.spot_usdc -= t.Amount;
    account.collateral += t.Amount;
  }
  return std::nullopt;
}

}  // namespace qdx
