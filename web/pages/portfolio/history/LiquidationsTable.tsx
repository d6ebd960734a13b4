// The account's liquidations: the closing trade and the account's standing before and after it.
import { createColumnHelper } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../../core/format/numberFormat';
import { selectAssetMetas, selectPerpsOrderBookMetas, selectSpotOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store/appStore';
import type { Liquidation } from '../../../api/models';
import type { AssetDetail, Market } from '../../../trading/referenceData/types';
import { liquidationDetails, type LiquidationDetails, type RiskFigures } from '../../../trading/portfolio/liquidationRecord';
import { useLiquidationsQuery } from '../../../stream/history/accountHistoryQueries';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { FilteredEmptyState } from '../frame/FilteredEmptyState';
import { HistoryTable } from './HistoryTable';
import { dateWithSeconds, MarketCell, SideCell } from './cells';
import { AssetsCell, PositionsCell, RiskCell } from './LiquidationDetails';
import { expandable } from '../frame/mobileMeta';

interface Row extends LiquidationDetails {
  record: Liquidation;
  market?: Market;
  isLong: boolean;
  isSpot: boolean;
  size: number;
  price: number;
  fee: number;
}
const column = createColumnHelper<Row>();

function toRow(record: Liquidation, markets: Record<string, Market>, spot: Record<string, Market>): Row {
  const trade = record.trade;
  const isSpot = spot[String(record.market_id)] !== undefined;
  const details = liquidationDetails(
    record,
    (id) => {
      const market = markets[String(id)];
      return market?.market_type === 'perp' ? market.maintenance_margin_fraction : undefined;
    },
    isSpot,
  );
  return {
    ...details,
    record,
    market: markets[String(record.market_id)],
    // The liquidation closes the position: a short one is bought back.
    isLong: details.position?.sign === -1,
    isSpot,
    size: trade?.size ?? 0,
    price: trade?.price ?? 0,
    fee: trade?.taker_fee ?? 0,
  };
}

const RISK: readonly [keyof RiskFigures, string, string][] = [
  ['total_account_value', 'tav', 'total_account_value'],
  ['collateral', 'Collateral', 'collateral'],
  ['initial_margin_req', 'IMR', 'initial_margin_req'],
  ['maintenance_margin_req', 'MMR', 'maintenance_margin_req'],
];
const RISK_TITLES: Record<string, string> = {
  total_account_value: 'Total Account Value',
  collateral: 'Collateral',
  initial_margin_req: 'Initial Margin Requirement',
  maintenance_margin_req: 'Maintenance Margin Requirement',
};
const RISK_WIDTHS: Record<string, number> = {
  total_account_value: 95,
  collateral: 90,
  initial_margin_req: 100,
  maintenance_margin_req: 100,
};

export function LiquidationsTable({ accountIndex }: { accountIndex: number }) {
  const { t } = useTranslation();
  const perps = useAppStore(selectPerpsOrderBookMetas);
  const spot = useAppStore(selectSpotOrderBookMetas);
  const assetMetas = useAppStore(selectAssetMetas) as Record<string, AssetDetail>;
  const marketId = useAppStore((s) => s.tableFilters.marketId);
  const markets = useMemo(() => ({ ...spot, ...perps }), [perps, spot]);
  const enabled = marketId === undefined || markets[String(marketId)] !== undefined;
  const query = useLiquidationsQuery({ accountIndex, enabled });
  const rows = useMemo(() => query.data.map((r) => toRow(r, markets, spot)), [query.data, markets, spot]);
  const columns = useMemo(
    () => [
      column.accessor((r) => r.market?.symbol ?? '', {
        id: 'market.symbol',
        header: t('market'),
        size: 80,
        meta: { locked: true },
        cell: (c) => <MarketCell symbol={c.getValue()} isLong={c.row.original.isLong} />,
      }),
      column.accessor((r) => t(r.isSpot ? (r.isLong ? 'buy' : 'sell') : r.isLong ? 'close_short' : 'close_long'), {
        id: 'sideDisplayText',
        header: t('side'),
        size: 80,
        meta: expandable(1, { locked: true }),
        cell: (c) => <SideCell text={c.getValue()} isLong={c.row.original.isLong} />,
      }),
      column.accessor((r) => r.record.executed_at ?? 0, {
        id: 'liquidation.timestamp',
        header: t('date'),
        size: 130,
        cell: (c) => dateWithSeconds(c.getValue()),
      }),
      ...RISK.map(([key, header, titleKey], i) =>
        column.accessor((r) => r.riskInfoBefore[key] as number, {
          id: `riskInfoBefore.${key}`,
          header: header === 'tav' ? t('tav', 'TAV') : header,
          size: RISK_WIDTHS[key],
          meta: expandable(2 + i),
          cell: (c) => (
            <RiskCell title={t(titleKey, RISK_TITLES[key])} before={c.getValue()} after={c.row.original.riskInfoAfter[key] as number} />
          ),
        }),
      ),
      column.accessor((r) => r.positions.length, {
        id: 'positions',
        header: t('positions'),
        size: 90,
        cell: (c) => <PositionsCell positions={c.row.original.positions} markets={markets} />,
      }),
      column.accessor((r) => r.assets.length, {
        id: 'assets',
        header: t('assets'),
        size: 90,
        cell: (c) => <AssetsCell assets={c.row.original.assets} assetMetas={assetMetas} />,
      }),
      column.accessor((r) => r.size * r.price, {
        id: 'liquidation.trade.usd_amount',
        header: t('trade_value', 'Trade Value'),
        size: 95,
        meta: expandable(6),
        cell: (c) => formatCurrency(c.getValue()),
      }),
      column.accessor('size', { id: 'sizeCoin', header: t('trade_size', 'Trade Size'), size: 95, meta: expandable(7) }),
      column.accessor('price', {
        header: t('trade_price', 'Trade Price'),
        size: 95,
        meta: expandable(8),
        cell: (c) => c.getValue().toFixed(c.row.original.market?.price_decimals ?? 2),
      }),
      column.accessor((r) => (r.fee * r.size * r.price) / 100, {
        id: 'fee',
        header: t('fee', 'Fee'),
        size: 90,
        meta: expandable(9),
        cell: (c) => formatCurrency(c.getValue()),
      }),
      column.accessor((r) => (r.record.type === 'deleverage' ? 'Deleverage' : 'Partial'), {
        id: 'type',
        header: t('type'),
        size: 80,
        meta: expandable(10),
      }),
    ],
    [t, markets, assetMetas],
  );
  return (
    <HistoryTable
      tableId="liquidations"
      data={rows}
      columns={columns}
      dataTestId="liquidations-table"
      isLoading={enabled && query.isLoading}
      paging={query}
      mobileHeight={440}
      empty={
        marketId !== undefined ? (
          <FilteredEmptyState type="liquidations" />
        ) : (
          <TableEmptyState type="liquidations" dataTestId="liquidations-empty" />
        )
      }
    />
  );
}
