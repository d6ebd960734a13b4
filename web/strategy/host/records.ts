// Strategy records: their stored shape, pruning, and the fills seen in the account's orders.
import * as z from 'zod/v4-mini';
import { Dec } from '../../trading/decimal';
import type { StrategyConfig, StrategyExecution, StrategyProgress } from '../worker/types';

export interface StrategySubmission {
  requestedBaseAmount: number;
  orderId?: string;
  /** Names the order when the exchange's answer gave no readable order id. */
  clientOrderIndex?: string;
  /** The most of the order's filled base and quote seen so far: the store keeps only the newest finished orders. */
  filledBase?: number;
  filledQuote?: number;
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

// Numbers are finite unless a schema says otherwise.
const int = z.int();
const finite = z.number();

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
  rngSeed: z.optional(int),
});

const progressSchema = z.object({
  status: z.enum(['running', 'completed', 'aborted']),
  totalBaseAmount: finite,
  submittedBaseAmount: finite,
  filledBaseAmount: finite,
  slicesPlanned: int,
  slicesSubmitted: int,
  nextSliceAt: z.nullable(finite),
  lastError: z.optional(z.string()),
});

const recordSchema = z.object({
  id: z.string().check(z.minLength(1)),
  kind: z.string(),
  config: configSchema,
  createdAt: finite,
  progress: progressSchema,
  execution: z.optional(
    z.object({ startedAt: finite, executedCount: int, slices: z.array(z.object({ index: int, baseAmount: finite, scheduledAt: finite })) }),
  ),
  fills: z.optional(
    z.object({
      submissions: z.array(
        z.object({
          requestedBaseAmount: finite,
          orderId: z.optional(z.string()),
          clientOrderIndex: z.optional(z.string()),
          filledBase: z.optional(finite),
          filledQuote: z.optional(finite),
        }),
      ),
      filledBase: finite,
      avgFillPrice: z.nullable(finite),
    }),
  ),
});

export const STORAGE_KEY = 'quorlin-strategies-v1';
const STORAGE_VERSION = 1;
const KEEP_FINISHED = 50;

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
  const envelope = z
    .object({ version: z.literal(STORAGE_VERSION), state: z.object({ strategies: z.record(z.string(), z.unknown()) }) })
    .safeParse(parsed);
  if (!envelope.success) {
    console.error('Stored strategies ignored: unknown version or shape');
    return {};
  }
  const out: Record<string, StrategyRecord> = {};
  for (const value of Object.values(envelope.data.state.strategies)) {
    const record = recordSchema.safeParse(value);
    if (record.success) out[record.data.id] = record.data;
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
  client_order_id?: string;
  filled_base_amount: number;
  filled_quote_amount: number;
}

const amount = (v: unknown) => {
  const n = Number(v);
  return Number.isFinite(n) ? n : 0;
};

/**
 * The record's fills after seeing these orders of its account and market, or null when nothing
 * changed. Each submission keeps the most of its order's filled base and quote it has seen, so
 * an order that left the store's capped lists still counts; the summary adds those up.
 */
export function nextFills(record: StrategyRecord, orders: readonly OrderFill[]): StrategyFills | null {
  const fills = record.fills;
  if (!fills || fills.submissions.length === 0) return null;
  const byId = new Map<string, OrderFill>();
  const byClientIndex = new Map<string, OrderFill>();
  for (const o of orders) {
    if (o.order_id !== undefined && o.order_id !== null) byId.set(String(o.order_id), o);
    if (o.client_order_id !== undefined && o.client_order_id !== null) byClientIndex.set(String(o.client_order_id), o);
  }
  let changed = false;
  let base = new Dec(0);
  let quote = new Dec(0);
  const submissions = fills.submissions.map((s) => {
    const order =
      s.orderId !== undefined ? byId.get(s.orderId) : s.clientOrderIndex !== undefined ? byClientIndex.get(s.clientOrderIndex) : undefined;
    const filledBase = Math.max(s.filledBase ?? 0, amount(order?.filled_base_amount));
    const filledQuote = Math.max(s.filledQuote ?? 0, amount(order?.filled_quote_amount));
    base = base.plus(filledBase);
    quote = quote.plus(filledQuote);
    if (filledBase === (s.filledBase ?? 0) && filledQuote === (s.filledQuote ?? 0)) return s;
    changed = true;
    return { ...s, filledBase, filledQuote };
  });
  const filledBase = base.toNumber();
  // A record kept from before fills were held per slice has only its totals: never go below them.
  if (filledBase < fills.filledBase) return changed ? { ...fills, submissions } : null;
  const avgFillPrice = base.gt(0) ? quote.div(base).toNumber() : null;
  if (!changed && filledBase === fills.filledBase && avgFillPrice === fills.avgFillPrice) return null;
  return { submissions, filledBase, avgFillPrice };
}
