// Key changes and revocations (type 8): the module builds the wallet text, the wallet signs
// it, and the signed change goes to the exchange.
import { TxType } from '../../trading/orderModel/enums';
import { sendAndConfirmTx, sendTxUnconfirmed } from '../send/sendAndConfirm';
import { runSigner, type RunSigner, type SignedTx, type SignerResult } from '../signer/signerCall';

interface KeySlotArgs {
  accountIndex: number;
  nonce: number;
  apiKeyIndex: number;
}

export interface PubKeyTransaction extends SignerResult {
  success: boolean;
  pk: string;
  pubKeySuccess: boolean;
  /** The wallet text for this change. */
  body: string;
}

export function getChangePubKeyTransaction({ accountIndex, nonce, apiKeyIndex }: KeySlotArgs): Promise<PubKeyTransaction> {
  return runSigner<PubKeyTransaction>('_getChangePubKeyTransaction', accountIndex, nonce, apiKeyIndex);
}

export function getRevokePubKeyTransaction({ accountIndex, nonce, apiKeyIndex }: KeySlotArgs): Promise<PubKeyTransaction> {
  return runSigner<PubKeyTransaction>('_getRevokePubKeyTransaction', accountIndex, nonce, apiKeyIndex);
}

/** Signed by the account's client in `run`'s signer: the key being registered. */
export async function sendChangePubKey(p: KeySlotArgs & { signature: string; skipConfirmation?: boolean }, run: RunSigner = runSigner) {
  const signed = await run<SignedTx>('_signChangePubKey', p.accountIndex, p.signature, p.nonce, p.apiKeyIndex);
  return p.skipConfirmation
    ? sendTxUnconfirmed(TxType.TxTypeL2ChangePubKey, signed)
    : sendAndConfirmTx(TxType.TxTypeL2ChangePubKey, signed);
}

/** A revocation is a key change to the all-zero key. */
export async function sendRevokePubKey(p: KeySlotArgs & { signature: string }) {
  const signed = await runSigner<SignedTx>('_signRevokePubKey', p.accountIndex, p.signature, p.nonce, p.apiKeyIndex);
  return sendAndConfirmTx(TxType.TxTypeL2ChangePubKey, signed);
}
