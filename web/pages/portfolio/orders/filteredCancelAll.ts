// Cancelling exactly the filtered orders: which ones, how the modal names them, how the outcome reads.
import type { BatchOperation, BatchResult } from '../../../tx/send/orderBatch';
import { MAX_CLOSE_POSITIONS_STANDARD } from '../../../core/constants/limits';

export interface PhraseParts {
  /** Order type text, or none for "all". */
  orderType?: string;
  side: 'all' | 'asks' | 'bids';
  marketSymbol?: string;
  /** Market type text, or none for "all". */
  marketType?: string;
}

export function filterPhrase(p: PhraseParts, sideText: { asks: string; bids: string }): string {
  const side = p.side === 'all' ? undefined : sideText[p.side];
  return [p.orderType?.toLowerCase(), side?.toLowerCase(), p.marketSymbol, p.marketType?.toLowerCase()].filter(Boolean).join(' ');
}

/** A free account may send only so many transactions a minute: it cancels the first of them. */
export function cappedCandidates<T>(candidates: readonly T[], userTier: string | null | undefined): T[] {
  const capped = !userTier || userTier === 'standard';
  return capped ? candidates.slice(0, MAX_CLOSE_POSITIONS_STANDARD) : [...candidates];
}

export const cancelOperations = (orders: readonly { marketId: number; orderId: string }[]): BatchOperation[] =>
  orders.map((o) => ({ type: 'cancel', params: { marketId: o.marketId, orderId: o.orderId } }));

export type CancelOutcome = { kind: 'all' } | { kind: 'none' } | { kind: 'partial'; cancelled: number; failed: number; outOf: number };

export function cancelOutcome(results: readonly BatchResult[]): CancelOutcome {
  const failed = results.filter((r) => r instanceof Error).length;
  if (failed === 0) return { kind: 'all' };
  if (failed === results.length) return { kind: 'none' };
  return { kind: 'partial', cancelled: results.length - failed, failed, outOf: results.length };
}
