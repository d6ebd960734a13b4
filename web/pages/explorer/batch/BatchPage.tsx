import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useParams } from 'react-router';
import { pathOf } from '../../../app/routes/routePath';
import { PageLayout } from '../../../app/frame/PageLayout';
import { FullScreenLoader } from '../../../app/ui/FullScreenLoader';
import { useResponsive } from '../../../app/ui/responsive';
import { BlocksTable, type BlockRow } from '../home/BlocksTable';
import { ExplorerSearch } from '../search/ExplorerSearch';
import { ExplorerBreadcrumbs } from '../shared/Breadcrumbs';
import { NotFoundExplorer } from '../shared/NotFoundExplorer';
import { useBatch } from '../shared/queries';
import { statusHashesOf, statusOfBatch } from '../status/batchStatus';
import { BatchStatusDetails } from '../status/BatchStatusDetails';

/** One batch: its way to layer 1 and the blocks it holds. */
function Batch() {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const navigate = useNavigate();
  const batchNumber = useParams().batch_number ?? '';
  const batch = useBatch(batchNumber);
  const data = batch.data;
  const status = data ? statusOfBatch(data) : null;
  const rows = useMemo<BlockRow[]>(
    () =>
      (data?.blocks ?? []).map((b, i, all) => {
        const to = pathOf('/explorer/blocks', b.block_number);
        return {
          blockHeight: b.block_number,
          timestamp: b.updated_at,
          totalTransactions: b.total_transactions,
          batchStatus: status,
          onRowClick: to ? () => navigate(to) : undefined,
          rowClassName: i < all.length - 1 ? 'border-b border-gray-9' : undefined,
        };
      }),
    [data, status, navigate],
  );

  if (batch.isPending)
    return (
      <PageLayout title="">
        <FullScreenLoader />
      </PageLayout>
    );
  if (batch.isError || !data) return <NotFoundExplorer type="batch" value={`#${batchNumber}`} />;

  const title = `${t('batch')} #${data.batch_number}`;
  return (
    <PageLayout title={title} breadcrumbs={<ExplorerBreadcrumbs current={title} />} desktopActions={<ExplorerSearch />}>
      <div className="flex flex-col gap-3 pb-8" data-testid="explorer-batch">
        {isMobile && <ExplorerSearch />}
        <BatchStatusDetails status={status} timestamp={data.updated_at} statusHashes={statusHashesOf(data.batch_details)} />
        <BlocksTable data={rows} title={t('blocks')} showStatus={false} />
      </div>
    </PageLayout>
  );
}

export default Batch;
