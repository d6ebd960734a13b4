// The strategies store: records by id (persisted by the leader tab only) and the form's randomize state.
import { create } from 'zustand';
import { subscribeWithSelector } from 'zustand/middleware';
import { getItem, setItem } from '../../core/storage/localStore';
import { connectStrategyStore } from '../../app/monitors/useUrlFlags';
import type { StrategyExecution, StrategyProgress } from '../worker/types';
import {
  pruneRecords,
  readStoredRecords,
  STORAGE_KEY,
  writeStoredRecords,
  type StrategyFills,
  type StrategyRecord,
  type StrategySubmission,
} from './records';

export interface StrategiesState {
  strategies: Record<string, StrategyRecord>;
  randomizeTwap: boolean;
  randomizeFrequencySec: number;
  launchError: string | null;
  upsert(record: StrategyRecord): void;
  patchProgress(id: string, fields: Partial<StrategyProgress>): void;
  setExecution(id: string, snapshot: StrategyExecution): void;
  recordSubmission(id: string, submission: StrategySubmission): void;
  /** The fills as last seen: each submission's own filled amounts and their sum. */
  setFillSummary(id: string, fills: StrategyFills): void;
  remove(id: string): void;
  setRandomizeTwap(on: boolean): void;
  setRandomizeFrequencySec(seconds: number): void;
  setLaunchError(text: string | null): void;
}

type Records = Record<string, StrategyRecord>;

function edit(records: Records, id: string, change: (r: StrategyRecord) => StrategyRecord): Records {
  const record = records[id];
  return record ? { ...records, [id]: change(record) } : records;
}

export const useStrategiesStore = create<StrategiesState>()(
  subscribeWithSelector((set) => {
    const update = (change: (records: Records) => Records) => set((s) => ({ strategies: change(s.strategies) }));
    return {
      strategies: pruneRecords(readStoredRecords(getItem(STORAGE_KEY))),
      randomizeTwap: false,
      randomizeFrequencySec: 30,
      launchError: null,
      upsert: (record) => update((r) => pruneRecords({ ...r, [record.id]: record })),
      patchProgress: (id, fields) => update((r) => edit(r, id, (x) => ({ ...x, progress: { ...x.progress, ...fields } }))),
      setExecution: (id, snapshot) => update((r) => edit(r, id, (x) => ({ ...x, execution: snapshot }))),
      recordSubmission: (id, submission) =>
        update((r) =>
          edit(r, id, (x) => {
            const fills = x.fills ?? { submissions: [], filledBase: 0, avgFillPrice: null };
            return { ...x, fills: { ...fills, submissions: [...fills.submissions, submission] } };
          }),
        ),
      setFillSummary: (id, fills) => update((r) => edit(r, id, (x) => ({ ...x, fills }))),
      remove: (id) =>
        update((r) => {
          if (!(id in r)) return r;
          const { [id]: _gone, ...rest } = r;
          return rest;
        }),
      setRandomizeTwap: (on) => set({ randomizeTwap: on, launchError: null }),
      setRandomizeFrequencySec: (seconds) =>
        set({ randomizeFrequencySec: Number.isFinite(seconds) ? Math.max(0, Math.floor(seconds)) : 0, launchError: null }),
      setLaunchError: (text) => set({ launchError: text }),
    };
  }),
);

connectStrategyStore((on) => useStrategiesStore.getState().setRandomizeTwap(on));

/**
 * Only the tab that leads writes the stored map; the others take it over from storage.
 * Two tabs writing their own copies would erase each other's newer records.
 */
let writer = false;
export function setStoreWriter(on: boolean): void {
  writer = on;
  if (on) setItem(STORAGE_KEY, writeStoredRecords(useStrategiesStore.getState().strategies));
}

useStrategiesStore.subscribe(
  (s) => s.strategies,
  (strategies) => {
    if (writer) setItem(STORAGE_KEY, writeStoredRecords(strategies));
  },
);

/** Re-reads the stored map (another tab wrote it). */
export function reloadStoredRecords(): void {
  useStrategiesStore.setState({ strategies: pruneRecords(readStoredRecords(getItem(STORAGE_KEY))) });
}

if (typeof window !== 'undefined') {
  window.addEventListener('storage', (e) => {
    if (e.key === STORAGE_KEY && !writer) reloadStoredRecords();
  });
}

export function countRunningStrategies(accountIndex: number, records: Records = useStrategiesStore.getState().strategies): number {
  return Object.values(records).filter((r) => r.progress.status === 'running' && r.config.accountIndex === accountIndex).length;
}
