import { useTranslation } from 'react-i18next';
import { Input } from '../../../app/ui/Input';
import { useAppStore } from '../../../core/store/appStore';
import { setTriggerPrice } from '../../../core/store/orderFormActions';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { acceptPriceText } from './slTp/priceText';

export function TriggerPriceInput() {
  const { t } = useTranslation();
  const market = useAppStore((s) => selectCurrentMarket(s));
  const value = useAppStore((s) => s.triggerPrice);
  const pd = market?.price_decimals ?? 2;
  return (
    <Input
      label={t('trigger_price_input_label')}
      inputMode="decimal"
      placeholder={(0).toFixed(pd)}
      value={value}
      data-testid="trigger-price"
      onChange={(e) => {
        const clean = acceptPriceText(e.target.value, pd);
        if (clean !== null) setTriggerPrice(clean);
      }}
    />
  );
}
