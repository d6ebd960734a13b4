import { useQuery } from '@tanstack/react-query';
import { memo } from 'react';
import { useTranslation } from 'react-i18next';
import { useParams } from 'react-router';
import { pathOf } from '../../../app/routes/routePath';
import { PageLayout } from '../../../app/frame/PageLayout';
import { FullScreenLoader } from '../../../app/ui/FullScreenLoader';
import { useResponsive } from '../../../app/ui/responsive';
import { formatMarketPrice, formatTwoSidedUsd } from '../../../core/format/numberFormat';
import { selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store';
import { explorerMarketsApi } from '../../../api/explorer';
import { ExplorerSearch } from '../search/ExplorerSearch';
import { Crumbs } from '../shared/Crumbs';
import { NotFoundExplorer } from '../shared/NotFoundExplorer';
import { StatCard } from '../status/StatCard';
import { useLogRows } from '../logs/logRows';
import { MarketLogsTable } from './BlockLogsTable';
import { useBlock } from './BlockPage';

/** One label and value on a line (mobile). */
const MobileStat = memo(function MobileStat({ label, value }: { label: string; value: string }) {
  return (
    <div className="flex justify-between gap-2 py-1">
      <span className="text-xs text-gray-4">{label}</span>
      <span className="text-sm tabular-nums text-gray-0">{value}</span>
    </div>
  );
});

/** One market as it stood at a block, with its latest logs. */
function BlockMarketPage() {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const params = useParams();
  const blockNumber = params.block_number ?? '';
  const symbol = params.symbol ?? '';
  const block = useBlock(blockNumber);
  const metas = useAppStore(selectOrderBookMetas);
  const market = Object.values(metas).find((m) => m.symbol === symbol);
  const state = market ? block.data?.markets.find((m) => m.market_index === market.market_id) : undefined;
  const logsQuery = useQuery({
    queryKey: ['marketLogs', symbol],
    queryFn: () => explorerMarketsApi.marketsSymbolLogsGet({ symbol }),
    enabled: Boolean(state),
  });
  const logs = useLogRows(logsQuery.data ?? undefined);

  if (block.isPending)
    return (
      <PageLayout title="">
        <FullScreenLoader />
      </PageLayout>
    );
  if (!market || !state) return <NotFoundExplorer type="market" value={symbol} />;

  const figures = [
    { label: t('mark_price'), value: formatMarketPrice(state.market_price ?? NaN, market), explanation: 'mark_price_explanation' },
    { label: t('index_price'), value: formatMarketPrice(state.index_price ?? NaN, market), explanation: 'index_price_explanation' },
    { label: t('funding_rate'), value: `${state.last_funding_rate}%`, explanation: 'funding_rate_explanation' },
    { label: t('open_interest'), value: formatTwoSidedUsd(state.open_interest ?? NaN), explanation: 'open_interest_explanation' },
  ];
  const crumbs = [
    { label: t('explorer'), to: '/explorer' },
    { label: `${t('block')} #${blockNumber}`, to: pathOf('/explorer/blocks', blockNumber) ?? undefined },
    { label: symbol },
  ];
  return (
    <PageLayout title={symbol} breadcrumbs={<Crumbs items={crumbs} />} desktopActions={<ExplorerSearch />}>
      <div className={isMobile ? 'flex flex-col gap-2 pb-8' : 'flex flex-col gap-6 pb-8'} data-testid="explorer-block-market">
        {isMobile ? (
          <>
            <ExplorerSearch />
            <div className="rounded-lg bg-gray-10 p-3">
              {figures.map((f) => (
                <MobileStat key={f.label} label={f.label} value={f.value} />
              ))}
            </div>
          </>
        ) : (
          <div className="flex gap-3">
            {figures.map((f) => (
              <StatCard key={f.label} title={f.label} value={f.value} explanation={t(f.explanation)} />
            ))}
          </div>
        )}
        <MarketLogsTable logs={logs} isLoading={logsQuery.isPending && Boolean(state)} />
      </div>
    </PageLayout>
  );
}

export default BlockMarketPage;
