// Strategy records: their stored shape, pruning, and the fill summary from the account's orders.
import { z } from 'zod';
import type { StrategyConfig, StrategyExecution, StrategyProgress } from '../worker/types';

export interface StrategySubmission {
  requestedBaseAmount: number;
  orderId?: string;
}

export interface StrategyFills {
  submissions: StrategySubmission[];
  /** Base-asset size, not units. */
  filledBase: number;
  avgFillPrice: number | null;
}

export interface StrategyRecord {
  id: string;
  kind: string;
  config: StrategyConfig;
  createdAt: number;
  progress: StrategyProgress;
  execution?: StrategyExecution;
  fills?: StrategyFills;
}

const int = z.number().int();
const finite = z.number().finite();

const configSchema = z.object({
  accountIndex: int,
  marketId: int,
  isAsk: z.union([z.literal(0), z.literal(1)]),
  totalSize: finite,
  sliceCount: int,
  baseIntervalMs: int,
  intervalJitter: finite,
  sizeJitter: finite,
  reduceOnly: z.boolean(),
  maxSlippagePct: finite,
  rngSeed: int.optional(),
});

const progressSchema = z.object({
  status: z.enum(['running', 'completed', 'aborted']),
  totalBaseAmount: finite,
  submittedBaseAmount: finite,
  filledBaseAmount: finite,
  slicesPlanned: int,
  slicesSubmitted: int,
  nextSliceAt: finite.nullable(),
  lastError: z.string().optional(),
});

const recordSchema = z.object({
  id: z.string().min(1),
  kind: z.string(),
  config: configSchema,
  createdAt: finite,
  progress: progressSchema,
  execution: z
    .object({ startedAt: finite, executedCount: int, slices: z.array(z.object({ index: int, baseAmount: finite, scheduledAt: finite })) })
    .optional(),
  fills: z
    .object({
      submissions: z.array(z.object({ requestedBaseAmount: finite, orderId: z.string().optional() })),
      filledBase: finite,
      avgFillPrice: finite.nullable(),
    })
    .optional(),
});

export const STORAGE_KEY = 'quorlin-strategies-v1';
export const STORAGE_VERSION = 1;
export const KEEP_FINISHED = 50;

/**
 * The stored map, or an empty one. Each record is checked by shape: one damaged record is
 * dropped, the others stay; a record stored under another id is filed under its own.
 */
export function readStoredRecords(text: string | null): Record<string, StrategyRecord> {
  if (!text) return {};
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return {};
  }
  const envelope = z.object({ version: z.literal(STORAGE_VERSION), state: z.object({ strategies: z.record(z.unknown()) }) }).safeParse(parsed);
  if (!envelope.success) {
    console.error('Stored strategies ignored: unknown version or shape');
    return {};
  }
  const out: Record<string, StrategyRecord> = {};
  for (const value of Object.values(envelope.data.state.strategies)) {
    const record = recordSchema.safeParse(value);
    if (record.success) out[record.data.id] = record.data as StrategyRecord;
  }
  return out;
}

export const writeStoredRecords = (strategies: Record<string, StrategyRecord>): string =>
  JSON.stringify({ state: { strategies }, version: STORAGE_VERSION });

/** Every running record, and the newest finished ones. */
export function pruneRecords(records: Record<string, StrategyRecord>): Record<string, StrategyRecord> {
  const all = Object.values(records);
  const finished = all.filter((r) => r.progress.status !== 'running').sort((a, b) => b.createdAt - a.createdAt);
  if (finished.length <= KEEP_FINISHED) return records;
  const keep = new Set([...all.filter((r) => r.progress.status === 'running'), ...finished.slice(0, KEEP_FINISHED)].map((r) => r.id));
  return Object.fromEntries(Object.entries(records).filter(([id]) => keep.has(id)));
}

interface OrderFill {
  order_id?: string;
  filled_base_amount: number;
  filled_quote_amount: number;
}

/** The fill summary of a record from the orders known for its account and market, or null when unchanged or lower. */
export function fillSummary(record: StrategyRecord, orders: readonly OrderFill[]): { filledBase: number; avgFillPrice: number | null } | null {
  const submissions = record.fills?.submissions ?? [];
  if (submissions.length === 0) return null;
  const byId = new Map(orders.filter((o) => o.order_id !== undefined).map((o) => [String(o.order_id), o]));
  let base = 0;
  let quote = 0;
  for (const s of submissions) {
    const order = s.orderId === undefined ? undefined : byId.get(s.orderId);
    if (!order) continue;
    base += Number(order.filled_base_amount) || 0;
    quote += Number(order.filled_quote_amount) || 0;
  }
  // Finished orders drop out of the capped lists: a lower sum is missing data, not a smaller fill.
  if (base < (record.fills?.filledBase ?? 0)) return null;
  return { filledBase: base, avgFillPrice: base > 0 ? quote / base : null };
}
