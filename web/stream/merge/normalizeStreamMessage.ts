// Decimal texts of a stream payload become numbers in place, and the message comes out typed by
// its kind, so nothing past this point reads the wire's shapes. A payload that cannot be walked
// throws, and the stream drops the message and reports it: a snapshot without its list or map
// would otherwise be written as an empty one, wiping the book, the orders, the balances or the
// statistics the store holds. Updates may leave out what did not change.
import type { Tx } from '../../api/models';
import type { IdMap, PoolInfo, PoolShare, SpotAvgEntryPrice } from '../../core/store/types';
import type { AssetBalance, Position } from '../../trading/accountMath/types';
import type { BookLevel } from '../../trading/orderBook/types';
import type { OrderRecord, TradeRecord } from '../../trading/presentation/types';
import type { AssetStats, MarketStats } from '../../trading/referenceData/types';
import type { Candle } from '../candles/chartBar';
import type { StreamMessage } from '../connection/decodeStreamFrame';
import { channelAccountIndex, channelSegments, messageKind } from '../connection/channels';

type Rec = Record<string, unknown>;

const isRecord = (v: unknown): v is Rec => v !== null && typeof v === 'object' && !Array.isArray(v);
// Transactions are pushed under the field names of the transaction model and read as they come.
const isTx = (v: unknown): v is Tx => isRecord(v);

/** Numeric value of a decimal text; numbers stay numbers, absent fields stay absent. */
function toNumber(v: unknown): number {
  if (typeof v === 'number') return v;
  if (typeof v === 'string') return Number(v);
  if (typeof v === 'bigint') return Number(v);
  throw new Error(`not a number: ${String(v)}`);
}

/** The named fields of a walked record as numbers; from here on the record is read as its type. */
function withNumbers<T>(rec: Rec, fields: readonly (keyof T & string)[]): T {
  for (const f of fields) if (rec[f] !== undefined && rec[f] !== null) rec[f] = toNumber(rec[f]);
  return rec as T;
}
function zeroWhenAbsent(rec: Rec, fields: readonly string[]) {
  for (const f of fields) if (rec[f] === undefined || rec[f] === null) rec[f] = 0;
}
// Identifiers may pass 2^53: the store keeps them as the text the exchange wrote.
function idsAsText(rec: Rec, fields: readonly string[]) {
  for (const f of fields) if (typeof rec[f] === 'number' || typeof rec[f] === 'bigint') rec[f] = String(rec[f]);
}

function listOf<T>(list: unknown, convert: (rec: Rec) => T): T[] {
  if (!Array.isArray(list)) throw new Error('expected a list');
  for (let i = 0; i < list.length; i++) {
    const item: unknown = list[i];
    if (!isRecord(item)) throw new Error('expected a record');
    list[i] = convert(item);
  }
  return list as T[];
}
const optionalList = <T>(list: unknown, convert: (rec: Rec) => T, required: boolean): T[] | undefined =>
  (list === undefined || list === null) && !required ? undefined : listOf(list, convert);

function mapOf<T>(map: unknown, convert: (value: unknown) => T, required: boolean): IdMap<T> | undefined {
  if ((map === undefined || map === null) && !required) return undefined;
  if (!isRecord(map)) throw new Error('expected a map');
  for (const k of Object.keys(map)) map[k] = convert(map[k]);
  return map as IdMap<T>;
}
const recordMap = <T>(map: unknown, convert: (rec: Rec) => T, required: boolean) =>
  mapOf(
    map,
    (v) => {
      if (!isRecord(v)) throw new Error('expected a record');
      return convert(v);
    },
    required,
  );
const listMap = <T>(map: unknown, convert: (rec: Rec) => T, required: boolean) =>
  mapOf(map, (v) => (v === undefined || v === null ? [] : listOf(v, convert)), required);

