// From the order form in the store to the signed fields, the post and the toasts.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { OrderDirection } from '../../../trading/orderModel/accountEnums';
import { setStopLossInput, setTakeProfitInput } from '../../../core/store/orderFormActions';
import { useAppStore } from '../../../core/store/appStore';
import { CodedError } from '../../../trading/orderModel/enums';
import { placeOrder, placeScaleOrders } from './placeOrder';
import { readOrderRequest, readScalePlacement } from './readForm';
import { push } from '../../../tx/testing/fakeExchange';
import { addTxListener, removeTxListener } from '../../../tx/send/txListeners';
import { ACCOUNT, DAYS_28, NOW, decodeOrder, installStandIn, recordingUi, resetStore, setForm } from './testFixture';

vi.mock('../../../tx/signer/signerModule', () => ({
  loadSignerModule: async () => {},
  waitForSigner: async () => true,
  signerUsable: () => true,
}));

let standIn: ReturnType<typeof installStandIn>;
beforeEach(() => {
  standIn = installStandIn();
});
afterEach(() => {
  standIn.signer.uninstall();
  resetStore();
});

const ctx = (ui = recordingUi().ui) => ({ accountIndex: ACCOUNT, maxSlTpSlippage: 1, ui, track: () => {}, now: () => NOW });
const S = OrderDirection.Short;
const L = OrderDirection.Long;

describe('signed fields by order kind (size 0.5, 4 size and 2 price decimals)', () => {
  const cases = [
    {
      name: 'market buy',
      prefs: { orderType: 'market', orderDirection: L },
      over: {},
      want: { type: 1, tif: 0, expiry: 0, price: 200000, trigger: 0, isAsk: 0 },
    },
    {
      name: 'market sell',
      prefs: { orderType: 'market', orderDirection: S },
      over: {},
      want: { type: 1, tif: 0, expiry: 0, price: 199900, trigger: 0, isAsk: 1 },
    },
    {
      name: 'limit buy, good till 28 d',
      prefs: { orderType: 'limit' },
      over: { limitPrice: '1990' },
      want: { type: 0, tif: 1, expiry: NOW + DAYS_28, price: 199000, trigger: 0, isAsk: 0 },
    },
    {
      name: 'limit buy, post-only',
      prefs: { orderType: 'limit', postOnly: true },
      over: { limitPrice: '1990' },
      want: { type: 0, tif: 2, expiry: NOW + DAYS_28, price: 199000 },
    },
    {
      name: 'limit buy, immediate-or-cancel',
      prefs: { orderType: 'limit', postOnly: true },
      over: { limitPrice: '1990', timeInForce: 'ioc' },
      want: { type: 0, tif: 0, expiry: 0, price: 199000 },
    },
    {
      name: 'limit buy, good till 90 m',
      prefs: { orderType: 'limit' },
      over: { limitPrice: '1990', timeInForceValue: '90', timeInForceUnit: 'm' },
      want: { tif: 1, expiry: NOW + 90 * 60_000 },
    },
    {
      name: 'stop-market sell 1900',
      prefs: { orderType: 'stop-loss', orderDirection: S },
      over: { triggerPrice: '1900' },
      want: { type: 2, tif: 0, expiry: NOW + DAYS_28, price: 188100, trigger: 190000, isAsk: 1 },
    },
    {
      name: 'stop-limit sell 1900/1890',
      prefs: { orderType: 'stop-loss-limit', orderDirection: S },
      over: { triggerPrice: '1900', limitPrice: '1890' },
      want: { type: 3, tif: 1, expiry: NOW + DAYS_28, price: 189000, trigger: 190000 },
    },
    {
      name: 'stop-limit with post-only on',
      prefs: { orderType: 'stop-loss-limit', orderDirection: S, postOnly: true },
      over: { triggerPrice: '1900', limitPrice: '1890' },
      want: { type: 3, tif: 2 },
    },
    {
      name: 'take-profit-market sell 2100',
      prefs: { orderType: 'take-profit', orderDirection: S },
      over: { triggerPrice: '2100' },
      want: { type: 4, tif: 0, expiry: NOW + DAYS_28, price: 207900, trigger: 210000, isAsk: 1 },
    },
    {
      name: 'take-profit-limit sell 2100/2090',
      prefs: { orderType: 'take-profit-limit', orderDirection: S },
      over: { triggerPrice: '2100', limitPrice: '2090' },
      want: { type: 5, tif: 1, price: 209000, trigger: 210000 },
    },
    {
      name: 'TWAP buy 30 m',
      prefs: { orderType: 'twap' },
      over: { runtimeHours: '0', runtimeMinutes: '30' },
      want: { type: 6, tif: 1, expiry: NOW + 1_810_000, price: 400000 },
    },
    {
      name: 'TWAP sell: worst price 0 goes out as 1',
      prefs: { orderType: 'twap', orderDirection: S },
      over: { runtimeMinutes: '30' },
      want: { type: 6, price: 1, isAsk: 1 },
    },
    {
      name: 'reduce-only sell',
      prefs: { orderType: 'market', orderDirection: S },
      over: { reduceOnly: true },
      want: { reduceOnly: 1, isAsk: 1 },
    },
  ] as const;

  it.each(cases)('$name', async ({ prefs, over, want }) => {
    setForm(over as never, prefs as never);
    const record = await placeOrder(readOrderRequest(useAppStore.getState())!, ctx());
    expect(record.hash).toBe('h-40');
    const [call] = standIn.signer.calls;
    expect(call.name).toBe('_signCreateOrder');
    expect(call.args[0]).toBe(ACCOUNT);
    expect(decodeOrder(call.args)).toMatchObject({ marketIndex: 0, base: 5000, reduceOnly: 0, ...want });
    expect(standIn.ex.transactionApi.sendTx).toHaveBeenCalledWith(expect.objectContaining({ tx_type: 14 }));
  });
});

