import { useQuery } from '@tanstack/react-query';
import { useMemo, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useParams } from 'react-router';
import { pathOf } from '../../../app/routes/routePath';
import { PageLayout } from '../../../app/frame/PageLayout';
import { FullScreenLoader } from '../../../app/ui/FullScreenLoader';
import { Tooltip } from '../../../app/ui/Tooltip';
import { toast } from '../../../app/ui/toast';
import { useResponsive } from '../../../app/ui/responsive';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { copyToClipboard } from '../../../core/clipboard';
import { selectAssetMetas, selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store';
import { explorerLogsApi } from '../../../api/explorer';
import { ExplorerSearch } from '../search/ExplorerSearch';
import { Crumbs } from '../shared/Crumbs';
import { NotFoundExplorer } from '../shared/NotFoundExplorer';
import { useBatch } from '../shared/queries';
import { statusHashesOf } from '../status/batchStatus';
import { StatCard } from '../status/StatCard';
import { StatusSummary } from '../status/StatusSummary';
import { decodePubdata, type PubdataRow } from './pubdataFields';
import { detailTextKey, getMarketIndexOfPubdata } from './pubdataTypes';

const HASH_TOOLTIP_OVER = 40;

function useLog(hash: string) {
  return useQuery({
    queryKey: ['log', hash],
    queryFn: async () => {
      const log = await explorerLogsApi.logsHashGet({ hash });
      return { ...log, market: getMarketIndexOfPubdata(log.pubdata) };
    },
  });
}

function FieldRows({ rows }: { rows: PubdataRow[] }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const navigate = useNavigate();
  if (!isMobile)
    return (
      <div className="flex flex-col gap-3" data-testid="log-fields">
        {rows.map((r) => (
          <StatCard
            key={`${r.field}-${r.labelKey}`}
            title={t(r.labelKey)}
            value={<span data-testid={`log-field-${r.field}`}>{r.value || '\u00a0'}</span>}
            onClick={
              r.link
                ? () => {
                    navigate(r.link!);
                  }
                : undefined
            }
          />
        ))}
      </div>
    );
  return (
    <div className="flex flex-col rounded-lg bg-gray-10 p-3" data-testid="log-fields">
      {rows.map((r) => (
        <button
          type="button"
          key={`${r.field}-${r.labelKey}`}
          disabled={!r.link}
          onClick={
            r.link
              ? () => {
                  navigate(r.link!);
                }
              : undefined
          }
          className="flex justify-between gap-2 py-1.5 text-sm disabled:cursor-default"
        >
          <span className={mergeClassNames('text-gray-4', r.link && 'underline')}>{t(r.labelKey)}</span>
          <span className="text-gray-0" data-testid={`log-field-${r.field}`}>
            {r.value}
          </span>
        </button>
      ))}
    </div>
  );
}

/** Data the page cannot read is shown as it came, under a label that says so. */
function RawPubdata({ raw }: { raw: string }) {
  const { t } = useTranslation();
  return (
    <div className="flex flex-col gap-1 rounded-lg bg-gray-10 p-3" data-testid="log-pubdata-raw">
      <span className="text-xs text-orange-5">{t('pubdata_raw')}</span>
      <pre className="overflow-x-auto whitespace-pre-wrap break-all text-xs text-gray-3">{raw}</pre>
    </div>
  );
}

/** One log: where it sits, what kind it is and the public data it published. */
function Log() {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const navigate = useNavigate();
  const hash = useParams().log_hash ?? '';
  const log = useLog(hash);
  const data = log.data;
  const batchNumber = data?.batch_number;
  const batch = useBatch(batchNumber ? String(batchNumber) : '', Boolean(batchNumber));
  const markets = useAppStore(selectOrderBookMetas);
  const assets = useAppStore(selectAssetMetas);
  const decoded = useMemo(
    () =>
      data &&
      decodePubdata(data.pubdata, {
        market: data.market !== undefined ? markets[data.market] : undefined,
        assets,
        txType: data.tx_type,
        t,
      }),
    [data, markets, assets, t],
  );

  if (log.isPending)
    return (
      <PageLayout title="">
        <FullScreenLoader />
      </PageLayout>
    );
  if (log.isError || typeof data?.hash !== 'string' || !data.hash || !decoded) return <NotFoundExplorer type="log" value={hash} />;
  const logHash = data.hash;

  const copyHash = () => {
    void copyToClipboard(logHash);
    toast.success(t('copied_to_clipboard'));
  };
  const hashTitle: ReactNode = (
    <button
      type="button"
      onClick={copyHash}
      className={mergeClassNames('block cursor-pointer truncate text-left', isMobile ? 'max-w-full' : 'max-w-[50vw]')}
      data-testid="log-hash"
    >
      {logHash}
    </button>
  );
  const kindKey = detailTextKey(data.pubdata_type);
  const batchPath = batchNumber ? pathOf('/explorer/batches', batchNumber) : null;
  const blockPath = pathOf('/explorer/blocks', data.block_number);
  const crumbs = [
    { label: t('explorer'), to: '/explorer' },
    ...(batchNumber ? [{ label: `${t('batch')} #${batchNumber}`, to: batchPath ?? undefined }] : []),
    { label: `${t('block')} #${data.block_number}`, to: blockPath ?? undefined },
    { label: t('log_details') },
  ];
  return (
    <PageLayout
      title={logHash.length > HASH_TOOLTIP_OVER ? <Tooltip title={logHash}>{hashTitle}</Tooltip> : hashTitle}
      breadcrumbs={<Crumbs items={crumbs} />}
      desktopActions={<ExplorerSearch />}
    >
      <div className="flex flex-col gap-3 pb-8" data-testid="explorer-log">
        {isMobile && <ExplorerSearch />}
        <div className={mergeClassNames('flex gap-3', isMobile && 'flex-col')}>
          <StatusSummary
            status={data.status ?? null}
            statusHashes={batch.data ? statusHashesOf(batch.data.batch_details) : undefined}
            className={isMobile ? 'w-full' : 'flex-1'}
          />
          <StatCard title={t('type')} value={<span data-testid="log-type">{kindKey ? t(kindKey) : data.pubdata_type}</span>} />
          <StatCard
            title={t('batch')}
            value={batchNumber ? `#${batchNumber}` : t('pending')}
            onClick={
              batchPath
                ? () => {
                    navigate(batchPath);
                  }
                : undefined
            }
          />
          <StatCard
            title={t('block')}
            value={`#${data.block_number}`}
            onClick={
              blockPath
                ? () => {
                    navigate(blockPath);
                  }
                : undefined
            }
          />
        </div>
        {decoded.ok ? <FieldRows rows={decoded.rows} /> : <RawPubdata raw={decoded.raw} />}
      </div>
    </PageLayout>
  );
}

export default Log;
