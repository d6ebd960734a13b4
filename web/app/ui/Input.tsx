import { forwardRef, useId, useRef, useState, type InputHTMLAttributes, type ReactNode } from 'react';
import { mergeClassNames } from './mergeClassNames';
import { mergeRefs } from './mergeRefs';

export interface InputProps extends Omit<InputHTMLAttributes<HTMLInputElement>, 'size'> {
  label?: ReactNode;
  leftSlot?: ReactNode;
  rightSlot?: ReactNode;
  variant?: 'default' | 'dark';
  size?: 'sm' | 'md';
}

/** A framed input; a click anywhere on the frame focuses it. */
export const Input = forwardRef<HTMLInputElement, InputProps>(function Input(
  { label, leftSlot, rightSlot, variant = 'default', size = 'md', disabled, className, onFocus, onBlur, ...rest },
  ref,
) {
  const inner = useRef<HTMLInputElement>(null);
  const [focused, setFocused] = useState(false);
  // the visible label names the field for assistive technology unless the caller names it
  const labelId = useId();
  const named = rest['aria-label'] != null || rest['aria-labelledby'] != null;
  const state = disabled ? 'disabled' : focused ? 'active' : 'idle';
  return (
    <div
      className={mergeClassNames(
        'q-input',
        // the default look and the idle state are the plain frame's: only the others carry a name
        variant !== 'default' && `q-input-${variant}`,
        `q-input-${size}`,
        state !== 'idle' && `q-input-${state}`,
        className,
      )}
      // A click on the frame's padding lands in the field; the keyboard reaches the field itself.
      role="presentation"
      onClick={() => inner.current?.focus()}
    >
      {label != null && (
        <span className="q-input-label" id={labelId}>
          {label}
        </span>
      )}
      {leftSlot}
      <input
        ref={mergeRefs(ref, inner)}
        disabled={disabled}
        aria-labelledby={label != null && !named ? labelId : undefined}
        className={mergeClassNames('q-input-field', label != null ? 'q-text-right' : 'q-text-left')}
        onFocus={(e) => {
          setFocused(true);
          onFocus?.(e);
        }}
        onBlur={(e) => {
          setFocused(false);
          onBlur?.(e);
        }}
        {...rest}
      />
      {rightSlot}
    </div>
  );
});