describe('grouped orders', () => {
  function withChildren(prefs: object, over: object, tp?: string, sl?: string) {
    setForm(over as never, prefs as never);
    if (tp) setTakeProfitInput('triggerPrice', tp);
    if (sl) setStopLossInput('triggerPrice', sl);
  }

  it('market buy with take-profit and stop-loss: one OTOCO of three, children sized 0, reduce-only, opposite side', async () => {
    withChildren({ orderType: 'market' }, {}, '2100', '1900');
    const { ui, events } = recordingUi();
    await placeOrder(readOrderRequest(useAppStore.getState())!, ctx(ui));
    const [call] = standIn.signer.calls;
    expect(call.name).toBe('_signCreateGroupedOrders');
    expect(call.args.slice(0, 3)).toEqual([ACCOUNT, 3, 3]);
    const [main, tp, sl] = [0, 1, 2].map((k) => decodeOrder(call.args, 3 + k * 10));
    expect(main).toMatchObject({ type: 1, tif: 0, expiry: 0, price: 200000, base: 5000, isAsk: 0, reduceOnly: 0 });
    expect(tp).toMatchObject({ type: 5, tif: 1, expiry: NOW + DAYS_28, price: 207900, trigger: 210000, base: 0, isAsk: 1, reduceOnly: 1 });
    expect(sl).toMatchObject({ type: 3, tif: 1, expiry: NOW + DAYS_28, price: 188100, trigger: 190000, base: 0, isAsk: 1, reduceOnly: 1 });
    expect(standIn.ex.transactionApi.sendTx).toHaveBeenCalledWith(expect.objectContaining({ tx_type: 28 }));
    // The children were cleared after success, and the toast was replaced under its own id.
    expect(useAppStore.getState().takeProfit.input).toBeNull();
    expect(events.map((e) => e.slice(0, 2))).toEqual([['pending'], ['placed', 't1']]);
  });

  it('limit buy with a market take-profit only: OTO, child at trigger x 0.99, IOC, same expiry as the parent', async () => {
    withChildren(
      { orderType: 'limit', sltpIsLimitByDefault: false },
      { limitPrice: '1990', timeInForceValue: '3', timeInForceUnit: 'h' },
      '2100',
    );
    useAppStore.setState((s) => ({ takeProfit: { ...s.takeProfit, isLimit: false } }));
    await placeOrder(readOrderRequest(useAppStore.getState())!, ctx());
    const [call] = standIn.signer.calls;
    expect(call.args.slice(0, 3)).toEqual([ACCOUNT, 1, 2]);
    const [main, tp] = [0, 1].map((k) => decodeOrder(call.args, 3 + k * 10));
    expect(tp).toMatchObject({ type: 4, tif: 0, price: 207900, isAsk: 1 });
    expect(tp.expiry).toBe(main.expiry);
    expect(main.expiry).toBe(NOW + 3 * 3_600_000);
  });

  it('parent and children share one clock reading even when the clock moves between reads', async () => {
    withChildren({ orderType: 'limit' }, { limitPrice: '1990' }, '2100', '1900');
    let t = NOW;
    await placeOrder(readOrderRequest(useAppStore.getState())!, { ...ctx(), now: () => (t += 1) });
    const expiries = [0, 1, 2].map((k) => decodeOrder(standIn.signer.calls[0].args, 3 + k * 10).expiry);
    expect(new Set(expiries).size).toBe(1);
  });

  it('limit "ioc" parent: expiry 0, its children 28 days out', async () => {
    withChildren({ orderType: 'limit' }, { limitPrice: '1990', timeInForce: 'ioc' }, '2100');
    await placeOrder(readOrderRequest(useAppStore.getState())!, ctx());
    const [main, tp] = [0, 1].map((k) => decodeOrder(standIn.signer.calls[0].args, 3 + k * 10));
    expect([main.expiry, tp.expiry]).toEqual([0, NOW + DAYS_28]);
  });

  it('a child priced below the smallest tick goes out at 1', async () => {
    setForm({}, { orderType: 'market', orderDirection: S });
    const req = readOrderRequest(useAppStore.getState())!;
    req.takeProfitInfo = { triggerPrice: '0.001', amount: '', percentage: '', limitPrice: null };
    req.stopLossInfo = { triggerPrice: '2100', amount: '', percentage: '', limitPrice: '0.004' };
    await placeOrder(req, ctx());
    const [, tp, sl] = [0, 1, 2].map((k) => decodeOrder(standIn.signer.calls[0].args, 3 + k * 10));
    expect([tp.price, sl.price]).toEqual([1, 1]);
  });
});

