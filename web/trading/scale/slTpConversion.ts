// Take-profit and stop-loss given as a trigger price, a USD amount or a percent return.
import { toFixedDigits } from '../orderBook/digits';

type SlTpInputKind = 'triggerPrice' | 'usd' | 'percent';

export interface SlTpInputValue {
  input: SlTpInputKind | string | null;
  value: string;
  isLimit: boolean;
  limitPrice: string;
}

export interface SlTpInfo {
  triggerPrice: string;
  amount: string;
  percentage: string;
  limitPrice: string | null;
}

export interface ResolveSlTpInput {
  orderSize: number;
  slTp: SlTpInputValue;
  leverage: number;
  isShort: boolean;
  referencePrice: number;
  priceDecimals: number;
  isSL: boolean;
}

export function resolveTpSlPrices({
  orderSize: q,
  slTp,
  leverage: L,
  isShort,
  referencePrice: r,
  priceDecimals,
  isSL,
}: ResolveSlTpInput): SlTpInfo {
  const limitPrice = slTp.isLimit ? slTp.limitPrice : null;
  const empty: SlTpInfo = { triggerPrice: '', amount: '', percentage: '', limitPrice };
  if (!slTp.input) return { ...empty, limitPrice: null };
  const value = slTp.value;
  const typed: SlTpInfo =
    slTp.input === 'usd'
      ? { ...empty, amount: value }
      : slTp.input === 'percent'
        ? { ...empty, percentage: value }
        : { ...empty, triggerPrice: value };
  const blank = value.trim() === '' || (slTp.input !== 'triggerPrice' && value === '-');
  const n = Number(value);
  if (blank || !r || !q || !Number.isFinite(n)) return typed;
  const s = (isShort ? -1 : 1) * (isSL ? 1 : -1);

  if (slTp.input === 'usd') {
    const trigger = r - n / (s * q);
    return {
      ...typed,
      triggerPrice: toFixedDigits(trigger, priceDecimals),
      percentage: toFixedDigits(((s * (r - trigger)) / r) * 100 * L, 2),
    };
  }
  if (slTp.input === 'percent') {
    const trigger = r * (1 - (s * n) / L / 100);
    return { ...typed, triggerPrice: toFixedDigits(trigger, priceDecimals), amount: toFixedDigits((r - trigger) * s * q, 2) };
  }
  return { ...typed, amount: toFixedDigits(s * (r - n) * q, 2), percentage: toFixedDigits((1 - n / r) * 100 * s * L, 2) };
}
