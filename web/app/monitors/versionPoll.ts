import { useQuery } from '@tanstack/react-query';
import { useEffect, useRef } from 'react';
import type { VersionInfo } from '../../core/errorReporting';
import { raiseUpdateNotice } from '../desktop/raiseUpdateNotice';

const VERSION_POLL_MS = 60_000;

async function fetchVersionRecord(request: typeof fetch = fetch): Promise<VersionInfo> {
  const response = await request('/version.json', { cache: 'no-store' });
  if (!response.ok) throw new Error(`version record: HTTP ${response.status}`);
  const body = (await response.json()) as Partial<VersionInfo>;
  if (typeof body?.commitHash !== 'string') throw new Error('version record without commitHash');
  return { commitHash: body.commitHash, buildDate: String(body.buildDate ?? '') };
}

const sameRecord = (a: VersionInfo, b: VersionInfo) => a.commitHash === b.commitHash && a.buildDate === b.buildDate;

/**
 * Decides, poll by poll, when the served version changed: the first record is the baseline, and
 * each record that differs from the previous one announces a new release once.
 */
export function createVersionWatch() {
  let baseline: VersionInfo | undefined;
  let previous: VersionInfo | undefined;
  return (record: VersionInfo): boolean => {
    const before = previous;
    previous = record;
    if (!baseline) {
      baseline = record;
      return false;
    }
    if (before && sameRecord(before, record)) return false;
    return !sameRecord(record, baseline);
  };
}

/** Polls /version.json every minute while mounted; a new release shows the update notice. */
export function useVersionPoll() {
  const query = useQuery({
    queryKey: ['version'],
    queryFn: () => fetchVersionRecord(),
    staleTime: VERSION_POLL_MS,
    refetchInterval: VERSION_POLL_MS,
    retry: false,
    // Content-equal records keep their identity, so only a change re-runs the watch.
    structuralSharing: true,
  });
  const watch = useRef(createVersionWatch());
  useEffect(() => {
    if (query.data && watch.current(query.data)) raiseUpdateNotice();
  }, [query.data]);
  return query;
}
