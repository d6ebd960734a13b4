import { AccountType, type OrderKind } from '../../trading/orderModel/accountEnums';

export const isEmptyAmount = (value: number | string | null | undefined): boolean =>
  value === null || value === undefined || Number(value) === 0;

export function decodeBase64Json<T = unknown>(text: string): T {
  const bytes = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  return JSON.parse(new TextDecoder().decode(bytes)) as T;
}

const LIMIT_COUNTERPARTS: Partial<Record<OrderKind, OrderKind>> = {
  market: 'limit',
  twap: 'limit',
  scale: 'limit',
  'stop-loss': 'stop-loss-limit',
  'take-profit': 'take-profit-limit',
};
export const limitCounterpartKind = (kind: OrderKind): OrderKind | undefined => LIMIT_COUNTERPARTS[kind];

export type BookSideKind = 'all' | 'spot' | 'perps';
export function getBookSideFilters(kind: BookSideKind = 'all') {
  const sell = { spot: 'sell', perps: 'short', all: 'sell_short' }[kind];
  const buy = { spot: 'buy', perps: 'long', all: 'buy_long' }[kind];
  return [
    { key: 'all', title: 'all', icon: 'allOrders' },
    { key: 'asks', title: sell, icon: 'asks' },
    { key: 'bids', title: buy, icon: 'bids' },
  ] as const;
}

export function getAccountTypeKey(type: number): string {
  switch (type) {
    case AccountType.Main:
      return 'main';
    case AccountType.Sub:
      return 'sub';
    case AccountType.Public:
      return 'public';
    case AccountType.QuorlinPublic:
      return 'quorlin_public';
    default:
      return 'unknown';
  }
}

export const MAX_SUBSCRIBE_RETRIES = 10;
interface ChannelEntry {
  timeout?: unknown;
  retryCount?: number;
}
/** A stream channel still waiting for its acknowledgement. */
export const isTimeoutError = (entry: ChannelEntry | null | undefined): boolean => !!entry?.timeout;
export const isRetryExhaustedTimeout = (entry: ChannelEntry | null | undefined): boolean =>
  isTimeoutError(entry) && (entry?.retryCount ?? 0) >= MAX_SUBSCRIBE_RETRIES;

export function getErrorStatus(error: unknown): number | undefined {
  const e = error as { response?: { status?: unknown }; status?: unknown } | null;
  if (typeof e?.response?.status === 'number') return e.response.status;
  if (typeof e?.status === 'number') return e.status;
  return undefined;
}

export function ordinal(n: number): string {
  const mod100 = n % 100;
  if (mod100 >= 11 && mod100 <= 13) return `${n}th`;
  return `${n}${{ 1: 'st', 2: 'nd', 3: 'rd' }[n % 10] ?? 'th'}`;
}
