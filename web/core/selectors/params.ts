import { OrderDirection, type OrderKind } from '../../trading/orderModel/accountEnums';
import type { AppState } from '../store/appStore';

/** What a caller may override; anything absent is read from the store. */
export interface SelectorParams {
  marketId?: number;
  orderId?: string | number;
  accountIndex?: number;
  assetId?: number;
  direction?: OrderDirection;
  orderType?: OrderKind;
  pinnedInput?: 'base' | 'quote' | 'percentage';
  sizeInputValue?: string;
  limitPrice?: string;
  side?: 'all' | 'asks' | 'bids';
  count?: number;
  percentageRange?: number;
}

type P = SelectorParams | undefined;

export const selectMarketIdParam = (_: AppState, p?: SelectorParams) => p?.marketId as number;
export const selectOrderIdParam = (_: AppState, p?: SelectorParams) => p?.orderId;
export const selectAccountIndexParam = (s: AppState, p?: SelectorParams) => p?.accountIndex ?? s.accountIndex;
export const selectDirectionParam = (s: AppState, p?: SelectorParams) => p?.direction ?? s.preferences.orderDirection;
export const selectSideParam = (_: AppState, p?: SelectorParams) => p?.side ?? 'all';
export const selectCountParam = (_: AppState, p?: SelectorParams) => p?.count;
export const selectPercentageRangeParam = (_: AppState, p?: SelectorParams) => p?.percentageRange;

export function selectOrderKind(s: AppState, p?: P): OrderKind {
  if (p?.orderType) return p.orderType;
  return s.displayedForm.type === 'closePosition' ? s.preferences.closePositionOrderType : s.preferences.orderType;
}
export const selectPinnedInput = (s: AppState, p?: P) => p?.pinnedInput ?? s.preferences.pinnedInput;
export const selectSizeInputValue = (s: AppState, p?: P) => p?.sizeInputValue ?? s.sizeInputValue;
export const selectLimitPrice = (s: AppState, p?: P) => p?.limitPrice ?? s.limitPrice;

/** The asset the order spends: the quote when buying, the base when selling; -1 without a market. */
export function selectAssetIdParam(s: AppState, p?: P): number {
  if (typeof p?.assetId === 'number') return p.assetId;
  const id = String(s.currentMarketId);
  const market = s.perpsOrderBookMetas[id] ?? s.spotOrderBookMetas[id];
  if (!market) return -1;
  const asset = s.preferences.orderDirection === OrderDirection.Long ? market.quote_asset_id : market.base_asset_id;
  return asset ?? -1;
}
