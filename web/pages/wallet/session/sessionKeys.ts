// The API keys made on this page, kept in memory for the page's lifetime whether or not the
// user chose to be remembered (the device link hands over the session's own key).
import { readStoredSignature, writeStoredSignature, type StoredApiKey } from '../../../core/storage/signatureVault';

const pageKeys = new Map<number, StoredApiKey>();

export function keepSessionKey(accountIndex: number, key: StoredApiKey): void {
  pageKeys.set(accountIndex, key);
}

export function forgetSessionKeys(): void {
  pageKeys.clear();
}

/** The account's key: the sealed store first, then this page's memory. */
export async function findAccountKey(accountIndex: number): Promise<StoredApiKey | null> {
  const stored = await readStoredSignature();
  const entry = stored.found ? stored.value[String(accountIndex)] : undefined;
  return entry ?? pageKeys.get(accountIndex) ?? null;
}

/** Adds or replaces one account's entry of "signature_v5", keeping the others. */
export async function rememberAccountKey(accountIndex: number, key: StoredApiKey): Promise<void> {
  const stored = await readStoredSignature();
  await writeStoredSignature({ ...(stored.found ? stored.value : {}), [String(accountIndex)]: key });
}
