// Pool names by account index, for the transfer labels.
import { useQuery } from '@tanstack/react-query';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { fetchAllPublicPools, getPoolDisplayName, useExistenceDecided } from '../../../stream';

export function usePublicPoolNames(): Record<string, string> {
  const { t } = useTranslation();
  const decided = useExistenceDecided();
  const query = useQuery({
    queryKey: ['publicPools', 'names'],
    queryFn: () => fetchAllPublicPools(apiRegistry, { limit: 100, filter: 'all' }),
    refetchInterval: 60_000,
    refetchOnMount: 'always',
    enabled: decided,
  });
  return useMemo(() => {
    const names: Record<string, string> = {};
    for (const p of query.data ?? []) names[String(p.account_index)] = getPoolDisplayName(p.name, p.account_type, t);
    return names;
  }, [query.data, t]);
}
