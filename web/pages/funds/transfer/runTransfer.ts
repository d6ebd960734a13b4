// One transfer from the dialogs: the wallet signs when asked, then the send. A transfer whose
// dialog closed while the wallet was asked is not sent, and its nonce goes back at once so
// later orders are not held behind it (a refused signature lets it go inside prepareTransfer).
import { prepareTransfer, releasePreparedTransfer, sendTransfer, type PreparedTransfer, type SignMessage, type TransferFields } from '../../../tx';

export const TRANSFER_CANCELLED = 'Transfer cancelled';

export async function runTransfer<T = unknown>(
  fields: TransferFields,
  opts: {
    signMessage?: SignMessage;
    targetAddress?: string;
    isCancelled: () => boolean;
    send?: (prepared: PreparedTransfer) => Promise<T>;
  },
): Promise<T> {
  const prepared = await prepareTransfer({ ...fields, signMessage: opts.signMessage, targetAddress: opts.targetAddress });
  if (opts.isCancelled()) {
    releasePreparedTransfer(prepared);
    throw new Error(TRANSFER_CANCELLED);
  }
  return (opts.send ?? (sendTransfer as unknown as (p: PreparedTransfer) => Promise<T>))(prepared);
}
