// One wallet-signed transfer from a dialog: the wallet signs when asked, then the send. A transfer whose
// dialog closed while the wallet was asked is dropped with its signature: nothing is sent, and
// as the nonce is only reserved for the send, nothing is held either. When other transactions
// of the key took the signed nonce meanwhile, the wallet is asked again, a few times at most.
import { RouteType } from '../../trading/orderModel/accountEnums';
import { USDC_ASSET_ID } from '../../trading/referenceData/constants';
import type { TxRecord } from '../send/txResult';
import {
  prepareTransfer,
  sendTransfer,
  TransferNonceMovedError,
  type PreparedTransfer,
  type SignMessage,
  type TransferFields,
} from './transfers';

export const TRANSFER_CANCELLED = 'Transfer cancelled';
const WALLET_PROMPTS = 3;

/** The dialog was closed before the transfer went: the user needs no error for it. */
export const isTransferCancelled = (e: unknown) => e instanceof Error && e.message === TRANSFER_CANCELLED;

interface RunOptions {
  signMessage?: SignMessage;
  targetAddress?: string;
  /** Aborted when the dialog that asked for the transfer closes. */
  signal: AbortSignal;
}

/** Sent as a rollup transfer, or by `send` (the fast withdrawal sends the same prepared transfer). */
export async function runTransfer<T>(
  fields: TransferFields,
  opts: RunOptions & { send: (prepared: PreparedTransfer) => Promise<T> },
): Promise<T>;
export async function runTransfer(fields: TransferFields, opts: RunOptions): Promise<TxRecord>;
export async function runTransfer<T>(
  fields: TransferFields,
  opts: RunOptions & { send?: (prepared: PreparedTransfer) => Promise<T> },
): Promise<T | TxRecord> {
  for (let prompt = 1; ; prompt++) {
    if (opts.signal.aborted) throw new Error(TRANSFER_CANCELLED);
    const prepared = await prepareTransfer({ ...fields, signMessage: opts.signMessage, targetAddress: opts.targetAddress });
    if (opts.signal.aborted) throw new Error(TRANSFER_CANCELLED);
    try {
      return await (opts.send ? opts.send(prepared) : sendTransfer(prepared));
    } catch (error) {
      if (!(error instanceof TransferNonceMovedError) || prompt >= WALLET_PROMPTS) throw error;
    }
  }
}

/**
 * USDC from one side of the account to the other (`amount` in micro-USDC). Between one's own
 * sides nothing is charged; the wallet signs only when `signMessage` is given.
 */
export function runSelfTransfer(
  p: { accountIndex: number; from: RouteType; amount: number | string },
  opts: RunOptions,
): Promise<TxRecord> {
  const to = p.from === RouteType.Spot ? RouteType.Perps : RouteType.Spot;
  return runTransfer(
    {
      accountIndex: p.accountIndex,
      toAccountIndex: p.accountIndex,
      assetId: USDC_ASSET_ID,
      fromRouteType: p.from,
      toRouteType: to,
      assetAmount: p.amount,
      usdcFee: 0,
    },
    opts,
  );
}
