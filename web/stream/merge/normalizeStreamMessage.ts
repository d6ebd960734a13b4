// Decimal texts of a stream payload become numbers in place. A payload that cannot be walked
// throws, and the stream drops the message and reports it: a snapshot without its list or map
// would otherwise be written as an empty one, wiping the book, the orders, the balances or the
// statistics the store holds. Updates may leave out what did not change.
import type { StreamMessage } from '../connection/decodeStreamFrame';
import { channelSegments, messageKind } from '../connection/channels';

type Rec = Record<string, unknown>;

const isRecord = (v: unknown): v is Rec => v !== null && typeof v === 'object' && !Array.isArray(v);

/** Numeric value of a decimal text; numbers stay numbers, absent fields stay absent. */
function toNumber(v: unknown): number {
  if (typeof v === 'number') return v;
  if (typeof v === 'string') return Number(v);
  if (typeof v === 'bigint') return Number(v);
  throw new Error(`not a number: ${String(v)}`);
}

function numbers(rec: Rec, fields: readonly string[]) {
  for (const f of fields) if (rec[f] !== undefined && rec[f] !== null) rec[f] = toNumber(rec[f]);
}
function zeroWhenAbsent(rec: Rec, fields: readonly string[]) {
  for (const f of fields) if (rec[f] === undefined || rec[f] === null) rec[f] = 0;
}

function eachOf(list: unknown, fn: (rec: Rec) => void, required = false) {
  if ((list === undefined || list === null) && !required) return;
  if (!Array.isArray(list)) throw new Error('expected a list');
  for (const item of list) {
    if (!isRecord(item)) throw new Error('expected a record');
    fn(item);
  }
}
function eachValue(map: unknown, fn: (value: unknown, key: string) => void, required = false) {
  if ((map === undefined || map === null) && !required) return;
  if (!isRecord(map)) throw new Error('expected a map');
  for (const [k, v] of Object.entries(map)) fn(v, k);
}
const eachRecordValue = (map: unknown, fn: (rec: Rec) => void, required = false) =>
  eachValue(
    map,
    (v) => {
      if (!isRecord(v)) throw new Error('expected a record');
      fn(v);
    },
    required,
  );
const eachListValue = (map: unknown, fn: (rec: Rec) => void, required = false) => eachValue(map, (v) => eachOf(v, fn), required);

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

const TRADE_FEES = ['taker_fee', 'maker_fee', 'integrator_taker_fee', 'integrator_maker_fee'] as const;
export function normalizeTradeInPlace(t: Rec) {
  numbers(t, ['size', 'price', 'usd_amount']);
  zeroWhenAbsent(t, TRADE_FEES);
}

const ORDER_NUMBERS = [
  'filled_base_amount',
  'filled_quote_amount',
  'initial_base_amount',
  'remaining_base_amount',
  'price',
  'trigger_price',
] as const;
const normalizeOrderInPlace = (o: Rec) => numbers(o, ORDER_NUMBERS);

function normalizePositionCommon(p: Rec) {
  if (p.initial_margin_fraction !== undefined && p.initial_margin_fraction !== null)
    p.initial_margin_fraction = toNumber(p.initial_margin_fraction) * 100;
  numbers(p, ['position', 'avg_entry_price', 'allocated_margin']);
}
function normalizeShare(s: Rec) {
  numbers(s, ['principal_amount']);
  zeroWhenAbsent(s, ['entry_timestamp']);
}
function accumulatorOrZero(p: Rec, field: string) {
  const v = p[field];
  p[field] = v === undefined || v === null || v === '' ? 0 : toNumber(v);
}

function normalizeAsset(a: Rec) {
  numbers(a, ['balance', 'margin_balance', 'locked_balance']);
  const balance = (a.balance as number) ?? 0;
  const locked = (a.locked_balance as number) ?? 0;
  const margin = (a.margin_balance as number) ?? 0;
  a.available_balance = Math.max(0, balance - locked);
  const lockedBeyondBalance = a.margin_mode === 'disabled' ? 0 : Math.max(0, locked - balance);
  a.available_margin_balance = Math.max(0, margin - lockedBeyondBalance);
}

