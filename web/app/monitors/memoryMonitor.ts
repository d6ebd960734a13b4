import { useEffect, useState } from 'react';
import { captureException } from '../../core/errorReporting';

const MEMORY_CHECK_MS = 60_000;
const HIGH_MEMORY_MB = 750;
const HIGHEST_MEMORY_MB = 1024;
const GRACE_MINUTES = 5;
const REFRESH_AFTER_MINUTES = 60;

interface MemoryMarks {
  high: boolean;
  highest: boolean;
  refresh: boolean;
}

export type MemoryReport = { message: string; tags: Record<string, string> };

/** One check: the reports to send, the marks after it, and whether a refresh is now requested. */
function checkMemory(marks: MemoryMarks, usedBytes: number, elapsedMs: number) {
  const usedMb = Math.round(usedBytes / 1024 / 1024);
  const minutes = elapsedMs / 60_000;
  const reports: MemoryReport[] = [];
  const next = { ...marks };
  let requestRefresh = false;
  if (minutes < GRACE_MINUTES || (marks.high && marks.highest && marks.refresh)) return { reports, marks: next, requestRefresh };
  const tags = (threshold: number) => ({
    memoryUsage: String(usedMb),
    memoryThreshold: `${threshold}MB`,
    memoryElapsedMinutes: minutes.toFixed(1),
  });
  if (usedMb >= HIGH_MEMORY_MB) {
    if (!next.high) {
      reports.push({ message: 'High Memory Usage', tags: tags(HIGH_MEMORY_MB) });
      next.high = true;
    }
    if (minutes >= REFRESH_AFTER_MINUTES && !next.refresh) {
      reports.push({ message: 'High Memory Usage Page Refresh', tags: tags(HIGH_MEMORY_MB) });
      next.refresh = true;
      requestRefresh = true;
    }
  }
  if (usedMb >= HIGHEST_MEMORY_MB && !next.highest) {
    reports.push({ message: 'Highest Memory Usage', tags: tags(HIGHEST_MEMORY_MB) });
    next.highest = true;
  }
  return { reports, marks: next, requestRefresh };
}

type HeapReader = () => number | undefined;

const chromiumHeap: HeapReader = () =>
  (globalThis.performance as (Performance & { memory?: { usedJSHeapSize?: number } }) | undefined)?.memory?.usedJSHeapSize;

/** Watches the page's heap once a minute; inert where the browser does not measure it. */
const reportToErrorService = (r: MemoryReport) => void captureException(new Error(r.message), r.tags);

export function useMemoryMonitor(
  readHeap: HeapReader = chromiumHeap,
  report: (r: MemoryReport) => void = reportToErrorService,
): { refreshPage: boolean } {
  const [refreshPage, setRefreshPage] = useState(false);
  useEffect(() => {
    if (readHeap() === undefined) return;
    const start = Date.now();
    let marks: MemoryMarks = { high: false, highest: false, refresh: false };
    const timer = setInterval(() => {
      const used = readHeap();
      if (used === undefined) return;
      const result = checkMemory(marks, used, Date.now() - start);
      marks = result.marks;
      result.reports.forEach(report);
      if (result.requestRefresh) setRefreshPage(true);
      if (marks.high && marks.highest && marks.refresh) clearInterval(timer);
    }, MEMORY_CHECK_MS);
    return () => clearInterval(timer);
  }, [readHeap, report]);
  return { refreshPage };
}