/** Kinds written into the entry of the account (or pool) their channel names. */
const ACCOUNT_KINDS = new Set([
  'account_all_trades',
  'account_all_positions_fe',
  'account_all_orders',
  'account_all_assets',
  'account_spot_avg_entry_prices',
  'pool_info',
]);
const namesAccount = (channel: unknown) => typeof channel === 'string' && /^\d+$/.test(channelSegments(channel)[1] ?? '');

// An empty text is no value: a fill without its PnL falls back to the entry price.
function numbersWhenGiven(rec: Rec, fields: readonly string[]) {
  for (const f of fields) {
    const v = rec[f];
    if (v === '') delete rec[f];
    else if (v !== undefined && v !== null) rec[f] = toNumber(v);
  }
}

const TRADE_FEES = ['taker_fee', 'maker_fee', 'integrator_taker_fee', 'integrator_maker_fee'] as const;
const TRADE_POSITION_FIGURES = [
  'ask_account_pnl',
  'bid_account_pnl',
  'maker_position_size_before',
  'taker_position_size_before',
  'maker_entry_quote_before',
  'taker_entry_quote_before',
  'maker_initial_margin_fraction_before',
  'taker_initial_margin_fraction_before',
] as const;
function normalizeTradeInPlace(t: Rec): TradeRecord {
  zeroWhenAbsent(t, TRADE_FEES);
  numbersWhenGiven(t, TRADE_POSITION_FIGURES);
  return withNumbers<TradeRecord>(t, ['size', 'price', 'usd_amount', ...TRADE_FEES]);
}

function normalizeOrderInPlace(o: Rec): OrderRecord {
  idsAsText(o, ['order_id', 'client_order_id']);
  return withNumbers<OrderRecord>(o, [
    'filled_base_amount',
    'filled_quote_amount',
    'initial_base_amount',
    'remaining_base_amount',
    'price',
    'trigger_price',
  ]);
}

function normalizePosition(p: Rec, snapshot: boolean): Position {
  if (p.initial_margin_fraction !== undefined && p.initial_margin_fraction !== null)
    p.initial_margin_fraction = toNumber(p.initial_margin_fraction) * 100;
  if (snapshot) {
    accumulatorOrZero(p, 'total_funding_paid_out');
    accumulatorOrZero(p, 'total_discount');
  }
  return withNumbers<Position>(p, ['position', 'avg_entry_price', 'allocated_margin']);
}
function accumulatorOrZero(p: Rec, field: string) {
  const v = p[field];
  p[field] = v === undefined || v === null || v === '' ? 0 : toNumber(v);
}
function normalizeShare(s: Rec): PoolShare {
  zeroWhenAbsent(s, ['entry_timestamp']);
  return withNumbers<PoolShare>(s, ['principal_amount']);
}

function normalizeAsset(a: Rec): AssetBalance {
  const asset = withNumbers<Omit<AssetBalance, 'available_balance' | 'available_margin_balance'>>(a, [
    'balance',
    'margin_balance',
    'locked_balance',
  ]);
  const balance = asset.balance ?? 0;
  const locked = asset.locked_balance ?? 0;
  const margin = asset.margin_balance ?? 0;
  const lockedBeyondBalance = asset.margin_mode === 'disabled' ? 0 : Math.max(0, locked - balance);
  return Object.assign(asset, {
    available_balance: Math.max(0, balance - locked),
    available_margin_balance: Math.max(0, margin - lockedBeyondBalance),
  });
}

// The pool's return and share-price series and its strategies' collateral are decimals too.
function normalizePoolInfo(info: unknown): PoolInfo {
  if (!isRecord(info)) throw new Error('expected the pool information');
  optionalList(info.daily_returns, (r) => withNumbers<{ daily_return: number }>(r, ['daily_return']), false);
  optionalList(info.share_prices, (p) => withNumbers<{ share_price: number }>(p, ['share_price']), false);
  optionalList(info.strategies, (p) => withNumbers<{ collateral: number }>(p, ['collateral']), false);
  return withNumbers<PoolInfo>(info, ['operator_fee', 'min_operator_share_rate', 'annual_percentage_yield', 'sharpe_ratio']);
}

