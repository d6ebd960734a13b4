// The export button of the trade and funding history tabs: a date range (preset or custom), then the export.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { Button, TextButton } from '../../../app/ui/Button';
import { useAppStore } from '../../../core/store/appStore';
import {
  daysCovered, EXPORT_EARLIEST, EXPORT_MAX_DAYS, exportWindow, presetRange, startOfDay, type ExportPreset, type ExportType,
} from '../../../trading/portfolio/exportPlan';
import { useExportData } from './useExportData';

const PRESETS: readonly ExportPreset[] = ['last_14_days', 'last_30_days', 'last_90_days', 'custom'];
const PRESET_COUNT: Record<string, number> = { last_14_days: 14, last_30_days: 30, last_90_days: 90 };
const toInput = (d?: Date) => (d ? `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}` : '');
const fromInput = (text: string) => {
  const [y, m, d] = text.split('-').map(Number);
  return y && m && d ? new Date(y, m - 1, d) : undefined;
};

export function ExportButton({ tab }: { tab: 'trade_history' | 'funding_history' }) {
  const { t } = useTranslation();
  const type: ExportType = tab === 'trade_history' ? 'trade' : 'funding';
  const accountIndex = useAppStore((s) => s.accountIndex);
  const exists = useAppStore((s) => s.accountExistence === 'Exists');
  const filters = useAppStore((s) => s.tableFilters);
  const market = useAppStore((s) => (filters.marketId === undefined ? undefined : (s.perpsOrderBookMetas[filters.marketId] ?? s.spotOrderBookMetas[filters.marketId])));
  const { exportData, isExporting } = useExportData();
  const [open, setOpen] = useState(false);
  const [preset, setPreset] = useState<ExportPreset>('last_14_days');
  const [range, setRange] = useState<{ from?: Date; to?: Date }>(() => presetRange('last_14_days', new Date()));
  if (!exists) return null;

  const today = startOfDay(new Date());
  const choosePreset = (p: ExportPreset) => {
    setPreset(p);
    setRange(p === 'custom' ? {} : presetRange(p, new Date()));
  };
  const chooseDay = (end: 'from' | 'to', text: string) => {
    const day = fromInput(text);
    setPreset('custom');
    const next = { ...range, [end]: day };
    if (day && next.from && next.to && daysCovered(next.from, next.to) > EXPORT_MAX_DAYS[type]) setRange({ from: day });
    else setRange(next);
  };
  const label = !range.from ? '' : !range.to || daysCovered(range.from, range.to) === 1
    ? range.from.toLocaleDateString()
    : `${range.from.toLocaleDateString()} - ${range.to.toLocaleDateString()}`;
  const submit = () => {
    if (!range.from || typeof accountIndex !== 'number') return;
    const { start, end } = exportWindow(range.from, range.to);
    analytics.track(EVENTS.EXPORT_CLICKED, {
      tab, exportType: type, market: market?.symbol ?? 'all', preset, side: filters.side, role: filters.role, tradeType: filters.tradeType,
      startTimestamp: start, endTimestamp: end,
    });
    void exportData({ accountIndex, marketId: filters.marketId, type, startTimestamp: start, endTimestamp: end });
    setOpen(false);
  };
  return (
    <div className="qp-export">
      <Button variant="neutral" size="sm" text={t("export")} loadingText={t("exporting")} isLoading={isExporting} disabled={isExporting}
        dataTestId={`${tab}-export-button`} onClick={() => setOpen((o) => !o)} />
      {open && (
        <div className="qp-export-popover" role="dialog" aria-label={t('export_data_title')} data-testid="export-picker">
          <div className="qp-export-presets">
            {PRESETS.map((p) => (
              <button key={p} type="button" className={p === preset ? 'qp-chip qp-chip-selected' : 'qp-chip'} aria-pressed={p === preset}
                data-testid={`export-preset-${p}`} onClick={() => choosePreset(p)}>
                {p === 'custom' ? t('custom_range', 'Custom Range') : t('export_preset_last_days', { count: PRESET_COUNT[p] })}
                {p === preset ? ' ✓' : ''}
              </button>
            ))}
          </div>
          <div className="qp-export-days">
            <input type="date" aria-label="From" data-testid="export-from" min={toInput(EXPORT_EARLIEST())} max={toInput(today)}
              value={toInput(range.from)} onChange={(e) => chooseDay('from', e.target.value)} />
            <input type="date" aria-label="To" data-testid="export-to" min={toInput(EXPORT_EARLIEST())} max={toInput(today)}
              value={toInput(range.to)} onChange={(e) => chooseDay('to', e.target.value)} />
          </div>
          <div className="qp-export-footer">
            <span data-testid="export-range-label">{`${t('export_selected_range_label')} ${label}`}</span>
            <TextButton className="qp-down" text={t('cancel')} onClick={() => setOpen(false)} />
            <Button variant="primary" size="sm" text={t('export_data_title')} disabled={!range.from} dataTestId="export-submit" onClick={submit} />
          </div>
        </div>
      )}
    </div>
  );
}
