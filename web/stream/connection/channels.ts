// Channel names, request builders and the resend schedule of the stream's subscriptions.

export interface SubscribeRequest {
  type: 'subscribe';
  channel: string;
  auth?: string;
  flush_interval?: string;
}
export interface UnsubscribeRequest {
  type: 'unsubscribe';
  channel: string;
}

export const MAX_REQUEST_RETRIES = 10;

type Entry = { retries: number; timeout: unknown } | null | undefined;
/** A channel still waiting for its acknowledgement. */
export const isTimeoutError = (entry: Entry): boolean => Boolean(entry?.timeout);
/** A channel the stream gave up on: still unacknowledged after its last send. */
export const isRetryExhaustedTimeout = (entry: Entry): boolean => isTimeoutError(entry) && (entry?.retries ?? 0) >= MAX_REQUEST_RETRIES;

/** Delay before the next send after the n-th send of an unacknowledged channel. */
export function subscribeRetryDelay(n: number): number {
  if (n <= 1) return 3_000;
  if (n === 2) return 6_000;
  if (n === 3) return 10_000;
  return 15_000;
}

function subscribe(channel: string, auth?: string | null, flushInterval?: number | null): SubscribeRequest {
  const request: SubscribeRequest = { type: 'subscribe', channel };
  if (typeof auth === 'string') request.auth = auth;
  if (typeof flushInterval === 'number') request.flush_interval = flushInterval.toFixed(0);
  return request;
}
export const unsubscribe = (channel: string): UnsubscribeRequest => ({ type: 'unsubscribe', channel });

type Auth = string | null | undefined;
type Flush = number | null | undefined;

export const streamMessages = {
  SUBSCRIBE_PERPS_MARKETS_STATS: (flush?: Flush) => subscribe('market_stats/all', null, flush),
  UNSUBSCRIBE_PERPS_MARKETS_STATS: () => unsubscribe('market_stats/all'),
  SUBSCRIBE_SPOT_MARKETS_STATS: (flush?: Flush) => subscribe('spot_market_stats/all', null, flush),
  UNSUBSCRIBE_SPOT_MARKETS_STATS: () => unsubscribe('spot_market_stats/all'),
  SUBSCRIBE_ASSET_STATS: (flush?: Flush) => subscribe('asset_stats/all', null, flush),
  UNSUBSCRIBE_ASSET_STATS: () => unsubscribe('asset_stats/all'),
  SUBSCRIBE_BLOCK_HEIGHT: () => subscribe('height'),
  SUBSCRIBE_MARKET_TRADE: (m: number) => subscribe(`trade_fe/${m}`),
  UNSUBSCRIBE_MARKET_TRADE: (m: number) => unsubscribe(`trade_fe/${m}`),
  SUBSCRIBE_MARKET_ORDER_BOOK: (m: number) => subscribe(`order_book@tier2/${m}`),
  UNSUBSCRIBE_MARKET_ORDER_BOOK: (m: number) => unsubscribe(`order_book@tier2/${m}`),
  SUBSCRIBE_CANDLE: (m: number, r: string) => subscribe(`candle/${m}/${r}`),
  UNSUBSCRIBE_CANDLE: (m: number, r: string) => unsubscribe(`candle/${m}/${r}`),
  SUBSCRIBE_MARK_PRICE_CANDLE: (m: number, r: string) => subscribe(`mark_price_candle/${m}/${r}`),
  UNSUBSCRIBE_MARK_PRICE_CANDLE: (m: number, r: string) => unsubscribe(`mark_price_candle/${m}/${r}`),
  SUBSCRIBE_ACCOUNT_TRANSACTIONS: (a: number, auth?: Auth) => subscribe(`account_tx/${a}`, auth),
  UNSUBSCRIBE_ACCOUNT_TRANSACTIONS: (a: number) => unsubscribe(`account_tx/${a}`),
  SUBSCRIBE_ACCOUNT_ORDERS: (a: number, auth?: Auth) => subscribe(`account_all_orders/${a}`, auth),
  UNSUBSCRIBE_ACCOUNT_ORDERS: (a: number) => unsubscribe(`account_all_orders/${a}`),
  SUBSCRIBE_ACCOUNT_POSITIONS: (a: number, auth?: Auth, flush?: Flush) => subscribe(`account_all_positions_fe/${a}`, auth, flush),
  UNSUBSCRIBE_ACCOUNT_POSITIONS: (a: number) => unsubscribe(`account_all_positions_fe/${a}`),
  SUBSCRIBE_ACCOUNT_TRADES: (a: number, auth?: Auth) => subscribe(`account_all_trades/${a}`, auth),
  UNSUBSCRIBE_ACCOUNT_TRADES: (a: number) => unsubscribe(`account_all_trades/${a}`),
  SUBSCRIBE_ACCOUNT_NOTIFICATION: (a: number, auth?: Auth) => subscribe(`notification/${a}`, auth),
  UNSUBSCRIBE_ACCOUNT_NOTIFICATION: (a: number) => unsubscribe(`notification/${a}`),
  SUBSCRIBE_ACCOUNT_ASSETS: (a: number, auth?: Auth) => subscribe(`account_all_assets/${a}`, auth),
  UNSUBSCRIBE_ACCOUNT_ASSETS: (a: number) => unsubscribe(`account_all_assets/${a}`),
  SUBSCRIBE_ACCOUNT_SPOT_AVG_ENTRY_PRICES: (a: number, auth?: Auth) => subscribe(`account_spot_avg_entry_prices/${a}`, auth),
  UNSUBSCRIBE_ACCOUNT_SPOT_AVG_ENTRY_PRICES: (a: number) => unsubscribe(`account_spot_avg_entry_prices/${a}`),
  SUBSCRIBE_POOL_INFO: (p: number) => subscribe(`pool_info/${p}`),
  UNSUBSCRIBE_POOL_INFO: (p: number) => unsubscribe(`pool_info/${p}`),
  SUBSCRIBE_POOL_DATA: (p: number) => subscribe(`pool_data/${p}`),
  UNSUBSCRIBE_POOL_DATA: (p: number) => unsubscribe(`pool_data/${p}`),
};

