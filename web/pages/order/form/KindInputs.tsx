// Running time of a TWAP and the ladder of a scale order, in their plainest form.
import { useTranslation } from 'react-i18next';
import { Input } from '../../../app/ui/Input';
import { sanitizeDecimalText } from '../../../core/format/sanitizeDecimalInput';
import { useAppStore } from '../../../core/store/appStore';
import { setScaleEndPrice, setScaleOrderCount, setScaleSkew, setScaleStartPrice } from '../../../core/store/orderFormActions';
import { acceptPrice } from './formActions';

export function RunningTime() {
  const { t } = useTranslation();
  const hours = useAppStore((s) => s.runtimeHours);
  const minutes = useAppStore((s) => s.runtimeMinutes);
  const set = (field: 'runtimeHours' | 'runtimeMinutes') => (text: string) => {
    const clean = sanitizeDecimalText(text, 0);
    if (clean !== null) useAppStore.setState({ [field]: clean });
  };
  return (
    <div className="qo-row-2">
      <Input label={t('hours')} inputMode="numeric" value={hours} placeholder="0" data-testid="runtime-hours" onChange={(e) => set('runtimeHours')(e.target.value)} />
      <Input label={t('minutes')} inputMode="numeric" value={minutes} placeholder="0" data-testid="runtime-minutes" onChange={(e) => set('runtimeMinutes')(e.target.value)} />
    </div>
  );
}

export function ScaleOrderSection() {
  const { t } = useTranslation();
  const scale = useAppStore((s) => s.scale);
  const price = (set: (t: string) => void) => (text: string) => {
    const clean = acceptPrice(text);
    if (clean !== null) set(clean);
  };
  return (
    <div className="qo-scale">
      <div className="qo-row-2">
        <Input label={t('start')} inputMode="decimal" value={scale.startPrice} data-testid="scale-start" onChange={(e) => price(setScaleStartPrice)(e.target.value)} />
        <Input label={t('end')} inputMode="decimal" value={scale.endPrice} data-testid="scale-end" onChange={(e) => price(setScaleEndPrice)(e.target.value)} />
      </div>
      <div className="qo-row-2">
        <Input
          label={t('total_orders', { defaultValue: 'Orders' })}
          inputMode="numeric"
          value={scale.orderCount}
          data-testid="scale-count"
          onChange={(e) => {
            const clean = sanitizeDecimalText(e.target.value, 0);
            if (clean !== null) setScaleOrderCount(clean);
          }}
        />
        <Input
          label={t('size_skew', { defaultValue: 'Size Skew' })}
          inputMode="decimal"
          value={scale.skew}
          data-testid="scale-skew"
          onChange={(e) => {
            const clean = sanitizeDecimalText(e.target.value, 2);
            if (clean !== null) setScaleSkew(clean);
          }}
        />
      </div>
    </div>
  );
}
