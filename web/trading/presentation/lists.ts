// Listing helpers of the order and trade histories.
import { AccountType } from '../orderModel/accountEnums';
import { isMakerTrade } from './tradeForAccount';
import type { Translate, TradeRecord } from './types';

export interface TradeFilters {
  userTrades: Readonly<Record<string | number, readonly TradeRecord[]>> | null | undefined;
  selectedMarketId?: number | null;
  selectedSide?: string;
  selectedRole?: string;
  selectedTradeType?: string;
  selectedMarketType?: string;
  accountIndex: number;
  /** Market records by id, to tell spot from perpetual. */
  markets?: Readonly<Record<string | number, { market_type?: string }>>;
}

export function filterUserTrades(filters: TradeFilters): TradeRecord[] {
  const { userTrades, selectedMarketId, selectedSide, selectedRole, selectedTradeType, selectedMarketType, accountIndex, markets } =
    filters;
  if (!userTrades) return [];
  let trades =
    selectedMarketId === null || selectedMarketId === undefined
      ? Object.entries(userTrades).flatMap(([id, list]) => list.map((t) => ({ t, marketId: Number(id) })))
      : (userTrades[selectedMarketId] ?? []).map((t) => ({ t, marketId: selectedMarketId }));
  if (selectedSide === 'asks') trades = trades.filter(({ t }) => t.ask_account_id === accountIndex);
  else if (selectedSide === 'bids') trades = trades.filter(({ t }) => t.bid_account_id === accountIndex);
  if (selectedRole === 'maker') trades = trades.filter(({ t }) => isMakerTrade(t, accountIndex));
  else if (selectedRole === 'taker') trades = trades.filter(({ t }) => !isMakerTrade(t, accountIndex));
  if (selectedTradeType && selectedTradeType !== 'all') trades = trades.filter(({ t }) => t.type === selectedTradeType);
  if (selectedMarketType === 'spot' || selectedMarketType === 'perp') {
    trades = trades.filter(({ marketId }) => {
      const market = markets?.[marketId];
      return !market || market.market_type === selectedMarketType;
    });
  }
  return trades.map(({ t }) => t);
}

export function excludeKnownTrades<T extends { trade_id: number | string }>(
  trades: readonly T[],
  known: readonly { trade_id: number | string }[],
): T[] {
  const ids = new Set(known.map((t) => String(t.trade_id)));
  return trades.filter((t) => !ids.has(String(t.trade_id)));
}

export interface TradesCursor {
  cursor: string;
  skip_ask_order_id?: string;
  skip_bid_order_id?: string;
}

/** Aggregated pages must not repeat the account's last order. */
export function getNextTradesCursor(
  page: { trades?: readonly TradeRecord[]; next_cursor?: string | null },
  pageSize: number,
  accountIndex: number,
): TradesCursor | undefined {
  if (!page.next_cursor) return undefined;
  const next: TradesCursor = { cursor: page.next_cursor };
  const last = page.trades?.[pageSize - 1];
  if (last?.ask_account_id === accountIndex) next.skip_ask_order_id = last.ask_id_str;
  if (last?.bid_account_id === accountIndex) next.skip_bid_order_id = last.bid_id_str;
  return next;
}

interface AccountLike {
  index: number;
  account_type?: number;
}

export function getAccountDisplayName(
  t: Translate,
  account: AccountLike,
  metadata?: Readonly<Record<string | number, { name?: string | null } | undefined>> | null,
): string {
  if (account.account_type === AccountType.Main) return t('main_account');
  if (!metadata) return String(account.index);
  return metadata[account.index]?.name || t('unnamed_account');
}
