// The limit price field.
import { useEffect, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { Input } from '../../../app/ui/Input';
import { TextButton } from '../../../app/ui/Button';
import { useAppStore } from '../../../core/store/appStore';
import { setLimitPrice } from '../../../core/store/orderFormActions';
import { selectOrderKind } from '../../../core/selectors/params';
import { isLimitKind } from '../../../trading/orderModel/formMapping';
import { selectMidPrice } from '../../../core/selectors/bookSelectors';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { midPriceText, typeLimitPrice } from './formActions';

const usePriceDecimals = () => useAppStore((s) => selectCurrentMarket(s)?.price_decimals ?? 2);

export function PriceInput() {
  const { t } = useTranslation();
  const value = useAppStore((s) => s.limitPrice);
  const decimals = usePriceDecimals();
  const market = useAppStore(selectCurrentMarket);
  const kind = useAppStore((s) => selectOrderKind(s));
  const hasMid = useAppStore((s) => !!selectMidPrice(s));
  // Filled with the mid price once per market; a cleared field stays empty.
  const filledFor = useRef<unknown>(null);
  useEffect(() => {
    if (filledFor.current === market || !hasMid || !isLimitKind(kind)) return;
    filledFor.current = market;
    if (useAppStore.getState().limitPrice === '') setLimitPrice(midPriceText());
  }, [market, hasMid, kind]);
  return (
    <Input
      label={t('limit_price')}
      inputMode="decimal"
      placeholder={(0).toFixed(decimals)}
      value={value}
      data-testid="limit-price-input"
      onChange={(e) => typeLimitPrice(e.target.value)}
      rightSlot={<TextButton text={t('mid')} onClick={() => setLimitPrice(midPriceText())} />}
    />
  );
}
