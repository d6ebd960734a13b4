import i18next from 'i18next';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { resetStore, setPositionState } from '../testing/positionFixture';
import { runSlTpChanges } from './useApplySlTpChanges';
import type { SlTpOperation } from './planSlTpOperations';

const calls = vi.hoisted(() => [] as [string, unknown, unknown?][]);
vi.mock('../../../../app/ui/toast', () => ({
  toast: {
    loading: (title: unknown, o: unknown) => (calls.push(['loading', title, o]), 't1'),
    success: (title: unknown, o: unknown) => (calls.push(['success', title, o]), 't1'),
    error: (title: unknown, o: unknown) => (calls.push(['error', title, o]), 't1'),
    dismiss: () => calls.push(['dismiss', null]),
  },
}));
const apiError = vi.hoisted(() => vi.fn());
vi.mock('../../../../app/ui/toastApiError', () => ({ toastApiError: apiError }));

// Keys stand for the texts.
beforeAll(() => i18next.init({ lng: 'cimode' }));
afterEach(() => {
  resetStore();
  calls.length = 0;
  apiError.mockClear();
});

const position = { sign: 1, position: 2, market_id: 0 };
const cancel: SlTpOperation = { type: 'cancel', params: { accountIndex: 5, marketId: 0, orderId: '9' } };
const modify: SlTpOperation = {
  type: 'modify',
  params: { accountIndex: 5, marketId: 0, orderId: '8', baseAmount: 0, price: 9306, triggerPrice: 9400 },
};
const ok = (i: number) => ({ hash: `h${i}`, status: 3, event_info: `{"i":${i}}` });

describe('sending position TP/SL changes', () => {
  it('clearing a tied order reads "Cancelling Order", then "Order Cancelled"', async () => {
    setPositionState();
    const senders = { sendGroupedOrders: vi.fn(), sendOrderBatch: vi.fn(async () => [ok(1)]) };
    await runSlTpChanges([cancel], position, senders);
    expect(calls.map(([kind, title]) => `${kind}:${title}`)).toEqual(['loading:cancelling_order', 'success:order_cancelled']);
  });

  it('a batch with a failed operation ends in an error toast naming it, never a success', async () => {
    setPositionState();
    const senders = { sendGroupedOrders: vi.fn(), sendOrderBatch: vi.fn(async () => [ok(1), new Error('order not found')]) };
    const out = await runSlTpChanges([cancel, modify], position, senders);
    expect(out.map((o) => o.ok)).toEqual([true, false]);
    const last = calls.at(-1)!;
    expect(last[0]).toBe('error');
    expect(String((last[2] as { subtitle: string }).subtitle)).toContain('order not found');
  });

  it('a batch where every operation failed rejects; a refused send dismisses and maps the error', async () => {
    setPositionState();
    const failing = { sendGroupedOrders: vi.fn(), sendOrderBatch: vi.fn(async () => [new Error('a')]) };
    await expect(runSlTpChanges([modify], position, failing)).rejects.toThrow('a');
    const refused = { sendGroupedOrders: vi.fn(), sendOrderBatch: vi.fn(async () => Promise.reject(new Error('refused'))) };
    await expect(runSlTpChanges([modify], position, refused)).rejects.toThrow('refused');
    expect(calls.at(-1)![0]).toBe('dismiss');
    expect(apiError).toHaveBeenCalled();
  });
});
