// The liquidations table's detail cells: a risk figure before the liquidation with its after-value in a
// tooltip, and the counts of positions and assets whose tooltips hold their sub-tables.
import { createColumnHelper, getCoreRowModel, getSortedRowModel, useReactTable, type ColumnDef } from '@tanstack/react-table';
import { useTranslation } from 'react-i18next';
import { Tooltip } from '../../../app/ui/Tooltip';
import { VirtualTable } from '../../../app/ui/VirtualTable';
import { formatCurrency } from '../../../core/format/numberFormat';
import type { LiquidatedAsset, LiquidatedPosition } from '../../../trading/portfolio/liquidationRecord';
import type { AssetDetail, Market } from '../../../trading/referenceData/types';

const ROW_PX = 31;
const HEAD_PX = 40;
const pnlClass = (v: number) => (v > 0 ? 'qp-up' : v < 0 ? 'qp-down' : undefined);

function DetailTable<T>({ data, columns, dataTestId }: { data: T[]; columns: ColumnDef<T, never>[]; dataTestId: string }) {
  const table = useReactTable({ data, columns, getCoreRowModel: getCoreRowModel(), getSortedRowModel: getSortedRowModel() });
  const width = columns.reduce((s, c) => s + (c.size ?? 90), 0);
  return (
    <div className="qp-liq-detail" style={{ width }}>
      <VirtualTable
        table={table}
        variant="compact"
        height={HEAD_PX + ROW_PX * data.length}
        dataTestId={dataTestId}
        trClassName="qp-liq-detail-row"
      />
    </div>
  );
}

export function RiskCell({ title, before, after }: { title: string; before: number; after: number }) {
  const { t } = useTranslation();
  return (
    <Tooltip
      title={
        <div className="qp-liq-risk">
          <strong>{title}</strong>
          <span>{`${t('before_liquidation')}: ${formatCurrency(before)}`}</span>
          <span>{`${t('after_liquidation')}: ${formatCurrency(after)}`}</span>
        </div>
      }
    >
      <span className="qp-dotted" tabIndex={0} aria-label={`${title}: ${formatCurrency(before)}`}>
        {formatCurrency(before)}
      </span>
    </Tooltip>
  );
}

const position = createColumnHelper<LiquidatedPosition>();
const asset = createColumnHelper<LiquidatedAsset>();

export function PositionsCell({ positions, markets }: { positions: LiquidatedPosition[]; markets: Record<string, Market> }) {
  const { t } = useTranslation();
  const market = (id: number) => markets[String(id)];
  const price = (id: number, v: number | null) => (v === null ? '-' : v.toFixed(market(id)?.price_decimals ?? 2));
  const columns = [
    position.accessor((p) => market(p.marketId)?.symbol ?? String(p.marketId), {
      id: 'market',
      header: t('market'),
      size: 85,
      cell: (c) => <span className={c.row.original.sign > 0 ? 'qp-up' : 'qp-down'}>{c.getValue()}</span>,
    }),
    position.accessor((p) => p.size * p.sign, { id: 'size', header: t('size'), size: 130 }),
    position.accessor('value', { header: t('position_value'), size: 95, cell: (c) => formatCurrency(c.getValue()) }),
    position.accessor('entryPrice', { header: t('entry_price'), size: 95, cell: (c) => price(c.row.original.marketId, c.getValue()) }),
    position.accessor('mark', { header: t('mark_price'), size: 95, cell: (c) => price(c.row.original.marketId, c.getValue()) }),
    position.accessor('unrealizedPnl', {
      header: t('unrealized_pnl_title'),
      size: 160,
      cell: (c) => <span className={pnlClass(c.getValue())}>{formatCurrency(c.getValue())}</span>,
    }),
    position.accessor('liquidationPrice', { header: t('liq_price'), size: 95, cell: (c) => price(c.row.original.marketId, c.getValue()) }),
    position.accessor('margin', {
      header: t('margin'),
      size: 95,
      cell: (c) => (
        <>
          {formatCurrency(c.getValue())} <span className="qp-badge">{c.row.original.isolated ? 'I' : 'C'}</span>
        </>
      ),
    }),
  ] as ColumnDef<LiquidatedPosition, never>[];
  return (
    <Tooltip
      interactive
      side="top"
      className="qp-liq-tooltip"
      title={<DetailTable data={positions} columns={columns} dataTestId="liquidation-positions" />}
    >
      <span
        className="qp-dotted"
        tabIndex={0}
        data-testid="liquidation-positions-count"
        aria-label={`${t('positions')}: ${positions.length}`}
      >
        {positions.length}
      </span>
    </Tooltip>
  );
}

export function AssetsCell({ assets: all, assetMetas }: { assets: LiquidatedAsset[]; assetMetas: Record<string, AssetDetail> }) {
  const { t } = useTranslation();
  const assets = all.filter((a) => assetMetas[String(a.assetId)]);
  if (assets.length === 0) return <>-</>;
  const meta = (a: LiquidatedAsset) => assetMetas[String(a.assetId)];
  const amount = (a: LiquidatedAsset, v: number) => v.toFixed(meta(a).decimals);
  const columns = [
    asset.accessor((a) => meta(a).symbol, { id: 'asset', header: t('asset'), size: 100 }),
    asset.accessor('balance', { header: t('balance'), size: 120, cell: (c) => amount(c.row.original, c.getValue()) }),
    asset.accessor('lockedBalance', {
      header: t('locked_balance', 'Locked Balance'),
      size: 120,
      cell: (c) => amount(c.row.original, c.getValue()),
    }),
    asset.accessor('marginBalance', { header: t('margin_balance'), size: 120, cell: (c) => amount(c.row.original, c.getValue()) }),
    asset.accessor('indexPrice', {
      header: t('index_price'),
      size: 100,
      cell: (c) => (c.getValue() === null ? '-' : (c.getValue() as number).toFixed(meta(c.row.original).price_decimals)),
    }),
  ] as ColumnDef<LiquidatedAsset, never>[];
  return (
    <Tooltip
      interactive
      side="top"
      className="qp-liq-tooltip"
      title={<DetailTable data={assets} columns={columns} dataTestId="liquidation-assets" />}
    >
      <span className="qp-dotted" tabIndex={0} data-testid="liquidation-assets-count" aria-label={`${t('assets')}: ${assets.length}`}>
        {assets.length}
      </span>
    </Tooltip>
  );
}
