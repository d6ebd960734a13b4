// Closing many positions: one reduce-only market order per position for its whole size (an order
// of size 0 is not read as "the whole position" everywhere), posted in batches of 50,
// one batch after the other; a refused batch marks each of its orders failed, never closed.
import type { Position } from '../../../trading/accountMath';
import { applyPercentOffset } from '../../../trading/orderModel/formMapping';
import { OrderType, TimeInForce } from '../../../trading/orderModel/enums';
import { toScaledInteger } from '../../../trading/orderModel/scaledInteger';
import type { BatchOperation, BatchResult } from '../../../tx/send/orderBatch';
import { BATCH_SIZE_CLOSE_ALL, MAX_CLOSE_POSITIONS_STANDARD } from '../../../core/constants/limits';

export interface ClosePrices {
  mid?: number;
  mark?: number;
  priceDecimals: number;
  sizeDecimals: number;
}

/** Lowest market id first; the standard tier closes at most 40 per confirmation. */
export function closeOperations(
  positions: readonly Position[],
  prices: (marketId: number) => ClosePrices,
  maxSlippage: number,
  standardTier: boolean,
): BatchOperation[] {
  const sorted = [...positions].sort((a, b) => Number(a.market_id) - Number(b.market_id));
  const kept = standardTier ? sorted.slice(0, MAX_CLOSE_POSITIONS_STANDARD) : sorted;
  return kept.map((p) => {
    const marketId = Number(p.market_id);
    const isLong = Number(p.sign) === 1;
    const { mid, mark, priceDecimals, sizeDecimals } = prices(marketId);
    const reference = mid ? mid : mark ?? 0;
    const price = Math.max(1, toScaledInteger(applyPercentOffset(maxSlippage, isLong, reference), priceDecimals));
    return {
      type: 'create',
      params: {
        orderBookIndex: marketId, baseAmount: toScaledInteger(p.position, sizeDecimals), price, isAsk: isLong ? 1 : 0, reduceOnly: 1,
        orderType: OrderType.OrderTypeMarket, timeInForce: TimeInForce.OrderImmediateOrCancel, orderExpiry: 0, triggerPrice: 0,
      },
    } as BatchOperation;
  });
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