const CANDLE = ['t', 'o', 'h', 'l', 'c', 'v', 'V', 'i', 'O', 'H', 'L', 'C'] as const;
const MARK_PRICE_CANDLE = ['t', 'o', 'h', 'l', 'c', 'sc'] as const;

function normalizeMarketStats(s: Rec): MarketStats {
  if (s.daily_price_change !== undefined && s.daily_price_change !== null) s.daily_price_change = toNumber(s.daily_price_change) / 100;
  return withNumbers<MarketStats>(s, [
    'last_trade_price',
    'current_funding_rate',
    'index_price',
    'mark_price',
    'mid_price',
    'open_interest',
    'open_interest_limit',
    'funding_clamp_big',
    'funding_clamp_small',
  ]);
}

function normalizeNotification(n: Rec): StreamNotification {
  if (n.kind !== 'announcement' && isRecord(n.content)) withNumbers<Rec>(n.content, ['size', 'usdc_amount']);
  return n;
}

export type StreamNotification = Record<string, unknown> & { id?: string; kind?: string };

/** What every data message carries: its channel, whether it is the first full snapshot, and the
 * account (or pool) index its channel names, 0 when it names none. */
interface ChannelMessage {
  type: string;
  channel: string | undefined;
  snapshot: boolean;
  account: number;
}
type Kind<K extends string, P> = ChannelMessage & { kind: K } & P;

export type StreamEvent =
  | Kind<'order_book', { order_book: { asks?: BookLevel[]; bids?: BookLevel[] } }>
  | Kind<'trade_fe', { trades?: TradeRecord[]; liquidation_trades?: TradeRecord[] }>
  | Kind<'candle' | 'mark_price_candle', { timestamp?: number; candles: Candle[] }>
  | Kind<'market_stats', { market_stats?: IdMap<MarketStats> }>
  | Kind<'spot_market_stats', { spot_market_stats?: IdMap<MarketStats> }>
  | Kind<'asset_stats', { asset_stats?: IdMap<AssetStats> }>
  | Kind<
      'account_all_trades',
      {
        trades?: IdMap<TradeRecord[]>;
        daily_volume?: number;
        weekly_volume?: number;
        monthly_volume?: number;
        total_volume?: number;
      }
    >
  | Kind<
      'account_all_positions_fe',
      {
        positions?: IdMap<Position>;
        shares?: PoolShare[];
        last_funding_round?: IdMap<number>;
        last_funding_discount?: IdMap<number>;
      }
    >
  | Kind<'account_all_orders', { orders?: IdMap<OrderRecord[]> }>
  | Kind<'account_all_assets', { assets?: IdMap<AssetBalance> }>
  | Kind<'account_spot_avg_entry_prices', { avg_entry_prices?: IdMap<SpotAvgEntryPrice> }>
  | Kind<'account_tx', { txs: Tx[] }>
  | Kind<'pool_info', { pool_info: PoolInfo }>
  | Kind<'height', { height: number }>
  | Kind<'notification', { notifs: StreamNotification[] }>
  | { kind: 'connected'; type: 'connected'; channel?: undefined; session_id?: string }
  // Keep-alives, and anything the client does not read.
  | { kind: 'other'; type: string | undefined; channel?: string };

const optionalNumber = (v: unknown) => (v === undefined || v === null ? undefined : toNumber(v));
const optionalNumbers = (m: StreamMessage, fields: readonly string[]) => {
  const out: Record<string, number | undefined> = {};
  for (const f of fields) out[f] = optionalNumber(m[f]);
  return out;
};

