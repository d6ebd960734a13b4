// A countdown refreshed every second: an order's expiry or a time-weighted order's next sub-order.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { nextOnGrid, timeLeft } from '../rows/twapRows';

export function TimeLeftCell({ at, grid = false }: { at: number | null; grid?: boolean }) {
  const { t } = useTranslation();
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    if (at === null) return;
    const timer = setInterval(() => setNow(Date.now()), 1000);
    return () => clearInterval(timer);
  }, [at]);
  if (at === null || !at) return <>-</>;
  const left = timeLeft((grid ? nextOnGrid(at, now) : at) - now);
  if (left.key === 'expired') return <>{t('expired')}</>;
  const text = t(left.key, { count: left.count }) + (left.rest ? ` ${t(left.rest.key, { count: left.rest.count })}` : '');
  return <span title={new Date(at).toLocaleString(undefined, { hour12: false })}>{text}</span>;
}
