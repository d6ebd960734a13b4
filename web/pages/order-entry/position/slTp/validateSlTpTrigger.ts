// Checks a position's take-profit or stop-loss trigger against the mark and liquidation prices.
import { fitsUint32 } from '../../../../trading/orderModel/scaledInteger';

export interface SlTpTriggerInput {
  trigger: string;
  isSL: boolean;
  isShort: boolean;
  markPrice: number;
  liquidationPrice: number | null | undefined;
  priceDecimals: number;
  isLimit: boolean;
  limitPrice: string;
}

export interface SlTpValidation {
  triggerPriceInvalid: boolean;
  belowZero: boolean;
  tooHigh: boolean;
  beyondLiquidation: boolean;
  limitPriceMissing: boolean;
  isBlocking: boolean;
}

export function validateSlTpTrigger(p: SlTpTriggerInput): SlTpValidation {
  const given = p.trigger.trim() !== '' && p.trigger !== '-';
  const t = Number(p.trigger);
  const mark = p.markPrice;
  let triggerPriceInvalid = false;
  if (given) {
    if (p.isSL) triggerPriceInvalid = p.isShort ? t <= mark : t >= mark;
    else triggerPriceInvalid = p.isShort ? t >= mark : t <= mark;
  }
  const belowZero = given && !(t > 0);
  const tooHigh = given && t > 0 && !fitsUint32(p.trigger, p.priceDecimals);
  const liq = p.liquidationPrice;
  const beyondLiquidation = p.isSL && given && liq != null && Number.isFinite(liq) && (p.isShort ? t >= liq : t <= liq);
  const limitPriceMissing = given && p.isLimit && p.limitPrice.trim() === '';
  return {
    triggerPriceInvalid,
    belowZero,
    tooHigh,
    beyondLiquidation,
    limitPriceMissing,
    isBlocking: belowZero || tooHigh || triggerPriceInvalid,
  };
}
