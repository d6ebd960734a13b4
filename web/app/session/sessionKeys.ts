// The API keys made on this page, kept in memory for the page's lifetime whether or not the
// user chose to be remembered (the device link hands over the session's own key). The newest
// key of an account wins: one made or received on this page beats an older stored one, and the
// key the exchange lists beats any other we hold.
import { clearStoredSignature, readStoredSignature, writeStoredSignature, type StoredApiKey } from '../../core/storage/signatureVault';

const pageKeys = new Map<number, StoredApiKey>();

export function forgetSessionKeys(): void {
  pageKeys.clear();
}

const samePk = (a: string, b: string) => a.replace(/^0x/i, '').toLowerCase() === b.replace(/^0x/i, '').toLowerCase();

/**
 * The account's key: with a public key, the one of ours that matches it (what the exchange or the
 * signer holds: the newest registration, even one made in another tab); without, this page's
 * newest, then the sealed store.
 */
export async function findAccountKey(accountIndex: number, pk?: string): Promise<StoredApiKey | null> {
  const fits = (key: StoredApiKey | undefined): key is StoredApiKey => !!key && (pk === undefined || samePk(key.pk, pk));
  const fresh = pageKeys.get(accountIndex);
  if (fits(fresh)) return fresh;
  const stored = await readStoredSignature();
  const entry = stored.found ? stored.value[String(accountIndex)] : undefined;
  return fits(entry) ? entry : null;
}

/** Adds or replaces one account's entry of "signature_v5", keeping the others; the page uses it too. */
export async function rememberAccountKey(accountIndex: number, key: StoredApiKey): Promise<void> {
  pageKeys.set(accountIndex, key);
  const stored = await readStoredSignature();
  await writeStoredSignature({ ...(stored.found ? stored.value : {}), [String(accountIndex)]: key });
}

/**
 * A freshly authenticated key: the page keeps it; "Remember me" stores it, and without it any
 * stored key of the account goes, so no older seed outlives the session's own.
 */
export async function adoptAccountKey(accountIndex: number, key: StoredApiKey, remember: boolean): Promise<void> {
  if (remember) return rememberAccountKey(accountIndex, key);
  pageKeys.set(accountIndex, key);
  await clearStoredSignature(accountIndex);
}

/**
 * A refreshed key of this device's slot: the page uses it, and it is stored only where the key
 * it replaces was, so a session without "Remember me" writes no seed.
 */
export async function replaceAccountKey(accountIndex: number, key: StoredApiKey): Promise<void> {
  pageKeys.set(accountIndex, key);
  const stored = await readStoredSignature();
  if (stored.found && stored.value[String(accountIndex)]) await writeStoredSignature({ ...stored.value, [String(accountIndex)]: key });
}
