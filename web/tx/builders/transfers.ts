// Transfers, fast withdrawals and leases: a wallet signs the module's transfer text, which
// shows the nonce. That nonce is only looked at before the prompt and reserved once the wallet
// has answered, so a prompt left open holds up no other transaction of the key.
import { TxType } from '../../trading/orderModel/enums';
import type { RouteType } from '../../trading/orderModel/accountEnums';
import { getSigningApiKeyIndex } from '../keys/apiKeySlot';
import { fetchNextNonce, postOnReservation, reserveExactNonce, STALE_RESERVATION, withReservedNonce } from '../nonce/fetchNextNonce';
import { accountApi, bridgeApi } from '../nonce/txApis';
import { sendAndConfirmTx } from '../send/sendAndConfirm';
import type { TxRecord } from '../send/txResult';
import { runSigner, type SignedTx, type SignerResult } from '../signer/signerCall';

export const FAILED_TO_SIGN_MESSAGE = 'Failed to sign message';
const MEMO_BYTES = 32;
/**
 * The wallet signed a nonce that another transaction of the key has taken meanwhile (or that
 * fell through): nothing was sent, and the transfer needs the wallet's signature again.
 */
export const TRANSFER_NONCE_MOVED = "The transfer's nonce was used by another transaction; sign it again";

export class TransferNonceMovedError extends Error {
  constructor() {
    super(TRANSFER_NONCE_MOVED);
    this.name = 'TransferNonceMovedError';
  }
}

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
  /** The nonce and slot the text shows; a wallet-signed send signs with exactly these. */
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

export async function prepareTransfer(
  p: TransferFields & { targetAddress?: string; signMessage?: SignMessage },
): Promise<PreparedTransfer> {
  const apiKeyIndex = getSigningApiKeyIndex();
  const nonce = await fetchNextNonce({ accountIndex: p.accountIndex, apiKeyIndex });
  const memo = p.targetAddress ? addressMemo(p.targetAddress) : undefined;
  const { body } = await runSigner<SignerResult & { body: string }>(
    '_getTransferTransaction',
    p.accountIndex,
    nonce,
    apiKeyIndex,
    p.toAccountIndex,
    p.assetId,
    p.fromRouteType,
    p.toRouteType,
    p.assetAmount,
    p.usdcFee,
    memo,
  );
  let signature = '';
  if (p.signMessage) {
    signature = (await p.signMessage(body)) ?? '';
    if (!signature) throw new Error(FAILED_TO_SIGN_MESSAGE);
  }
  const { accountIndex, toAccountIndex, assetAmount, assetId, fromRouteType, toRouteType, usdcFee } = p;
  return { accountIndex, toAccountIndex, assetAmount, assetId, fromRouteType, toRouteType, usdcFee, signature, memo, nonce, apiKeyIndex };
}

export interface SignTransferArgs extends TransferFields {
  signature: string;
  nonce: number;
  apiKeyIndex: number;
  memo?: number[];
}

export function signTransfer(p: SignTransferArgs): Promise<SignedTx> {
  return runSigner<SignedTx>(
    '_signTransfer',
    p.accountIndex,
    p.signature,
    p.nonce,
    p.apiKeyIndex,
    p.toAccountIndex,
    p.assetId,
    p.fromRouteType,
    p.toRouteType,
    p.assetAmount,
    p.usdcFee,
    p.memo,
  );
}

/**
 * Reserves the nonce only now. Without a wallet signature nothing pins it, and the transfer is
 * signed with whatever the key has next, like any send. A wallet-signed transfer is signed with
 * exactly the nonce its text showed: when another transaction took that nonce while the wallet
 * was asked, or an earlier one fell through so it would leave a gap, nothing is sent and the
 * caller learns it by a `TransferNonceMovedError`.
 */
async function withPreparedNonce<T>(p: PreparedTransfer, run: (signed: SignedTx, posted: () => void) => Promise<T>): Promise<T> {
  const target = { accountIndex: p.accountIndex, apiKeyIndex: p.apiKeyIndex };
  if (!p.signature) return withReservedNonce(target, (nonce, apiKeyIndex) => signTransfer({ ...p, nonce, apiKeyIndex }), run);
  const reservation = await reserveExactNonce(target, p.nonce);
  if (!reservation) throw new TransferNonceMovedError();
  const outcome = await postOnReservation(reservation, () => signTransfer(p), run);
  if (outcome === STALE_RESERVATION) throw new TransferNonceMovedError();
  return outcome;
}

export function sendTransfer(p: PreparedTransfer): Promise<TxRecord> {
  return withPreparedNonce(p, (signed, posted) => sendAndConfirmTx(TxType.TxTypeL2Transfer, signed, posted));
}

export function sendFastWithdraw(p: PreparedTransfer & { toAddress: string }) {
  return withPreparedNonce(p, (signed) => bridgeApi().fastwithdraw({ tx_info: signed.txInfo, to_address: p.toAddress }));
}

export function sendQrnLease(p: PreparedTransfer & { leaseAmountBase: number | string; durationDays: number }) {
  return withPreparedNonce(p, (signed) =>
    accountApi().qrnLease({ tx_info: signed.txInfo, lease_amount: p.leaseAmountBase, duration_days: p.durationDays }),
  );
}
