import { createColumnHelper, getCoreRowModel, useReactTable } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { useResponsive } from '../../../app/ui/responsive';
import { formatAssetAmount } from '../../../core/format/numberFormat';
import { selectAssetMetas } from '../../../core/selectors/marketSelectors';
import { selectTokenLogos } from '../../../core/selectors/tokenSelectors';
import { useAppStore } from '../../../core/store';
import type { AssetRecord } from '../../../core/store/types';
import type { AccountRecord } from '../../../stream/queries/accountQueries';
import { AccountTradingMode } from '../../../trading/orderModel/accountEnums';
import { TablePanel } from '../home/TablePanel';
import { useAccountAssets } from './accountQueries';
import type { AssetBalance } from '../shared/answers';

const USDC_ASSET_ID = 3;

export interface AssetRow {
  asset: AssetRecord;
  balance: number;
  locked?: number;
  available?: number;
  perps?: boolean;
}

const column = createColumnHelper<AssetRow>();

/** The perpetual collateral first, when the record is known, then the explorer's balances. */
export function assetRows(
  answer: Readonly<Record<string, AssetBalance>> | undefined,
  assets: Readonly<Record<string | number, AssetRecord>>,
  account: AccountRecord | undefined,
): AssetRow[] {
  const rows: AssetRow[] = [];
  if (account && assets[USDC_ASSET_ID]) rows.push({ asset: assets[USDC_ASSET_ID], balance: account.total_asset_value ?? 0, perps: true });
  for (const [, a] of Object.entries(answer ?? {}).sort(([x], [y]) => Number(x) - Number(y))) {
    const asset = assets[Number(a.asset_id)];
    if (!asset) continue;
    const balance = a.balance ?? 0;
    const locked = a.locked_balance ?? 0;
    rows.push({ asset, balance, locked, available: Math.max(balance - locked, 0) });
  }
  return rows;
}

/**
 * Whether the USDC rows name their side ("USDC / Perps", "USDC / Spot"): always for an account that keeps
 * the two apart, and for a unified one too while both rows are listed, or USDC would read twice.
 */
export function namesUsdcSide(rows: readonly AssetRow[], unified: boolean): boolean {
  return !unified || rows.filter((r) => r.asset.asset_id === USDC_ASSET_ID).length > 1;
}

export function AccountAssetsTable({ param, account }: { param: string; account?: AccountRecord }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const answer = useAccountAssets(param);
  const assets = useAppStore(selectAssetMetas) as Readonly<Record<string | number, AssetRecord>>;
  const logos = useAppStore(selectTokenLogos) as Readonly<Record<string, string>>;
  const unified = account?.account_trading_mode === AccountTradingMode.UNIFIED;
  const rows = useMemo(() => assetRows(answer.data?.assets, assets, account), [answer.data, assets, account]);
  const namesSide = namesUsdcSide(rows, unified);
  const columns = useMemo(() => {
    const amount = (asset: AssetRecord, n: number | undefined) => (n === undefined ? '-' : formatAssetAmount(n, asset));
    return [
      column.accessor('asset', {
        header: t('asset'),
        cell: (c) => {
          const { asset, perps } = c.row.original;
          const route = asset.asset_id === USDC_ASSET_ID && namesSide ? ` / ${t(perps ? 'perps' : 'spot')}` : '';
          return (
            <span className="flex items-center gap-1.5">
              {logos[asset.symbol] && <img src={logos[asset.symbol]} alt="" className="size-4 rounded-full" />}
              {asset.symbol}
              {route}
            </span>
          );
        },
        size: 100,
      }),
      column.accessor('balance', { header: t('balance'), cell: (c) => amount(c.row.original.asset, c.getValue()), size: 120 }),
      column.accessor('locked', {
        header: t('locked_balance', 'Locked Balance'),
        cell: (c) => amount(c.row.original.asset, c.getValue()),
        size: 140,
      }),
      column.accessor('available', {
        header: t('available_balance_title'),
        cell: (c) => amount(c.row.original.asset, c.getValue()),
        size: 160,
      }),
    ];
  }, [t, logos, namesSide]);
  const table = useReactTable({ data: rows, columns, getCoreRowModel: getCoreRowModel(), enableSorting: false });
  return (
    <TablePanel
      title={t('assets')}
      table={table}
      isLoading={answer.isPending}
      empty={<TableEmptyState type="assets" className={isMobile ? 'h-108' : undefined} />}
      testId="account-assets"
    />
  );
}
