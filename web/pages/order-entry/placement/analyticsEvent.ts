// Properties of the "Order Placed" event.
import { hasChild, type PlaceOrderRequest, type ScalePlacement, type SlTpInfo } from './types';

export const ORDER_PLACED = 'Order Placed';

const textOrNull = (t: string) => (t.trim() === '' ? null : t);
const direction = (isShort: boolean) => (isShort ? 'short' : 'long');

function childEvent(info: SlTpInfo, isTakeProfit: boolean, parentIsShort: boolean) {
  if (!hasChild(info)) return null;
  const limit = !!info.limitPrice?.trim();
  const base = isTakeProfit ? 'take-profit' : 'stop-loss';
  return {
    orderType: limit ? `${base}-limit` : base,
    price: info.triggerPrice,
    ...(isTakeProfit
      ? { gainAmount: info.amount, gainPercentage: info.percentage }
      : { lossAmount: info.amount, lossPercentage: info.percentage }),
    isAsk: !parentIsShort,
    reduceOnly: true,
  };
}

export function orderPlacedProperties(r: PlaceOrderRequest) {
  const size = Number(r.baseAmount) || 0;
  return {
    orderType: r.orderType,
    marketId: r.market.market_id,
    marketName: r.market.symbol,
    direction: direction(r.isShort),
    size,
    price: r.estPrice,
    orderValue: size * r.estPrice,
    reduceOnly: r.reduceOnly,
    hasTakeProfit: hasChild(r.takeProfitInfo),
    hasStopLoss: hasChild(r.stopLossInfo),
    takeProfitPrice: textOrNull(r.takeProfitInfo.triggerPrice),
    stopLossPrice: textOrNull(r.stopLossInfo.triggerPrice),
    limitPrice: textOrNull(r.limitPrice),
    triggerPrice: textOrNull(r.triggerPrice),
    runtimeHours: textOrNull(r.runtimeHours),
    runtimeMinutes: textOrNull(r.runtimeMinutes),
    timeInForce: r.timeInForce,
    timeInForceValue: r.timeInForceValue,
    timeInForceUnit: r.timeInForceUnit,
    postOnly: r.postOnly,
    slippage: r.slippage,
    markPrice: r.markPrice,
    tpOrder: childEvent(r.takeProfitInfo, true, r.isShort),
    slOrder: childEvent(r.stopLossInfo, false, r.isShort),
    entryPoint: r.entryPoint,
  };
}

export function scaleOrderPlacedProperties(p: ScalePlacement) {
  const totalSize = Number(p.totalSize) || 0;
  return {
    orderType: 'scale',
    marketId: p.market.market_id,
    marketName: p.market.symbol,
    direction: direction(p.isShort),
    totalSize,
    totalOrderValue: totalSize * p.averagePrice,
    totalScaleOrders: p.rungs.length,
    reduceOnly: p.reduceOnly,
    timeInForce: p.timeInForce,
    timeInForceValue: p.timeInForceValue,
    timeInForceUnit: p.timeInForceUnit,
    postOnly: p.postOnly,
    runtimeHours: textOrNull(p.runtimeHours),
    runtimeMinutes: textOrNull(p.runtimeMinutes),
    slippage: p.slippage,
    markPrice: p.markPrice,
    scaleOrders: p.rungsInBase.map((r, orderIndex) => ({ orderIndex, size: r.size, price: r.price, orderValue: r.size * r.price })),
    entryPoint: 'Order Panel',
  };
}
