import { memo, useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { pathOf } from '../../../app/routes/routePath';
import { PageLayout } from '../../../app/frame/PageLayout';
import { useResponsive } from '../../../app/ui/responsive';
import type { ExplorerBlockListItem, ExplorerTotals } from '../../../api/explorer';
import { ScrollHint } from '../blocks/ScrollHint';
import { ExplorerSearch } from '../search/ExplorerSearch';
import { useRecentBlock, useRecentBlocks, useTotals } from '../shared/queries';
import { BatchesTable } from './BatchesTable';
import { BlocksTable, type BlockRow } from './BlocksTable';
import { MarketsTable } from './MarketsTable';
import { MobileMainTables } from './MobileMainTables';
import { useMarketRows } from './useMarketRows';

const TOTALS: Array<[textKey: string, field: keyof ExplorerTotals]> = [
  ['total_batches', 'batches'],
  ['total_blocks', 'blocks'],
  ['total_txs', 'txs'],
  ['total_users', 'accounts'],
];
const grouped = new Intl.NumberFormat('en-US');

export function totalText(totals: ExplorerTotals | null | undefined, field: keyof ExplorerTotals): string {
  const value = totals?.[field];
  return value === undefined || value === null ? '-' : grouped.format(Number(value));
}

export function useBlockRows(list: ExplorerBlockListItem[] | undefined): BlockRow[] {
  const navigate = useNavigate();
  return useMemo(
    () =>
      (list ?? []).map((b, i, all) => {
        const to = pathOf('/explorer/blocks', b.block_height);
        return {
          blockHeight: b.block_height,
          timestamp: b.updated_at,
          totalTransactions: b.block_size,
          batchStatus: b.batch_status,
          onRowClick: to ? () => navigate(to) : undefined,
          rowClassName: i < all.length - 1 ? 'border-b border-gray-9' : undefined,
        };
      }),
    [list, navigate],
  );
}

function InfoCard({ title, value }: { title: string; value: string }) {
  return (
    <div className="flex flex-1 flex-col gap-1 rounded-lg bg-gray-10 p-3" data-testid="info-card">
      <span className="text-xs text-gray-4">{title}</span>
      <span className="text-xl text-gray-0">{value}</span>
    </div>
  );
}

/** The explorer home: totals, recent batches and blocks, and the markets at the newest block. */
const ExplorerPage = memo(function ExplorerPage() {
  const { t } = useTranslation();
  const { isMobile, isTablet } = useResponsive();
  const totals = useTotals();
  const blocks = useRecentBlocks();
  const blockRows = useBlockRows(blocks.data);
  const height = blocks.data?.[0]?.block_height;
  const block = useRecentBlock(isMobile ? undefined : height);
  const marketRows = useMarketRows(block.data ?? undefined, height);

  const cards = (
    <div className={isMobile ? 'grid grid-cols-2 gap-3' : 'flex gap-3'}>
      {TOTALS.map(([key, field]) => (
        <InfoCard key={key} title={t(key)} value={totalText(totals.data, field)} />
      ))}
    </div>
  );

  return (
    <PageLayout title={t('quorlin_explorer')} desktopActions={<ExplorerSearch />}>
      <div className="flex flex-col gap-3 pb-8" data-testid="explorer-home">
        {cards}
        {isMobile ? (
          <>
            <ExplorerSearch />
            <MobileMainTables />
          </>
        ) : (
          <>
            <div className={isTablet ? 'flex flex-col gap-3' : 'flex gap-3'}>
              <BatchesTable title={t('recent_batches')} />
              <BlocksTable data={blockRows} title={t('recent_blocks')} showStatus isLoading={blocks.isPending} />
            </div>
            <MarketsTable
              markets={marketRows}
              blockNumber={block.data?.block_number ?? ''}
              isLoading={(blocks.isPending && blockRows.length === 0) || !block.data}
            />
          </>
        )}
        <ScrollHint />
      </div>
    </PageLayout>
  );
});

export default ExplorerPage;
