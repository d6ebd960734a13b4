// One transfer from the dialogs: the wallet signs when asked, then the send. A transfer whose
// dialog closed while the wallet was asked is not sent, and its nonce goes back at once so
// later orders are not held behind it (a refused signature lets it go inside prepareTransfer).
import { prepareTransfer, releasePreparedTransfer, sendTransfer, type PreparedTransfer, type SignMessage, type TransferFields, type TxRecord } from '../../../tx';
import { RouteType } from '../../../trading/orderModel/accountEnums';
import { USDC_ASSET_ID } from '../../../trading/referenceData/constants';

export const TRANSFER_CANCELLED = 'Transfer cancelled';

interface RunOptions {
  signMessage?: SignMessage;
  targetAddress?: string;
  isCancelled: () => boolean;
}

/** Sent as a rollup transfer, or by `send` (the fast withdrawal sends the same prepared transfer). */
export async function runTransfer<T>(fields: TransferFields, opts: RunOptions & { send: (prepared: PreparedTransfer) => Promise<T> }): Promise<T>;
export async function runTransfer(fields: TransferFields, opts: RunOptions): Promise<TxRecord>;
export async function runTransfer<T>(
  fields: TransferFields,
  opts: RunOptions & { send?: (prepared: PreparedTransfer) => Promise<T> },
): Promise<T | TxRecord> {
  const prepared = await prepareTransfer({ ...fields, signMessage: opts.signMessage, targetAddress: opts.targetAddress });
  if (opts.isCancelled()) {
    releasePreparedTransfer(prepared);
    throw new Error(TRANSFER_CANCELLED);
  }
  return opts.send ? opts.send(prepared) : sendTransfer(prepared);
}

/**
 * USDC from one side of the account to the other (`amount` in micro-USDC). Between one's own
 * sides nothing is charged; the wallet signs only when `signMessage` is given.
 */
export function runSelfTransfer(p: { accountIndex: number; from: RouteType; amount: number | string }, opts: RunOptions): Promise<TxRecord> {
  const to = p.from === RouteType.Spot ? RouteType.Perps : RouteType.Spot;
  return runTransfer(
    { accountIndex: p.accountIndex, toAccountIndex: p.accountIndex, assetId: USDC_ASSET_ID, fromRouteType: p.from, toRouteType: to, assetAmount: p.amount, usdcFee: 0 },
    opts,
  );
}
