// The export's range pickers: a popover with presets and two month calendars on desktop, a bottom sheet
// with every month one under the other on a phone.
import { useEffect, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { Button, TextButton } from '../../../app/ui/Button';
import { BottomSheetModal } from '../../../app/ui/BottomSheet';
import { exportMonths, type ExportPreset } from '../../../trading/portfolio/exportPlan';
import { DayPicker } from './DayPicker';
import type { useExportRange } from './useExportRange';

const PRESETS: readonly ExportPreset[] = ['last_14_days', 'last_30_days', 'last_90_days', 'custom'];
const PRESET_COUNT: Record<string, number> = { last_14_days: 14, last_30_days: 30, last_90_days: 90 };

export interface ExportPickerProps {
  picker: ReturnType<typeof useExportRange>;
  label: string;
  onSubmit: () => void;
  onClose: () => void;
}

function usePresetText() {
  const { t } = useTranslation();
  return (p: ExportPreset) =>
    p === 'custom' ? t('custom_range', 'Custom Range') : t('export_preset_last_days', { count: PRESET_COUNT[p] });
}

export function ExportPopover({ picker, label, onSubmit, onClose }: ExportPickerProps) {
  const { t } = useTranslation();
  const presetText = usePresetText();
  const { preset, range, months, today, choosePreset, chooseDay, stepper } = picker;
  return (
    <div className="qp-export-popover" role="dialog" aria-label={t('export_data_title')} data-testid="export-picker">
      <div className="qp-export-presets">
        {PRESETS.map((p) => (
          <button
            key={p}
            type="button"
            className={p === preset ? 'qp-chip qp-chip-selected' : 'qp-chip'}
            aria-pressed={p === preset}
            data-testid={`export-preset-${p}`}
            onClick={() => choosePreset(p)}
          >
            {presetText(p)}
            {p === preset ? ' ✓' : ''}
          </button>
        ))}
      </div>
      <div className="qp-export-months">
        {([0, 1] as const).map((i) => (
          <DayPicker
            key={i}
            month={months[i]}
            today={today}
            range={range}
            onDay={chooseDay}
            dataTestId={`export-month-${i}`}
            onPrevious={stepper(i, -1)}
            onNext={stepper(i, 1)}
          />
        ))}
      </div>
      <div className="qp-export-footer">
        <span data-testid="export-range-label">{label}</span>
        <TextButton className="qp-down" text={t('cancel')} onClick={onClose} />
        <Button
          variant="primary"
          size="sm"
          text={t('export_data_title')}
          disabled={!range.from}
          dataTestId="export-submit"
          onClick={onSubmit}
        />
      </div>
    </div>
  );
}

export function ExportSheet({ picker, label, onSubmit, onClose, open }: ExportPickerProps & { open: boolean }) {
  const { t } = useTranslation();
  const presetText = usePresetText();
  const { preset, range, today, choosePreset, chooseDay } = picker;
  const list = useRef<HTMLDivElement>(null);
  // The newest month is at the bottom: open there.
  useEffect(() => {
    if (!open) return;
    const frame = requestAnimationFrame(() => list.current?.lastElementChild?.scrollIntoView({ block: 'end' }));
    return () => cancelAnimationFrame(frame);
  }, [open]);
  return (
    <BottomSheetModal
      open={open}
      onOpenChange={(next) => !next && onClose()}
      title={t('export_data_title')}
      dataTestId="export-sheet"
      buttons={
        <div className="qp-export-sheet-footer">
          <span data-testid="export-range-label">{label}</span>
          <select
            aria-label={t('custom_range', 'Custom Range')}
            value={preset}
            data-testid="export-preset-select"
            onChange={(e) => choosePreset(e.target.value as ExportPreset)}
          >
            {PRESETS.map((p) => (
              <option key={p} value={p}>
                {presetText(p)}
              </option>
            ))}
          </select>
          <Button variant="primary" text={t('export_data_title')} disabled={!range.from} dataTestId="export-submit" onClick={onSubmit} />
        </div>
      }
    >
      <div className="qp-export-sheet-months" ref={list}>
        {exportMonths(today).map((m) => (
          <DayPicker key={m.getTime()} month={m} today={today} range={range} onDay={chooseDay} showOutsideDays={false} />
        ))}
      </div>
    </BottomSheetModal>
  );
}
