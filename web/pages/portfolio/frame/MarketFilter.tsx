// The market filter: a searchable list of "all" and the markets, the current market first.
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from '../../../app/ui/DropdownMenu';
import { lookupIcon } from '../../../app/ui/Icon';
import { useTokenIconMap } from '../../../app/ui/tokenIcons';
import { selectPerpsOrderBookMetas, selectSpotOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { selectTokenNames } from '../../../core/selectors/tokenSelectors';
import { useAppStore } from '../../../core/store/appStore';
import { setTableMarketFilter, setTableMarketTypeFilter } from '../../../core/store/tableFilterActions';
import { marketFilterChoices, matchesMarketSearch, type MarketChoice } from './marketFilterOptions';

const toChoices = (byId: Record<string, { market_id: number; symbol: string }>): MarketChoice[] =>
  Object.values(byId).map((m) => ({ marketId: m.market_id, symbol: m.symbol }));

export function MarketFilter({ tab, perpsOnly = false }: { tab: string; perpsOnly?: boolean }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState('');
  const perps = useAppStore(selectPerpsOrderBookMetas);
  const spot = useAppStore(selectSpotOrderBookMetas);
  const currentMarketId = useAppStore((s) => s.currentMarketId);
  const marketId = useAppStore((s) => s.tableFilters.marketId);
  const names = useAppStore<Record<string, string>>(selectTokenNames);
  const icons = useTokenIconMap();
  const choices = useMemo(
    () => marketFilterChoices([...toChoices(perps), ...(perpsOnly ? [] : toChoices(spot))], currentMarketId),
    [perps, spot, perpsOnly, currentMarketId],
  );
  const selected = choices.find((m) => m.marketId === marketId);
  const loaded = choices.length > 0;

  // A market this tab does not offer (a spot market on a perpetuals-only tab) no longer filters.
  useEffect(() => {
    if (loaded && marketId !== undefined && !selected) setTableMarketFilter(undefined);
  }, [loaded, marketId, selected]);

  const choose = (m: MarketChoice | undefined) => {
    setTableMarketFilter(m?.marketId);
    if (m) setTableMarketTypeFilter('all');
    analytics.track(EVENTS.MARKET_FILTER_CHANGED, { tab, market: m?.symbol ?? 'all' });
  };
  const shown = choices.filter((m) => matchesMarketSearch(m.symbol, query, names));
  const showAll = matchesMarketSearch(t('all', 'All'), query, {});
  const iconOf = (symbol: string) => {
    const base = symbol.split('/')[0];
    return lookupIcon(base, icons) ? base : undefined;
  };
  return (
    <DropdownMenu
      open={open}
      onOpenChange={(o) => {
        setOpen(o);
        if (!o) setQuery('');
      }}
    >
      <DropdownMenuTrigger
        shape="text"
        size="sm"
        text={selected?.symbol ?? t('market', 'Market')}
        aria-label={t('market', 'Market')}
        data-testid={`${tab}-market-filter`}
      />
      <DropdownMenuContent align="end" className="qp-market-menu" data-testid={`${tab}-market-filter-menu`}>
        <div className="qp-menu-search">
          <input
            className="qp-search-input"
            value={query}
            autoFocus
            aria-label={t('search', 'Search')}
            placeholder={t('search_placeholder', 'Search...')}
            data-testid={`${tab}-market-filter-search`}
            // The menu's own type-to-select would take the keys away from the field.
            onKeyDown={(e) => {
              if (e.key !== 'Escape' && e.key !== 'ArrowDown') e.stopPropagation();
            }}
            onChange={(e) => setQuery(e.target.value)}
          />
        </div>
        {showAll && (
          <DropdownMenuItem
            text={t('all', 'All')}
            startIcon="dashedCircle"
            selected={marketId === undefined}
            data-testid={`${tab}-market-filter-all`}
            onSelect={() => choose(undefined)}
          />
        )}
        {shown.map((m) => (
          <DropdownMenuItem
            key={m.marketId}
            text={m.symbol}
            startIcon={iconOf(m.symbol)}
            selected={m.marketId === marketId}
            data-testid={`${tab}-market-filter-${m.marketId}`}
            onSelect={() => choose(m)}
          />
        ))}
        {!showAll && shown.length === 0 && <p className="qp-menu-empty">{t('no_results_found', 'No Results Found')}</p>}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
