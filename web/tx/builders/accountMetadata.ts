// Account name and description: a signed REST call, not a rollup transaction.
import { transactionApi } from '../nonce/txApis';

export function saveAccountMetadata(p: { targetAccountIndex: number; masterAccountIndex: number; name: string; description: string }) {
  return transactionApi().setAccountMetadata({
    target_account_index: p.targetAccountIndex,
    master_account_index: p.masterAccountIndex,
    metadata: JSON.stringify({ name: p.name, description: p.description }),
    api_key_index: 0,
  });
}
