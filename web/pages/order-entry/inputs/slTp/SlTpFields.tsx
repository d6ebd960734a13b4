// The small take-profit/stop-loss inputs the place-order form and the position forms share.
import { useTranslation } from 'react-i18next';
import { Input } from '../../../../app/ui/Input';
import { Select } from '../../../../app/ui/Select';
import { formatCurrency } from '../../../../core/format/numberFormat';
import { usePreference } from '../../../../core/preferences/usePreference';
import type { SlTpInputValue } from '../../../../trading/scale/slTpConversion';
import { Slider } from '../slider/Slider';
import { acceptFigureText, acceptPriceText } from './priceText';

type Reporter = (inputKind: 'triggerPrice' | 'usd' | 'percent', value: string) => void;
type PriceMarket = { price_decimals: number } | undefined;

const isSL = (type: string) => type === 'stop_loss';
const UNITS = [
  { value: '%', text: '%' },
  { value: '$', text: '$' },
];

export function GainLossInput({
  type,
  amount,
  percentage,
  onChange,
}: {
  type: string;
  amount: string;
  percentage: string;
  onChange: Reporter;
}) {
  const { t } = useTranslation();
  const [unit, setUnit] = usePreference(isSL(type) ? 'lossOption' : 'gainOption');
  const percent = unit === '%';
  return (
    <Input
      label={t(isSL(type) ? 'loss' : 'gain', { defaultValue: isSL(type) ? 'Loss' : 'Gain' })}
      inputMode="decimal"
      placeholder="0.00"
      value={percent ? percentage : amount}
      data-testid={`${type}-gain-loss`}
      onChange={(e) => {
        const clean = acceptFigureText(e.target.value);
        if (clean !== null) onChange(percent ? 'percent' : 'usd', clean);
      }}
      rightSlot={
        <Select
          className="qi-unit-select"
          aria-label="unit"
          value={unit}
          data-testid={`${type}-unit`}
          options={UNITS}
          onChange={(e) => {
            const next = e.target.value as '%' | '$';
            setUnit(next);
            // Restart the conversion from the figure already known in the new unit.
            onChange(next === '%' ? 'percent' : 'usd', next === '%' ? percentage : amount);
          }}
        />
      }
    />
  );
}

export function StopPriceInput({
  market,
  type,
  value,
  onChange,
}: {
  market: PriceMarket;
  type: string;
  value: string;
  onChange: Reporter;
}) {
  const { t } = useTranslation();
  const sl = isSL(type);
  return (
    <Input
      label={t(sl ? 'sl_price_label' : 'tp_price_label', { defaultValue: sl ? 'SL Price' : 'TP Price' })}
      inputMode="decimal"
      placeholder={(0).toFixed(market?.price_decimals ?? 2)}
      value={value}
      data-testid={`${type}-trigger`}
      onChange={(e) => {
        const clean = acceptPriceText(e.target.value, market?.price_decimals ?? 0);
        if (clean !== null) onChange('triggerPrice', clean);
      }}
    />
  );
}

export function SLTPLimitPriceInput({
  value,
  market,
  setSLTP,
  testId,
}: {
  value: string;
  market: PriceMarket;
  setSLTP: (update: (prev: SlTpInputValue) => SlTpInputValue) => void;
  testId?: string;
}) {
  const { t } = useTranslation();
  return (
    <Input
      label={t('limit_price')}
      inputMode="decimal"
      placeholder={(0).toFixed(market?.price_decimals ?? 2)}
      value={value}
      data-testid={testId}
      onChange={(e) => {
        const clean = acceptPriceText(e.target.value, market?.price_decimals ?? 0);
        if (clean !== null) setSLTP((prev) => ({ ...prev, limitPrice: clean }));
      }}
    />
  );
}

export function StopPriceSlider({ type, percentage, onChange }: { type: string; percentage: string; onChange: Reporter }) {
  const [, setUnit] = usePreference(isSL(type) ? 'lossOption' : 'gainOption');
  const max = isSL(type) ? 75 : 150;
  const value = Math.min(max, Math.max(0, Number(percentage) || 0));
  return (
    <Slider
      type="neutral"
      max={max}
      value={value}
      dataTestId={`${type}-slider`}
      onValueChange={(v) => {
        setUnit('%');
        onChange('percent', String(Math.round(v)));
      }}
    />
  );
}

/** Green when the figure is a gain for this child, red when it is a loss. */
function pnlTone(type: 'gain' | 'loss', amount: number): 'positive' | 'negative' {
  return (type === 'gain' ? amount > 0 : amount <= 0) ? 'positive' : 'negative';
}

export function EstimatedPnL({
  type,
  invalid,
  percentage,
  amount,
}: {
  type: 'gain' | 'loss';
  invalid?: boolean;
  percentage: string;
  amount: string;
}) {
  const { t } = useTranslation();
  const shown = amount !== '' && percentage !== '' && amount !== '-' && percentage !== '-' && !invalid;
  const n = Number(amount);
  return (
    <div className="qi-row" data-testid={`estimated-pnl-${type}`}>
      <span className="qi-label">{t('estimated_pnl')}</span>
      {shown ? (
        <span className={pnlTone(type, n) === 'positive' ? 'q-fg-success' : 'q-fg-danger'}>
          {formatCurrency(Math.abs(n))} | {Math.abs(Number(percentage)).toFixed(2)}% {t('roi')}
        </span>
      ) : (
        <span>{t('na', { defaultValue: 'N/A' })}</span>
      )}
    </div>
  );
}
