import { useTranslation } from 'react-i18next';
import { StatItem } from '../../../app/ui/Stat';
import { formatOrderValue, formatSize } from '../../../core/format/numberFormat';
import { selectAvailableToTrade, selectCurrentMarketPosition } from '../../../core/orderForm';
import { useAppStore } from '../../../core/store/appStore';
import { selectCurrentMarket, selectIsCurrentMarketSpot } from '../../../core/selectors/marketSelectors';
import { selectIsShort } from '../../../core/selectors/orderFormSelectors';

export function BuyingStats() {
  const { t } = useTranslation();
  const market = useAppStore((s) => selectCurrentMarket(s));
  const spot = useAppStore(selectIsCurrentMarketSpot);
  const available = useAppStore((s) => selectAvailableToTrade(s));
  const sell = useAppStore((s) => selectIsShort(s));
  const position = useAppStore((s) => selectCurrentMarketPosition(s));
  if (!market) return null;
  return (
    <div className="qo-buying-stats">
      <StatItem title={t('available_to_trade')} value={formatOrderValue(available, spot && sell, market)} />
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
