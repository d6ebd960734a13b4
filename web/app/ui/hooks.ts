import { useQuery } from '@tanstack/react-query';
import { useCallback } from 'react';
import { accountApi, referralApi } from '../../api';
import { readLastSymbol } from '../../core/storage/accessors';
import { useAppStore, type AppState } from '../../core/store';
import { useMainAccount } from '../../stream';
import { toRouteSymbol } from '../../trading/presentation';

// The session's own rules (account exists, region, can trade, disconnect) have one home.
export { useAccountExists, useCanTrade, useIsGeoRestricted } from '../session/useAccountExistence';
export { useDisconnect } from '../session/useResetSession';

export function useIsMainAccountSelected(): boolean {
  const main = useMainAccount();
  const accountIndex = useAppStore((s) => s.accountIndex);
  return main !== undefined && Number(main.index ?? main.account_index) === accountIndex;
}
export const useIsSubAccountSelected = (): boolean => !useIsMainAccountSelected();

const allSymbols = (s: AppState): string[] => [
  ...Object.values(s.perpsOrderBookMetas).map((m) => m.symbol),
  ...Object.values(s.spotOrderBookMetas).map((m) => m.symbol),
];
export { toRouteSymbol };

export function useIsKnownSymbol(): (symbol: string) => boolean {
  const symbols = useAppStore(useCallback((s: AppState) => allSymbols(s).join('\n'), []));
  return useCallback((symbol: string) => symbols.split('\n').some((known) => known === symbol || toRouteSymbol(known) === symbol), [symbols]);
}

export function useDefaultSymbol(): string {
  return useAppStore((s) => (allSymbols(s).includes('QRN') ? 'QRN' : 'ETH'));
}

export function useMarketSymbolKey(): string {
  const fallback = useDefaultSymbol();
  const current = useAppStore((s) => {
    const id = String(s.currentMarketId);
    return (s.perpsOrderBookMetas[id] ?? s.spotOrderBookMetas[id])?.symbol ?? null;
  });
  return toRouteSymbol(current ?? readLastSymbol() ?? fallback);
}

export function useL1Metadata() {
  const l1Address = useAppStore((s) => s.l1Address);
  const enabled = useAppStore((s) => s.accountExistence === 'Exists' && s.accountIndex > 0);
  return useQuery({
    queryKey: ['l1_metadata', { l1_address: l1Address }],
    queryFn: () => accountApi.l1Metadata({ l1_address: l1Address }),
    enabled: enabled && Boolean(l1Address),
  });
}

export function useReferralPoints() {
  const accountIndex = useAppStore((s) => s.accountIndex);
  const enabled = useAppStore((s) => s.accountExistence === 'Exists' && s.accountIndex > 0);
  return useQuery({
    queryKey: ['referralPoints', accountIndex],
    queryFn: () => referralApi.referralPoints({ account_index: accountIndex }),
    enabled,
  });
}