function normalizeCandles(m: StreamMessage, fields: readonly string[], optional: readonly string[]) {
  if (m.timestamp !== undefined && m.timestamp !== null) m.timestamp = toNumber(m.timestamp);
  eachOf(m.candles, (c) => {
    numbers(c, fields);
    numbers(c, optional);
  });
}

export function normalizeStreamMessage(m: StreamMessage): StreamMessage {
  const type = m.type;
  if (typeof type !== 'string' || !type.includes('/')) return m;
  const kind = messageKind(type);
  const snapshot = type.startsWith('subscribed');
  // Without an account it would land in the entry of account 0.
  if (ACCOUNT_KINDS.has(kind) && !namesAccount(m.channel)) throw new Error('the channel names no account');
  switch (kind) {
    case 'order_book': {
      const book = m.order_book;
      if (!isRecord(book)) throw new Error('expected a book');
      eachOf(book.asks, (l) => numbers(l, ['price', 'size']), snapshot);
      eachOf(book.bids, (l) => numbers(l, ['price', 'size']), snapshot);
      return m;
    }
    case 'trade_fe':
      eachOf(m.trades, normalizeTradeInPlace);
      eachOf(m.liquidation_trades, normalizeTradeInPlace);
      return m;
    case 'candle':
      normalizeCandles(m, ['t', 'o', 'h', 'l', 'c', 'v', 'V', 'i'], ['O', 'H', 'L', 'C']);
      return m;
    case 'mark_price_candle':
      normalizeCandles(m, ['t', 'o', 'h', 'l', 'c', 'sc'], []);
      return m;
    case 'market_stats':
      eachRecordValue(
        m.market_stats,
        (s) => {
          numbers(s, ['daily_price_change']);
          if (typeof s.daily_price_change === 'number') s.daily_price_change /= 100;
          numbers(s, [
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
        },
        snapshot,
      );
      return m;
    case 'spot_market_stats':
      eachRecordValue(
        m.spot_market_stats,
        (s) => {
          numbers(s, ['daily_price_change']);
          if (typeof s.daily_price_change === 'number') s.daily_price_change /= 100;
          numbers(s, ['last_trade_price', 'index_price', 'mid_price']);
        },
        snapshot,
      );
      return m;
    case 'asset_stats':
      eachRecordValue(m.asset_stats, (s) => numbers(s, ['index_price', 'total_supplied']), snapshot);
      return m;
    case 'account_all_trades':
      if (snapshot) zeroWhenAbsent(m, ['weekly_volume', 'daily_volume']);
      eachListValue(m.trades, normalizeTradeInPlace);
      return m;
    case 'account_all_positions_fe':
      eachRecordValue(
        m.positions,
        (p) => {
          normalizePositionCommon(p);
          if (snapshot) {
            accumulatorOrZero(p, 'total_funding_paid_out');
            accumulatorOrZero(p, 'total_discount');
          }
        },
        snapshot,
      );
      if (!snapshot) {
        for (const field of ['last_funding_round', 'last_funding_discount']) {
          const map = m[field];
          if (map === undefined || map === null) continue;
          if (!isRecord(map)) throw new Error('expected a map');
          for (const k of Object.keys(map)) map[k] = toNumber(map[k]);
        }
      }
      eachOf(m.shares, normalizeShare);
      return m;
    case 'account_all_orders':
      eachListValue(m.orders, normalizeOrderInPlace, snapshot);
      return m;
    case 'account_all_assets':
      eachRecordValue(m.assets, normalizeAsset, snapshot);
      return m;
    case 'account_spot_avg_entry_prices':
      eachRecordValue(m.avg_entry_prices, (e) => numbers(e, ['avg_entry_price', 'asset_size']), snapshot);
      return m;
    case 'pool_info':
      // Both kinds replace the pool's record whole.
      if (!isRecord(m.pool_info)) throw new Error('expected the pool information');
      numbers(m.pool_info, ['operator_fee', 'min_operator_share_rate']);
      return m;
    case 'height':
      if (typeof m.height !== 'number' || !Number.isFinite(m.height)) throw new Error('expected a height');
      return m;
    case 'notification':
      eachOf(m.notifs, (n) => {
        if (n.kind === 'announcement' || !isRecord(n.content)) return;
        numbers(n.content, ['size', 'usdc_amount']);
      });
      return m;
    default:
      return m;
  }
}
