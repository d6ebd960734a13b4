import { useEffect, useMemo, useRef, useState } from 'react';
import { Icon } from '../../../app/ui/Icon';
import { analytics } from '../../../app/analytics';
import { sanitizeDecimalText } from '../../../core/format/sanitizeDecimalInput';
import { OrderDirection } from '../../../trading/orderModel/accountEnums';
import { selectDerivedSliderValue } from '../../../core/orderForm';
import { useAppStore } from '../../../core/store/appStore';
import { setInputLocked } from '../../../core/store/orderFormActions';
import { fillBeforeSlider, setSliderPercent } from './formActions';
import { useLayoutPreference } from '../../../core/preferences/layout/layoutStore';
import { throttleEdges } from './throttleEdges';
import { Slider } from '../inputs/slider/Slider';

export const SLIDER_WRITE_INTERVAL_MS = 250;

export interface PercentageSliderProps {
  side?: 'long' | 'short';
  value: string;
  onChange: (value: number) => void;
  setIsPercentageInput?: (on: boolean) => void;
  disabled?: boolean;
}

export function PercentageSlider({ side, value, onChange, setIsPercentageInput, disabled }: PercentageSliderProps) {
  return (
    <div className="qo-slider">
      <Slider
        type={side === 'long' ? 'green' : side === 'short' ? 'red' : 'neutral'}
        value={Math.min(100, Math.max(0, Number(value) || 0))}
        onValueChange={onChange}
        disabled={disabled}
        ariaLabel="percentage"
        dataTestId="size-slider"
      />
      <input
        className="qo-slider-box"
        aria-label="percentage value"
        inputMode="numeric"
        value={value}
        disabled={disabled}
        data-testid="size-percentage"
        onFocus={() => setIsPercentageInput?.(true)}
        onBlur={() => setIsPercentageInput?.(false)}
        onChange={(e) => {
          const clean = sanitizeDecimalText(e.target.value, 0);
          if (clean !== null) onChange(Number(clean) || 0);
        }}
      />
      <span className="qo-slider-unit">%</span>
    </div>
  );
}

/** Shows every position at once; the store hears at most one write per 250 ms. */
export function PlaceOrderSlider({ throttled = true }: { throttled?: boolean }) {
  const derived = useAppStore(selectDerivedSliderValue);
  const locked = useAppStore((s) => s.isInputLocked);
  const [showLock] = useLayoutPreference('lockInput');
  const long = useAppStore((s) => s.preferences.orderDirection === OrderDirection.Long);
  const [shown, setShown] = useState(derived);
  const prepared = useRef(false);
  useEffect(() => setShown(derived), [derived]);
  const throttledWrite = useMemo(() => (throttled ? throttleEdges(setSliderPercent, SLIDER_WRITE_INTERVAL_MS) : null), [throttled]);
  const write = throttledWrite ?? setSliderPercent;
  useEffect(() => () => throttledWrite?.cancel(), [throttledWrite]);
  const prepare = () => {
    if (prepared.current) return;
    prepared.current = true;
    fillBeforeSlider();
  };
  return (
    <div className="qo-slider-row">
      <PercentageSlider
        side={long ? 'long' : 'short'}
        value={shown}
        disabled={locked}
        onChange={(v) => {
          prepare();
          const clamped = Math.round(Math.min(100, Math.max(0, v)));
          setShown(String(clamped));
          write(clamped);
        }}
        setIsPercentageInput={(on) => {
          if (on) prepare();
          // Tabbing past the box keeps an amount typed in base or quote (re-storing it as a whole
          // percentage would round 0.05 ETH of a large maximum to 0); typed in, the box stores its own.
          if (useAppStore.getState().preferences.pinnedInput !== 'percentage') return;
          setSliderPercent(Number(selectDerivedSliderValue(useAppStore.getState())));
        }}
      />
      {showLock && (
        <button
          type="button"
          className="qo-slider-lock"
          aria-label="lock"
          aria-pressed={locked}
          onClick={() => {
            setInputLocked(!locked);
            analytics.track('Slider Lock Toggled', { isInputLocked: !locked });
          }}
        >
          <Icon icon={locked ? 'lock' : 'unlock'} className="q-size-12" />
        </button>
      )}
    </div>
  );
}
