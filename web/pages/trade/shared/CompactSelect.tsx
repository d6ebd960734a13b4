import { moveAlongRadios, tabStop } from '../../../app/ui/rovingFocus';
import type { ReactNode } from 'react';
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from '../../../app/ui/DropdownMenu';

export interface SelectOption<V> {
  value: V;
  text: ReactNode;
}

/** A small dropdown whose chosen option carries a check mark. */
export function CompactSelect<V extends string | number>({
  options,
  value,
  onChange,
  testId,
  label,
}: {
  options: readonly SelectOption<V>[];
  value: V;
  onChange: (value: V) => void;
  testId?: string;
  label?: string;
}) {
  const current = options.find((o) => o.value === value);
  return (
    <DropdownMenu modal={false}>
      <DropdownMenuTrigger size="sm" variant="dark" text={current?.text ?? String(value)} data-testid={testId} aria-label={label} />
      <DropdownMenuContent variant="dark" align="end">
        {options.map((o) => (
          <DropdownMenuItem
            key={String(o.value)}
            text={o.text}
            selected={o.value === value}
            data-testid={testId ? `${testId}-${o.value}` : undefined}
            onSelect={() => onChange(o.value)}
          />
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}

/** Steps through its options; on desktop each option is its own icon button. */
export function CycleButton<V extends string>({
  options,
  value,
  onChange,
  compact,
  testId,
  label,
}: {
  /** `label` names an option for assistive technology when its title alone would be ambiguous. */
  options: readonly { key: V; title: string; label?: string; icon?: string }[];
  value: V;
  onChange: (value: V) => void;
  compact?: boolean;
  testId?: string;
  /** names the group */
  label?: string;
}) {
  if (compact) {
    const i = options.findIndex((o) => o.key === value);
    const next = options[(i + 1) % options.length];
    return (
      <button
        type="button"
        className="qt-cycle"
        data-testid={testId}
        aria-label={label ? `${label}: ${options[i]?.title ?? value}` : undefined}
        onClick={() => onChange(next.key)}
      >
        {options[i]?.title ?? value}
      </button>
    );
  }
  return (
    <div className="qt-cycle-group" role="radiogroup" aria-label={label} data-testid={testId} onKeyDown={moveAlongRadios}>
      {options.map((o) => (
        <button
          key={o.key}
          type="button"
          role="radio"
          aria-checked={o.key === value}
          tabIndex={tabStop(o.key === value)}
          aria-label={o.label ?? o.title}
          title={o.title}
          className={o.key === value ? 'qt-cycle-item qt-selected' : 'qt-cycle-item'}
          data-side={o.key}
          onClick={() => onChange(o.key)}
        >
          <span className={`qt-side-icon qt-side-icon-${o.key}`} />
        </button>
      ))}
    </div>
  );
}
