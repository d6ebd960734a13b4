// Every figure is "en-US" whatever the interface language; money and percentages round
// down so that a balance or a fee is never shown larger than it is.
import { coreConfig } from '../init/coreConfig';
import type { AssetRecord } from '../store/types';
import type { MarketScale } from '../../trading/referenceData/types';
import { getBaseSymbol, getQuoteSymbol, isSpotMarket } from './marketSymbols';

type Num = number | string;
const toNumber = (v: Num) => (typeof v === 'number' ? v : Number(v));

const cache = new Map<string, Intl.NumberFormat>();
function nf(options: Intl.NumberFormatOptions): Intl.NumberFormat {
  const key = JSON.stringify(options);
  let format = cache.get(key);
  if (!format) {
    // A zero, or a tiny negative that rounds to zero, never shows as "-0.00".
    format = new Intl.NumberFormat('en-US', { signDisplay: 'negative', ...options });
    cache.set(key, format);
  }
  return format;
}

const floor = { roundingMode: 'floor' } as Intl.NumberFormatOptions;

export function formatCurrency(value: Num, asCurrency = true, digits = 2, compact = false): string {
  return nf({
    ...floor,
    minimumFractionDigits: digits,
    maximumFractionDigits: digits,
    ...(asCurrency ? { style: 'currency', currency: 'USD' } : {}),
    ...(compact ? { notation: 'compact' } : {}),
  }).format(toNumber(value));
}

export function formatPercent(value: Num, options: Intl.NumberFormatOptions = {}): string {
  return nf({ ...floor, style: 'percent', minimumFractionDigits: 0, maximumFractionDigits: 2, ...options }).format(toNumber(value));
}

export function formatLeverage(value: Num): string {
  return `${nf({ minimumFractionDigits: 0, maximumFractionDigits: 1 }).format(toNumber(value))}x`;
}

export function formatPriceFixed(price: Num, market: { price_decimals: number }): string {
  const d = market.price_decimals;
  return nf({ minimumFractionDigits: d, maximumFractionDigits: d }).format(toNumber(price));
}

export function formatMarketPrice(price: Num, market: MarketScale, trimmedDecimals = 0): string {
  const decimals = market.price_decimals;
  if (!Number.isFinite(decimals)) {
    coreConfig.captureException(new Error('Invalid market price_decimals'), {
      source: 'formatMarketPrice',
      price_decimals: String(decimals),
      value: String(price),
      trimmedDecimals: String(trimmedDecimals),
      market: String(market.symbol),
    });
    return '-';
  }
  const d = Math.max(decimals - trimmedDecimals, 0);
  return nf({ minimumFractionDigits: d, maximumFractionDigits: d }).format(toNumber(price));
}

/** A figure with at most `decimals` decimals, trailing zeros dropped. */
export function formatUpTo(value: Num, decimals: number): string {
  return nf({ minimumFractionDigits: 0, maximumFractionDigits: decimals }).format(toNumber(value));
}

export function formatSize(amount: Num, market: { size_decimals: number }, fixed = true): string {
  const d = market.size_decimals;
  return nf({ minimumFractionDigits: fixed ? d : 0, maximumFractionDigits: d }).format(toNumber(amount));
}

export function formatMarketValue(
  value: Num,
  market: MarketScale,
  { compact = false, decimals }: { compact?: boolean; decimals?: number } = {},
): string {
  if (!isSpotMarket(market)) return formatCurrency(value, true, 2, compact);
  const d = decimals ?? market.price_decimals;
  const text = nf({
    ...floor,
    minimumFractionDigits: d,
    maximumFractionDigits: d,
    ...(compact ? { notation: 'compact' } : {}),
  }).format(toNumber(value));
  return `${text} ${getQuoteSymbol(market)}`;
}

export function formatAssetAmount(amount: Num, asset: Pick<AssetRecord, 'decimals'>): string {
  return nf({ ...floor, minimumFractionDigits: 0, maximumFractionDigits: asset.decimals ?? 0 }).format(toNumber(amount));
}

export function formatTwoSidedUsd(
  value: Num,
  { oneSided = false, showCurrency = true, compact = true }: { oneSided?: boolean; showCurrency?: boolean; compact?: boolean } = {},
): string {
  const v = toNumber(value) * (oneSided ? 1 : 2);
  return nf({
    minimumFractionDigits: 2,
    maximumFractionDigits: 2,
    ...(showCurrency ? { style: 'currency', currency: 'USD' } : {}),
    ...(compact ? { notation: 'compact' } : {}),
  }).format(v);
}

export function formatOrderValue(value: Num | null | undefined, inBase: boolean, market: MarketScale): string {
  if (value === null || value === undefined) return '-';
  if (!isSpotMarket(market)) return formatCurrency(value);
  return inBase ? `${formatSize(value, market)} ${getBaseSymbol(market)}` : `${formatMarketPrice(value, market)} ${getQuoteSymbol(market)}`;
}

export function shortenAddress(text: string): string {
  return `${text.slice(0, 6)}...${text.slice(-4)}`;
}

/** @public */
export const isEmptyAmount = (value: number | string | null | undefined): boolean =>
  value === null || value === undefined || Number(value) === 0;

/** A key or token shown by its ends. */
export const shortenSecret = (text: string) => (text.length > 10 ? `${text.slice(0, 6)}...${text.slice(-4)}` : text);
