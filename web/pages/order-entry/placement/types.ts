import type { OrderKind } from '../../../trading/orderModel/enums';

export interface PlacementMarket {
  market_id: number;
  symbol: string;
  size_decimals: number;
  price_decimals: number;
}

/** A take-profit or stop-loss child; absent while its trigger text is empty. */
export interface SlTpInfo {
  triggerPrice: string;
  amount: string;
  percentage: string;
  /** Null for a market child. */
  limitPrice: string | null;
}

type EntryPoint = 'Order Panel' | 'Reverse Position' | 'Close Position' | 'Quick Order' | 'RFQ';

/** What every screen that places an order hands over; texts are the form's raw decimal texts. */
export interface PlaceOrderRequest {
  market: PlacementMarket;
  orderType: Exclude<OrderKind, 'scale'>;
  isShort: boolean;
  baseAmount: string;
  reduceOnly: boolean;
  takeProfitInfo: SlTpInfo;
  stopLossInfo: SlTpInfo;
  limitPrice: string;
  triggerPrice: string;
  timeInForce: 'gtd' | 'ioc' | string;
  timeInForceValue: string;
  timeInForceUnit: 'm' | 'h' | 'd';
  postOnly: boolean;
  runtimeHours: string;
  runtimeMinutes: string;
  marketOrderPrice: number;
  twapOrderPrice?: number;
  estPrice: number;
  entryPoint: EntryPoint;
  slippage: number;
  markPrice: number;
}

const emptySlTpInfo = (): SlTpInfo => ({ triggerPrice: '', amount: '', percentage: '', limitPrice: null });

type NamedFields = 'market' | 'orderType' | 'isShort' | 'baseAmount' | 'marketOrderPrice' | 'estPrice' | 'entryPoint' | 'markPrice';

/**
 * An order placed from outside the order form (closing, reversing, a quote, a quick order): what it
 * does not name is the blank form's, so no take-profit, stop-loss, trigger, post-only or run time
 * rides along by accident.
 */
export function placeOrderRequest(fields: Pick<PlaceOrderRequest, NamedFields> & Partial<PlaceOrderRequest>): PlaceOrderRequest {
  return {
    reduceOnly: false,
    takeProfitInfo: emptySlTpInfo(),
    stopLossInfo: emptySlTpInfo(),
    limitPrice: '',
    triggerPrice: '',
    timeInForce: 'ioc',
    timeInForceValue: '',
    timeInForceUnit: 'm',
    postOnly: false,
    runtimeHours: '',
    runtimeMinutes: '',
    twapOrderPrice: 0,
    slippage: 0,
    ...fields,
  };
}

export const hasChild = (info: SlTpInfo | undefined): info is SlTpInfo => !!info && info.triggerPrice.trim() !== '';

/** A scale order as the form holds it when the button is pressed. */
export interface ScalePlacement {
  market: PlacementMarket;
  isShort: boolean;
  reduceOnly: boolean;
  postOnly: boolean;
  totalSize: string;
  triggerPrice: string;
  timeInForce: string;
  timeInForceValue: string;
  timeInForceUnit: 'm' | 'h' | 'd';
  runtimeHours: string;
  runtimeMinutes: string;
  /** The ladder in scaled integers. */
  rungs: readonly { baseAmount: number; price: number }[];
  /** The same ladder in decimals, for the toast and analytics. */
  rungsInBase: readonly { size: number; price: number }[];
  averagePrice: number;
  slippage: number;
  markPrice: number;
}
