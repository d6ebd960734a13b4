import * as Popover from '@radix-ui/react-popover';
import { useMutation } from '@tanstack/react-query';
import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { SearchBar } from '../../../app/ui/SearchBar';
import { useResponsive } from '../../../app/ui/responsive';
import { explorerSearchApi, type ExplorerSearchResult } from '../../../api/explorer';
import { resultValue, routeOfResult, routeOfRow, toSearchQuery, type SearchQuery } from './searchQuery';

/** The search of every explorer page: one result opens its page, several open a list. */
export function ExplorerSearch() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { isMobile } = useResponsive();
  const [text, setText] = useState('');
  const [open, setOpen] = useState(false);
  const [results, setResults] = useState<ExplorerSearchResult[]>([]);
  const asked = useRef<SearchQuery | null>(null);

  const search = useMutation({
    mutationFn: (query: SearchQuery) => explorerSearchApi.searchGet({ q: query.q }),
    onSuccess: (answer, query) => {
      if (answer.length === 1) {
        const route = routeOfResult(answer[0], query);
        if (route) navigate(route);
        return;
      }
      setResults(answer);
      setOpen(true);
    },
    onError: () => {
      setResults([]);
      setOpen(true);
    },
  });

  const submit = () => {
    const query = toSearchQuery(text);
    if (!query) return;
    asked.current = query;
    search.mutate(query);
  };

  const change = (value: string) => {
    setText(value);
    if (value === '') {
      setResults([]);
      setOpen(false);
    }
  };

  return (
    <Popover.Root open={open} onOpenChange={setOpen}>
      <Popover.Anchor asChild>
        <div className={isMobile ? 'w-full' : 'w-80'}>
          <SearchBar
            value={text}
            onChange={change}
            onEnter={submit}
            onKeyDown={(e) => {
              if (e.key === 'Backspace') {
                setResults([]);
                setOpen(false);
              }
            }}
            placeholder={t('search_batch_market_address')}
            variant="dark"
            endIcon={search.isPending ? 'spinner' : 'arrow'}
            endIconLabel={t('search')}
            className="w-full"
          />
        </div>
      </Popover.Anchor>
      <Popover.Portal>
        <Popover.Content
          align="start"
          sideOffset={8}
          onOpenAutoFocus={(e) => e.preventDefault()}
          className="z-50 max-h-80 w-[var(--radix-popover-trigger-width)] min-w-80 overflow-y-auto rounded-md border border-gray-8 bg-gray-11 py-1 text-sm text-gray-0 shadow-lg"
          data-testid="explorer-search-results"
        >
          {results.length === 0 ? (
            <p className="px-3 py-2 text-gray-4">{t('no_results_found')}</p>
          ) : (
            <ul>
              {results.map((result, i) => {
                const query = asked.current ?? { q: text, address: null };
                const value = resultValue(result, query);
                const route = routeOfRow(result, query);
                return (
                  <li key={i}>
                    <button
                      type="button"
                      disabled={!route}
                      className="w-full cursor-pointer truncate px-3 py-2 text-left hover:bg-gray-9 disabled:cursor-default"
                      onClick={() => {
                        setOpen(false);
                        if (route) navigate(route);
                      }}
                    >
                      {value ? `${t(result.type ?? '')}: ${value}` : ''}
                    </button>
                  </li>
                );
              })}
            </ul>
          )}
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
