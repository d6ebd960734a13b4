// A batch's way to layer 1: its status, the layer-1 transaction of each step and how the
// status pieces draw it.
import type { ExplorerBatch, ExplorerBatchDetails } from '../../../api/explorer';

export type Step = 'committed' | 'verified' | 'executed';
export type StatusHashes = Partial<Record<Step, string>>;
export type Tone = 'grey' | 'orange' | 'green';

const batchDetailStatuses: Readonly<Record<keyof ExplorerBatchDetails, Step>> = {
  commit_tx_hash: 'committed',
  verify_tx_hash: 'verified',
  execute_tx_hash: 'executed',
};

/** The last status change, in the order the explorer gives them. */
export function statusOfBatch(batch: Pick<ExplorerBatch, 'status_changes'>): string | null {
  const last = batch.status_changes.at(-1);
  return last?.batch_status ?? null;
}

export function statusHashesOf(details: ExplorerBatchDetails | null | undefined): StatusHashes {
  const out: StatusHashes = {};
  if (!details) return out;
  for (const [member, step] of Object.entries(batchDetailStatuses)) {
    const hash = details[member as keyof ExplorerBatchDetails];
    if (hash) out[step] = hash;
  }
  return out;
}

const L1_HASH = /^0x[0-9a-fA-F]{64}$/;
/** Set at build time; the public Ethereum explorer otherwise. */
const L1_EXPLORER_ORIGIN = (import.meta.env.VITE_L1_EXPLORER_ORIGIN ?? 'https://etherscan.io').replace(/\/+$/, '');

/** The layer-1 transaction page of a hash; only a well-formed hash gets one. */
export function layer1TxUrl(hash: string | undefined, origin = L1_EXPLORER_ORIGIN): string | null {
  return hash && L1_HASH.test(hash) ? `${origin}/tx/${hash}` : null;
}

/** Completed steps of the progress; undefined for a status outside the known ones. */
export function completedSteps(status: string | null): number | undefined {
  switch (status) {
    case null:
    case 'pending':
      return 0;
    case 'committed':
      return 1;
    case 'verified':
    case 'nothing_to_execute':
      return 2;
    case 'executed':
      return 3;
    default:
      return undefined;
  }
}

/** The step after the completed ones, or 0 when none is pending. */
export function pendingStep(completed: number | undefined): number {
  if (completed === undefined || completed >= 3) return 0;
  return completed + 1;
}

export function toneOf(status: string | null): Tone {
  if (status === 'committed' || status === 'verified') return 'orange';
  if (status === 'executed' || status === 'nothing_to_execute') return 'green';
  return 'grey';
}

/** The text key of a status: "pending" when there is none, else the status itself. */
export const statusTextKey = (status: string | null | undefined) => status || 'pending';

export type MarkerState = 'done' | 'pending' | 'open' | 'still';
export interface ProgressCell {
  markers: [MarkerState, MarkerState, MarkerState];
  connectors: [Tone, Tone];
}

/** The three markers and two connectors of the compact status cell of the tables. */
export function progressCell(status: string | null | undefined): ProgressCell {
  const counts: Record<string, number> = { committed: 1, verified: 2, executed: 3 };
  const nothing = status === 'nothing_to_execute';
  const shown = nothing ? 2 : status && Object.hasOwn(counts, status) ? counts[status] : 0;
  const pending = nothing || shown >= 3 ? 0 : shown + 1;
  const marker = (n: number): MarkerState => (nothing && n === 3 ? 'still' : shown >= n ? 'done' : pending === n ? 'pending' : 'open');
  const connector = (n: number): Tone => (nothing && n === 2 ? 'grey' : shown >= n + 1 ? 'green' : pending === n + 1 ? 'orange' : 'grey');
  return { markers: [marker(1), marker(2), marker(3)], connectors: [connector(1), connector(2)] };
}
