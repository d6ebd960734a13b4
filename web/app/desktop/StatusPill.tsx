import { Icon, mergeClassNames } from '../ui';

type StatusPillColor = 'green' | 'red' | 'orange';

const COLOR_CLASS: Record<StatusPillColor, string> = {
  green: 'text-green-7',
  red: 'text-red-7',
  orange: 'text-orange-7',
};

export interface StatusPillProps {
  label: string;
  color: StatusPillColor;
  dataTestId: string;
  onClick?: () => void;
}

/** The footer's status pill: a glyph in the colour and the upper-cased label; a button with an action. */
export function StatusPill({ label, color, dataTestId, onClick }: StatusPillProps) {
  const className = mergeClassNames('flex items-center gap-1', COLOR_CLASS[color], onClick && 'cursor-pointer hover:opacity-80');
  const content = (
    <>
      <Icon icon="statusPill" className="h-2 w-0.5 text-current" />
      {label.toUpperCase()}
    </>
  );
  return onClick ? (
    <button type="button" className={className} data-testid={dataTestId} onClick={onClick}>
      {content}
    </button>
  ) : (
    <span className={className} data-testid={dataTestId}>
      {content}
    </span>
  );
}
