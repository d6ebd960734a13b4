// The account's trades: the stream's newest merged in front of the fetched pages, optionally one row per order.
import { createColumnHelper } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency, formatPercent, formatPriceFixed, formatSize } from '../../../core/format/numberFormat';
import { describeTradeForAccount, type TradeForAccount } from '../../../trading/presentation/tradeForAccount';
import { analytics, EVENTS } from '../../../app/analytics';
import { ShareIconButton } from '../share/ShareIconButton';
import { tradeShareCard } from './tradeShareCard';
import { useAppStore } from '../../../core/store/appStore';
import { useTradeHistoryQuery, useTradeHistoryRows, type TradeRow } from '../../../stream';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { FilteredEmptyState } from '../frame/FilteredEmptyState';
import { HistoryTable } from './HistoryTable';
import { dateWithSeconds, ExplorerLink, FeeCell, MarketCell, SideCell } from './cells';
import { expandable } from '../frame/mobileMeta';
import type { NavigateToMarket } from '../frame/openMarket';
import { useResponsive } from '../../../app/ui/responsive';

const column = createColumnHelper<TradeRow>();

/** The row as the account saw it: the aggregated figures when grouped, else the trade's own. */
function described(r: TradeRow): TradeForAccount {
  return describeTradeForAccount(r.trade, r.accountIndex, {
    isSpot: r.isSpot,
    spotAvgEntryPrice: r.spotAvgEntryPrice,
    closedPnlOverride: r.closedPnl ?? undefined,
    closedPrice: r.closedPrice ?? undefined,
  });
}

const feeUnit = (r: TradeRow) => {
  const spotBuy = r.isSpot && r.isLong;
  const symbol = r.market?.symbol ?? '';
  if (!r.isSpot) return 'USD';
  const [base, quote] = symbol.split('/');
  return spotBuy ? base : (quote ?? 'USDC');
};

export function TradeHistoryTable({
  accountIndex,
  isPublicPool = false,
  allowActions = false,
  navigateToMarket,
}: {
  accountIndex: number;
  isPublicPool?: boolean;
  allowActions?: boolean;
  navigateToMarket?: NavigateToMarket;
}) {
  const { t } = useTranslation();
  const query = useTradeHistoryQuery({ accountIndex, isPublicPool });
  const listed = useTradeHistoryRows({ accountIndex, allowActions, isPublicPool, tradeHistoryQuery: query });
  const currentMarketId = useAppStore((s) => s.currentMarketId);
  const { isMobile } = useResponsive();
  const rows = useMemo(
    () =>
      listed.map((r): TradeRow & { onRowClick?: () => void } => {
        const { market } = r;
        const open = !isMobile && navigateToMarket && market && market.market_id !== currentMarketId;
        return open ? { ...r, onRowClick: () => navigateToMarket(market) } : r;
      }),
    [listed, isMobile, navigateToMarket, currentMarketId],
  );
  const hidePnl = useAppStore((s) => !!s.preferences.hidePnl);
  const filters = useAppStore((s) => s.tableFilters);
  const filtered =
    !isPublicPool &&
    (filters.marketId !== undefined ||
      filters.side !== 'all' ||
      filters.role !== 'all' ||
      filters.tradeType !== 'all' ||
      filters.marketType !== 'all');
  const columns = useMemo(
    () => [
      column.accessor((r) => r.market?.symbol ?? '', {
        id: 'market.symbol',
        header: t('market'),
        size: 80,
        meta: { locked: true },
        cell: (c) => <MarketCell symbol={c.getValue()} isLong={c.row.original.isLong} />,
      }),
      column.accessor('sideDisplayText', {
        header: t('side'),
        size: 90,
        meta: expandable(1),
        cell: (c) => <SideCell text={c.getValue()} isLong={c.row.original.isLong} />,
      }),
      column.accessor((r) => r.trade.timestamp, {
        id: 'trade.timestamp',
        header: t('date'),
        size: 150,
        cell: (c) => dateWithSeconds(c.getValue()),
      }),
      column.accessor('quoteAmount', {
        id: 'sizeUsd',
        header: t('trade_value', 'Trade Value'),
        size: 135,
        meta: expandable(2),
        cell: (c) => formatCurrency(c.getValue()),
      }),
      column.accessor('baseAmount', {
        id: 'sizeCoin',
        header: t('size'),
        size: 95,
        cell: (c) => (c.row.original.market ? formatSize(c.getValue(), c.row.original.market) : c.getValue()),
      }),
      column.accessor('price', {
        header: t('price'),
        size: 105,
        meta: expandable(3),
        cell: (c) => (c.row.original.market ? formatPriceFixed(c.getValue(), c.row.original.market) : c.getValue()),
      }),
      column.accessor((r) => described(r), {
        id: 'closedPnl',
        header: t('closed_pnl', 'Closed PnL'),
        size: 150,
        meta: expandable(4),
        cell: (c) => {
          const d = c.getValue();
          const { closedPnl: pnl, closedPnlGainLoss: gain } = d;
          const r = c.row.original;
          if (pnl === null || gain === null) return r.showSpotPnlCutoffTooltip ? <span title={t('spot_pnl_cutoff')}>-</span> : '-';
          const text = `${hidePnl && !isPublicPool ? '***' : formatCurrency(pnl)} (${formatPercent(gain)})`;
          const card = r.showPnlCard ? tradeShareCard(r, d) : null;
          return (
            <span className="qp-pnl-cell">
              <span className={pnl > 0 ? 'qp-up' : pnl < 0 ? 'qp-down' : undefined}>{text}</span>
              {card && (
                <ShareIconButton
                  label={t('share_trade_pnl', { symbol: r.market?.symbol ?? '' })}
                  dataTestId="trade-share-button"
                  card={() => {
                    analytics.track(EVENTS.PNL_TRADE_HISTORY_SHARE_CLICKED, { market_id: card.marketId });
                    return card;
                  }}
                />
              )}
            </span>
          );
        },
      }),
      column.accessor('fee', {
        header: t('fee', 'Fee'),
        size: 80,
        meta: expandable(5),
        cell: (c) => (
          <FeeCell
            fee={c.getValue()}
            protocolFee={c.row.original.protocolFee}
            integratorFee={c.row.original.integratorFee}
            unit={feeUnit(c.row.original)}
          />
        ),
      }),
      column.accessor('role', { header: t('role'), size: 80, meta: expandable(6) }),
      column.accessor('type', {
        header: t('type'),
        size: 80,
        meta: expandable(7),
        cell: (c) => <span title={c.row.original.typeExplanation}>{c.getValue()}</span>,
      }),
      column.accessor((r) => r.trade.tx_hash, {
        id: 'explorer',
        header: t('explorer', 'Explorer'),
        size: 60,
        meta: expandable(8),
        cell: (c) => <ExplorerLink hash={c.getValue()} />,
      }),
    ],
    [t, hidePnl, isPublicPool],
  );
  const channelLoading = useAppStore((s) => s.accounts[String(accountIndex)]?.trades === undefined);
  return (
    <HistoryTable
      tableId="trade_history"
      data={rows}
      columns={columns}
      dataTestId="trade-history-table"
      isLoading={query.isLoading || (channelLoading && rows.length === 0)}
      paging={query}
      throttle
      mobileHeight={isPublicPool ? 326 : 437}
      empty={
        filtered ? <FilteredEmptyState type="tradeHistory" /> : <TableEmptyState type="tradeHistory" dataTestId="trade-history-empty" />
      }
    />
  );
}
