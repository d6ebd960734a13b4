// Transfers, fast withdrawals and leases: a wallet signs the module's transfer text, and the
// transfer is then signed with the very nonce that text shows (one fetch, held reserved).
import { TxType } from '../../trading/orderModel/enums';
import type { RouteType } from '../../trading/orderModel/accountEnums';
import { getSigningApiKeyIndex } from '../keys/apiKeySlot';
import { reserveNonce, settleAfterFailure } from '../nonce/fetchNextNonce';
import type { NonceReservation } from '../nonce/nonceBook';
import { accountApi, bridgeApi } from '../nonce/txApis';
import { sendAndConfirmTx } from '../send/sendAndConfirm';
import type { TxRecord } from '../send/txResult';
import { runSigner, type SignedTx, type SignerResult } from '../signer/signerCall';

export const FAILED_TO_SIGN_MESSAGE = 'Failed to sign message';
const MEMO_BYTES = 32;
/** A prepared transfer keeps its nonce reserved this long for the send that should follow. */
export const PREPARED_NONCE_HOLD_MS = 120_000;

export type SignMessage = (message: string) => Promise<string | null | undefined>;

export interface TransferFields {
  accountIndex: number;
  toAccountIndex: number;
  assetId: number;
  fromRouteType: RouteType;
  toRouteType: RouteType;
  assetAmount: number | string;
  usdcFee: number | string;
}

export interface PreparedTransfer extends TransferFields {
  /** The wallet's signature of the transfer text, or "" when no wallet signed. */
  signature: string;
  memo: number[] | undefined;
  /** The nonce and slot the wallet text shows; the send signs with exactly these. */
  nonce: number;
  apiKeyIndex: number;
}

/** 32 bytes: the address's bytes as written, then zeros. One leading "0x" is not part of it. */
export function addressMemo(address: string): number[] {
  const hex = /^0x/i.test(address) ? address.slice(2) : address;
  if (!/^([0-9a-fA-F]{2})*$/.test(hex) || hex.length > MEMO_BYTES * 2) throw new Error(`invalid memo address: ${address}`);
  const memo = new Array<number>(MEMO_BYTES).fill(0);
  for (let i = 0; i < hex.length / 2; i++) memo[i] = parseInt(hex.slice(2 * i, 2 * i + 2), 16);
  return memo;
}

const held = new Map<string, { reservation: NonceReservation; timer: ReturnType<typeof setTimeout> }>();
const holdKey = (accountIndex: number, apiKeyIndex: number, nonce: number) => `${accountIndex}:${apiKeyIndex}:${nonce}`;

function hold(reservation: NonceReservation): void {
  const key = holdKey(reservation.accountIndex, reservation.apiKeyIndex, reservation.nonce);
  // A transfer never sent lets its nonce go; the sends queued behind it take fresh nonces.
  const timer = setTimeout(() => {
    held.delete(key);
    reservation.resync();
  }, PREPARED_NONCE_HOLD_MS);
  held.set(key, { reservation, timer });
}

function takeHeld(p: Pick<PreparedTransfer, 'accountIndex' | 'apiKeyIndex' | 'nonce'>): NonceReservation | undefined {
  const key = holdKey(p.accountIndex, p.apiKeyIndex, p.nonce);
  const entry = held.get(key);
  if (!entry) return undefined;
  held.delete(key);
  clearTimeout(entry.timer);
  return entry.reservation;
}

/**
 * Lets a prepared transfer's nonce go at once, for a transfer that will not be sent (its dialog
 * was closed): the sends waiting behind it go ahead with fresh nonces. Does nothing for a
 * transfer already sent or released.
 */
export function releasePreparedTransfer(p: Pick<PreparedTransfer, 'accountIndex' | 'apiKeyIndex' | 'nonce'>): void {
  takeHeld(p)?.resync();
}

export async function prepareTransfer(
  p: TransferFields & { targetAddress?: string; signMessage?: SignMessage },
): Promise<PreparedTransfer> {
  const reservation = await reserveNonce({ accountIndex: p.accountIndex, apiKeyIndex: getSigningApiKeyIndex() });
  const { nonce, apiKeyIndex } = reservation;
  try {
    const memo = p.targetAddress ? addressMemo(p.targetAddress) : undefined;
    const { body } = await runSigner<SignerResult & { body: string }>(
      '_getTransferTransaction', p.accountIndex, nonce, apiKeyIndex, p.toAccountIndex, p.assetId, p.fromRouteType, p.toRouteType, p.assetAmount, p.usdcFee, memo,
    );
    let signature = '';
    if (p.signMessage) {
      signature = (await p.signMessage(body)) ?? '';
      if (!signature) throw new Error(FAILED_TO_SIGN_MESSAGE);
    }
    hold(reservation);
    const { accountIndex, toAccountIndex, assetAmount, assetId, fromRouteType, toRouteType, usdcFee } = p;
    return { accountIndex, toAccountIndex, assetAmount, assetId, fromRouteType, toRouteType, usdcFee, signature, memo, nonce, apiKeyIndex };
  } catch (error) {
    reservation.settle(false);
    throw error;
  }
}

export interface SignTransferArgs extends TransferFields {
  signature: string;
  nonce: number;
  apiKeyIndex: number;
  memo?: number[];
}

export function signTransfer(p: SignTransferArgs): Promise<SignedTx> {
  return runSigner<SignedTx>(
    '_signTransfer', p.accountIndex, p.signature, p.nonce, p.apiKeyIndex, p.toAccountIndex, p.assetId, p.fromRouteType, p.toRouteType, p.assetAmount, p.usdcFee, p.memo,
  );
}

/**
 * Signs with the prepared nonce; while its reservation is still held the post waits its turn
 * in the key's nonce order, and the reservation ends with the send. The nonce is part of what
 * the wallet signed, so unlike other sends a transfer is never signed again with a fresh one:
 * if its nonce went stale meanwhile, the exchange's answer tells.
 */
async function withPreparedNonce<T>(p: PreparedTransfer, run: (signed: SignedTx, posted: () => void) => Promise<T>): Promise<T> {
  const reservation = takeHeld(p);
  const posted = () => reservation?.posted();
  try {
    const signed = await signTransfer(p);
    await reservation?.turn();
    const result = await run(signed, posted);
    reservation?.settle(true);
    return result;
  } catch (error) {
    if (reservation) settleAfterFailure(reservation, error);
    throw error;
  } finally {
    posted();
  }
}

export function sendTransfer(p: PreparedTransfer): Promise<TxRecord> {
  return withPreparedNonce(p, (signed, posted) => sendAndConfirmTx(TxType.TxTypeL2Transfer, signed, posted));
}

export function sendFastWithdraw(p: PreparedTransfer & { toAddress: string }) {
  return withPreparedNonce(p, (signed) => bridgeApi().fastwithdraw({ tx_info: signed.txInfo, to_address: p.toAddress }));
}

export function sendQrnLease(p: PreparedTransfer & { leaseAmountBase: number | string; durationDays: number }) {
  return withPreparedNonce(p, (signed) =>
    accountApi().qrnLease({ tx_info: signed.txInfo, lease_amount: p.leaseAmountBase, duration_days: p.durationDays } as never),
  );
}
