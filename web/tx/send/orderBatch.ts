// A batch of order operations: one nonce fetch, consecutive nonces, one post (in the key's
// nonce order), and a result per operation in operation order, however the pushes arrive.
import { TxType } from '../../trading/orderModel/enums';
import { isExpiredUnrun, reserveNonce, settleAfterFailure } from '../nonce/fetchNextNonce';
import type { NonceReservation } from '../nonce/nonceBook';
import { nextClientOrderIndex } from '../nonce/clientOrderIndex';
import { transactionApi } from '../nonce/txApis';
import {
  signCancelOrder,
  signCreateOrder,
  signModifyOrder,
  type CancelOrderParams,
  type ModifyOrderParams,
  type NewOrderParams,
} from '../builders/orderSigning';
import { reportError } from '../report/safeReport';
import type { SignedTx } from '../signer/signerCall';
import { CONFIRM_TIMEOUT_MS, followTx, refusalError, TxStateUnknownError } from './sendAndConfirm';
import { addTxListener, removeTxListener, type TxListener } from './txListeners';
import { isPending, judgeTxResult, type TxRecord } from './txResult';

export type BatchOperation =
  | { type: 'create'; params: Omit<NewOrderParams, 'accountIndex'> }
  | { type: 'cancel'; params: Omit<CancelOrderParams, 'accountIndex'> }
  | { type: 'modify'; params: Omit<ModifyOrderParams, 'accountIndex'> };

export type BatchResult = TxRecord | Error;

async function signOperation(accountIndex: number, op: BatchOperation, nonce: number): Promise<[TxType, SignedTx]> {
  switch (op.type) {
    case 'create': {
      const clientOrderIndex = await nextClientOrderIndex();
      return [TxType.TxTypeL2CreateOrder, await signCreateOrder({ ...op.params, accountIndex, clientOrderIndex, nonce })];
    }
    case 'cancel':
      return [TxType.TxTypeL2CancelOrder, await signCancelOrder({ ...op.params, accountIndex, nonce })];
    case 'modify':
      return [TxType.TxTypeL2ModifyOrder, await signModifyOrder({ ...op.params, accountIndex, nonce })];
  }
}

function judged(record: TxRecord, hash: string): BatchResult {
  try {
    const { isSuccess, error } = judgeTxResult(record, hash);
    return isSuccess ? record : error!;
  } catch (error) {
    return error as Error;
  }
}

interface SignedBatch {
  reservation: NonceReservation;
  types: number[];
  infos: string[];
  hashes: string[];
}

/** Signs the whole batch on consecutive nonces and waits its turn; signs again if they went stale. */
async function signBatch(accountIndex: number, operations: readonly BatchOperation[]): Promise<SignedBatch> {
  for (;;) {
    const reservation = await reserveNonce({ accountIndex }, operations.length);
    const batch: SignedBatch = { reservation, types: [], infos: [], hashes: [] };
    try {
      for (const [i, op] of operations.entries()) {
        const [type, signed] = await signOperation(accountIndex, op, reservation.nonce + i);
        batch.types.push(type);
        batch.infos.push(signed.txInfo);
        batch.hashes.push(signed.txHash);
      }
      await reservation.turn();
    } catch (error) {
      reservation.settle(false);
      throw error;
    }
    if (!reservation.stale) return batch;
    reservation.settle(false);
  }
}

export async function sendOrderBatch(accountIndex: number, operations: readonly BatchOperation[]): Promise<BatchResult[]> {
  const { reservation, types, infos, hashes } = await signBatch(accountIndex, operations);
  const results = new Map<string, BatchResult>();
  const sentAt = Date.now();
  let listener: TxListener = () => {};
  let timer: ReturnType<typeof setTimeout> | undefined;
  const inOrder = () => hashes.map((h) => results.get(h)!);

  const settled = new Promise<BatchResult[]>((resolve, reject) => {
    listener = (pushed) => {
      const record = pushed as TxRecord;
      if (!hashes.includes(record.hash) || results.has(record.hash) || isPending(record)) return;
      results.set(record.hash, judged(record, record.hash));
      if (results.size === hashes.length) {
        clearTimeout(timer);
        removeTxListener(listener);
        resolve(inOrder());
      }
    };
    const lookUpRest = async () => {
      removeTxListener(listener);
      for (const hash of hashes) {
        if (results.has(hash)) continue;
        try {
          const record = await transactionApi().tx({ by: 'hash', value: hash });
          if (!isPending(record)) {
            results.set(hash, judged(record, hash));
            continue;
          }
        } catch {
          /* not known yet */
        }
        const follow = followTx(hash, sentAt, (r) => {
          const outcome = judged(r, hash);
          if (outcome instanceof Error) throw outcome;
          return outcome;
        });
        results.set(hash, new TxStateUnknownError(hash, follow));
      }
      return inOrder();
    };
    // A fault of the deadline's lookups fails the batch rather than leaving it pending forever.
    timer = setTimeout(() => {
      lookUpRest().then(resolve, reject);
    }, CONFIRM_TIMEOUT_MS);
    addTxListener(listener);
    Promise.resolve()
      .then(() => transactionApi().sendTxBatch({ tx_types: JSON.stringify(types), tx_infos: JSON.stringify(infos) }))
      .then(reservation.posted)
      .catch(async (failure: unknown) => {
        clearTimeout(timer);
        removeTxListener(listener);
        reject(await refusalError(failure, JSON.stringify(hashes), (body) => ({ message: body.message })));
      });
  });

  try {
    const list = await settled;
    // As for single sends: members still pending keep their nonces but must not hold up the
    // next post of the key (the batch post itself may not have answered yet).
    reservation.posted();
    const pending = list.filter((r): r is TxStateUnknownError => r instanceof TxStateUnknownError);
    if (pending.length === 0) reservation.settle(true);
    else
      Promise.allSettled(pending.map((p) => p.settled))
        .then((ends) => {
          // A member that expired unrun leaves the batch's nonces in doubt: ask the exchange.
          if (ends.some((e) => e.status === 'rejected' && isExpiredUnrun(e.reason))) reservation.resync();
          else reservation.settle(true);
        })
        .catch((error: unknown) => reportError(error, { type: 'batch_nonce_settle' }));
    return list;
  } catch (error) {
    settleAfterFailure(reservation, error);
    throw error;
  }
}
