import { forwardRef, type SelectHTMLAttributes } from 'react';
import { mergeClassNames } from './mergeClassNames';

export interface SelectProps extends Omit<SelectHTMLAttributes<HTMLSelectElement>, 'size'> {
  options: readonly { value: string; text: string }[];
  size?: 'sm' | 'md';
  /** Names the list for assistive technology when no visible label does. */
  'aria-label': string;
}

/** A native list picker in the kit's look. */
export const Select = forwardRef<HTMLSelectElement, SelectProps>(function Select({ options, size = 'sm', className, ...rest }, ref) {
  return (
    <select ref={ref} {...rest} className={mergeClassNames('q-select', `q-select-${size}`, className)}>
      {options.map((o) => (
        <option key={o.value} value={o.value}>
          {o.text}
        </option>
      ))}
    </select>
  );
});
