import { useTranslation } from 'react-i18next';
import { StatItem } from '../../../app/ui/Stat';
import { useResponsive } from '../../../app/ui/responsive';
import { formatMarketPrice, formatOrderValue, formatSize } from '../../../core/format/numberFormat';
import { getBaseSymbol } from '../../../core/format/marketSymbols';
import { selectAvailableToTrade, selectCurrentMarketPosition } from '../../../core/orderForm';
import { useAppStore } from '../../../core/store/appStore';
import { selectCurrentMarket, selectIsCurrentMarketSpot } from '../../../core/selectors/marketSelectors';
import type { Market } from '../../../trading/referenceData/types';
import { selectIsShort } from '../../../core/selectors/orderFormSelectors';
import { selectCurrentMarketMarkPrice, selectDailyPriceChange } from '../../../core/selectors/statsSelectors';

/** The day's change in percent: signed unless zero, green up, red down. */
function DailyChange({ value }: { value: number | null }) {
  if (value === null) return <span className="qo-market-change">-</span>;
  const cls = value > 0 ? 'qo-market-change q-fg-success' : value < 0 ? 'qo-market-change q-fg-danger' : 'qo-market-change';
  return <span className={cls}>{`${value > 0 ? '+' : ''}${value.toFixed(2)}%`}</span>;
}

/** Its own reader of the day's change and the mark, so that the stream moving them redraws only this row. */
function MarketRow({ market }: { market: Market }) {
  const { t } = useTranslation();
  const change = useAppStore((s) => selectDailyPriceChange(s));
  const mark = useAppStore(selectCurrentMarketMarkPrice);
  return (
    <div data-testid="buying-stats-market">
      <StatItem
        title={t('market')}
        value={
          <>
            {getBaseSymbol(market)} <DailyChange value={change} />
            {mark === null ? '-' : formatMarketPrice(mark, market)}
          </>
        }
      />
    </div>
  );
}

export function BuyingStats() {
  const { t } = useTranslation();
  const market = useAppStore((s) => selectCurrentMarket(s));
  const spot = useAppStore(selectIsCurrentMarketSpot);
  const available = useAppStore((s) => selectAvailableToTrade(s));
  const sell = useAppStore((s) => selectIsShort(s));
  const position = useAppStore((s) => selectCurrentMarketPosition(s));
  const closing = useAppStore((s) => s.displayedForm.type === 'closePosition');
  const { isMobile } = useResponsive();
  if (!market) return null;
  return (
    <div className="qo-buying-stats">
      <StatItem title={t('available_to_trade')} value={formatOrderValue(available, spot && sell, market)} />
      {isMobile && closing && <MarketRow market={market} />}
      {!spot && (
        <StatItem
          title={t('position')}
          value={position?.position ? formatSize(position.position, market) : '-'}
          isValueGreen={position?.sign === 1}
          isValueRed={position?.sign === -1}
        />
      )}
    </div>
  );
}
