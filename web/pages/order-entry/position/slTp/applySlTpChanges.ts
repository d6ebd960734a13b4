// Sends a position's take-profit/stop-loss operations: two creates as one OCO group, anything
// else as one batch. Each operation gets its own outcome; a batch is a success only when every
// operation in it succeeded.
import { GroupingType } from '../../../../trading/orderModel/enums';
import type { BatchOperation, BatchResult } from '../../../../tx/send/orderBatch';
import type { TxRecord } from '../../../../tx/send/txResult';
import type { NewOrderParams } from '../../../../tx/builders/orderSigning';
import { batchOrderId, groupedOrderIds } from './eventIds';
import { loadExactJson } from '../../../../core/exactJson';
import type { SlTpOperation } from './planSlTpOperations';

export type OperationOutcome = { ok: true; orderId: string } | { ok: false; error: Error };

export interface SlTpSenders {
  sendGroupedOrders(p: {
    accountIndex: number;
    groupingType: GroupingType;
    orders: Omit<NewOrderParams, 'accountIndex'>[];
  }): Promise<TxRecord>;
  sendOrderBatch(accountIndex: number, operations: BatchOperation[]): Promise<BatchResult[]>;
}

const withoutAccount = <T extends { accountIndex: number }>(p: T): Omit<T, 'accountIndex'> => {
  const { accountIndex: _drop, ...rest } = p;
  return rest;
};

export async function applySlTpChanges(
  accountIndex: number,
  diffs: readonly SlTpOperation[],
  senders: SlTpSenders,
): Promise<OperationOutcome[]> {
  // The answers' order ids are read with a parser that loads while the orders are on their way.
  void loadExactJson().catch(() => {});
  if (diffs.length === 2 && diffs.every((d) => d.type === 'create')) {
    const record = await senders.sendGroupedOrders({
      accountIndex,
      groupingType: GroupingType.GroupingTypeOco,
      orders: diffs.map((d) => withoutAccount(d.params)),
    });
    const ids = await groupedOrderIds(record.event_info);
    return diffs.map((_, i) => ({ ok: true, orderId: ids[i] ?? '' }));
  }
  const ops: BatchOperation[] = diffs.map((d) => ({ type: d.type, params: withoutAccount(d.params) }) as BatchOperation);
  const results = await senders.sendOrderBatch(accountIndex, ops);
  return Promise.all(
    results.map(async (r) => (r instanceof Error ? { ok: false, error: r } : { ok: true, orderId: await batchOrderId(r.event_info) })),
  );
}

export type BatchVerdict = 'success' | 'partial' | 'failed';

export function judgeOutcomes(outcomes: readonly OperationOutcome[]): BatchVerdict {
  const failed = outcomes.filter((o) => !o.ok).length;
  if (failed === 0) return 'success';
  return failed === outcomes.length ? 'failed' : 'partial';
}
