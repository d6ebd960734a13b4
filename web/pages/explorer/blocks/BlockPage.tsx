import { useQuery } from '@tanstack/react-query';
import { useEffect, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useParams } from 'react-router';
import { pathOf } from '../../../app/routes/routePath';
import { PageLayout } from '../../../app/frame/PageLayout';
import { FullScreenLoader } from '../../../app/ui/FullScreenLoader';
import { Tabs } from '../../../app/ui/Tabs';
import { useResponsive } from '../../../app/ui/responsive';
import { MarketsTable } from '../home/MarketsTable';
import { useMarketRows } from '../home/useMarketRows';
import { ExplorerSearch } from '../search/ExplorerSearch';
import { Crumbs, type Crumb } from '../shared/Crumbs';
import { NotFoundExplorer } from '../shared/NotFoundExplorer';
import { blockQueryKey, fetchBlock } from '../shared/queries';
import { statusHashesOf } from '../status/batchStatus';
import { StatCard } from '../status/StatCard';
import { useLogRows, type LogRow } from '../logs/logRows';
import { BlockLogsTable } from './BlockLogsTable';
import { blockView, HEIGHT_WAIT_MS } from './blockView';
import { ScrollHint } from './ScrollHint';
import { useChainHead } from './useChainHead';
import type { MarketRow } from '../home/useExplorerMarketsTable';

export const useBlock = (blockNumber: string) =>
  useQuery({ queryKey: blockQueryKey(blockNumber), queryFn: () => fetchBlock(Number(blockNumber)) });

type Tab = 'logs' | 'markets';

/** The cards, then the logs and the markets (side by side on desktop, tabbed on mobile). */
function BlockBody({
  cards,
  logs,
  markets,
  blockNumber,
  isLoading,
}: {
  cards: ReactNode;
  logs: LogRow[];
  markets: MarketRow[];
  blockNumber: string;
  isLoading: boolean;
}) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const [tab, setTab] = useState<Tab>('logs');
  const number = blockNumber === '' ? '' : Number(blockNumber);
  return (
    <div className="flex flex-col gap-3 pb-8" data-testid="explorer-block">
      {isMobile && <ExplorerSearch />}
      <div className={isMobile ? 'flex flex-col gap-3' : 'flex gap-3'}>{cards}</div>
      {isMobile ? (
        <>
          <Tabs<Tab>
            value={tab}
            onChange={setTab}
            items={[
              { key: 'logs', label: t('logs') },
              { key: 'markets', label: t('markets') },
            ]}
            aria-label={t('block')}
          />
          {tab === 'logs' ? (
            <BlockLogsTable logs={logs} isLoading={isLoading} />
          ) : (
            <MarketsTable markets={markets} blockNumber={number} isLoading={isLoading} />
          )}
        </>
      ) : (
        <>
          <BlockLogsTable logs={logs} isLoading={isLoading} />
          <MarketsTable markets={markets} blockNumber={number} isLoading={isLoading} />
        </>
      )}
      <ScrollHint />
    </div>
  );
}

function Frame({ title, crumbs, children }: { title: string; crumbs: Crumb[]; children: ReactNode }) {
  return (
    <PageLayout title={title} breadcrumbs={<Crumbs items={crumbs} />} desktopActions={<ExplorerSearch />}>
      {children}
    </PageLayout>
  );
}

/** A block still being indexed: its number, "Indexing", and empty tables. */
function BlockIndexingView({ blockNumber }: { blockNumber: string }) {
  const { t } = useTranslation();
  const title = `${t('block')} #${blockNumber}`;
  return (
    <Frame title={title} crumbs={[{ label: t('explorer'), to: '/explorer' }, { label: title }]}>
      <BlockBody
        cards={
          <StatCard
            title={t('batch_status')}
            value={<span data-testid="block-status">{t('indexing')}</span>}
            explanation={t('batch_status_explanation')}
          />
        }
        logs={[]}
        markets={[]}
        blockNumber={blockNumber}
        isLoading={false}
      />
    </Frame>
  );
}

function useWaitedOut(waiting: boolean) {
  const [out, setOut] = useState(false);
  useEffect(() => {
    if (!waiting) return;
    const id = setTimeout(() => setOut(true), HEIGHT_WAIT_MS);
    return () => clearTimeout(id);
  }, [waiting]);
  return out;
}

function BlockPage() {
  const { t } = useTranslation();
  const blockNumber = useParams().block_number ?? '';
  const block = useBlock(blockNumber);
  const head = useChainHead();
  const waitedOut = useWaitedOut(head === null);
  const data = block.data ?? undefined;
  const logs = useLogRows(data?.logs);
  const markets = useMarketRows(data, blockNumber);
  const view = blockView({
    routeValue: blockNumber,
    queryPending: block.isPending,
    queryFailed: block.isError,
    hasBlock: Boolean(data),
    height: head,
    waitedOut,
  });

  if (view === 'loading')
    return (
      <PageLayout title="">
        <FullScreenLoader />
      </PageLayout>
    );
  if (view === 'indexing') return <BlockIndexingView blockNumber={blockNumber} />;
  if (view === 'no-height') {
    const title = `${t('block')} #${blockNumber}`;
    return (
      <Frame title={title} crumbs={[{ label: t('explorer'), to: '/explorer' }, { label: title }]}>
        <div
          role="status"
          className="flex min-h-80 items-center justify-center text-center text-gray-3"
          data-testid="block-height-unavailable"
        >
          {t('block_height_unavailable')}
        </div>
      </Frame>
    );
  }
  if (view === 'not-found' || !data) return <NotFoundExplorer type="block" value={`#${blockNumber}`} />;

  const title = `${t('block')} #${data.block_number}`;
  const batch = data.batch_number;
  const crumbs: Crumb[] = [
    { label: t('explorer'), to: '/explorer' },
    ...(batch ? [{ label: `${t('batch')} #${batch}`, to: pathOf('/explorer/batches', batch) ?? undefined }] : []),
    { label: title },
  ];
  const status = data.batch_status ?? null;
  return (
    <Frame title={title} crumbs={crumbs}>
      <BlockBody
        blockNumber={blockNumber}
        logs={logs}
        markets={markets}
        isLoading={false}
        cards={
          <>
            <StatCard
              title={t('batch_status')}
              value={<span data-testid="block-status">{status ? t(status) : t('pending')}</span>}
              explanation={t('batch_status_explanation')}
              statusHashes={status ? statusHashesOf(data.batch_details) : undefined}
              batchStatus={status}
            />
            <StatCard
              title={t('total_transactions')}
              value={data.total_transactions ?? '-'}
              explanation={t('total_transactions_explanation')}
            />
            <StatCard
              title={t('total_logs')}
              value={<span data-testid="block-log-count">{data.logs.length}</span>}
              explanation={t('total_logs_explanation')}
            />
          </>
        }
      />
    </Frame>
  );
}

export default BlockPage;
