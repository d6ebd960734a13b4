// The export picker's choice: a preset or a custom range, and the months the desktop calendars show.
import { useState } from 'react';
import {
  addMonths,
  clickDay,
  presetMonths,
  presetRange,
  startOfDay,
  startOfMonth,
  EXPORT_EARLIEST,
  type ExportPreset,
  type ExportType,
} from '../../../trading/portfolio/exportPlan';

export function useExportRange(type: ExportType) {
  const [today, setToday] = useState(() => startOfDay(new Date()));
  const [preset, setPreset] = useState<ExportPreset>('last_14_days');
  const [range, setRange] = useState<{ from?: Date; to?: Date }>(() => presetRange('last_14_days', new Date()));
  const [months, setMonths] = useState<[Date, Date]>(() => presetMonths(new Date()));
  const first = startOfMonth(EXPORT_EARLIEST());
  const choosePreset = (p: ExportPreset) => {
    const now = startOfDay(new Date());
    setToday(now);
    setPreset(p);
    if (p === 'custom') return setRange({});
    setRange(presetRange(p, now));
    setMonths(presetMonths(now));
  };
  const chooseDay = (day: Date) => {
    setPreset('custom');
    setRange((r) => clickDay(type, r, day));
  };
  /** Moves one of the two calendars; an arrow is offered only where the month exists. */
  const stepper = (which: 0 | 1, by: -1 | 1) => {
    const next = addMonths(months[which], by);
    if (next < first || next > startOfMonth(today)) return undefined;
    return () => setMonths((m) => (which === 0 ? [next, m[1]] : [m[0], next]));
  };
  return { today, preset, range, months, choosePreset, chooseDay, stepper };
}
