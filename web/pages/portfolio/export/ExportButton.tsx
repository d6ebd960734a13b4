// The export button of the trade and funding history tabs: a date range (preset or custom), then the export.
import { lazy, Suspense, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { Button } from '../../../app/ui/Button';
import { useResponsive } from '../../../app/ui/responsive';
import { useAppStore } from '../../../core/store/appStore';
import { useDateFormatter } from '../../../stream/shaping/dates';
import { daysCovered, exportWindow, type ExportType } from '../../../trading/portfolio/exportPlan';
import type { ExportPickerProps } from './ExportPickers';
import { useExportData } from './useExportData';
import { useExportRange } from './useExportRange';

// The pickers (a calendar, the mobile sheet) load when the button is first pressed.
const ExportPopover = lazy(() => import('./ExportPickers').then((m) => ({ default: m.ExportPopover })));
const ExportSheet = lazy(() => import('./ExportPickers').then((m) => ({ default: m.ExportSheet })));

export function ExportButton({ tab }: { tab: 'trade_history' | 'funding_history' }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const type: ExportType = tab === 'trade_history' ? 'trade' : 'funding';
  const accountIndex = useAppStore((s) => s.accountIndex);
  const exists = useAppStore((s) => s.accountExistence === 'Exists');
  const filters = useAppStore((s) => s.tableFilters);
  const market = useAppStore((s) =>
    filters.marketId === undefined ? undefined : (s.perpsOrderBookMetas[filters.marketId] ?? s.spotOrderBookMetas[filters.marketId]),
  );
  const { exportData, isExporting } = useExportData();
  const [open, setOpen] = useState(false);
  const picker = useExportRange(type);
  const formatDate = useDateFormatter();
  if (!exists) return null;

  const { range, preset } = picker;
  const day = (d: Date) => formatDate(d, 'MONTH_DAY_YEAR');
  const label = !range.from
    ? ''
    : !range.to || daysCovered(range.from, range.to) === 1
      ? day(range.from)
      : `${day(range.from)} - ${day(range.to)}`;
  const submit = () => {
    if (!range.from || typeof accountIndex !== 'number') return;
    const { start, end } = exportWindow(range.from, range.to);
    analytics.track(EVENTS.EXPORT_CLICKED, {
      tab,
      exportType: type,
      market: market?.symbol ?? 'all',
      preset,
      side: filters.side,
      role: filters.role,
      tradeType: filters.tradeType,
      startTimestamp: start,
      endTimestamp: end,
    });
    void exportData({ accountIndex, marketId: filters.marketId, type, startTimestamp: start, endTimestamp: end });
    setOpen(false);
  };
  const props: ExportPickerProps = {
    picker,
    label: `${t('export_selected_range_label')} ${label}`,
    onSubmit: submit,
    onClose: () => setOpen(false),
  };
  return (
    <div className="qp-export">
      <Button
        variant="neutral"
        size={isMobile ? 'md' : 'sm'}
        text={t('export')}
        loadingText={t('exporting')}
        isLoading={isExporting}
        disabled={isExporting}
        dataTestId={`${tab}-export-button`}
        onClick={() => setOpen((o) => !o)}
      />
      <Suspense fallback={null}>{isMobile ? <ExportSheet {...props} open={open} /> : open && <ExportPopover {...props} />}</Suspense>
    </div>
  );
}
