import { lazy, Suspense, useRef, type KeyboardEvent, type MouseEvent } from 'react';
import { useFirstScreenDrawn } from '../../../app/startup/firstScreen';
import { analytics } from '../../../app/analytics';
import { formatMarketPrice } from '../../../core/format/numberFormat';
import { useAppStore } from '../../../core/store';
import type { Market } from '../../../trading/referenceData/types';
import {
  selectCurrentMarket,
  selectOrderBookMetas,
  selectPerpsMarketsStats,
  selectSpotMarketsStats,
} from '../../../core/selectors/marketSelectors';
import { toggleFavorite } from '../../../app/markets/selectorKeys';
import { useNavigateToMarket } from '../../../app/markets/useNavigateToMarket';
import { isPlaceholderMarket } from '../../../app/markets/marketKinds';
import { useElementExtent } from '../shared/useElementExtent';
import { activeFavorites } from './infoItems';
import { useBlockWheel } from '../../../app/ui/useBlockWheel';
import { PendingFigure } from '../../../app/ui/Pending';
import { priceChange } from '../../../app/markets/priceChange';
import { pressable } from '../../../app/ui/pressable';
import type { ChipDrag } from './SortableFavorites';

// The drag kit is not part of the first screen: until it arrives the chips stand still.
const SortableFavorites = lazy(() => import('./SortableFavorites').then((m) => ({ default: m.SortableFavorites })));

const num = (v: unknown): number | null => (v === undefined || v === null || v === '' || !Number.isFinite(Number(v)) ? null : Number(v));

export function FavoritesBar() {
  const market = useAppStore(selectCurrentMarket);
  const favorites = useAppStore<number[]>((s) => s.preferences.favoriteMarkets);
  // Only the wheel's behaviour reads the height, so the bar's mount in the grid's second pass
  // leaves the first figure to the observer.
  const [ref, height] = useElementExtent<HTMLDivElement>('height', { atMount: false });
  const singleRow = height > 0 && height < 48;
  if (!market) return null;
  const isFavorite = favorites.includes(market.market_id);
  const toggle = () => {
    const state = useAppStore.getState();
    state.setPreference('favoriteMarkets', toggleFavorite(state.preferences.favoriteMarkets, market.market_id));
  };
  return (
    <div className="qt-favorites" ref={ref} data-testid="favorites-bar">
      {!isPlaceholderMarket(market) && (
        <button
          type="button"
          className="qt-star-button"
          aria-pressed={isFavorite}
          aria-label="favorite"
          onClick={toggle}
          data-testid="favorite-star"
        >
          {isFavorite ? '★' : '☆'}
        </button>
      )}
      <FavoriteMarketsList isSingleRow={singleRow} />
    </div>
  );
}

function FavoriteMarketsList({ isSingleRow }: { isSingleRow: boolean }) {
  const favorites = useAppStore<number[]>((s) => s.preferences.favoriteMarkets);
  const metas = useAppStore(selectOrderBookMetas) as Record<string, Market>;
  const currentId = useAppStore((s) => s.currentMarketId);
  const ids = activeFavorites(favorites, metas);
  const listRef = useRef<HTMLDivElement>(null);
  const sortable = useFirstScreenDrawn();

  // A wheel over a single row scrolls it sideways and goes no further.
  useBlockWheel(listRef, isSingleRow);

  const onMove = (fromId: number, toId: number) => {
    const from = ids.indexOf(fromId);
    const to = ids.indexOf(toId);
    const next = [...ids];
    next.splice(to, 0, next.splice(from, 1)[0]);
    analytics.track('Market Edit Favorites Clicked');
    useAppStore.getState().setPreference('favoriteMarkets', next);
  };
  const chip = (id: number, drag?: ChipDrag) => <FavoriteMarketChip key={id} marketId={id} isSelected={id === currentId} drag={drag} />;
  const still = ids.map((id) => chip(id));
  return (
    <div ref={listRef} className={isSingleRow ? 'qt-fav-list qt-single-row' : 'qt-fav-list'}>
      {sortable && ids.length > 0 ? (
        <Suspense fallback={still}>
          <SortableFavorites ids={ids} isSingleRow={isSingleRow} onMove={onMove} render={chip} />
        </Suspense>
      ) : (
        still
      )}
    </div>
  );
}

// Until the drag kit arrives the handle is a button that does nothing yet.
const STILL_HANDLE = { role: 'button', 'aria-disabled': true } as const;

function FavoriteMarketChip({ marketId, isSelected, drag }: { marketId: number; isSelected: boolean; drag?: ChipDrag }) {
  const market = useAppStore((s) => (selectOrderBookMetas(s) as Record<string, Market>)[String(marketId)]);
  const perp = useAppStore(selectPerpsMarketsStats) as Record<string, Record<string, unknown> | undefined>;
  const spot = useAppStore(selectSpotMarketsStats) as Record<string, Record<string, unknown> | undefined>;
  const navigateToMarket = useNavigateToMarket();
  if (!market) return null;
  const stats = (market.market_type === 'spot' ? spot : perp)[String(marketId)];
  const placeholder = isPlaceholderMarket(market);
  const last = num(stats?.last_trade_price);
  const change = num(stats?.daily_price_change);
  const open = (e: MouseEvent<HTMLElement> | KeyboardEvent<HTMLElement>) => {
    // The drag handle inside the chip moves it; only the rest of the chip opens the market.
    if (e.target instanceof Element && e.target.closest('.qt-drag')) return;
    analytics.track('Market Selected', { market_id: marketId, symbol: market.symbol });
    navigateToMarket(market);
  };
  return (
    <span
      ref={drag?.nodeRef}
      style={drag?.style}
      className={isSelected ? 'qt-fav-chip qt-selected' : 'qt-fav-chip'}
      data-testid="favorite-chip"
      {...pressable(open)}
    >
      <span>{market.symbol}</span>
      <span>{placeholder ? '-' : last === null ? <PendingFigure className="qt-shimmer" /> : formatMarketPrice(last, market)}</span>
      {!placeholder && change !== null && (
        <span className={priceChange(change).className}>{priceChange(change, { plus: false }).text}</span>
      )}
      <span className="qt-drag" {...(drag?.handleProps ?? STILL_HANDLE)} aria-label="drag">
        ⋮⋮
      </span>
    </span>
  );
}