/** The seven private channels, always handled together and in this order. */
export const privateSubscribeRequests = (a: number, auth: string): SubscribeRequest[] => [
  streamMessages.SUBSCRIBE_ACCOUNT_TRANSACTIONS(a, auth),
  streamMessages.SUBSCRIBE_ACCOUNT_ORDERS(a, auth),
  streamMessages.SUBSCRIBE_ACCOUNT_POSITIONS(a, auth),
  streamMessages.SUBSCRIBE_ACCOUNT_TRADES(a, auth),
  streamMessages.SUBSCRIBE_ACCOUNT_NOTIFICATION(a, auth),
  streamMessages.SUBSCRIBE_ACCOUNT_ASSETS(a, auth),
  streamMessages.SUBSCRIBE_ACCOUNT_SPOT_AVG_ENTRY_PRICES(a, auth),
];
export const privateUnsubscribeRequests = (a: number): UnsubscribeRequest[] => [
  streamMessages.UNSUBSCRIBE_ACCOUNT_TRANSACTIONS(a),
  streamMessages.UNSUBSCRIBE_ACCOUNT_ORDERS(a),
  streamMessages.UNSUBSCRIBE_ACCOUNT_POSITIONS(a),
  streamMessages.UNSUBSCRIBE_ACCOUNT_TRADES(a),
  streamMessages.UNSUBSCRIBE_ACCOUNT_NOTIFICATION(a),
  streamMessages.UNSUBSCRIBE_ACCOUNT_ASSETS(a),
  streamMessages.UNSUBSCRIBE_ACCOUNT_SPOT_AVG_ENTRY_PRICES(a),
];

/** The server may write ":" where the client wrote "/". */
export const canonicalChannel = (channel: string): string => channel.replace(/:/g, '/');

/** Segments of a channel name; "/" and ":" separate alike. */
export const channelSegments = (channel: string): string[] => channel.split(/[/:]/);

/** The account (or pool) index of an account channel; 0 when the segment is not a number. */
export function channelAccountIndex(channel: string | undefined): number {
  const n = Number(channelSegments(channel ?? '')[1]);
  return Number.isFinite(n) && channelSegments(channel ?? '')[1] !== '' ? n : 0;
}

/** "subscribed/order_book" → "order_book". */
export const messageKind = (type: string): string => type.slice(type.indexOf('/') + 1);
