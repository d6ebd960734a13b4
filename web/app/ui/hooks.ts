import { useQuery } from '@tanstack/react-query';
import { useCallback } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { accountApi, referralApi } from '../../api';
import { AccountType } from '../../core/enums';
import { readLastSymbol } from '../../core/storage/accessors';
import { useAppStore, type AppState } from '../../core/store';

// The wallet session and the region check land with their own features; these read what the
// store already holds and are the one place to point at those features when they do.
const selectMainAccountIndex = (s: AppState): number | null => {
  for (const [index, account] of Object.entries(s.accounts)) {
    if ((account as { account_type?: number }).account_type === AccountType.Main) return Number(index);
  }
  return null;
};
const selectIsGeoRestricted = (_s: AppState): boolean | null => null;

export const useAccountExists = (): boolean => useAppStore((s) => s.accountExistence === 'Exists');
export const useIsGeoRestricted = (): boolean | null => useAppStore(selectIsGeoRestricted);

export function useIsMainAccountSelected(): boolean {
  return useAppStore((s) => {
    const main = selectMainAccountIndex(s);
    return main !== null && s.accountIndex === main;
  });
}
export const useIsSubAccountSelected = (): boolean => !useIsMainAccountSelected();

/** The account exists and the region is not known to be restricted. */
export function useCanTrade(): boolean {
  const exists = useAccountExists();
  const restricted = useIsGeoRestricted();
  return exists && restricted !== true;
}

const allSymbols = (s: AppState): string[] => [
  ...Object.values(s.perpsOrderBookMetas).map((m) => m.symbol),
  ...Object.values(s.spotOrderBookMetas).map((m) => m.symbol),
];
/** Route form of a symbol: its first "/" written "_". */
export const toRouteSymbol = (symbol: string): string => symbol.replace('/', '_');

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

/** Disconnects the wallet; off the trade page it also returns to "/". */
export function useDisconnect(disconnectWallet: () => void | Promise<void> = () => {}): () => Promise<void> {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  return useCallback(async () => {
    await disconnectWallet();
    if (!pathname.startsWith('/trade')) navigate('/', { replace: true });
  }, [disconnectWallet, navigate, pathname]);
}
