// A set of small options: side by side on desktop, one button that steps to the next on mobile.
import { useResponsive } from '../../../app/ui/responsive';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';

export interface CycleOption {
  key: string;
  icon: string;
  label: string;
}

export function CycleButton({
  options,
  selectedKey,
  onSelect,
  dataTestId,
}: {
  options: readonly CycleOption[];
  selectedKey: string;
  onSelect: (key: string) => void;
  dataTestId?: string;
}) {
  const { isMobile } = useResponsive();
  if (isMobile) {
    const at = Math.max(
      0,
      options.findIndex((o) => o.key === selectedKey),
    );
    const current = options[at];
    return (
      <button
        type="button"
        className="qp-cycle-option qp-cycle-selected"
        data-testid={dataTestId}
        aria-label={current.label}
        onClick={() => onSelect(options[(at + 1) % options.length].key)}
      >
        {current.icon}
      </button>
    );
  }
  return (
    <div className="qp-cycle" role="radiogroup" data-testid={dataTestId}>
      {options.map((o) => (
        <button
          key={o.key}
          type="button"
          role="radio"
          aria-checked={o.key === selectedKey}
          aria-label={o.label}
          title={o.label}
          data-testid={dataTestId && `${dataTestId}-${o.key}`}
          className={mergeClassNames('qp-cycle-option', o.key === selectedKey && 'qp-cycle-selected')}
          onClick={() => onSelect(o.key)}
        >
          {o.icon}
        </button>
      ))}
    </div>
  );
}
