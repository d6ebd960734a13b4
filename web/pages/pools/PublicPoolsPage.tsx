// The public pools: the exchange's pool above, the community pools below with search and sorting.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PageLayout } from '../../app/frame/PageLayout';
import { useResponsive } from '../../app/ui/responsive';
import { Input } from '../../app/ui/Input';
import { usePreference } from '../../core/preferences/usePreference';
import { usePublicPoolsTableRows } from '../../stream/pools/publicPoolRows';
import { useAllPublicPools, useProtocolPool } from '../../stream/queries/poolQueries';
import { CreatePublicPoolButton } from './CreatePublicPoolModal';
import { PoolsTable } from './PoolsTable';
import './pools.css';

export default function PublicPoolsPage() {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const [search, setSearch] = useState('');
  const [sortings, setSortings] = usePreference('tableSortingPublicPools');
  const sorting = sortings.find((s) => s.id) ?? null;
  const protocol = useProtocolPool();
  const { filteredPublicPools, publicPoolListQuery } = useAllPublicPools({ t, search });
  const protocolRows = usePublicPoolsTableRows({ publicPools: protocol.data ? [protocol.data] : [], t });
  const userRows = usePublicPoolsTableRows({ publicPools: filteredPublicPools, t, sorting });
  // A sort is reversed, never removed; TVL starts from the largest.
  const onSort = (id: string) => setSortings([{ id, desc: sorting?.id === id ? !sorting.desc : id === 'tvl' }]);
  const loadingUsers = publicPoolListQuery.isLoading;
  const empty = !loadingUsers && userRows.length === 0;
  return (
    <PageLayout title={t('public_pools')} desktopActions={<CreatePublicPoolButton />}>
      <div className="q-pools-page" data-testid="public-pools-page">
        <section className="q-pool-panel">
          <h2 className="q-pool-panel-title">{t('protocol_public_pools')}</h2>
          {!protocol.isLoading && protocolRows.length === 0 ? (
            <p className="q-fg-secondary">{t('no_protocol_public_pools')}</p>
          ) : (
            <PoolsTable
              rows={protocolRows}
              isLoading={protocol.isLoading}
              height={32 + 44 * Math.max(protocolRows.length, 1)}
              testId="protocol-pools-table"
            />
          )}
        </section>
        <section className="q-pool-panel q-pool-panel-grow">
          <div className="q-pool-panel-head">
            <h2 className="q-pool-panel-title">{t('user_public_pools')}</h2>
            {isMobile && (
              <div className="q-pool-buttons q-pool-buttons-full">
                <CreatePublicPoolButton />
              </div>
            )}
            <Input
              aria-label={t('search_placeholder')}
              placeholder={t('search_placeholder')}
              value={search}
              size="sm"
              data-testid="pools-search"
              onChange={(e) => setSearch(e.target.value)}
            />
          </div>
          {empty ? (
            <p className="q-fg-secondary" data-testid="pools-empty">
              {search.trim()
                ? t('no_results_matching')
                : publicPoolListQuery.isError
                  ? t('table_generic_error')
                  : t('no_user_public_pools')}
            </p>
          ) : (
            <PoolsTable
              rows={userRows}
              isLoading={loadingUsers}
              height="max(100px, 30vh)"
              testId="user-pools-table"
              sorting={sorting}
              onSort={onSort}
            />
          )}
        </section>
      </div>
    </PageLayout>
  );
}
