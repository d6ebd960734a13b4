import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { SearchBar } from '../../../app/ui/SearchBar';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { useResponsive } from '../../../app/ui/responsive';
import { TablePanel } from './TablePanel';
import { useExplorerMarketsTable, type MarketRow } from './useExplorerMarketsTable';

/** The markets at one block, searchable on desktop. */
export function MarketsTable({ markets, blockNumber, isLoading }: { markets: MarketRow[]; blockNumber: number | ''; isLoading: boolean }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const [search, setSearch] = useState('');
  const table = useExplorerMarketsTable(markets, isMobile ? '' : search);
  return (
    <TablePanel
      testId="markets-table"
      table={table}
      isLoading={isLoading}
      empty={<TableEmptyState type="markets" className={isMobile ? 'h-108' : undefined} />}
      title={
        isMobile ? undefined : (
          <>
            {t('market_stats')}
            <span className="text-gray-4">{`${t('block')} #${blockNumber}`}</span>
          </>
        )
      }
      headerRight={
        isMobile ? undefined : (
          <SearchBar value={search} onChange={setSearch} placeholder={t('search')} className="w-56" inputClassName="border-0" />
        )
      }
    />
  );
}
