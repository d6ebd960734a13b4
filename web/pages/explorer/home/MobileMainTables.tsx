import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Tabs } from '../../../app/ui/Tabs';
import { useRecentBlock, useRecentBlocks } from '../shared/queries';
import { BatchesTable } from './BatchesTable';
import { BlocksTable } from './BlocksTable';
import { MarketsTable } from './MarketsTable';
import { useBlockRows } from './ExplorerPage';
import { useMarketRows } from './useMarketRows';

type Tab = 'recent_blocks' | 'recent_batches' | 'markets';

/** The mobile home's three tables behind tabs; its markets follow the last recent block. */
export function MobileMainTables() {
  const { t } = useTranslation();
  const [tab, setTab] = useState<Tab>('recent_blocks');
  const blocks = useRecentBlocks();
  const rows = useBlockRows(blocks.data);
  const height = blocks.data?.at(-1)?.block_height;
  const block = useRecentBlock(height);
  const markets = useMarketRows(block.data ?? undefined, height);
  return (
    <div className="flex flex-col gap-3">
      <Tabs
        items={(['recent_blocks', 'recent_batches', 'markets'] as const).map((key) => ({ key, label: t(key) }))}
        value={tab}
        onChange={setTab}
      />
      {tab === 'recent_blocks' && <BlocksTable data={rows} showStatus isLoading={blocks.isPending} />}
      {tab === 'recent_batches' && <BatchesTable />}
      {tab === 'markets' && <MarketsTable markets={markets} blockNumber={block.data?.block_number ?? ''} isLoading={!block.data} />}
    </div>
  );
}
