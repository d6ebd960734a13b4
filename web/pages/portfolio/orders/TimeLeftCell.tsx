// A countdown refreshed every second: an order's expiry or a time-weighted order's next sub-order.
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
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

export function TimeLeftCell({ at, grid = false }: { at: number | null; grid?: boolean }) {
  const { t } = useTranslation();
  const now = useSecondClock(Boolean(at));
  const title = useMemo(() => (at ? TOOLTIP_TIME.format(at) : ''), [at]);
  if (at === null || !at) return <>-</>;
  const left = timeLeft((grid ? nextOnGrid(at, now) : at) - now);
  if (left.key === 'expired') return <>{t('expired')}</>;
  const text = t(left.key, { count: left.count }) + (left.rest ? ` ${t(left.rest.key, { count: left.rest.count })}` : '');
  return <span title={title}>{text}</span>;
}
