// Answers the worker's order requests: one transaction at a time for the whole tab.
import JSONbig from 'json-bigint';
import { memberOf } from '../../core/memberOf';
import { useAppStore } from '../../core/store/appStore';
import { sendCancelOrder, sendCreateOrder } from '../../tx/builders/sendOrders';
import type { OrderRecord } from '../../trading/presentation/types';
import { toBaseUnits } from '../worker/plan';
import type { CancelOrderInput, SliceOrderInput, SubmissionAnswer } from '../worker/types';

const bigParser = JSONbig({ storeAsString: true });

/** The created order's id as exact text: `to.i`, else `i`; null when there is none. */
export function orderIdOf(eventInfo: unknown): string | null {
  if (typeof eventInfo !== 'string' || eventInfo === '') return null;
  try {
    const info: unknown = bigParser.parse(eventInfo);
    const raw = memberOf(memberOf(info, 'to'), 'i') ?? memberOf(info, 'i');
    return raw === undefined || raw === null || raw === '' ? null : String(raw);
  } catch {
    return null;
  }
}

/** The slice's order, named by the exchange's order id or, failing that, by its client order index. */
type SliceOrderKey = { orderId: string } | { clientOrderIndex: string };

const matches = (key: SliceOrderKey) => (o: OrderRecord) =>
  'orderId' in key ? String(o.order_id) === key.orderId : String(o.client_order_id) === key.clientOrderIndex;

function findOrder(accountIndex: number, marketId: number, key: SliceOrderKey): { order: OrderRecord; done: boolean } | null {
  const account = useAppStore.getState().accounts[String(accountIndex)];
  const inactive = account?.inactiveOrders?.[String(marketId)]?.find(matches(key));
  if (inactive) return { order: inactive, done: true };
  const active = account?.activeOrders?.[String(marketId)]?.find(matches(key));
  return active ? { order: active, done: false } : null;
}

/** The client order index of a signed order's own transaction text, as exact text; null when unreadable. */
function clientOrderIndexOf(txInfo: unknown): string | null {
  if (typeof txInfo !== 'string' || txInfo === '') return null;
  try {
    const raw = memberOf(bigParser.parse(txInfo), 'ClientOrderIndex');
    return raw === undefined || raw === null || raw === '' ? null : String(raw);
  } catch {
    return null;
  }
}

const FILL_WAIT_MS = 3_000;

/**
 * What an immediate-or-cancel order filled, in base units: read once the account's orders show
 * it finished, else what is known when the wait ends (the record's fill tracking corrects it later).
 */
function awaitFilledUnits(
  accountIndex: number,
  marketId: number,
  key: SliceOrderKey,
  sizeDecimals: number,
  waitMs = FILL_WAIT_MS,
): Promise<number> {
  const units = (o: OrderRecord | undefined) => (o ? toBaseUnits(Number(o.filled_base_amount) || 0, sizeDecimals) : 0);
  return new Promise((resolve) => {
    const first = findOrder(accountIndex, marketId, key);
    if (first?.done) return resolve(units(first.order));
    let last = first?.order;
    const finish = () => {
      unsubscribe();
      clearTimeout(timer);
      resolve(units(last));
    };
    const unsubscribe = useAppStore.subscribe(() => {
      const found = findOrder(accountIndex, marketId, key);
      if (found) last = found.order;
      if (found?.done) finish();
    });
    const timer = setTimeout(finish, waitMs);
  });
}

export interface OrderRpcDeps {
  sizeDecimalsOf(marketId: number): number;
  fillWaitMs?: number;
}

export async function submitSlice(input: SliceOrderInput, deps: OrderRpcDeps): Promise<SubmissionAnswer> {
  const record = await sendCreateOrder({
    accountIndex: input.accountIndex,
    orderBookIndex: input.orderBookIndex,
    clientOrderIndex: 0,
    baseAmount: input.baseAmount,
    price: input.price,
    isAsk: input.isAsk,
    orderType: input.orderType,
    timeInForce: input.timeInForce,
    reduceOnly: input.reduceOnly,
    triggerPrice: input.triggerPrice,
    orderExpiry: input.orderExpiry,
  });
  // The slice executed: event information that cannot be read does not make it a failure (sending
  // it again would trade twice). Its order is then found by the client order index it was signed with.
  const orderId = orderIdOf(record.event_info);
  const clientOrderIndex = orderId === null ? clientOrderIndexOf(record.info) : null;
  const key: SliceOrderKey | null = orderId !== null ? { orderId } : clientOrderIndex !== null ? { clientOrderIndex } : null;
  if (key === null) return { ok: true, filledBaseAmount: 0 };
  const filledBaseAmount = await awaitFilledUnits(
    input.accountIndex,
    input.orderBookIndex,
    key,
    deps.sizeDecimalsOf(input.orderBookIndex),
    deps.fillWaitMs,
  );
  return { ok: true, ...key, filledBaseAmount };
}

export async function cancelSliceOrder(input: CancelOrderInput): Promise<void> {
  await sendCancelOrder({ accountIndex: input.accountIndex, marketId: input.marketId, orderId: input.orderId });
}

/** Chains calls so that no two are signed or sent at once; a failure does not break the chain. */
export function createSerialChain() {
  let tail: Promise<unknown> = Promise.resolve();
  return <T>(task: () => Promise<T>): Promise<T> => {
    const run = tail.then(task, task);
    tail = run.catch(() => {});
    return run;
  };
}
