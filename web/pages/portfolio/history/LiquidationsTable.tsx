// The account's liquidations: the closing trade and the account's standing before it.
import { createColumnHelper } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../../core/format/numberFormat';
import { selectPerpsOrderBookMetas, selectSpotOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store/appStore';
import type { ExchangeRecord } from '../../../core/store/types';
import type { Market } from '../../../trading/referenceData/types';
import { useLiquidationsQuery } from '../../../stream/history/accountHistoryQueries';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { FilteredEmpty as FilteredEmptyState } from './FilteredEmpty';
import { HistoryTable } from './HistoryTable';
import { dateWithSeconds, MarketCell, SideCell } from './cells';

interface Row {
  record: ExchangeRecord;
  market?: Market;
  isLong: boolean;
  size: number;
  price: number;
  fee: number;
  before?: ExchangeRecord;
}
const column = createColumnHelper<Row>();

function toRow(record: ExchangeRecord, markets: Record<string, Market>): Row {
  const trade = (record.trade ?? {}) as ExchangeRecord;
  const info = (record.info ?? {}) as ExchangeRecord;
  const positions = (info.positions ?? []) as ExchangeRecord[];
  const position = positions.find((p) => Number(p.market_id) === Number(record.market_id));
  const risk = (info.risk_info_before ?? {}) as ExchangeRecord;
  const isolated = ((risk.isolated_risk_parameters ?? []) as ExchangeRecord[]).find(
    (r) => Number(r.market_id) === Number(record.market_id) && r.initial_margin_req !== '0.000000',
  );
  return {
    record,
    market: markets[String(record.market_id)],
    // The liquidation closes the position: a short one is bought back.
    isLong: Number(position?.sign ?? 1) === -1,
    size: Number(trade.size ?? 0),
    price: Number(trade.price ?? 0),
    fee: Number(trade.taker_fee ?? 0),
    before: (isolated ?? risk.cross_risk_parameters) as ExchangeRecord | undefined,
  };
}

export function LiquidationsTable({ accountIndex }: { accountIndex: number }) {
  const { t } = useTranslation();
  const perps = useAppStore(selectPerpsOrderBookMetas);
  const spot = useAppStore(selectSpotOrderBookMetas);
  const marketId = useAppStore((s) => s.tableFilters.marketId);
  const markets = useMemo(() => ({ ...spot, ...perps }), [perps, spot]);
  const enabled = marketId === undefined || markets[String(marketId)] !== undefined;
  const query = useLiquidationsQuery({ accountIndex, enabled });
  const rows = useMemo(() => query.data.map((r) => toRow(r, markets)), [query.data, markets]);
  const risk = (key: string, header: string) =>
    column.accessor((r) => Number(r.before?.[key] ?? 0), { id: `riskInfoBefore.${key}`, header, size: 95, cell: (c) => formatCurrency(c.getValue()) });
  const columns = useMemo(() => [
    column.accessor((r) => r.market?.symbol ?? '', { id: 'market.symbol', header: t('market'), size: 80, meta: { locked: true },
      cell: (c) => <MarketCell symbol={c.getValue()} isLong={c.row.original.isLong} /> }),
    column.accessor((r) => t(r.isLong ? 'close_short' : 'close_long'), { id: 'sideDisplayText', header: t('side'), size: 80,
      cell: (c) => <SideCell text={c.getValue()} isLong={c.row.original.isLong} /> }),
    column.accessor((r) => Number(r.record.executed_at ?? 0), { id: 'liquidation.timestamp', header: t('date'), size: 130, cell: (c) => dateWithSeconds(c.getValue()) }),
    risk('total_account_value', t('tav', 'TAV')),
    risk('collateral', 'Collateral'),
    risk('initial_margin_req', 'IMR'),
    risk('maintenance_margin_req', 'MMR'),
    column.accessor((r) => r.size * r.price, { id: 'liquidation.trade.usd_amount', header: t('trade_value', 'Trade Value'), size: 95, cell: (c) => formatCurrency(c.getValue()) }),
    column.accessor('size', { id: 'sizeCoin', header: t('trade_size', 'Trade Size'), size: 95 }),
    column.accessor('price', { header: t('trade_price', 'Trade Price'), size: 95 }),
    column.accessor((r) => (r.fee * r.size * r.price) / 100, { id: 'fee', header: t('fee', 'Fee'), size: 90, cell: (c) => formatCurrency(c.getValue()) }),
    column.accessor((r) => (r.record.type === 'deleverage' ? 'Deleverage' : 'Partial'), { id: 'type', header: t('type'), size: 80 }),
  ], [t]) as never;
  return (
    <HistoryTable tableId="liquidations" data={rows} columns={columns} dataTestId="liquidations-table" isLoading={enabled && query.isLoading}
      paging={query} mobileHeight={440}
      empty={marketId !== undefined ? <FilteredEmptyState type="liquidations" /> : <TableEmptyState type="liquidations" dataTestId="liquidations-empty" />} />
  );
}
