import { lazy, Suspense } from 'react';
import { useLocation } from 'react-router';
import { useAppStore } from '../../../core/store';

// The selector's code loads only when a page other than the trade page first opens it.
const MarketSelectorModal = lazy(() => import('./MarketSelector').then((m) => ({ default: m.MarketSelectorModal })));

/** Away from the trade page the shortcut opens the selector as a dialog; the trade page draws its own. */
export function GlobalMarketSelector() {
  const open = useAppStore((s) => s.showMarketSelector);
  const { pathname } = useLocation();
  if (!open || pathname === '/' || pathname.startsWith('/trade')) return null;
  return (
    <Suspense fallback={null}>
      <MarketSelectorModal className="q-modal-wide" />
    </Suspense>
  );
}
