import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../../core/store/appStore';
import { toggleReduceOnly } from '../../../core/store/orderFormActions';
import { selectIsCurrentMarketSpot } from '../../../trading/selectors/marketSelectors';
import { selectReduceOnly } from '../../../trading/selectors/orderFormSelectors';

/** The reduce-only option; spot orders never reduce. */
export function ReduceOnlyToggle() {
  const { t } = useTranslation();
  const spot = useAppStore(selectIsCurrentMarketSpot);
  const asked = useAppStore((s) => s.reduceOnly);
  const forced = useAppStore((s) => selectReduceOnly(s) && !s.reduceOnly);
  if (spot) return null;
  return (
    <label className="qo-checkbox">
      <input type="checkbox" checked={asked || forced} disabled={forced} data-testid="reduce-only" onChange={toggleReduceOnly} />
      {t('reduce_only')}
    </label>
  );
}
