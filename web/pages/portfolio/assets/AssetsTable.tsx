// The account's asset balances, with margin-mode switches and the repayment of a USDC debt.
import { createColumnHelper } from '@tanstack/react-table';
import { useEffect, useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { formatAssetAmount, formatCurrency, formatPercent } from '../../../core/format/numberFormat';
import { selectAssetBalancesList, type AssetBalanceRow } from '../../../core/selectors/accountTables';
import { useAppStore } from '../../../core/store/appStore';
import { AccountTradingMode, RouteType } from '../../../trading/orderModel/accountEnums';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { TextButton } from '../../../app/ui/Button';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { AccountTable } from '../frame/AccountTable';
import { expandable } from '../frame/mobileMeta';
import { useRepayDebt } from './useRepayDebt';
import { assetShareCard } from './assetShareCard';
import { ShareIconButton } from '../share/ShareIconButton';
import { analytics, EVENTS } from '../../../app/analytics';
import { Icon, useAccountExists, useResponsive } from '../../../app/ui';
import { useChangeAssetMarginMode } from '../../../app/session/tradingModeMutations';
import { useAssetMarginFormStore } from '../../../app/layout/assetMarginFormStore';
import { useOpenTradePage } from '../frame/openMarket';

const USDC = 3;
const column = createColumnHelper<Row>();
const symbolOf = (r: AssetBalanceRow) => String(r.asset.symbol ?? '');
const amount = (v: number, r: AssetBalanceRow) => `${formatAssetAmount(v, r.asset)} ${symbolOf(r)}`;

const openSpotPerpsTransfer = (from?: RouteType) =>
  useAppStore.setState({ showSpotPerpsTransferModal: true, ...(from === undefined ? {} : { spotPerpsTransferModalFrom: from }) });

type Row = AssetBalanceRow & { onRowClick?: () => void; openMarginBalanceModal: () => void };

function BalanceCell({ value, row }: { value: number; row: AssetBalanceRow }) {
  const tip = row.indexPrice !== null && symbolOf(row) !== 'USDC' ? `${(value * row.indexPrice).toFixed(2)} USDC` : undefined;
  return <span title={tip}>{amount(value, row)}</span>;
}

function ActionsCell({ row }: { row: AssetBalanceRow }) {
  const { t } = useTranslation();
  const unified = useAppStore((s) => s.accountTradingMode === AccountTradingMode.UNIFIED);
  const repay = useRepayDebt();
  const marginMode = useChangeAssetMarginMode();
  const once = useSingleFlight();
  if (row.asset.margin_mode === 'disabled' || !unified) return null;
  if (Number(row.asset.asset_id) === USDC) {
    if (row.totalBalance >= 0) return null;
    return (
      <TextButton
        text={t('repay')}
        dataTestId="repay-debt-button"
        disabled={repay.isPending}
        onClick={(e) => {
          e.stopPropagation();
          once((done) => repay.mutate(undefined, { onSettled: done }));
        }}
      />
    );
  }
  const enabled = row.accountAssetMarginMode === 'enabled';
  return (
    <TextButton
      text={t(enabled ? 'disable_margin_mode' : 'enable_margin_mode')}
      dataTestId="asset-margin-mode-button"
      disabled={marginMode.isPending}
      onClick={(e) => {
        e.stopPropagation();
        once((done) =>
          marginMode.mutate({ assetIndex: Number(row.asset.asset_id), assetMarginMode: enabled ? 0 : 1 }, { onSettled: done }),
        );
      }}
    />
  );
}

export function AssetsTable({ allowActions = false }: { allowActions?: boolean }) {
  const { t } = useTranslation();
  const list = useAppStore<AssetBalanceRow[]>(selectAssetBalancesList);
  const currentMarketId = useAppStore((s) => s.currentMarketId);
  const { isMobile } = useResponsive();
  const openTradePage = useOpenTradePage();
  const openMarginForm = useAssetMarginFormStore((s) => s.open);
  // The form is the table's: it goes when the table does.
  useEffect(() => useAssetMarginFormStore.getState().close, []);
  const unified = useAppStore((s) => s.accountTradingMode === AccountTradingMode.UNIFIED);
  const hidePnl = useAppStore((s) => !!s.preferences.hidePnl);
  const loading = useAppStore((s) => s.accounts[String(s.accountIndex)]?.assetBalances === undefined);
  const exists = useAccountExists();
  const rows = useMemo<Row[]>(
    () =>
      list.map((r) => {
        const usdc = Number(r.asset.asset_id) === USDC;
        const { market } = r;
        let onRowClick: (() => void) | undefined;
        if (allowActions && !isMobile) {
          if (usdc) onRowClick = unified ? undefined : () => openSpotPerpsTransfer(RouteType.Spot);
          else if (market?.symbol && market.market_id !== currentMarketId) onRowClick = () => openTradePage(market);
        }
        return { ...r, onRowClick, openMarginBalanceModal: () => openMarginForm(r.asset) };
      }),
    [list, allowActions, isMobile, unified, currentMarketId, openTradePage, openMarginForm],
  );
  const showActions = allowActions && unified && rows.some((r) => Number(r.asset.asset_id) !== USDC && r.asset.margin_mode === 'enabled');
  const columns = useMemo(
    () => [
      column.accessor(symbolOf, {
        id: 'asset.symbol',
        header: isMobile ? '' : t('asset'),
        size: 120,
        meta: { locked: true },
        cell: (c) => (
          <span className="qp-market">
            {c.getValue()}
            {!unified && Number(c.row.original.asset.asset_id) === USDC && (
              <button
                type="button"
                className="qp-icon-button"
                aria-label={`${t('spot')} ⇄ ${t('perps')}`}
                title={`${t('spot')} ⇄ ${t('perps')}`}
                data-testid="asset-swap-button"
                onClick={(e) => {
                  e.stopPropagation();
                  openSpotPerpsTransfer();
                }}
              >
                <Icon icon="swap" className="q-size-14" />
              </button>
            )}
          </span>
        ),
      }),
      column.accessor('totalBalance', {
        header: t('total_balance'),
        size: 150,
        cell: (c) => <BalanceCell value={c.getValue()} row={c.row.original} />,
      }),
      column.accessor('indexPrice', {
        header: t('index_price'),
        size: 120,
        meta: expandable(4),
        cell: (c) => (c.getValue() === null ? '-' : String(c.getValue())),
      }),
      ...(unified
        ? [
            column.accessor((r) => Number(r.asset.loan_to_value ?? 0), {
              id: 'ltv',
              header: t('ltv'),
              size: 80,
              meta: expandable(5),
              cell: (c) => (c.row.original.asset.margin_mode === 'enabled' ? formatPercent(c.getValue()) : '-'),
            }),
          ]
        : [
            column.accessor('balance', {
              header: t('balance'),
              size: 150,
              cell: (c) => <BalanceCell value={c.getValue()} row={c.row.original} />,
            }),
          ]),
      column.accessor('marginBalance', {
        id: 'margin_balance',
        header: t('margin_balance'),
        size: 150,
        meta: expandable(6),
        cell: (c) => {
          const r = c.row.original;
          if (Number(r.asset.asset_id) === USDC) return `${c.getValue().toFixed(2)} ${symbolOf(r)}`;
          if (r.accountAssetMarginMode === 'disabled') return '-';
          return (
            <span className="qp-margin-cell">
              {amount(c.getValue(), r)}
              <button
                type="button"
                className="qp-icon-button"
                aria-label={`${t('edit')} ${t('margin_balance')} ${symbolOf(r)}`}
                title={t('edit')}
                data-testid="asset-margin-edit-button"
                onClick={(e) => {
                  e.stopPropagation();
                  r.openMarginBalanceModal();
                }}
              >
                <Icon icon="edit" className="q-size-14" />
              </button>
            </span>
          );
        },
      }),
      column.accessor('availableBalance', {
        header: t('available_balance_title'),
        size: 150,
        meta: expandable(1),
        cell: (c) => <BalanceCell value={c.getValue()} row={c.row.original} />,
      }),
      column.accessor((r) => r.pnl ?? null, {
        id: 'pnl',
        header: t('pnl'),
        size: 170,
        meta: expandable(2),
        cell: (c) => {
          const v = c.getValue();
          const ratio = c.row.original.gainLossRatio;
          if (v === null || ratio === undefined || ratio === null) return '-';
          return (
            <span className="qp-pnl-cell">
              <span
                className={v > 0 ? 'qp-up' : v < 0 ? 'qp-down' : undefined}
              >{`${hidePnl ? '***' : formatCurrency(v)} (${formatPercent(ratio)})`}</span>
              {exists && (
                <ShareIconButton
                  label={t('share_trade_pnl', { symbol: symbolOf(c.row.original) })}
                  dataTestId="asset-share-button"
                  card={() => {
                    const card = assetShareCard(c.row.original);
                    if (card) analytics.track(EVENTS.PNL_ASSET_ROW_SHARE_CLICKED, { asset: symbolOf(c.row.original) });
                    return card;
                  }}
                />
              )}
            </span>
          );
        },
      }),
      column.accessor('sizeUsd', {
        header: t('usdc_value'),
        meta: expandable(3),
        cell: (c) => (c.getValue() === null ? '-' : formatCurrency(c.getValue() as number)),
      }),
      ...(showActions
        ? [
            column.display({
              id: 'desktopActions',
              header: '',
              meta: expandable(7, { locked: true, sticky: true, mobileGridColumnSpan: 2 }),
              enableSorting: false,
              cell: (c) => <ActionsCell row={c.row.original} />,
            }),
          ]
        : []),
    ],
    [t, unified, hidePnl, showActions, exists, isMobile],
  );
  if (!loading && rows.length === 0) return <TableEmptyState type="assets" dataTestId="assets-empty" />;
  return (
    <>
      <AccountTable
        tableId="assets"
        data={rows}
        columns={columns}
        sortKey="tableSortingAssetsPortfolio"
        dataTestId="assets-table"
        isLoading={loading}
      />
    </>
  );
}
