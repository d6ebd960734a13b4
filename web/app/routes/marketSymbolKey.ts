// The market symbol the navigation's trade links open: the market on screen, else the last one, else a default.
import { useCallback } from 'react';
import { readLastSymbol } from '../../core/storage/accessors';
import { useAppStore, type AppState } from '../../core/store';
import { toRouteSymbol } from '../../trading/presentation';

const allSymbols = (s: AppState): string[] => [
  ...Object.values(s.perpsOrderBookMetas).map((m) => m.symbol),
  ...Object.values(s.spotOrderBookMetas).map((m) => m.symbol),
];

/** @public */
export function useIsKnownSymbol(): (symbol: string) => boolean {
  const symbols = useAppStore(useCallback((s: AppState) => allSymbols(s).join('\n'), []));
  return useCallback(
    (symbol: string) => symbols.split('\n').some((known) => known === symbol || toRouteSymbol(known) === symbol),
    [symbols],
  );
}

function useDefaultSymbol(): string {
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
