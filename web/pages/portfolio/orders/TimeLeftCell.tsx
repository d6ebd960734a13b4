// A countdown refreshed every second: an order's expiry or a time-weighted order's next sub-order.
import type { TFunction } from 'i18next';
import { useMemo } from 'react';
import { useSecondClock } from '../../../app/ui/useSecondClock';
import { nextOnGrid, timeLeft } from '../rows/twapRows';

// Built once: a formatter per call would cost more than the whole cell.
const TOOLTIP_TIME = new Intl.DateTimeFormat(undefined, {
  year: 'numeric',
  month: 'numeric',
  day: 'numeric',
  hour: 'numeric',
  minute: 'numeric',
  second: 'numeric',
  hour12: false,
});

/** `t` comes from the table, as in the other cells of the orders tables. */
export function TimeLeftCell({ at, grid = false, t }: { at: number | null; grid?: boolean; t: TFunction }) {
  const now = useSecondClock(Boolean(at));
  const title = useMemo(() => (at ? TOOLTIP_TIME.format(at) : ''), [at]);
  if (at === null || !at) return <>-</>;
  const left = timeLeft((grid ? nextOnGrid(at, now) : at) - now);
  if (left.key === 'expired') return <>{t('expired')}</>;
  const text = t(left.key, { count: left.count }) + (left.rest ? ` ${t(left.rest.key, { count: left.rest.count })}` : '');
  return <span title={title}>{text}</span>;
}
