// Rows of the trade-history table: live fills first, fetched ones they lack, optionally one row per order.
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../core/store';
import type { Market, MarketScale } from '../../trading/referenceData/types';
import { feeTickToRate } from '../../trading/fees/feeTiers';
import { scaledProductFee } from '../../trading/portfolio/scaledFee';
import { excludeKnownTrades, filterUserTrades } from '../../trading/presentation/lists';
import { getSideLabelKey, getTradeSideKey } from '../../trading/presentation/orderTexts';
import {
  describeTradeForAccount,
  isMakerTrade,
  LEGACY_TRADE_CUTOFF_MS,
  SPOT_AVG_ENTRY_SINCE_MS,
} from '../../trading/presentation/tradeForAccount';
import type { TradeRecord } from '../../trading/presentation/types';

type T = (key: string, options?: Record<string, unknown>) => string;
type Markets = Readonly<Record<string, MarketScale & Partial<Pick<Market, 'base_asset_id'>>>>;
type AvgEntry = Readonly<Record<string, { avg_entry_price: number } | undefined>>;

export interface TradeRowContext {
  accountIndex: number;
  allowActions: boolean;
  isPublicPool: boolean;
  markets: Markets;
  spotAvgEntryPrices: AvgEntry | undefined;
  t: T;
}

const present = (v: unknown) => v !== null && v !== undefined && v !== '';

function feeOf(base: number, tick: number): number {
  return scaledProductFee(base, feeTickToRate(tick || 0));
}

function toTradeRow(trade: TradeRecord, ctx: TradeRowContext) {
  const market = ctx.markets[String(trade.market_id)];
  const isSpot = market?.market_type === 'spot';
  const entry =
    isSpot && trade.timestamp >= SPOT_AVG_ENTRY_SINCE_MS && market?.base_asset_id !== undefined
      ? (ctx.spotAvgEntryPrices?.[String(market.base_asset_id)]?.avg_entry_price ?? null)
      : null;
  const d = describeTradeForAccount(trade, ctx.accountIndex, { isSpot, spotAvgEntryPrice: entry });
  const isAsk = d.isAsk;
  const maker = isMakerTrade(trade, ctx.accountIndex);
  const sideKey =
    trade.timestamp < LEGACY_TRADE_CUTOFF_MS
      ? getSideLabelKey({ isShort: isAsk, isSpot })
      : getTradeSideKey({ isShort: isAsk, isSpot, isClosing: d.isClosing, isChangingSide: d.isChangingSide });
  const isDeleverage = trade.type === 'deleverage';
  const quoteAmount = isDeleverage ? trade.usd_amount : trade.price * trade.size;
  const price = isDeleverage ? trade.usd_amount / trade.size : trade.price;
  // A spot buy pays its fee in the bought asset.
  const feeBase = isSpot && !isAsk ? trade.size : quoteAmount;
  const protocolFee = feeOf(feeBase, maker ? trade.maker_fee : trade.taker_fee);
  const integratorFee = feeOf(feeBase, maker ? trade.integrator_maker_fee : trade.integrator_taker_fee);
  const typeText = ctx.t(trade.type);
  return {
    spotAvgEntryPrice: entry,
    market,
    trade,
    accountIndex: ctx.accountIndex,
    showPnlCard: ctx.allowActions,
    isPublicPool: ctx.isPublicPool,
    isLong: !isAsk,
    sideDisplayText: ctx.t(sideKey),
    baseAmount: trade.size,
    quoteAmount,
    price,
    role: ctx.t(maker ? 'maker' : 'taker'),
    type: typeText,
    typeExplanation:
      maker && isDeleverage ? ctx.t('maker_liquidation_trade_explanation', { tradeType: typeText.toLowerCase() }) : undefined,
    fee: protocolFee + integratorFee,
    protocolFee,
    integratorFee,
    showSpotPnlCutoffTooltip: isSpot && isAsk && trade.timestamp < SPOT_AVG_ENTRY_SINCE_MS,
    orderId: isAsk ? trade.ask_id_str : trade.bid_id_str,
    isSpot,
    spotEntryForPnl: isSpot ? (ctx.spotAvgEntryPrices?.[String(market?.base_asset_id)]?.avg_entry_price ?? null) : null,
    closedPnl: undefined as number | null | undefined,
    closedPrice: undefined as number | null | undefined,
  };
}
export type TradeRow = ReturnType<typeof toTradeRow>;

