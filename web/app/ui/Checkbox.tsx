import { forwardRef, type InputHTMLAttributes, type ReactNode } from 'react';
import { mergeClassNames } from './mergeClassNames';

export interface CheckboxProps extends Omit<InputHTMLAttributes<HTMLInputElement>, 'type'> {
  /** The visible text; it names the box. */
  label: ReactNode;
}

/** A checkbox with its text; a click on the text ticks it. Other attributes go to the box. */
export const Checkbox = forwardRef<HTMLInputElement, CheckboxProps>(function Checkbox({ label, className, ...rest }, ref) {
  return (
    <label className={mergeClassNames('q-checkbox', className)}>
      <input ref={ref} type="checkbox" {...rest} />
      {label}
    </label>
  );
});
