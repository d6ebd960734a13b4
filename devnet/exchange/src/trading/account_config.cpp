/*
 * Applies the two account configuration transactions and checks orders placed with maker-only
 * keys. applyAccountConfig() picks the handler by the transaction's type, and each handler makes
 * all its checks before it touches the account, so a refusal leaves no partial change. The trading
 * mode governs the rest: margin assets can be chosen in unified mode alone, and must be cleared
 * before going back to classic.
 */
#include "trading/account_config.hpp"

#include <algorithm>

#include "common/decimal.hpp"
#include "market/reference_data.hpp"

namespace qdx {
namespace tx = quorlin::tx;

namespace {

constexpr int kUsdcAssetId = 3;

TxRefusal invalidMarginMode() { return TxRefusal{kInvalidMarginMode, "invalid margin mode"}; }

std::variant<Json, TxRefusal> changeMode(Account& a, int mode, const AccountHealth& health) {
  if (mode != kClassicMode && mode != kUnifiedMode)
    return TxRefusal{kInvalidTxInfo, "invalid tx info: account trading mode"};
  if (mode == a.trading_mode) return TxRefusal{kAccountTradingModeAlreadyInUse, "account trading mode already in use"};
  if (mode == kClassicMode) {
    // Back to separate balances only when nothing leans on the shared one.
    if (!a.margin_assets.empty()) return invalidMarginMode();
    if (health.has_open_spot_orders)
      return TxRefusal{kAccountHasOpenPositionsOrOrders, "account has open positions or orders"};
    // A value equal to the requirement is enough; just a smaller one refuses the switch.
    if (health.value < health.initial_requirement)
      return TxRefusal{kAccountIsBelowInitialMarginCantExecuteTransaction,
                       "account is below initial margin, can't execute transaction"};
  }
  a.trading_mode = mode;
  // Unified, spot and perpetual USDC are one margin balance; back in classic mode it all
  // stays on the perpetual route, from where the owner may move some to spot.
  Json moved = Json::array();
  // Recorded before the balance is zeroed below. Amounts have six decimals, so 2500000 stands for
  // 2.5 USDC; with nothing to move the list stays empty.
  if (a.spot_usdc != 0)
    moved.push_back(Json{{"asset_index", kUsdcAssetId}, {"moved_asset_amount", formatScaled(a.spot_usdc, 6)}});
  a.collateral += a.spot_usdc;
  a.spot_usdc = 0;
  return Json{{"account_trading_mode", mode}, {"asset_amounts", moved}};
}

std::variant<Json, TxRefusal> changeAssetMode(Account& a, int asset_id, int mode) {
  if (mode != 0 && mode != 1) return TxRefusal{kInvalidTxInfo, "invalid tx info: asset margin mode"};
  // USDC is refused here because its part in the shared balance follows from the trading mode, not
  // from this set.
  if (a.trading_mode != kUnifiedMode || asset_id == kUsdcAssetId) return invalidMarginMode();
  const AssetSpec* asset = referenceAsset(asset_id);
  if (!asset || !asset->margin_enabled) return invalidMarginMode();
  // Setting the mode an asset already has succeeds and changes nothing, as the container is a set.
  if (mode == 1)
    a.margin_assets.insert(asset_id);
  else
    a.margin_assets.erase(asset_id);
  return Json{{"asset_index", asset_id}, {"asset_margin_mode", mode}};
}

}  // namespace

std::optional<TxRefusal> makerOnlyRefusal(const Account& account, int api_key_index, const tx::OrderInfo& order) {
  constexpr int kLimit = 0, kPostOnly = 2;
  const auto& keys = account.maker_only_keys;
  // Keys that are not listed are unrestricted. For a listed key both the type and the time in
  // force must match, so a post-only order of another type is refused too.
  if (std::find(keys.begin(), keys.end(), api_key_index) == keys.end()) return std::nullopt;
  if (order.Type == kLimit && order.TimeInForce == kPostOnly) return std::nullopt;
  return TxRefusal{kInvalidOrderTimeInForce, "invalid order time in force"};
}

std::optional<std::variant<Json, TxRefusal>> applyAccountConfig(Account& account, const AnyTx& t,
                                                                const AccountHealth& health) {
  if (auto* c = std::get_if<tx::L2UpdateAccountConfigTxInfo>(&t))
    return changeMode(account, c->AccountTradingMode, health);
  if (auto* c = std::get_if<tx::L2UpdateAccountAssetConfigTxInfo>(&t))
    return changeAssetMode(account, c->AssetIndex, c->AssetMarginMode);
  // Empty means the transaction is of another kind, which differs from a refusal: a refusal comes
  // back as a value inside the optional.
  return std::nullopt;
}

}  // namespace qdx