describe('outcome', () => {
  it('order id is the first piece of to.i, else i', async () => {
    // Unreadable information still means an executed order: placed, without an id.
    for (const [info, id] of [
      ['{"to":{"i":"12,13"},"i":9}', '12'],
      ['{"i":123456789012345678901}', '123456789012345678901'],
      ['not json', ''],
    ] as const) {
      standIn.signer.uninstall();
      standIn = installStandIn(() => info);
      setForm({}, { orderType: 'market' });
      const { ui, events } = recordingUi();
      await placeOrder(readOrderRequest(useAppStore.getState())!, ctx(ui));
      expect(events.at(-1)?.slice(0, 1).concat(events.at(-1)![2]), info).toEqual(['placed', id]);
    }
  });

  describe('the pending toast', () => {
    afterEach(() => vi.unstubAllGlobals());
    /** Frames that come only when the test says so. */
    const frames = () => {
      let frame: FrameRequestCallback | undefined;
      vi.stubGlobal('requestAnimationFrame', (cb: FrameRequestCallback) => ((frame = cb), 1));
      vi.stubGlobal('cancelAnimationFrame', () => (frame = undefined));
      return { fire: () => frame?.(0) };
    };

    it('waits for the first frame, not the post: an outcome before it sets the pending toast just before itself', async () => {
      frames();
      const { ui, events } = recordingUi();
      const seenAtPush: number[] = [];
      const watch = (record: unknown) => void seenAtPush.push(events.length, (record as { status: number }).status);
      addTxListener(watch);
      try {
        setForm({ limitPrice: '1990' }, { orderType: 'limit' });
        await placeOrder(readOrderRequest(useAppStore.getState())!, ctx(ui));
      } finally {
        removeTxListener(watch);
      }
      expect(seenAtPush).toEqual([0, 3]);
      expect(events.map((e) => e.slice(0, 2))).toEqual([['pending'], ['placed', 't1']]);
    });

    it('comes with the first frame when the outcome is not in by then, and only then', async () => {
      const frame = frames();
      const { ui, events } = recordingUi();
      const post = standIn.ex.transactionApi.sendTx.getMockImplementation()!;
      standIn.ex.transactionApi.sendTx.mockImplementationOnce(async (p) => {
        frame.fire();
        expect(events).toEqual([['pending']]);
        return post(p);
      });
      setForm({ limitPrice: '1990' }, { orderType: 'limit' });
      await placeOrder(readOrderRequest(useAppStore.getState())!, ctx(ui));
      expect(events.map((e) => e.slice(0, 2))).toEqual([['pending'], ['placed', 't1']]);
    });

    it('comes at once on a page without frames', async () => {
      const { ui, events } = recordingUi();
      const ask = standIn.ex.transactionApi.nextNonce.getMockImplementation()!;
      standIn.ex.transactionApi.nextNonce.mockImplementationOnce(async (p) => {
        expect(events).toEqual([['pending']]);
        return ask(p);
      });
      setForm({ limitPrice: '1990' }, { orderType: 'limit' });
      await placeOrder(readOrderRequest(useAppStore.getState())!, ctx(ui));
      expect(events.map((e) => e.slice(0, 2))).toEqual([['pending'], ['placed', 't1']]);
    });

    it('still comes before the error when nothing could be posted', async () => {
      standIn.ex.transactionApi.nextNonce.mockRejectedValueOnce(new Error('exchange unreachable'));
      setForm({ limitPrice: '1990' }, { orderType: 'limit' });
      const { ui, events } = recordingUi();
      await expect(placeOrder(readOrderRequest(useAppStore.getState())!, ctx(ui))).rejects.toThrow('exchange unreachable');
      expect(events.map((e) => e.slice(0, 2))).toEqual([['pending'], ['failed', 't1']]);
      expect(standIn.ex.transactionApi.sendTx).not.toHaveBeenCalled();
    });
  });

  it('a refusal shows the error and dismisses the pending toast; the form keeps its input', async () => {
    standIn.ex.transactionApi.sendTx.mockImplementationOnce(async () => {
      const { refused } = await import('../../../tx/testing/fakeExchange');
      throw refused(21706, 'invalid order base or quote amount');
    });
    setForm({ limitPrice: '1990' }, { orderType: 'limit' });
    setTakeProfitInput('triggerPrice', '2100');
    const { ui, events } = recordingUi();
    await expect(placeOrder(readOrderRequest(useAppStore.getState())!, ctx(ui))).rejects.toBeInstanceOf(CodedError);
    expect(events.map((e) => e.slice(0, 2))).toEqual([['pending'], ['failed', 't1']]);
    expect((events[1][2] as CodedError).code).toBe(21706);
    expect(useAppStore.getState().takeProfit.value).toBe('2100');
    expect(useAppStore.getState().sizeInputValue).toBe('0.5');
  });

  it('two placements started together get different nonces and are both accepted', async () => {
    setForm({ limitPrice: '1990' }, { orderType: 'limit' });
    const req = readOrderRequest(useAppStore.getState())!;
    const [a, b] = await Promise.all([placeOrder(req, ctx()), placeOrder({ ...req, limitPrice: '1980' }, ctx())]);
    expect(new Set([a.hash, b.hash])).toEqual(new Set(['h-40', 'h-41']));
  });
});