/** One row per order (deleverage fills stay alone), in the order of each group's newest fill. */
function aggregateByOrder(rows: readonly TradeRow[], ctx: TradeRowContext): TradeRow[] {
  const groups = new Map<string, TradeRow[]>();
  for (const row of rows) {
    const key = row.trade.type === 'deleverage' ? `deleverage:${row.trade.trade_id}` : `order:${row.orderId}`;
    const list = groups.get(key);
    if (list) list.push(row);
    else groups.set(key, [row]);
  }
  return [...groups.values()].map((newestFirst) => {
    const fills = [...newestFirst].reverse();
    const oldest = fills[0];
    const newest = fills[fills.length - 1];
    let size = 0;
    let quote = 0;
    let fee = 0;
    let protocolFee = 0;
    let integratorFee = 0;
    let weighted = 0;
    let closedValue = 0;
    let closedSize = 0;
    let flipped = false;
    let pnl: number | null = null;
    for (const f of fills) {
      size += f.baseAmount;
      quote += f.quoteAmount;
      fee += f.fee;
      protocolFee += f.protocolFee;
      integratorFee += f.integratorFee;
      weighted += f.price * f.baseAmount;
      const isAsk = !f.isLong;
      if (oldest.isSpot) {
        const field = isAsk ? f.trade.ask_account_pnl : f.trade.bid_account_pnl;
        let fillPnl: number | null = present(field) ? Number(field) : null;
        if (fillPnl === null && isAsk && f.spotEntryForPnl !== null) fillPnl = (f.price - f.spotEntryForPnl) * f.baseAmount;
        if (fillPnl !== null) pnl = (pnl ?? 0) + fillPnl;
      } else if (!flipped) {
        const d = describeTradeForAccount(f.trade, ctx.accountIndex);
        if (d.isChangingSide) {
          closedValue += f.price * (d.closedSize ?? 0);
          closedSize += d.closedSize ?? 0;
          flipped = true;
        } else if (d.isClosing) {
          closedValue += f.price * f.baseAmount;
          closedSize += f.baseAmount;
        }
      }
    }
    const price = size ? weighted / size : 0;
    const isShortOldest = !oldest.isLong;
    return {
      ...oldest,
      trade: {
        ...oldest.trade,
        timestamp: newest.trade.timestamp,
        size,
        usd_amount: quote,
        price,
        ask_account_pnl: undefined,
        bid_account_pnl: undefined,
      },
      sideDisplayText: flipped
        ? ctx.t(getTradeSideKey({ isShort: isShortOldest, isSpot: false, isClosing: true, isChangingSide: true }))
        : oldest.sideDisplayText,
      baseAmount: size,
      quoteAmount: quote,
      price,
      fee,
      protocolFee,
      integratorFee,
      spotAvgEntryPrice: null,
      closedPnl: oldest.isSpot && isShortOldest ? pnl : null,
      closedPrice: oldest.isSpot ? null : closedSize ? closedValue / closedSize : null,
    };
  });
}

export function buildTradeRows(live: TradeRecord[], fetched: TradeRecord[], ctx: TradeRowContext, grouped: boolean): TradeRow[] {
  const byId = new Map<string, TradeRecord>();
  for (const t of excludeKnownTrades(fetched, live)) byId.set(String(t.trade_id), t);
  for (const t of live) byId.set(String(t.trade_id), t);
  const rows = [...byId.values()].sort((a, b) => b.timestamp - a.timestamp).map((t) => toTradeRow(t, ctx));
  return grouped ? aggregateByOrder(rows, ctx) : rows;
}

export function useTradeHistoryRows({
  accountIndex,
  allowActions = false,
  isPublicPool = false,
  tradeHistoryQuery,
}: {
  accountIndex: number;
  allowActions?: boolean;
  isPublicPool?: boolean;
  tradeHistoryQuery: { data: TradeRecord[] };
}) {
  const { t } = useTranslation();
  const account = useAppStore((s) => s.accounts[accountIndex]);
  const filters = useAppStore((s) => s.tableFilters);
  const perps = useAppStore((s) => s.perpsOrderBookMetas);
  const spot = useAppStore((s) => s.spotOrderBookMetas);
  return useMemo(() => {
    const markets: Markets = { ...perps, ...spot };
    const ctx: TradeRowContext = {
      accountIndex,
      allowActions,
      isPublicPool,
      markets,
      spotAvgEntryPrices: account?.spotAvgEntryPrices,
      t: t,
    };
    const live = filterUserTrades({
      userTrades: account?.trades,
      accountIndex,
      markets,
      ...(isPublicPool
        ? {}
        : {
            selectedMarketId: filters.marketId,
            selectedSide: filters.side,
            selectedRole: filters.role,
            selectedTradeType: filters.tradeType,
            selectedMarketType: filters.marketType,
          }),
    });
    return buildTradeRows(live, tradeHistoryQuery.data, ctx, !isPublicPool && filters.aggregateByOrder);
  }, [account, filters, perps, spot, accountIndex, allowActions, isPublicPool, tradeHistoryQuery.data, t]);
}
