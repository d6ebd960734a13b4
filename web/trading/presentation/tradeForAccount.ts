import { marginRequirement } from '../accountMath/basics';
import type { TradeRecord } from './types';

/** Older trades carry no position-before fields. */
export const LEGACY_TRADE_CUTOFF_MS = 1_746_123_000_000;
/** Spot sells from here on are described with the holding's average entry price. */
export const SPOT_AVG_ENTRY_SINCE_MS = 1_771_939_440_000;

export interface TradeForAccount {
  isAsk: boolean;
  isMaker: boolean;
  isClosing: boolean | null;
  isChangingSide: boolean | null;
  closedSize: number | null;
  initialMarginFraction: number | null;
  closedPnl: number | null;
  closedPnlGainLoss: number | null;
  avgEntryPrice: number | null;
}

export interface DescribeTradeOptions {
  isSpot?: boolean;
  spotAvgEntryPrice?: number | null;
  closedPnlOverride?: number | null;
  closedPrice?: number | null;
}

const numberOrNull = (v: unknown): number | null => {
  if (v === null || v === undefined || v === '') return null;
  const n = Number(v);
  return Number.isFinite(n) ? n : null;
};

export function isMakerTrade(trade: Pick<TradeRecord, 'ask_account_id' | 'is_maker_ask'>, accountIndex: number): boolean {
  return (trade.ask_account_id === accountIndex) === trade.is_maker_ask;
}

/** A trade seen from one account: its side, and what it closed. */
export function describeTradeForAccount(trade: TradeRecord, accountIndex: number, options: DescribeTradeOptions = {}): TradeForAccount {
  const isAsk = trade.ask_account_id === accountIndex;
  const isMaker = isAsk === trade.is_maker_ask;
  const result: TradeForAccount = {
    isAsk,
    isMaker,
    isClosing: null,
    isChangingSide: null,
    closedSize: null,
    initialMarginFraction: null,
    closedPnl: null,
    closedPnlGainLoss: null,
    avgEntryPrice: null,
  };
  if (trade.timestamp < LEGACY_TRADE_CUTOFF_MS) return result;
  const pnlField = numberOrNull(isAsk ? trade.ask_account_pnl : trade.bid_account_pnl);

  if (options.isSpot) {
    let pnl = numberOrNull(options.closedPnlOverride) ?? pnlField;
    const entry = numberOrNull(options.spotAvgEntryPrice);
    if (pnl === null && isAsk && entry !== null && trade.timestamp >= SPOT_AVG_ENTRY_SINCE_MS) pnl = (trade.price - entry) * trade.size;
    if (pnl === null) return result;
    const cost = trade.price * trade.size - pnl;
    return {
      ...result,
      closedPnl: pnl,
      closedPnlGainLoss: cost === 0 ? null : pnl / cost,
      avgEntryPrice: trade.price - pnl / trade.size,
    };
  }

  const sizeBefore = numberOrNull(isMaker ? trade.maker_position_size_before : trade.taker_position_size_before);
  const entryQuote = numberOrNull(isMaker ? trade.maker_entry_quote_before : trade.taker_entry_quote_before);
  const fraction = numberOrNull(isMaker ? trade.maker_initial_margin_fraction_before : trade.taker_initial_margin_fraction_before);
  if (sizeBefore === null || entryQuote === null) return result;

  const isClosing = (isAsk && sizeBefore > 0) || (!isAsk && sizeBefore < 0);
  const held = Math.abs(sizeBefore);
  const isChangingSide = isClosing && trade.size > held;
  if (!isClosing) return { ...result, isClosing: false, isChangingSide, initialMarginFraction: fraction };

  const entry = entryQuote / held;
  const closedSize = isChangingSide ? held : trade.size;
  const exit = numberOrNull(options.closedPrice) ?? (trade.type === 'deleverage' ? trade.usd_amount / trade.size : trade.price);
  const closedPnl = pnlField ?? (sizeBefore > 0 ? (exit - entry) * closedSize : (entry - exit) * closedSize);
  const margin = fraction === null ? 0 : marginRequirement(closedSize, entry, fraction);
  return {
    ...result,
    isClosing: true,
    isChangingSide,
    closedSize,
    initialMarginFraction: fraction,
    closedPnl,
    closedPnlGainLoss: margin ? closedPnl / margin : null,
    avgEntryPrice: entry,
  };
}
