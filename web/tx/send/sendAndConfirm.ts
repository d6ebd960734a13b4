// Sends signed transactions and settles them with their executed result: on the stream's
// push for the hash, or by looking the hash up when no push came in time.
import { readErrorBody } from '../../api/runtime/errors';
import { CodedError } from '../../trading/orderModel/enums';
import { markAccepted, markExpiredUnrun } from '../nonce/fetchNextNonce';
import { transactionApi } from '../nonce/txApis';
import type { SignedTx } from '../signer/signerCall';
import { addTxListener, removeTxListener, type TxListener } from './txListeners';
import { isPending, judgeTxResult, reportTxError, streamTxError, type TxRecord } from './txResult';

export const CONFIRM_TIMEOUT_MS = 15_000;
/** After the first lookup found nothing, the hash is looked up again this often ... */
export const FOLLOW_UP_INTERVAL_MS = 15_000;
/** ... for this long after the send, then given up as "Tx Timeout". */
export const FOLLOW_UP_LIMIT_MS = 600_000;

const TX_TIMEOUT = 'Tx Timeout';
export const TX_STATE_UNKNOWN = 'Transaction sent; its result is not known yet';

/**
 * The exchange took the transaction but it was neither pushed nor found in time: it may still
 * execute, so this is no failure to retry. `settled` follows it to its end.
 */
export class TxStateUnknownError extends Error {
  override name = 'TxStateUnknownError';
  readonly pending = true;
  constructor(
    readonly txHash: string,
    readonly settled: Promise<TxRecord>,
  ) {
    super(TX_STATE_UNKNOWN);
    settled.catch(() => {});
  }
}

export const isTxStateUnknown = (e: unknown): e is TxStateUnknownError => e instanceof TxStateUnknownError;

async function lookUp(txHash: string): Promise<TxRecord> {
  return await transactionApi().tx({ by: 'hash', value: txHash });
}

/** A refused post as a coded error when the exchange said why, else the failure unchanged. */
export async function refusalError(
  failure: unknown,
  txHash: string,
  tags: (body: { code: number; message?: string }) => Record<string, unknown>,
): Promise<unknown> {
  let body: { code: number; message?: string };
  try {
    body = await readErrorBody(failure);
  } catch {
    return failure;
  }
  const error = new CodedError(String(body.message ?? ''), Number(body.code));
  reportTxError(error, txHash, tags(body));
  return error;
}

/**
 * Follows a transaction the first lookup did not settle: every push for its hash, and a
 * lookup every FOLLOW_UP_INTERVAL_MS until FOLLOW_UP_LIMIT_MS after `sentAt`.
 */
export function followTx(txHash: string, sentAt: number, judge: (record: TxRecord) => TxRecord): Promise<TxRecord> {
  return new Promise<TxRecord>((resolve, reject) => {
    let done = false;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const finish = (record: TxRecord) => {
      if (done) return;
      done = true;
      clearTimeout(timer);
      removeTxListener(listener);
      try {
        resolve(judge(record));
      } catch (error) {
        reject(error);
      }
    };
    const listener: TxListener = (pushed) => {
      const record = pushed as TxRecord;
      if (record.hash === txHash && !isPending(record)) finish(record);
    };
    const schedule = () => {
      const left = sentAt + FOLLOW_UP_LIMIT_MS - Date.now();
      if (left <= 0) {
        done = true;
        removeTxListener(listener);
        // Never found executed: it expired without running, so its nonce is free again.
        reject(markExpiredUnrun(reportTxError(TX_TIMEOUT, txHash)));
        return;
      }
      const followUp = async () => {
        try {
          const record = await lookUp(txHash);
          if (!isPending(record)) return finish(record);
        } catch {
          /* not known yet */
        }
        if (!done) schedule();
      };
      // A fault of the follow-up itself ends the wait rather than leaving the send pending forever.
      timer = setTimeout(
        () => {
          followUp().catch(reject);
        },
        Math.min(FOLLOW_UP_INTERVAL_MS, left),
      );
    };
    addTxListener(listener);
    schedule();
  });
}

/** The lookup at the confirmation deadline: a final record settles, anything else keeps following. */
async function settleByLookup(txHash: string, sentAt: number, judge: (record: TxRecord) => TxRecord): Promise<TxRecord> {
  let record: TxRecord | undefined;
  try {
    record = await lookUp(txHash);
  } catch {
    record = undefined;
  }
  if (record && !isPending(record)) return judge(record);
  reportTxError(TX_TIMEOUT, txHash);
  throw markAccepted(new TxStateUnknownError(txHash, followTx(txHash, sentAt, judge)));
}

function judgeOrThrow(txHash: string, fromStream: boolean) {
  return (record: TxRecord): TxRecord => {
    const { isSuccess, error } = judgeTxResult(record, txHash);
    if (isSuccess) return record;
    throw markAccepted(fromStream ? streamTxError(error!) : error!);
  };
}

/**
 * `onPosted` is told when the exchange has taken the post. A refused post does not tell it: the
 * sender first ends its nonce, so the transactions after it learn their nonces no longer fit.
 */
export function sendAndConfirmTx(txType: number, { txHash, txInfo }: SignedTx, onPosted?: () => void): Promise<TxRecord> {
  return new Promise<TxRecord>((resolve, reject) => {
    let done = false;
    const sentAt = Date.now();
    const settle = (run: () => TxRecord | Promise<TxRecord>) => {
      if (done) return;
      done = true;
      clearTimeout(timer);
      removeTxListener(listener);
      Promise.resolve()
        .then(run)
        .then(resolve, (error: unknown) => reject(error));
    };
    const timer = setTimeout(() => settle(() => settleByLookup(txHash, sentAt, judgeOrThrow(txHash, false))), CONFIRM_TIMEOUT_MS);
    // Registered before the post, so a push that overtakes the answer is not missed.
    const listener: TxListener = (pushed) => {
      const record = pushed as TxRecord;
      if (record.hash !== txHash || isPending(record)) return;
      settle(() => judgeOrThrow(txHash, true)(record));
    };
    addTxListener(listener);
    // Through a promise, so even a failure thrown at once clears the timer and the listener.
    Promise.resolve()
      .then(() => transactionApi().sendTx({ tx_type: txType, tx_info: txInfo, price_protection: false }))
      .then(() => onPosted?.())
      .catch(async (failure: unknown) => {
        if (done) return;
        done = true;
        clearTimeout(timer);
        removeTxListener(listener);
        reject(await refusalError(failure, txHash, (body) => ({ message: body.message })));
      });
  });
}

/** The post step of a reserved send: send and confirm, freeing the next nonce once taken. */
export const confirmed = (txType: number) => (signed: SignedTx, posted: () => void) => sendAndConfirmTx(txType, signed, posted);

/** Sends without waiting for execution; the caller follows the result some other way. */
export async function sendTxUnconfirmed(txType: number, { txHash, txInfo }: SignedTx) {
  try {
    return await transactionApi().sendTx({ tx_type: txType, tx_info: txInfo, price_protection: false });
  } catch (failure) {
    throw await refusalError(failure, txHash, (body) => {
      const tags: Record<string, unknown> = { message: body.message, code: body.code };
      if (body.code === 21504 || body.code === 21120) {
        // The transaction's fields help explain a refused signature; the report drops the signatures.
        try {
          Object.assign(tags, JSON.parse(txInfo) as Record<string, unknown>);
        } catch {
          /* not JSON: nothing to add */
        }
      }
      return tags;
    });
  }
}