export function normalizeStreamMessage(m: StreamMessage): StreamEvent {
  const type = m.type;
  if (type === 'connected') return { kind: 'connected', type, session_id: typeof m.session_id === 'string' ? m.session_id : undefined };
  if (typeof type !== 'string' || !type.includes('/')) return { kind: 'other', type, channel: m.channel };
  const kind = messageKind(type);
  const snapshot = type.startsWith('subscribed/');
  // Without an account it would land in the entry of account 0.
  if (ACCOUNT_KINDS.has(kind) && !namesAccount(m.channel)) throw new Error('the channel names no account');
  const base: ChannelMessage = { type, channel: m.channel, snapshot, account: channelAccountIndex(m.channel) };
  const level = (l: Rec) => withNumbers<BookLevel>(l, ['price', 'size']);
  switch (kind) {
    case 'order_book': {
      const book = m.order_book;
      if (!isRecord(book)) throw new Error('expected a book');
      const order_book = { asks: optionalList(book.asks, level, snapshot), bids: optionalList(book.bids, level, snapshot) };
      return { ...base, kind, order_book };
    }
    case 'trade_fe':
      return {
        ...base,
        kind,
        trades: optionalList(m.trades, normalizeTradeInPlace, false),
        liquidation_trades: optionalList(m.liquidation_trades, normalizeTradeInPlace, false),
      };
    case 'candle':
    case 'mark_price_candle': {
      const fields = kind === 'candle' ? CANDLE : MARK_PRICE_CANDLE;
      const candles = optionalList(m.candles, (c) => withNumbers<Candle>(c, fields), false) ?? [];
      return { ...base, kind, timestamp: optionalNumber(m.timestamp), candles };
    }
    case 'market_stats':
      return { ...base, kind, market_stats: recordMap(m.market_stats, normalizeMarketStats, snapshot) };
    case 'spot_market_stats':
      return { ...base, kind, spot_market_stats: recordMap(m.spot_market_stats, normalizeMarketStats, snapshot) };
    case 'asset_stats': {
      const stats = (s: Rec) => withNumbers<AssetStats>(s, ['index_price', 'total_supplied']);
      return { ...base, kind, asset_stats: recordMap(m.asset_stats, stats, snapshot) };
    }
    case 'account_all_trades': {
      if (snapshot) zeroWhenAbsent(m, ['weekly_volume', 'daily_volume']);
      const volumes = optionalNumbers(m, ['daily_volume', 'weekly_volume', 'monthly_volume', 'total_volume']);
      return { ...base, kind, ...volumes, trades: listMap(m.trades, normalizeTradeInPlace, false) };
    }
    case 'account_all_positions_fe': {
      const funding = (map: unknown) => mapOf(map, toNumber, false);
      return {
        ...base,
        kind,
        positions: recordMap(m.positions, (p) => normalizePosition(p, snapshot), snapshot),
        shares: optionalList(m.shares, normalizeShare, false),
        ...(snapshot ? {} : { last_funding_round: funding(m.last_funding_round), last_funding_discount: funding(m.last_funding_discount) }),
      };
    }
    case 'account_all_orders':
      return { ...base, kind, orders: listMap(m.orders, normalizeOrderInPlace, snapshot) };
    case 'account_all_assets':
      return { ...base, kind, assets: recordMap(m.assets, normalizeAsset, snapshot) };
    case 'account_spot_avg_entry_prices': {
      const entry = (e: Rec) => withNumbers<SpotAvgEntryPrice>(e, ['avg_entry_price', 'asset_size']);
      return { ...base, kind, avg_entry_prices: recordMap(m.avg_entry_prices, entry, snapshot) };
    }
    case 'account_tx':
      return { ...base, kind, txs: Array.isArray(m.txs) ? m.txs.filter(isTx) : [] };
    case 'pool_info':
      // Both kinds replace the pool's record whole.
      return { ...base, kind, pool_info: normalizePoolInfo(m.pool_info) };
    case 'height':
      if (typeof m.height !== 'number' || !Number.isFinite(m.height)) throw new Error('expected a height');
      return { ...base, kind, height: m.height };
    case 'notification':
      return { ...base, kind, notifs: optionalList(m.notifs, normalizeNotification, false) ?? [] };
    default:
      return { kind: 'other', type, channel: m.channel };
  }
}
