// The amount field of the pool and staking forms: two decimals, an optional unit badge and Max.
import { useTranslation } from 'react-i18next';
import { Input } from '../../app/ui/Input';
import { decimalInput } from './poolData';

export interface PoolAmountFieldProps {
  value: string;
  onChange: (v: string) => void;
  onMax?: () => void;
  disabled?: boolean;
  testId: string;
  /** Shown beside Max (e.g. "QRN"); without it a disabled field drops Max. */
  unit?: string;
  /** Whether the amount is the one Max filled in; given, Max shows it (underlined) and focusing the field ends it. */
  maxMarked?: boolean;
  onMaxMarkEnd?: () => void;
}

export function PoolAmountField({ value, onChange, onMax, disabled, testId, unit, maxMarked, onMaxMarkEnd }: PoolAmountFieldProps) {
  const { t } = useTranslation();
  const marks = maxMarked !== undefined;
  const max = onMax && (unit || !disabled) && (
    <button
      type="button"
      className={marks ? 'q-pool-max q-pool-max-mark' : 'q-pool-max'}
      aria-label={t('max')}
      aria-pressed={marks ? maxMarked : undefined}
      disabled={disabled}
      onClick={(e) => {
        // Not through the frame, which would focus the field and so end the mark at once.
        e.stopPropagation();
        onMax();
      }}
    >
      {t('max')}
    </button>
  );
  return (
    <Input
      label={t('amount')}
      placeholder="0.00"
      inputMode="decimal"
      value={value}
      disabled={disabled}
      data-testid={testId}
      onFocus={marks ? onMaxMarkEnd : undefined}
      onChange={(e) => {
        const v = decimalInput(e.target.value, 2);
        if (v !== null) onChange(v);
      }}
      rightSlot={
        unit ? (
          <span className="q-pool-field-end">
            <span className="q-pool-badge">{unit}</span>
            {max}
          </span>
        ) : (
          max || undefined
        )
      }
    />
  );
}
