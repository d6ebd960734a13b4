import { SIGNER_CHAIN_ID } from '../keys/signerClient';

/** What the wallet signs to seed a new API key. */
export function accessMessage(nowMs: number = Date.now()): string {
  return `Access Quorlin account.\n\nOnly sign this message for a trusted client!\nChain ID: ${SIGNER_CHAIN_ID}\n\nTimestamp: ${nowMs}.`;
}
