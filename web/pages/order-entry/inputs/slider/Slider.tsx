// The order entry's slider: 17 ticks, press targets at a quarter, half and three quarters.
import { useRef, type ReactNode } from 'react';
import { isPressNotDrag, sliderPressTargets, TICK_COUNT } from './sliderTargets';

export interface SliderProps {
  type?: 'green' | 'red' | 'neutral';
  min?: number;
  max?: number;
  step?: number;
  defaultValue?: number;
  value?: number;
  onValueChange?: (value: number) => void;
  disabled?: boolean;
  dataTestId?: string;
  decoratorNode?: ReactNode;
  ariaLabel?: string;
}

export function Slider({
  type = 'neutral',
  min = 0,
  max = 100,
  step = 1,
  defaultValue = 0,
  value,
  onValueChange,
  disabled,
  dataTestId,
  decoratorNode,
  ariaLabel,
}: SliderProps) {
  const down = useRef<{ x: number; y: number; id: number } | null>(null);
  const current = value ?? defaultValue;
  const span = max - min || 1;
  const fill = ((Math.min(max, Math.max(min, current)) - min) / span) * 100;
  const targets = sliderPressTargets(min, max, step);
  return (
    <div className={`qi-slider qi-slider-${disabled ? 'neutral' : type}${disabled ? ' qi-slider-disabled' : ''}`} data-testid={dataTestId}>
      <div className="qi-slider-track" style={{ ['--qi-fill' as string]: `${fill}%` }}>
        {Array.from({ length: TICK_COUNT }, (_, i) => (
          <span key={i} className={i % 4 === 0 ? 'qi-tick qi-tick-tall' : 'qi-tick'} style={{ left: `${(i / (TICK_COUNT - 1)) * 100}%` }} />
        ))}
        {!disabled &&
          targets.map((target, i) => (
            <span
              key={i}
              className="qi-slider-target"
              data-testid={dataTestId ? `${dataTestId}-target-${i}` : undefined}
              style={{ left: `${(i + 1) * 25}%` }}
              onPointerDown={(e) => {
                if (e.pointerType === 'mouse' && e.button !== 0) return;
                down.current = { x: e.clientX, y: e.clientY, id: e.pointerId };
              }}
              onPointerUp={(e) => {
                const start = down.current;
                down.current = null;
                if (start && isPressNotDrag(start, { x: e.clientX, y: e.clientY, id: e.pointerId })) onValueChange?.(target);
              }}
            />
          ))}
        {decoratorNode}
      </div>
      <input
        type="range"
        className="qi-slider-input"
        min={min}
        max={max}
        step={step}
        value={current}
        disabled={disabled}
        aria-label={ariaLabel}
        onChange={(e) => onValueChange?.(Number(e.target.value))}
      />
    </div>
  );
}
