// The account's open positions, live from its positions channel, with close, reverse and modify on each row.
import { createColumnHelper } from '@tanstack/react-table';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency, formatPercent, formatPriceFixed, formatSize } from '../../../core/format/numberFormat';
import { selectActiveOrders, selectPositions } from '../../../core/selectors/accountSelectors';
import { selectLiqPrices, selectPositionsMarkPrices, selectPositionsPnlPrices } from '../../../core/selectors/accountFigures';
import { selectPerpsOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store/appStore';
import { Tooltip } from '../../../app/ui/Tooltip';
import { ModifyMarginModal } from '../margin/ModifyMarginModal';
import { MarketCell } from '../frame/MarketCell';
import { selectCrossTotalAccountValue } from '../../../core/selectors/accountFigures';
import { useResponsive } from '../../../app/ui/responsive';
import { setDisplayedForm } from '../../../core/store/orderFormActions';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { AccountTable } from '../frame/AccountTable';
import { FilteredEmptyState } from '../frame/FilteredEmptyState';
import { openOnMarket, type NavigateToMarket } from '../frame/openMarket';
import { buildPositionRows, type PositionRow } from '../rows/positionRows';
import { positionSlTp, type PositionSlTp } from '../rows/slTpOrders';
import { PositionShareButton } from '../../../app/shareCard/PositionShareButton';
import { useAccountExists } from '../../../app/ui';

type Row = PositionRow & {
  onRowClick?: () => void;
  rowClassName?: string;
  liquidationPrice?: number;
  slTp: PositionSlTp;
  maxLeverage: number | null;
  /** Infinite once the position's equity is gone; none without a mark price. */
  leverage: number | null;
};
const column = createColumnHelper<Row>();
const NO_ORDERS: Readonly<Record<string, never[]>> = {};
const tone = (v: number | null) => (v === null || v === 0 ? undefined : v > 0 ? 'qp-up' : 'qp-down');

export function PositionsTable({
  accountIndex,
  allowActions = false,
  navigateToMarket,
  redirectToOrders,
  include,
  onResetCustomFilters,
  isPublicPool = false,
}: {
  accountIndex: number;
  /** A pool's positions: its profit is public, it keeps its own sort and ignores the user's side filter. */
  isPublicPool?: boolean;
  allowActions?: boolean;
  navigateToMarket: NavigateToMarket;
  /** Switches the panel to its open orders. */
  redirectToOrders?: () => void;
  /** Keeps only the rows it accepts (a panel's own search). */
  include?: (row: PositionRow) => boolean;
  /** Clears the panel's own filters behind `include`, with the table's. */
  onResetCustomFilters?: () => void;
}) {
  const { t } = useTranslation();
  const positions = useAppStore((s) => selectPositions(s, { accountIndex }));
  const loading = useAppStore((s) => s.accounts[String(accountIndex)]?.positions === undefined);
  const markets = useAppStore(selectPerpsOrderBookMetas);
  // The prices of the markets held only: a flush moving other markets' statistics leaves the rows alone.
  const markPrices = useAppStore((s) => selectPositionsMarkPrices(s, { accountIndex }));
  const pnlPrices = useAppStore((s) => selectPositionsPnlPrices(s, { accountIndex }));
  const hidePnl = useAppStore((s) => !isPublicPool && !!s.preferences.hidePnl);
  // The market whose margin dialog is open; kept here so a re-sorted row cannot carry it to another market.
  const [marginMarketId, setMarginMarketId] = useState<number | null>(null);
  const side = useAppStore((s) => (isPublicPool ? 'all' : s.tableFilters.side));
  const currentMarketId = useAppStore((s) => s.currentMarketId);
  const liqPrices = useAppStore((s) => selectLiqPrices(s, { accountIndex }));
  const activeOrders = useAppStore((s) => (allowActions ? selectActiveOrders(s, { accountIndex }) : NO_ORDERS));
  const crossValue = useAppStore((s) => Number(selectCrossTotalAccountValue(s, { accountIndex })) || 0);
  const { isMobile } = useResponsive();
  const exists = useAccountExists();

  const rows = useMemo(() => {
    const marks = Object.fromEntries(Object.keys(positions).map((id) => [id, markPrices[id] ?? 0]));
    const pnlAt = Object.fromEntries(Object.keys(positions).map((id) => [id, pnlPrices[id] ?? 0]));
    return buildPositionRows(positions, markets, marks, side, pnlAt)
      .filter((r) => !include || include(r))
      .map((r) => {
        const fraction = Number(positions[String(r.marketId)]?.initial_margin_fraction) || 0;
        const equity = r.isolated ? (r.margin ?? 0) + (r.unrealizedPnl ?? 0) : crossValue;
        return {
          ...r,
          maxLeverage: fraction > 0 ? 10_000 / fraction : null,
          leverage: r.sizeUsd === null ? null : equity > 0 ? r.sizeUsd / equity : Infinity,
          liquidationPrice: liqPrices[r.marketId],
          slTp: positionSlTp(activeOrders[String(r.marketId)]),
          onRowClick: r.marketId === currentMarketId ? undefined : () => navigateToMarket(r.market),
          rowClassName: r.marketId === currentMarketId ? 'qp-row-current' : undefined,
        };
      });
  }, [positions, markets, markPrices, pnlPrices, side, currentMarketId, navigateToMarket, liqPrices, activeOrders, crossValue, include]);
  const showMarginMode = rows.some((r) => r.isolated);
  // Room for the take-profit and stop-loss prices the rows show.
  const tiedPerRow = Math.max(0, ...rows.map((r) => (r.slTp.tp ? 1 : 0) + (r.slTp.sl ? 1 : 0)));
  const slTpWidth = 75 + 40 * (tiedPerRow === 2 ? 2 : tiedPerRow === 1 || rows.some((r) => r.slTp.any) ? 1 : 0);
  const hasRows = rows.length > 0;

  const columns = useMemo(() => {
    const stop = (fn: () => void) => (e: { stopPropagation(): void }) => {
      e.stopPropagation();
      fn();
    };
    const cols = [
      column.accessor((r) => r.market.symbol, {
        id: 'marketSymbol',
        header: isMobile ? '' : t('market'),
        size: isMobile ? 120 : 100,
        sortDescFirst: false,
        meta: { locked: true, mobileSortText: t('market') },
        cell: (c) => {
          const r = c.row.original;
          return (
            <MarketCell
              symbol={r.market.symbol}
              isLong={r.isLong}
              maxLeverage={r.maxLeverage}
              leverage={r.leverage}
              sideText={r.isLong ? t('long') : t('short')}
              onOpen={() => navigateToMarket(r.market)}
            />
          );
        },
      }),
      column.accessor('sizeCoin', {
        header: t('size'),
        size: 120,
        sortDescFirst: true,
        cell: (c) => formatSize(c.getValue(), c.row.original.market),
      }),
      column.accessor((r) => r.sizeUsd ?? 0, {
        id: 'sizeUsd',
        meta: { mobileExpandable: true, mobileExpandableOrder: 1 },
        header: t('position_value', 'Position Value'),
        size: 100,
        sortDescFirst: true,
        cell: (c) => (c.row.original.sizeUsd === null ? '-' : formatCurrency(c.row.original.sizeUsd)),
      }),
      column.accessor('avgEntryPrice', {
        header: t('entry_price'),
        meta: { mobileExpandable: true, mobileExpandableOrder: 2 },
        size: 80,
        sortDescFirst: true,
        cell: (c) => formatPriceFixed(c.getValue(), c.row.original.market),
      }),
      column.accessor((r) => r.markPrice ?? 0, {
        id: 'markPrice',
        meta: { mobileExpandable: true, mobileExpandableOrder: 3 },
        header: t('mark_price'),
        size: 80,
        sortDescFirst: true,
        cell: (c) => (c.row.original.markPrice === null ? '-' : formatPriceFixed(c.row.original.markPrice, c.row.original.market)),
      }),
      column.accessor((r) => r.unrealizedPnl ?? 0, {
        id: 'unrealizedPnl',
        size: 180,
        sortDescFirst: true,
        meta: { label: t('unrealized_pnl_title') },
        header: isMobile
          ? t('unrealized_pnl_title')
          : () => (
              <Tooltip
                title={t(
                  'unrealized_pnl_explanation_mid',
                  'The profit or loss of your open positions at mark prices, and at mid prices on real-world-asset markets, not yet realised.',
                )}
              >
                <span className="qp-dotted">{t('unrealized_pnl_title')}</span>
              </Tooltip>
            ),
        cell: (c) => {
          const { unrealizedPnl: pnl, unrealizedPnlPercentage: pct } = c.row.original;
          if (pnl === null) return <span data-testid="position-pnl">-</span>;
          return (
            <span data-testid="position-pnl" className={tone(pnl)}>
              {hidePnl ? '***' : formatCurrency(pnl)}
              {pct === null ? '' : ` (${formatPercent(pct / 100)})`}
              <PositionShareButton accountIndex={accountIndex} row={c.row.original} />
            </span>
          );
        },
      }),
      column.accessor((r) => r.liquidationPrice ?? 0, {
        id: 'liquidationPrice',
        meta: { mobileExpandable: true, mobileExpandableOrder: 4 },
        header: t('liq_price'),
        size: 80,
        sortDescFirst: true,
        cell: (c) => (
          <span data-testid="position-liq-price">
            {c.row.original.liquidationPrice === undefined
              ? 'N/A'
              : formatPriceFixed(c.row.original.liquidationPrice, c.row.original.market)}
          </span>
        ),
      }),
      column.accessor((r) => r.margin ?? 0, {
        id: 'margin',
        meta: { mobileExpandable: true, mobileExpandableOrder: 5 },
        header: t('margin'),
        size: showMarginMode ? 120 : 80,
        sortDescFirst: true,
        cell: (c) => {
          const row = c.row.original;
          return (
            <span className="qp-margin-cell">
              <span data-testid="position-margin">{row.margin === null ? '-' : formatCurrency(row.margin)}</span>
              {showMarginMode && (
                <Tooltip title={t(row.isolated ? 'isolated' : 'cross')}>
                  <span className="qp-badge" data-testid="position-margin-mode">
                    {row.isolated ? 'I' : 'C'}
                  </span>
                </Tooltip>
              )}
              {row.isolated && allowActions && (
                <button
                  type="button"
                  className="qp-icon-button"
                  data-testid="modify-margin-button"
                  aria-label={t('modify_margin')}
                  title={t('modify_margin')}
                  onClick={stop(() => setMarginMarketId(row.marketId))}
                >
                  ✎
                </button>
              )}
            </span>
          );
        },
      }),
      column.accessor('funding', {
        header: t('funding', 'Funding'),
        meta: { mobileExpandable: true, mobileExpandableOrder: 6 },
        size: 70,
        sortDescFirst: true,
        cell: (c) => {
          const { funding, fundingDiscount } = c.row.original;
          const text = <span className={tone(funding)}>{formatCurrency(funding)}</span>;
          if (!fundingDiscount) return text;
          return (
            <Tooltip title={t('total_funding_rebate', { amount: formatCurrency(fundingDiscount, true, 4) })}>
              <span className="qp-dotted">{text}</span>
            </Tooltip>
          );
        },
      }),
    ];
    const openForm = (row: Row, type: 'modifyPosition' | 'closePosition') =>
      openOnMarket(navigateToMarket, row.market, () => setDisplayedForm({ type }));
    const reverse = (row: Row) =>
      openOnMarket(navigateToMarket, row.market, () => useAppStore.setState({ showReversePositionModal: true }));
    const closeAll = () => (
      <button
        type="button"
        className="qp-link-button"
        data-testid="close-all-positions-button"
        onClick={() => useAppStore.setState({ showCloseAllPositionsModal: true, closeAllPositionsFilter: 'all' })}
      >
        {t('close_all')}
      </button>
    );
    const slTpCell = (row: Row) => {
      const { slTp, market } = row;
      if (!slTp.tp && !slTp.sl && slTp.any && redirectToOrders) {
        return (
          <button type="button" className="qp-link-button" data-testid="view-orders-button" onClick={stop(redirectToOrders)}>
            {t('view_orders', 'View Orders')}
          </button>
        );
      }
      const level = (o: typeof slTp.tp) => (o ? formatPriceFixed(o.trigger_price, market) : '__');
      return (
        <span className="qp-margin-cell">
          <span data-testid="position-sltp">{`${level(slTp.tp)} / ${level(slTp.sl)}`}</span>
          {allowActions && !isMobile && (
            <button
              type="button"
              className="qp-icon-button"
              aria-label={t('modify_position', 'Modify Position')}
              title={t('modify_position', 'Modify Position')}
              data-testid="modify-position-button"
              onClick={stop(() => openForm(row, 'modifyPosition'))}
            >
              ✎
            </button>
          )}
        </span>
      );
    };
    const reverseButton = (row: Row, wide: boolean) => (
      <button
        type="button"
        className={wide ? 'qp-text-button' : 'qp-icon-button'}
        aria-label={t('reverse_position')}
        title={wide ? undefined : t('reverse_position')}
        data-testid="reverse-position-button"
        onClick={stop(() => reverse(row))}
      >
        {wide ? t('reverse', 'Reverse') : '⇅'}
      </button>
    );
    const closeButton = (row: Row) => (
      <button
        type="button"
        className="qp-icon-button"
        aria-label={t('close_position')}
        title={isMobile ? undefined : t('close_position')}
        data-testid="close-position-button"
        onClick={stop(() => openForm(row, 'closePosition'))}
      >
        ✕
      </button>
    );
    if (isMobile) {
      return [
        ...cols,
        ...(allowActions
          ? [
              column.display({
                id: 'mobileTpsl',
                header: t('tp_sl', 'TP / SL'),
                enableSorting: false,
                meta: { locked: true, mobileExpandable: true, mobileExpandableOrder: 7 },
                cell: (c) => slTpCell(c.row.original),
              }),
            ]
          : []),
        ...(allowActions || exists
          ? [
              column.display({
                id: 'mobileActions',
                header: '',
                enableSorting: false,
                meta: { locked: true, mobileExpandable: true, mobileExpandableOrder: 9, mobileGridColumnSpan: 2 },
                cell: (c) => (
                  <span className="qp-actions">
                    {allowActions && reverseButton(c.row.original, true)}
                    {allowActions && (
                      <button
                        type="button"
                        className="qp-text-button"
                        data-testid="modify-position-button"
                        onClick={stop(() => openForm(c.row.original, 'modifyPosition'))}
                      >
                        {t('tp_sl', 'TP / SL')}
                      </button>
                    )}
                    <PositionShareButton accountIndex={accountIndex} row={c.row.original} asText />
                  </span>
                ),
              }),
            ]
          : []),
        ...(allowActions
          ? [
              ...(hasRows
                ? [
                    column.display({
                      id: 'mobileCloseAll',
                      size: 50,
                      enableSorting: false,
                      header: closeAll,
                      meta: { locked: true, mobileHeader: true, mobileHideHeaderInRow: true },
                      cell: (c) => closeButton(c.row.original),
                    }),
                  ]
                : []),
            ]
          : []),
      ];
    }
    return [
      ...cols,
      ...(allowActions
        ? [
            column.display({
              id: 'desktopTpsl',
              header: t('tp_sl', 'TP / SL'),
              size: slTpWidth,
              enableSorting: false,
              meta: { locked: true },
              cell: (c) => slTpCell(c.row.original),
            }),
          ]
        : []),
      ...(allowActions && hasRows
        ? [
            column.display({
              id: 'desktopActions',
              size: 80,
              enableSorting: false,
              meta: { sticky: true, locked: true, mobileHideHeaderInRow: true },
              header: closeAll,
              cell: (c) => (
                <span className="qp-actions">
                  {reverseButton(c.row.original, false)}
                  {closeButton(c.row.original)}
                </span>
              ),
            }),
          ]
        : []),
    ];
  }, [t, allowActions, navigateToMarket, redirectToOrders, hidePnl, showMarginMode, isMobile, slTpWidth, hasRows, accountIndex, exists]);

  const sortKey = isPublicPool ? 'tableSortingPositionsPools' : 'tableSortingPositionsPortfolio';
  if (!loading && Object.keys(positions).length === 0) return <TableEmptyState type="positions" dataTestId="positions-empty" />;
  if (!loading && rows.length === 0 && (side !== 'all' || include))
    return <FilteredEmptyState type="positions" buttonOnClick={onResetCustomFilters} />;
  return (
    <>
      <AccountTable
        tableId="positions"
        data={rows}
        columns={columns}
        sortKey={sortKey}
        dataTestId="positions-table"
        isLoading={loading}
        isPublicPool={isPublicPool}
      />
      {marginMarketId !== null && <ModifyMarginModal marketId={marginMarketId} onClose={() => setMarginMarketId(null)} />}
    </>
  );
}
