import type { InputHTMLAttributes, ReactNode } from 'react';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';

export interface CheckboxSelectorProps {
  isSelected: boolean;
  label?: ReactNode;
  onClick?: () => void;
  className?: string;
  checkboxClassName?: string;
  testId?: string;
  inputProps?: InputHTMLAttributes<HTMLInputElement>;
}

/** A label that toggles a visually hidden checkbox, drawn as a small square with a check mark. */
export function CheckboxSelector({ isSelected, label, onClick, className, checkboxClassName, testId, inputProps }: CheckboxSelectorProps) {
  const disabled = inputProps?.disabled;
  return (
    <label className={mergeClassNames('qa-check', disabled && 'qa-check-disabled', className)} data-testid={testId}>
      <input
        type="checkbox"
        className="qa-visually-hidden"
        checked={isSelected}
        readOnly
        onClick={disabled ? undefined : onClick}
        {...inputProps}
      />
      <span className={mergeClassNames('qa-check-box', isSelected && 'qa-check-box-on', checkboxClassName)} aria-hidden>
        {isSelected && <span className="qa-check-mark">✓</span>}
      </span>
      {label}
    </label>
  );
}
