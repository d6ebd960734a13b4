// The account's pending balances on the main contract (what a secure withdrawal left to claim).
import { useQuery } from '@tanstack/react-query';
import { selectAssetMetas } from '../../../core/selectors';
import { useAppStore } from '../../../core/store';
import { useAccountExists } from '../../session/useAccountExistence';
import { useL1Funds } from './useL1Funds';

export type PendingBalances = Record<number, string>;

export const hasPendingBalance = (balances: PendingBalances | undefined): boolean =>
  Object.values(balances ?? {}).some((v) => Number(v) > 0);

export function usePendingBalance({
  refetchInterval,
  shouldCheckAuth,
  enabled,
}: {
  refetchInterval?: number;
  shouldCheckAuth?: boolean;
  enabled?: boolean;
}) {
  const funds = useL1Funds();
  const wallet = useAppStore((s) => s.l1Address);
  const assets = useAppStore(selectAssetMetas);
  const exists = useAccountExists();
  return useQuery({
    queryKey: ['pendingBalance', wallet],
    queryFn: async () => {
      const ids = Object.values(assets).map((a) => a.asset_id);
      const values = await Promise.all(ids.map((id) => funds.getPendingBalance(id)));
      const out: PendingBalances = {};
      ids.forEach((id, i) => {
        if (Number(values[i]) > 0) out[id] = values[i];
      });
      return out;
    },
    refetchInterval,
    enabled: Boolean(enabled) && wallet !== '' && (!shouldCheckAuth || exists),
  });
}
