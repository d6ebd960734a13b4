import { useTranslation } from 'react-i18next';
import { Input } from '../../../app/ui/Input';
import { getBaseSymbol, getQuoteSymbol } from '../../../core/format/marketSymbols';
import { selectBaseAmount, selectQuoteAmount } from '../../../core/orderForm';
import { useAppStore } from '../../../core/store/appStore';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { typeSize } from './formActions';

export function OrderSizeInput({ disabled = false, onBeforeInputChange }: { disabled?: boolean; onBeforeInputChange?: () => void }) {
  const { t } = useTranslation();
  const inBase = useAppStore((s) => s.preferences.isAmountInBase);
  const setPreference = useAppStore((s) => s.setPreference);
  const value = useAppStore((s) => (inBase ? selectBaseAmount(s) : selectQuoteAmount(s)));
  const market = useAppStore((s) => selectCurrentMarket(s));
  const apply = (text: string) => {
    onBeforeInputChange?.();
    typeSize(text);
  };
  return (
    <Input
      label={t('amount')}
      inputMode="decimal"
      disabled={disabled}
      value={value ?? ''}
      data-testid="order-size-input"
      onFocus={(e) => apply(e.target.value)}
      onChange={(e) => apply(e.target.value)}
      rightSlot={
        market && (
          <button
            type="button"
            className="qo-unit-toggle"
            data-testid="size-unit-toggle"
            onClick={() => setPreference('isAmountInBase', !inBase)}
          >
            {inBase ? getBaseSymbol(market) : getQuoteSymbol(market)}
          </button>
        )
      }
    />
  );
}
