// Asks the exchange for a CSV export, polls the address it hands back until the file is ready, saves it.
import { useCallback, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { BASE_PATH } from '../../../api';
import type { ExportResponse } from '../../../api/models';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { useAppStore } from '../../../core/store/appStore';
import { toast } from '../../../app/ui/toast';
import { toastApiError } from '../../../app/ui/toastApiError';
import {
  allowedDownloadUrl,
  exportFileName,
  exportSide,
  EXPORT_GIVE_UP_MS,
  EXPORT_MAX_BYTES,
  EXPORT_POLL_MS,
  type ExportType,
} from '../../../trading/portfolio/exportPlan';

export interface ExportRequest {
  accountIndex: number;
  marketId?: number;
  type?: ExportType;
  startTimestamp: number;
  endTimestamp: number;
}

/** Reads at most the cap; a larger file is refused rather than held in memory. */
async function readCapped(response: Response): Promise<Blob | null> {
  const declared = Number(response.headers.get('content-length') ?? 0);
  if (declared > EXPORT_MAX_BYTES) return null;
  const reader = response.body?.getReader();
  if (!reader) return null;
  const chunks: Uint8Array[] = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.byteLength;
    if (size > EXPORT_MAX_BYTES) {
      await reader.cancel();
      return null;
    }
    chunks.push(value);
  }
  return new Blob(chunks as BlobPart[], { type: 'text/csv' });
}

function save(blob: Blob, name: string) {
  const href = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = href;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  URL.revokeObjectURL(href);
}

export function useExportData() {
  const { t } = useTranslation();
  const filters = useAppStore((s) => s.tableFilters);
  const running = useRef(false);
  const [isExporting, setExporting] = useState(false);

  const exportData = useCallback(
    async ({ accountIndex, marketId, type = 'trade', startTimestamp, endTimestamp }: ExportRequest) => {
      if (running.current) return;
      running.current = true;
      setExporting(true);
      const end = () => {
        running.current = false;
        setExporting(false);
      };
      let answer: ExportResponse;
      try {
        answer = await apiRegistry.orderApi._export({
          type,
          account_index: accountIndex,
          side: exportSide(filters.side),
          market_id: marketId,
          start_timestamp: startTimestamp,
          end_timestamp: endTimestamp,
          ...(type === 'trade' ? { role: filters.role, trade_type: filters.tradeType } : {}),
        });
      } catch (error) {
        console.error('Error exporting data:', error);
        end();
        void toastApiError(error);
        return;
      }
      const url = allowedDownloadUrl(answer.data_url, BASE_PATH || window.location.origin);
      if (!url) {
        end();
        toast.error(t('export_failed_download'));
        return;
      }
      const started = Date.now();
      let inFlight = false;
      const fail = (error: unknown) => {
        console.error('Error polling export data:', error);
        window.clearInterval(timer);
        end();
        void toastApiError(error);
      };
      const poll = async () => {
        if (Date.now() - started >= EXPORT_GIVE_UP_MS) {
          window.clearInterval(timer);
          end();
          toast.error(t('export_gave_up'));
          return;
        }
        if (inFlight) return;
        inFlight = true;
        try {
          // The address is fetched bare: the exchange's credentials never travel to it.
          const response = await fetch(url, { credentials: 'omit', referrerPolicy: 'no-referrer', cache: 'no-store' });
          if (response.ok) {
            window.clearInterval(timer);
            const blob = await readCapped(response);
            end();
            if (blob) save(blob, exportFileName(type, new Date()));
            else toast.error(t('export_failed_download'));
            return;
          }
          if (response.status === 404 || response.status < 400) return;
          window.clearInterval(timer);
          end();
          void toastApiError(response);
        } catch (error) {
          fail(error);
        } finally {
          inFlight = false;
        }
      };
      const timer = window.setInterval(() => {
        poll().catch(fail);
      }, EXPORT_POLL_MS);
    },
    [filters.side, filters.role, filters.tradeType, t],
  );

  return { exportData, isExporting };
}
