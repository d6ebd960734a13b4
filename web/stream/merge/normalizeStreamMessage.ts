// Decimal texts of a stream payload become numbers in place. A list or map the payload lacks is
// skipped, so the rest of the message still reaches the store.
import type { StreamMessage } from '../connection/decodeStreamFrame';
import { messageKind } from '../connection/channels';

type Rec = Record<string, unknown>;

const isRecord = (v: unknown): v is Rec => v !== null && typeof v === 'object' && !Array.isArray(v);

/** Numeric value of a decimal text; numbers stay numbers, absent fields stay absent. */
export function toNumber(v: unknown): number {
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

function eachOf(list: unknown, fn: (rec: Rec) => void) {
  if (list === undefined || list === null) return;
  if (!Array.isArray(list)) throw new Error('expected a list');
  for (const item of list) {
    if (!isRecord(item)) throw new Error('expected a record');
    fn(item);
  }
}
function eachValue(map: unknown, fn: (value: unknown, key: string) => void) {
  if (map === undefined || map === null) return;
  if (!isRecord(map)) throw new Error('expected a map');
  for (const [k, v] of Object.entries(map)) fn(v, k);
}
const eachRecordValue = (map: unknown, fn: (rec: Rec) => void) =>
  eachValue(map, (v) => {
    if (!isRecord(v)) throw new Error('expected a record');
    fn(v);
  });
const eachListValue = (map: unknown, fn: (rec: Rec) => void) => eachValue(map, (v) => eachOf(v, fn));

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
export const normalizeOrderInPlace = (o: Rec) => numbers(o, ORDER_NUMBERS);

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
  switch (kind) {
    case 'order_book': {
      const book = m.order_book;
      if (book === undefined || book === null) return m;
      if (!isRecord(book)) throw new Error('expected a book');
      eachOf(book.asks, (l) => numbers(l, ['price', 'size']));
      eachOf(book.bids, (l) => numbers(l, ['price', 'size']));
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
      eachRecordValue(m.market_stats, (s) => {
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
      });
      return m;
    case 'spot_market_stats':
      eachRecordValue(m.spot_market_stats, (s) => {
        numbers(s, ['daily_price_change']);
        if (typeof s.daily_price_change === 'number') s.daily_price_change /= 100;
        numbers(s, ['last_trade_price', 'index_price', 'mid_price']);
      });
      return m;
    case 'asset_stats':
      eachRecordValue(m.asset_stats, (s) => numbers(s, ['index_price', 'total_supplied']));
      return m;
    case 'account_all_trades':
      if (snapshot) zeroWhenAbsent(m, ['weekly_volume', 'daily_volume']);
      eachListValue(m.trades, normalizeTradeInPlace);
      return m;
    case 'account_all_positions_fe':
      eachRecordValue(m.positions, (p) => {
        normalizePositionCommon(p);
        if (snapshot) {
          accumulatorOrZero(p, 'total_funding_paid_out');
          accumulatorOrZero(p, 'total_discount');
        }
      });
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
      eachListValue(m.orders, normalizeOrderInPlace);
      return m;
    case 'account_all_assets':
      eachRecordValue(m.assets, normalizeAsset);
      return m;
    case 'account_spot_avg_entry_prices':
      eachRecordValue(m.avg_entry_prices, (e) => numbers(e, ['avg_entry_price', 'asset_size']));
      return m;
    case 'pool_info':
      if (isRecord(m.pool_info)) numbers(m.pool_info, ['operator_fee', 'min_operator_share_rate']);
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
