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
import { selectCurrentMarket, selectCurrentMarketId } from '../../../core/selectors/marketSelectors';
import { midPriceText, typeLimitPrice } from './formActions';

const usePriceDecimals = () => useAppStore((s) => selectCurrentMarket(s)?.price_decimals ?? 2);

export function PriceInput() {
  const { t } = useTranslation();
  const value = useAppStore((s) => s.limitPrice);
  const decimals = usePriceDecimals();
  const marketId = useAppStore(selectCurrentMarketId);
  const kind = useAppStore((s) => selectOrderKind(s));
  const hasMid = useAppStore((s) => !!selectMidPrice(s));
  // Filled with the mid price once per market, keyed by its id: the market record is replaced on
  // every refetch of the market list, and refilling then would undo a field the user cleared.
  const filledFor = useRef<number | null>(null);
  useEffect(() => {
    if (filledFor.current === marketId || !hasMid || !isLimitKind(kind)) return;
    filledFor.current = marketId;
    if (useAppStore.getState().limitPrice === '') setLimitPrice(midPriceText());
  }, [marketId, hasMid, kind]);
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
