import { useTranslation } from 'react-i18next';
import { OrderDirection } from '../../../core/enums';
import { useAppStore } from '../../../core/store/appStore';
import { setOrderDirection } from '../../../core/store/orderFormActions';
import { selectIsCurrentMarketSpot } from '../../../trading/selectors/marketSelectors';

export function BuySellToggle({ disabled = false }: { disabled?: boolean }) {
  const { t } = useTranslation();
  const direction = useAppStore((s) => s.preferences.orderDirection);
  const spot = useAppStore(selectIsCurrentMarketSpot);
  const long = direction === OrderDirection.Long;
  return (
    <div className="qo-side-toggle" data-side={long ? 'long' : 'short'} role="radiogroup">
      <span className={`qo-side-highlight ${long ? 'qo-long' : 'qo-short'}`} aria-hidden="true" />
      <button type="button" role="radio" aria-checked={long} disabled={disabled} data-testid="buy-button" onClick={() => setOrderDirection(OrderDirection.Long)}>
        {t(spot ? 'buy' : 'buy_long')}
      </button>
      <button type="button" role="radio" aria-checked={!long} disabled={disabled} data-testid="sell-button" onClick={() => setOrderDirection(OrderDirection.Short)}>
        {t(spot ? 'sell' : 'sell_short')}
      </button>
    </div>
  );
}
