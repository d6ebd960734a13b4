// Closing many positions: one reduce-only market order per position for its whole size (an order
// of size 0 is not read as "the whole position" everywhere), posted in batches of 50,
// one batch after the other; a refused batch marks each of its orders failed, never closed.
// A position whose market has no price or no record yet gets no order and is reported open.
import type { Position } from '../../../trading/accountMath';
import { applyPercentOffset } from '../../../trading/orderModel/formMapping';
import { OrderType, TimeInForce } from '../../../trading/orderModel/enums';
import { toScaledInteger } from '../../../trading/orderModel/scaledInteger';
import type { BatchOperation, BatchResult } from '../../../tx/send/orderBatch';
import { BATCH_SIZE_CLOSE_ALL, MAX_CLOSE_POSITIONS_STANDARD } from '../../../core/constants/limits';

export interface CloseMarket {
  mid?: number;
  mark?: number;
  priceDecimals: number;
  sizeDecimals: number;
}

/**
 * Why a position is left open rather than closed blind: without a price the order's bound would
 * be the lowest tick (a long sold at any price), and without the market's record its size and
 * price would be scaled with no decimals at all. The texts the order form shows for the same.
 */
export const NOT_CLOSED_NO_PRICE = 'no_book_prices';
export const NOT_CLOSED_NO_MARKET = 'market_details_unavailable';

export interface ClosePlan {
  /** Only new reduce-only market orders: closing sends nothing else. */
  operations: Extract<BatchOperation, { type: 'create' }>[];
  /** Positions of the attempt that get no order, with the text key of why. */
  notClosed: { marketId: number; reason: string }[];
}

const priced = (v: number | undefined): v is number => v !== undefined && Number.isFinite(v) && v > 0;

/** Lowest market id first; the standard tier closes at most 40 per confirmation. */
export function closePlan(
  positions: readonly Position[],
  marketOf: (marketId: number) => CloseMarket | null,
  maxSlippage: number,
  standardTier: boolean,
): ClosePlan {
  const sorted = [...positions].sort((a, b) => a.market_id - b.market_id);
  const kept = standardTier ? sorted.slice(0, MAX_CLOSE_POSITIONS_STANDARD) : sorted;
  const plan: ClosePlan = { operations: [], notClosed: [] };
  for (const p of kept) {
    const marketId = p.market_id;
    const isLong = p.sign === 1;
    const market = marketOf(marketId);
    const reference = !market ? null : priced(market.mid) ? market.mid : priced(market.mark) ? market.mark : null;
    if (!market || reference === null) {
      plan.notClosed.push({ marketId, reason: market ? NOT_CLOSED_NO_PRICE : NOT_CLOSED_NO_MARKET });
      continue;
    }
    const price = Math.max(1, toScaledInteger(applyPercentOffset(maxSlippage, isLong, reference), market.priceDecimals));
    plan.operations.push({
      type: 'create',
      params: {
        orderBookIndex: marketId,
        baseAmount: toScaledInteger(p.position, market.sizeDecimals),
        price,
        isAsk: isLong ? 1 : 0,
        reduceOnly: 1,
        orderType: OrderType.OrderTypeMarket,
        timeInForce: TimeInForce.OrderImmediateOrCancel,
        orderExpiry: 0,
        triggerPrice: 0,
      },
    });
  }
  return plan;
}

export function inBatches<T>(items: readonly T[], size = BATCH_SIZE_CLOSE_ALL): T[][] {
  const out: T[][] = [];
  for (let i = 0; i < items.length; i += size) out.push(items.slice(i, i + size));
  return out;
}

export interface BatchRunOutcome {
  results: BatchResult[];
  /** 1-based numbers of the batches the exchange refused as a whole. */
  failedBatches: number[];
}

/** Sends the batches strictly in turn; a refused batch does not stop the ones after it. */
export async function sendInBatches(
  operations: readonly BatchOperation[],
  send: (batch: readonly BatchOperation[]) => Promise<BatchResult[]>,
  size = BATCH_SIZE_CLOSE_ALL,
): Promise<BatchRunOutcome> {
  const results: BatchResult[] = [];
  const failedBatches: number[] = [];
  for (const [i, batch] of inBatches(operations, size).entries()) {
    try {
      results.push(...(await send(batch)));
    } catch (error) {
      failedBatches.push(i + 1);
      const reason = error instanceof Error ? error : new Error(String(error));
      for (let k = 0; k < batch.length; k++) results.push(reason);
    }
  }
  return { results, failedBatches };
}