describe('scale orders', () => {
  const scaleForm = (count: string, size = '0.3') =>
    setForm(
      { sizeInputValue: size, scale: { startPrice: '1990', endPrice: '1980', orderCount: count, skew: '1' } },
      { orderType: 'scale' },
    );

  it('one batch of limit rungs on consecutive nonces, sizes adding up to the order', async () => {
    scaleForm('3');
    const { ui, events } = recordingUi();
    const outcome = await placeScaleOrders(readScalePlacement(useAppStore.getState())!, ctx(ui));
    expect(outcome).toEqual({ total: 3, placed: 3, failed: [] });
    const rungs = standIn.signer.calls.map((c) => ({ ...decodeOrder(c.args), nonce: c.args.at(-1) }));
    expect(rungs.map((r) => [r.price, r.base, r.nonce])).toEqual([
      [199000, 1000, 40],
      [198500, 1000, 41],
      [198000, 1000, 42],
    ]);
    expect(rungs.every((r) => r.type === 0 && r.tif === 1 && r.expiry === NOW + DAYS_28)).toBe(true);
    expect(standIn.ex.transactionApi.sendTxBatch).toHaveBeenCalledWith(expect.objectContaining({ tx_types: '[14,14,14]' }));
    expect(events.map((e) => e[0])).toEqual(['scalePending', 'scaleSettled']);
  });

  it('never sends more than the order size, whatever the ladder says', async () => {
    scaleForm('5', '0.0007');
    const p = readScalePlacement(useAppStore.getState())!;
    await placeScaleOrders({ ...p, rungs: p.rungs.map((r) => ({ ...r, baseAmount: 3 })) }, ctx());
    const sizes = standIn.signer.calls.map((c) => decodeOrder(c.args).base);
    expect(sizes.reduce((a, b) => a + b, 0)).toBe(7);
  });

  it('a rung priced below the smallest tick goes out at 1', async () => {
    scaleForm('2');
    const p = readScalePlacement(useAppStore.getState())!;
    await placeScaleOrders(
      {
        ...p,
        rungs: [
          { baseAmount: 1500, price: 0 },
          { baseAmount: 1500, price: 199000 },
        ],
      },
      ctx(),
    );
    expect(standIn.signer.calls.map((c) => decodeOrder(c.args).price)).toEqual([1, 199000]);
  });

  it('reads every rung: some refused gives a partial outcome, all refused is a failure', async () => {
    standIn.signer.uninstall();
    standIn = installStandIn((n) => (n === 41 ? '{"code":21733,"message":"order expired"}' : '{"i":5}'));
    scaleForm('3');
    const first = recordingUi();
    const outcome = await placeScaleOrders(readScalePlacement(useAppStore.getState())!, ctx(first.ui));
    expect(outcome.placed).toBe(2);
    expect(outcome.failed.map((f) => f.index)).toEqual([1]);

    standIn.signer.uninstall();
    standIn = installStandIn(() => '{"code":21733,"message":"order expired"}');
    const second = recordingUi();
    await expect(placeScaleOrders(readScalePlacement(useAppStore.getState())!, ctx(second.ui))).rejects.toThrow();
    expect(second.events.map((e) => e[0])).toEqual(['scalePending', 'failed']);
  });
});

