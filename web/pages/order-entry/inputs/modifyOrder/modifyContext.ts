// The store figures a modify is checked against, read once: the form and the chart drags share them.
import { AccountTradingMode, OrderDirection } from '../../../../trading/orderModel/accountEnums';
import { isSpotMarket } from '../../../../core/format/marketSymbols';
import {
  selectAvailableMarginForLimitOrders,
  selectCurrentMarketInitialMarginFraction,
  selectCurrentMarketPosition,
} from '../../../../core/orderForm';
import { selectActiveOrdersByMarketId, selectAssetBalance } from '../../../../core/selectors/accountSelectors';
import { selectLiqPrice } from '../../../../core/selectors/accountFigures';
import { selectBestPrices } from '../../../../core/selectors/bookSelectors';
import { selectCurrentMarket } from '../../../../core/selectors/marketSelectors';
import { selectMarkPrice } from '../../../../core/selectors/statsSelectors';
import type { AppState } from '../../../../core/store/appStore';
import { isLimitPriceFarFromMark } from '../../../../trading/orderBook/marketPrice';
import type { ModifiableOrder, ModifyContext } from './modifyOrderForm';

export const selectOrderMarkPrice = (s: AppState, marketId: number) => selectMarkPrice(s, { marketId }) ?? 0;

/** The limit-price protection: a limit this far past the mark on its side is refused. */
export function isFarFromMark(s: AppState, isAsk: boolean, price: number, marketId: number): boolean {
  const mark = selectOrderMarkPrice(s, marketId);
  if (!mark) return false;
  const best = selectBestPrices(s);
  return isLimitPriceFarFromMark(isAsk, price, mark, (isAsk ? best.bestBidPrice : best.bestAskPrice) || mark);
}

export function selectModifyContext(s: AppState, order: ModifiableOrder): ModifyContext {
  const market = selectCurrentMarket(s);
  const position = selectCurrentMarketPosition(s);
  const orders = selectActiveOrdersByMarketId(s, { marketId: order.market_index });
  const parent = order.parent_order_id ? orders.find((o) => String(o.order_id) === String(order.parent_order_id)) : undefined;
  const available = selectAvailableMarginForLimitOrders(s, { direction: order.is_ask ? OrderDirection.Short : OrderDirection.Long });
  const balance = (assetId: number | undefined) =>
    Number((assetId === undefined ? undefined : selectAssetBalance(s, { assetId }))?.available_balance) || 0;
  return {
    markPrice: selectOrderMarkPrice(s, order.market_index),
    liquidationPrice: selectLiqPrice(s, { marketId: order.market_index }) ?? null,
    parent: parent ? { type: parent.type, status: parent.status, price: parent.price || 0 } : null,
    position,
    isPerp: !isSpotMarket(market),
    initialMarginFraction: selectCurrentMarketInitialMarginFraction(s),
    availableMargin: available ?? Number.POSITIVE_INFINITY,
    spot: {
      unified: s.accountTradingMode === AccountTradingMode.UNIFIED,
      baseAvailable: balance(market?.base_asset_id),
      quoteAvailable: balance(market?.quote_asset_id),
    },
  };
}
