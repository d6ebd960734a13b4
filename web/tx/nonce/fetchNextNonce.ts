// Next nonces of an account and key slot: asked of the exchange, reserved in the page.
import { getSigningApiKeyIndex } from '../keys/apiKeySlot';
import { memberOf } from '../../core/memberOf';
import { NonceBook, type NonceReservation } from './nonceBook';
import { transactionApi } from './txApis';

export interface NonceTarget {
  accountIndex: number;
  /** Default: the slot in use. */
  apiKeyIndex?: number;
}

async function askExchange(accountIndex: number, apiKeyIndex: number): Promise<number> {
  const { nonce } = await transactionApi().nextNonce({ account_index: accountIndex, api_key_index: apiKeyIndex });
  return nonce;
}

export const nonceBook = new NonceBook(askExchange);

const slotOf = (target: NonceTarget) => target.apiKeyIndex ?? getSigningApiKeyIndex();

/** The next nonce, counting this page's transactions the exchange has not seen yet. */
export function fetchNextNonce(target: NonceTarget): Promise<number> {
  return nonceBook.peek(target.accountIndex, slotOf(target));
}

export function reserveNonce(target: NonceTarget, count = 1): Promise<NonceReservation> {
  return nonceBook.reserve(target.accountIndex, slotOf(target), count);
}

/** Reserves `nonce` while it is still the key's next one; undefined once another took it. */
export function reserveExactNonce(target: NonceTarget, nonce: number): Promise<NonceReservation | undefined> {
  return nonceBook.reserveExactly(target.accountIndex, slotOf(target), nonce);
}

// Failures that came after the exchange accepted the transaction: its nonce is spent.
const afterAcceptance = new WeakSet<object>();
// Transactions the exchange took but let expire without running: their nonces are free again.
const expiredUnrun = new WeakSet<object>();

export function markAccepted<E>(error: E): E {
  if (error && typeof error === 'object') afterAcceptance.add(error);
  return error;
}

export function markExpiredUnrun<E>(error: E): E {
  if (error && typeof error === 'object') expiredUnrun.add(error);
  return error;
}

export const isExpiredUnrun = (e: unknown) => !!e && typeof e === 'object' && expiredUnrun.has(e);

/** The exchange's refusal of a nonce that is not the key's next one. */
const INVALID_NONCE_CODE = 21104;
const isNonceRefusal = (e: unknown) => Number(memberOf(e, 'code')) === INVALID_NONCE_CODE;

/** A failure whose transaction the exchange may still run; its nonce stays reserved until then. */
interface StillPending {
  settled: Promise<unknown>;
}
const isStillPending = (e: unknown): e is StillPending => !!e && typeof e === 'object' && (e as StillPending).settled instanceof Promise;

/**
 * Ends a reservation whose send failed. A failure before the exchange took the transaction
 * (signing, a refused post, a lost request) gives the nonces back, and a refused nonce makes
 * the exchange's count the page's again; a transaction still pending keeps them until it
 * settles, unless it then expires without running; anything else spends them.
 */
export function settleAfterFailure(reservation: NonceReservation, error: unknown): void {
  if (isStillPending(error)) {
    error.settled.then(
      () => reservation.settle(true),
      (end: unknown) => (isExpiredUnrun(end) ? reservation.resync() : reservation.settle(true)),
    );
  } else if (isNonceRefusal(error) && !afterAcceptance.has(error as object)) {
    reservation.resync();
  } else {
    reservation.settle(afterAcceptance.has(error as object));
  }
}

/** What `postOnReservation` answers when the key's nonces were handed out afresh meanwhile. */
export const STALE_RESERVATION = Symbol('stale reservation');

/**
 * One send on a reservation: signs at once, posts in the key's nonce order, and ends the
 * reservation by the send's outcome. `post` calls `posted` once the exchange has taken the post,
 * so the next nonce need not wait for this one's confirmation. When an earlier nonce of the key
 * fell through while this one waited, nothing is posted and the answer is `STALE_RESERVATION`.
 */
export async function postOnReservation<S, T>(
  reservation: NonceReservation,
  sign: (nonce: number, apiKeyIndex: number) => Promise<S>,
  post: (signed: S, posted: () => void) => Promise<T>,
): Promise<T | typeof STALE_RESERVATION> {
  let signed: S;
  try {
    signed = await sign(reservation.nonce, reservation.apiKeyIndex);
    await reservation.turn();
  } catch (error) {
    reservation.settle(false);
    throw error;
  }
  if (reservation.stale) {
    reservation.settle(false);
    return STALE_RESERVATION;
  }
  try {
    const result = await post(signed, reservation.posted);
    reservation.settle(true);
    return result;
  } catch (error) {
    settleAfterFailure(reservation, error);
    throw error;
  } finally {
    // A pending transaction keeps its nonces but must not hold up the next post.
    reservation.posted();
  }
}

/** Runs one send with freshly reserved nonces, signing again with new ones whenever they went stale. */
export async function withReservedNonce<S, T>(
  target: NonceTarget,
  sign: (nonce: number, apiKeyIndex: number) => Promise<S>,
  post: (signed: S, posted: () => void) => Promise<T>,
  count = 1,
): Promise<T> {
  for (;;) {
    const outcome = await postOnReservation(await reserveNonce(target, count), sign, post);
    if (outcome !== STALE_RESERVATION) return outcome;
  }
}
