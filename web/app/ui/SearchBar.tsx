import type { KeyboardEvent, ReactNode } from 'react';
import { Icon } from './Icon';
import { Input } from './Input';
import { mergeClassNames } from './mergeClassNames';

export interface SearchBarProps {
  value: string;
  onChange: (value: string) => void;
  placeholder?: string;
  className?: string;
  inputClassName?: string;
  autoFocus?: boolean;
  /** An icon at the end whose click submits. */
  endIcon?: string;
  endIconLabel?: string;
  rightSlot?: ReactNode;
  onEnter?: () => void;
  onKeyDown?: (e: KeyboardEvent<HTMLInputElement>) => void;
  variant?: 'default' | 'dark';
  ariaLabel?: string;
}

/** The search field of the client's lists. */
export function SearchBar({
  value,
  onChange,
  placeholder,
  className,
  inputClassName,
  autoFocus,
  endIcon,
  endIconLabel,
  rightSlot,
  onEnter,
  onKeyDown,
  variant = 'default',
  ariaLabel,
}: SearchBarProps) {
  const keyDown = (e: KeyboardEvent<HTMLInputElement>) => {
    onKeyDown?.(e);
    if (e.key === 'Enter' && onEnter) {
      e.preventDefault();
      onEnter();
    }
    if (e.key === 'ArrowDown' || e.key === 'ArrowUp') e.currentTarget.blur();
  };
  return (
    <div data-testid="search-bar" className={mergeClassNames('min-w-0', className)}>
      <Input
        id="search_input"
        name="search"
        autoComplete="off"
        enterKeyHint="search"
        size="md"
        variant={variant}
        aria-label={ariaLabel ?? placeholder}
        className={inputClassName}
        value={value}
        placeholder={placeholder}
        autoFocus={autoFocus}
        onChange={(e) => onChange(e.target.value)}
        onKeyDown={keyDown}
        onClick={(e) => e.stopPropagation()}
        leftSlot={<Icon icon="search" className="size-4 shrink-0 text-gray-4" />}
        rightSlot={
          endIcon ? (
            <button
              type="button"
              aria-label={endIconLabel ?? placeholder}
              className="flex size-6 shrink-0 cursor-pointer items-center justify-center text-gray-3 hover:text-gray-0"
              onClick={() => onEnter?.()}
            >
              <Icon icon={endIcon} className="size-4" />
            </button>
          ) : (
            rightSlot
          )
        }
      />
    </div>
  );
}
