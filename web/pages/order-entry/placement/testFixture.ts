// A local stand-in for signing and the exchange that confirms every post it gets.
import { coreConfig } from '../../../core/init/coreConfig';
import { ACCOUNT } from './formFixture';
import { installFakeExchange, push } from '../../../tx/testing/fakeExchange';
import { installFakeSigner } from '../../../tx/testing/fakeSigner';
import type { PlacementUi, ToastHandle } from './placeOrder';

/** Signed create-order values by name, from the signer's argument list. */
export function decodeOrder(args: readonly unknown[], offset = 1) {
  const [marketIndex, , base, price, isAsk, type, tif, reduceOnly, trigger, expiry] = args.slice(offset, offset + 10);
  return {
    marketIndex,
    base: Number(base),
    price: Number(price),
    isAsk: Number(isAsk),
    type,
    tif,
    reduceOnly: Number(reduceOnly),
    trigger: Number(trigger),
    expiry,
  };
}

/**
 * Hashes name the nonce, so a post can be confirmed without knowing which placement made it.
 * `answer(nonce)` gives the pushed event information, or an error record for a refusal.
 */
export function installStandIn(answer: (nonce: number) => string = (n) => JSON.stringify({ i: 1000 + n })) {
  const ex = installFakeExchange();
  ex.setNonce(ACCOUNT, 0, 40);
  coreConfig.sha256 = { digest: async () => new Uint8Array([1]) };
  coreConfig.captureException = () => '';
  const signed = (args: unknown[]) => {
    const nonce = Number(args[args.length - 1]);
    return { txHash: `h-${nonce}`, txInfo: JSON.stringify({ Nonce: nonce }) };
  };
  const signer = installFakeSigner({ _signCreateOrder: signed, _signCreateGroupedOrders: signed });
  // Like the exchange, the next nonce moves on once a transaction is taken.
  let next = 40;
  const confirm = (nonce: number) => {
    next = Math.max(next, nonce + 1);
    ex.setNonce(ACCOUNT, 0, next);
    const info = answer(nonce);
    const failed = info.includes('"code"');
    queueMicrotask(() => push({ hash: `h-${nonce}`, status: failed ? 0 : 3, event_info: info }));
  };
  ex.transactionApi.sendTx.mockImplementation(async ({ tx_info }) => {
    confirm(JSON.parse(tx_info).Nonce);
    return { code: 200, tx_hash: '' };
  });
  ex.transactionApi.sendTxBatch.mockImplementation(async ({ tx_infos }) => {
    for (const info of JSON.parse(tx_infos) as string[]) confirm(JSON.parse(info).Nonce);
    return { code: 200 };
  });
  return { ex, signer };
}

export function recordingUi() {
  const events: unknown[][] = [];
  let n = 0;
  const ui: PlacementUi = {
    orderPending: () => (events.push(['pending']), `t${++n}`),
    orderPlaced: (id: ToastHandle, _r, orderId) => events.push(['placed', id, orderId]),
    scalePending: () => (events.push(['scalePending']), `t${++n}`),
    scaleSettled: (id, _p, outcome) => events.push(['scaleSettled', id, outcome]),
    failed: (id, error) => events.push(['failed', id, error]),
  };
  return { ui, events };
}

export { ACCOUNT, NOW, DAYS_28, book, setForm, resetStore } from './formFixture';