describe('nonces of placements started together', () => {
  // The exchange answers nextNonce from what it has applied. The second placement's nonce answer
  // here is made before the first was applied and read after it settled: only the nonce book's
  // floor keeps the second from taking the first's nonce again.
  it('never share a nonce, even when a nonce answer would arrive after the other placement settled', async () => {
    let applied = 40;
    let firstSettled: () => void = () => {};
    const settled = new Promise<void>((resolve) => (firstSettled = resolve));
    let asked = 0;
    standIn.ex.transactionApi.nextNonce.mockImplementation(async () => {
      const answer = applied;
      if (++asked === 2) await settled; // made now, delivered late
      return { code: 200, nonce: answer };
    });
    standIn.ex.transactionApi.sendTx.mockImplementation(async ({ tx_info }) => {
      const nonce = JSON.parse(tx_info).Nonce as number;
      applied = nonce + 1;
      queueMicrotask(() => push({ hash: `h-${nonce}`, event_info: JSON.stringify({ i: nonce }) }));
      return { code: 200, tx_hash: '' };
    });
    setForm({ limitPrice: '1990' }, { orderType: 'limit' });
    const req = readOrderRequest(useAppStore.getState())!;
    const first = placeOrder(req, ctx()).then((r) => (setTimeout(firstSettled, 0), r));
    setTimeout(firstSettled, 50); // should the held answer be the first placement's, it still comes
    const second = placeOrder({ ...req, limitPrice: '1980' }, ctx());
    await Promise.all([first, second]);
    const nonces = standIn.ex.transactionApi.sendTx.mock.calls.map(([p]) => JSON.parse(p.tx_info).Nonce);
    expect(new Set(nonces).size).toBe(2);
  });
});
