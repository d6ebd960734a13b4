// The account's open positions, live from its positions channel, with close, reverse and modify on each row.
import { createColumnHelper } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency, formatPercent, formatPriceFixed, formatSize } from '../../../core/format/numberFormat';
import { selectActiveOrders, selectPositions } from '../../../core/selectors/accountSelectors';
import { selectLiqPrices } from '../../../core/selectors/accountFigures';
import { selectPerpsOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store/appStore';
import { setDisplayedForm } from '../../../core/store/orderFormActions';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { AccountTable } from '../frame/AccountTable';
import { FilteredEmptyState } from '../frame/FilteredEmptyState';
import { openOnMarket, type NavigateToMarket } from '../frame/openMarket';
import { buildPositionRows, type PositionRow } from '../rows/positionRows';
import { positionTpSl, type PositionTpSl } from '../rows/tpslOrders';

type Row = PositionRow & { onRowClick?: () => void; rowClassName?: string; liquidationPrice?: number; tpsl: PositionTpSl };
const column = createColumnHelper<Row>();
const NO_ORDERS: Readonly<Record<string, never[]>> = {};
const tone = (v: number | null) => (v === null || v === 0 ? undefined : v > 0 ? 'qp-up' : 'qp-down');

export function PositionsTable({ accountIndex, allowActions = false, navigateToMarket, redirectToOrders }: {
  accountIndex: number;
  allowActions?: boolean;
  navigateToMarket: NavigateToMarket;
  /** Switches the panel to its open orders. */
  redirectToOrders?: () => void;
}) {
  const { t } = useTranslation();
  const positions = useAppStore((s) => selectPositions(s, { accountIndex }));
  const loading = useAppStore((s) => s.accounts[String(accountIndex)]?.positions === undefined);
  const markets = useAppStore(selectPerpsOrderBookMetas);
  const stats = useAppStore((s) => s.perpsMarketsStats as Record<string, { mark_price?: unknown }>);
  const side = useAppStore((s) => s.tableFilters.side);
  const currentMarketId = useAppStore((s) => s.currentMarketId);
  const liqPrices = useAppStore(selectLiqPrices);
  const activeOrders = useAppStore((s) => (allowActions ? selectActiveOrders(s, { accountIndex }) : NO_ORDERS));

  const rows = useMemo(() => {
    const marks = Object.fromEntries(Object.keys(positions).map((id) => [id, Number(stats[id]?.mark_price ?? 0)]));
    return buildPositionRows(positions, markets as never, marks, side as never).map((r) => ({
      ...r,
      liquidationPrice: liqPrices[r.marketId] as number | undefined,
      tpsl: positionTpSl(activeOrders[String(r.marketId)] as never),
      onRowClick: r.marketId === currentMarketId ? undefined : () => navigateToMarket(r.market),
      rowClassName: r.marketId === currentMarketId ? 'qp-row-current' : undefined,
    }));
  }, [positions, markets, stats, side, currentMarketId, navigateToMarket, liqPrices, activeOrders]);

  const columns = useMemo(() => {
    const stop = (fn: () => void) => (e: { stopPropagation(): void }) => { e.stopPropagation(); fn(); };
    const cols = [
      column.accessor((r) => r.market.symbol, {
        id: 'marketSymbol', header: t('market'), size: 100, sortDescFirst: false, meta: { locked: true },
        cell: (c) => <span className={mergeClassNames('qp-market', c.row.original.isLong ? 'qp-market-long' : 'qp-market-short')}>{c.getValue()}</span>,
      }),
      column.accessor('sizeCoin', { header: t('size'), size: 120, sortDescFirst: true, cell: (c) => formatSize(c.getValue(), c.row.original.market) }),
      column.accessor((r) => r.sizeUsd ?? 0, { id: 'sizeUsd', meta: { mobileExpandable: true, mobileExpandableOrder: 1 }, header: t('position_value', 'Position Value'), size: 100, sortDescFirst: true,
        cell: (c) => (c.row.original.sizeUsd === null ? '-' : formatCurrency(c.row.original.sizeUsd)) }),
      column.accessor('avgEntryPrice', { header: t('entry_price'), meta: { mobileExpandable: true, mobileExpandableOrder: 2 }, size: 80, sortDescFirst: true, cell: (c) => formatPriceFixed(c.getValue(), c.row.original.market) }),
      column.accessor((r) => r.markPrice ?? 0, { id: 'markPrice', meta: { mobileExpandable: true, mobileExpandableOrder: 3 }, header: t('mark_price'), size: 80, sortDescFirst: true,
        cell: (c) => (c.row.original.markPrice === null ? '-' : formatPriceFixed(c.row.original.markPrice, c.row.original.market)) }),
      column.accessor((r) => r.unrealizedPnl ?? 0, {
        id: 'unrealizedPnl', header: t('unrealized_pnl_title'), size: 180, sortDescFirst: true,
        cell: (c) => {
          const { unrealizedPnl: pnl, unrealizedPnlPercentage: pct } = c.row.original;
          if (pnl === null) return <span data-testid="position-pnl">-</span>;
          return (
            <span data-testid="position-pnl" className={tone(pnl)}>
              {formatCurrency(pnl)}{pct === null ? '' : ` (${formatPercent(pct / 100)})`}
            </span>
          );
        },
      }),
      column.accessor((r) => r.liquidationPrice ?? 0, { id: 'liquidationPrice', meta: { mobileExpandable: true, mobileExpandableOrder: 4 }, header: t('liq_price'), size: 80, sortDescFirst: true,
        cell: (c) => <span data-testid="position-liq-price">{c.row.original.liquidationPrice === undefined ? 'N/A' : formatPriceFixed(c.row.original.liquidationPrice, c.row.original.market)}</span> }),
      column.accessor((r) => r.margin ?? 0, { id: 'margin', meta: { mobileExpandable: true, mobileExpandableOrder: 5 }, header: t('margin'), size: 80, sortDescFirst: true,
        cell: (c) => (c.row.original.margin === null ? '-' : formatCurrency(c.row.original.margin)) }),
      column.accessor('funding', { header: t('funding', 'Funding'), meta: { mobileExpandable: true, mobileExpandableOrder: 6 }, size: 70, sortDescFirst: true,
        cell: (c) => <span className={tone(c.getValue())}>{formatCurrency(c.getValue())}</span> }),
      column.display({
        id: 'desktopTpsl', header: t('tp_sl', 'TP / SL'), size: 115, enableSorting: false, meta: { locked: true },
        cell: (c) => {
          const { tpsl, market } = c.row.original;
          if (!tpsl.tp && !tpsl.sl && tpsl.any && redirectToOrders) {
            return <button type="button" className="qp-link-button" data-testid="view-orders-button" onClick={stop(redirectToOrders)}>{t('view_orders', 'View Orders')}</button>;
          }
          const level = (o: typeof tpsl.tp) => (o ? formatPriceFixed(o.trigger_price, market) : '__');
          return <span data-testid="position-tpsl">{`${level(tpsl.tp)} / ${level(tpsl.sl)}`}</span>;
        },
      }),
    ];
    if (!allowActions) return cols;
    return [
      ...cols,
      column.display({
        id: 'desktopActions', size: 110, enableSorting: false, meta: { sticky: true, locked: true, mobileHideHeaderInRow: true },
        header: () => (
          <button type="button" className="qp-link-button" data-testid="close-all-positions-button"
            onClick={() => useAppStore.setState({ showCloseAllPositionsModal: true, closeAllPositionsFilter: 'all' } as never)}>
            {t('close_all')}
          </button>
        ),
        cell: (c) => {
          const row = c.row.original;
          return (
            <span className="qp-actions">
              <button type="button" className="qp-icon-button" aria-label={t('modify_position', 'Modify Position')} title={t('modify_position', 'Modify Position')} data-testid="modify-position-button"
                onClick={stop(() => openOnMarket(navigateToMarket, row.market, () => setDisplayedForm({ type: 'modifyPosition' } as never)))}>✎</button>
              <button type="button" className="qp-icon-button" aria-label={t('reverse_position')} title={t('reverse_position')} data-testid="reverse-position-button"
                onClick={stop(() => openOnMarket(navigateToMarket, row.market, () => useAppStore.setState({ showReversePositionModal: true } as never)))}>⇅</button>
              <button type="button" className="qp-icon-button" aria-label={t('close_position')} title={t('close_position')} data-testid="close-position-button"
                onClick={stop(() => openOnMarket(navigateToMarket, row.market, () => setDisplayedForm({ type: 'closePosition' })))}>✕</button>
            </span>
          );
        },
      }),
    ];
  }, [t, allowActions, navigateToMarket, redirectToOrders]);

  if (!loading && Object.keys(positions).length === 0) return <TableEmptyState type="positions" dataTestId="positions-empty" />;
  if (!loading && rows.length === 0 && side !== 'all') return <FilteredEmptyState type="positions" />;
  return <AccountTable tableId="positions" data={rows} columns={columns as never} sortKey="tableSortingPositionsPortfolio" dataTestId="positions-table" isLoading={loading} />;
}
