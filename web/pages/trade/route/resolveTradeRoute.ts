// How the symbol in /trade/:symbol becomes a market, or where the page redirects instead.

import { fromRouteSymbol, toRouteSymbol } from '../../../trading/presentation';

const OWN_TOKEN_SYMBOL = 'QRN';
const FALLBACK_SYMBOL = 'ETH';

/**
 * "QRN" when listed, else "ETH" when listed, else the first listed market, so that the fallback
 * always names a market; undefined only when nothing is listed at all.
 */
export function defaultSymbolOf(listed: readonly string[]): string | undefined {
  if (listed.includes(OWN_TOKEN_SYMBOL)) return OWN_TOKEN_SYMBOL;
  if (listed.includes(FALLBACK_SYMBOL)) return FALLBACK_SYMBOL;
  return listed[0];
}

const isKnownSymbol = (listed: readonly string[], symbol: string): boolean =>
  listed.some((known) => known === symbol || toRouteSymbol(known) === symbol);

export type TradeRoute =
  { kind: 'bind'; symbol: string } | { kind: 'redirect'; to: string; writeLastSymbol?: string } | { kind: 'unbound' };

export interface RouteInputs {
  routeSymbol: string;
  /** Market symbols, in the selector's order. */
  listed: readonly string[];
  currentSymbol?: string | null;
  lastSymbol?: string | null;
}

export function resolveTradeRoute({ routeSymbol, listed, currentSymbol, lastSymbol }: RouteInputs): TradeRoute {
  const s = fromRouteSymbol(routeSymbol);
  if (isKnownSymbol(listed, s)) return { kind: 'bind', symbol: s };
  const fallback = defaultSymbolOf(listed);
  const r = toRouteSymbol(currentSymbol ?? lastSymbol ?? fallback ?? '');
  if (r && r !== routeSymbol && isKnownSymbol(listed, r)) return { kind: 'redirect', to: r };
  if (fallback === undefined) return { kind: 'unbound' };
  const to = toRouteSymbol(fallback);
  // Guards against redirecting to the route already shown.
  if (to === routeSymbol) return { kind: 'unbound' };
  return { kind: 'redirect', to, writeLastSymbol: to };
}

/** The record whose symbol equals the resolved symbol exactly. */
export function marketIdForSymbol(markets: Iterable<{ symbol: string; market_id: number }>, symbol: string): number | undefined {
  for (const m of markets) if (m.symbol === symbol) return m.market_id;
  return undefined;
}
