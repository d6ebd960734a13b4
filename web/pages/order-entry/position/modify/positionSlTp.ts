// Take-profit/stop-loss figures of a position: converted at the position's entry price with the
// market's leverage, which the position forms' trigger checks are defined against.
import { resolveTpSlPrices, type SlTpInfo, type SlTpInputValue } from '../../../../trading/scale/slTpConversion';
import { slippageBoundPrice } from '../slTp/buildSlTpOrder';

export interface PositionLike {
  sign: number;
  position: number;
  avg_entry_price: number;
}

export interface PositionMarket {
  market_id: number;
  price_decimals: number;
  size_decimals: number;
  default_initial_margin_fraction?: number;
}

function marketLeverage(market: PositionMarket): number {
  const fraction = Number(market.default_initial_margin_fraction) || 10_000;
  return 10_000 / fraction;
}

export function resolvePositionSlTp(
  position: PositionLike,
  market: PositionMarket,
  input: SlTpInputValue,
  isSL: boolean,
  orderSize = position.position,
): SlTpInfo {
  return resolveTpSlPrices({
    orderSize,
    slTp: input,
    leverage: marketLeverage(market),
    isShort: position.sign === -1,
    referencePrice: position.avg_entry_price,
    priceDecimals: market.price_decimals,
    isSL,
  });
}

/** The limit price a trigger change proposes: slippage away from the trigger on the closing side. */
export function proposedLimitPrice(trigger: string, position: { sign: number }, slippagePercent: number, priceDecimals: number): string {
  const t = Number(trigger);
  if (!t || !Number.isFinite(t)) return '';
  const price = slippageBoundPrice(t, position.sign !== -1, slippagePercent);
  return price > 0 ? price.toFixed(priceDecimals) : '';
}

/** An input state loaded from a tied order: its trigger, and its price when it is the limit kind. */
export function inputFromTiedOrder(
  order: { type: string; trigger_price: number | string; price: number | string } | undefined,
  priceDecimals: number,
  fresh: SlTpInputValue,
): SlTpInputValue {
  if (!order) return fresh;
  const isLimit = order.type.endsWith('-limit');
  return {
    input: 'triggerPrice',
    value: Number(order.trigger_price).toFixed(priceDecimals),
    isLimit,
    limitPrice: isLimit ? Number(order.price).toFixed(priceDecimals) : '',
  };
}

export interface PartialAmountState {
  percent: number;
  overPosition: boolean;
  amountMissing: boolean;
}

export function partialAmountState(amount: string, positionSize: number): PartialAmountState {
  const n = Number(amount) || 0;
  return {
    percent: positionSize ? Math.round((100 * n) / positionSize) : 0,
    overPosition: n > positionSize,
    amountMissing: n <= 0,
  };
}

export const amountFromPercent = (percent: number, positionSize: number, sizeDecimals: number) =>
  ((percent / 100) * positionSize).toFixed(sizeDecimals);
