import { useTranslation } from 'react-i18next';
import { analytics } from '../../../app/analytics';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { formatLeverage } from '../../../core/format/numberFormat';
import { useAppStore } from '../../../core/store';
import type { Market } from '../../../trading/referenceData/types';
import { toggleFavorite } from '../../../app/markets/selectorKeys';
import { isPlaceholderMarket, maxLeverageOf } from '../../../app/markets/marketKinds';
import { PriceSourceInfo } from './PriceSourceInfo';
import { TradingHoursIndicator } from './TradingHoursIndicator';

/** Star, symbol, its badge and the trading-hours dot; the star does not open the row. */
export function SymbolCell({ market }: { market: Market }) {
  const { t } = useTranslation();
  const favorites = useAppStore<number[]>((s) => s.preferences.favoriteMarkets);
  const placeholder = isPlaceholderMarket(market);
  const isFavorite = favorites.includes(market.market_id);
  const leverage = market.market_type === 'perp' ? maxLeverageOf(market) : null;
  return (
    <span className="qi-toolbar">
      {!placeholder && (
        <button
          type="button"
          className={mergeClassNames('qi-star', isFavorite && 'qi-star-on')}
          aria-label={t('favorite')}
          aria-pressed={isFavorite}
          onClick={(e) => {
            e.stopPropagation();
            const state = useAppStore.getState();
            state.setPreference('favoriteMarkets', toggleFavorite(state.preferences.favoriteMarkets, market.market_id));
            analytics.track('Favourite Button Clicked', { market: market.market_id, symbol: market.symbol, favourite: !isFavorite });
          }}
        >
          ★
        </button>
      )}
      <span>{market.symbol}</span>
      <span className="qi-badge">
        {placeholder ? t('coming_soon') : market.market_type === 'spot' ? 'Spot' : leverage !== null ? formatLeverage(leverage) : ''}
      </span>
      {market.market_type === 'perp' && !placeholder && <TradingHoursIndicator market={market} />}
      <PriceSourceInfo symbol={market.symbol} />
    </span>
  );
}
