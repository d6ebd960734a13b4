import { useTranslation } from 'react-i18next';
import { OrderDirection } from '../../../trading/orderModel/accountEnums';
import { useAppStore } from '../../../core/store/appStore';
import { setOrderDirection } from '../../../core/store/orderFormActions';
import { selectIsCurrentMarketSpot } from '../../../core/selectors/marketSelectors';
import { moveAlongRadios, tabStop } from '../../../app/ui/rovingFocus';

/** `onBeforeChange` runs before a click changes the side (the quote panel drops a closed request). */
export function BuySellToggle({ disabled = false, onBeforeChange }: { disabled?: boolean; onBeforeChange?: () => void }) {
  const { t } = useTranslation();
  const direction = useAppStore((s) => s.preferences.orderDirection);
  const spot = useAppStore(selectIsCurrentMarketSpot);
  const long = direction === OrderDirection.Long;
  const choose = (side: OrderDirection) => {
    onBeforeChange?.();
    setOrderDirection(side);
  };
  return (
    <div
      className="qo-side-toggle"
      data-side={long ? 'long' : 'short'}
      role="radiogroup"
      aria-label={t('side')}
      onKeyDown={moveAlongRadios}
    >
      <span className={`qo-side-highlight ${long ? 'qo-long' : 'qo-short'}`} aria-hidden="true" />
      <button
        type="button"
        role="radio"
        aria-checked={long}
        tabIndex={tabStop(long)}
        disabled={disabled}
        data-testid="buy-button"
        onClick={() => choose(OrderDirection.Long)}
      >
        {t(spot ? 'buy' : 'buy_long')}
      </button>
      <button
        type="button"
        role="radio"
        aria-checked={!long}
        tabIndex={tabStop(!long)}
        disabled={disabled}
        data-testid="sell-button"
        onClick={() => choose(OrderDirection.Short)}
      >
        {t(spot ? 'sell' : 'sell_short')}
      </button>
    </div>
  );
}
