// The API-key seeds are credentials: at rest they are sealed with AES-GCM under a
// non-extractable Web Crypto key that lives in IndexedDB, so the stored text alone
// reveals nothing and script code can use the key but never read it.
import { z } from 'zod';
import { getItem, removeItem, setItem } from './localStore';
import { NOT_FOUND, type StoredValue } from './storedValue';
import { STORAGE_KEYS } from './keys';

export interface StoredApiKey {
  pk: string;
  seed: string;
}
/** Account index (decimal text) -> the account's registered API key. */
export type StoredSignatures = Record<string, StoredApiKey>;

const signaturesSchema = z.record(z.string().regex(/^-?\d+$/), z.object({ pk: z.string(), seed: z.string() }));
const sealedSchema = z.object({ v: z.literal(1), iv: z.string(), ct: z.string() });

const DB_NAME = 'quorlin-vault';
const DB_STORE = 'keys';
const KEY_ID = STORAGE_KEYS.signature;

function openDb(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DB_NAME, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(DB_STORE);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function idb<T>(mode: IDBTransactionMode, run: (store: IDBObjectStore) => IDBRequest): Promise<T> {
  return openDb().then(
    (db) =>
      new Promise<T>((resolve, reject) => {
        const tx = db.transaction(DB_STORE, mode);
        const request = run(tx.objectStore(DB_STORE));
        tx.oncomplete = () => {
          db.close();
          resolve(request.result as T);
        };
        tx.onerror = () => {
          db.close();
          reject(tx.error);
        };
      }),
  );
}

async function vaultKey(create: boolean): Promise<CryptoKey | null> {
  const existing = await idb<CryptoKey | undefined>('readonly', (s) => s.get(KEY_ID));
  if (existing || !create) return existing ?? null;
  const key = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, ['encrypt', 'decrypt']);
  await idb('readwrite', (s) => s.put(key, KEY_ID));
  return key;
}

const toBase64 = (bytes: Uint8Array) => btoa(String.fromCharCode(...bytes));
const fromBase64 = (text: string) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));

async function seal(signatures: StoredSignatures): Promise<string> {
  const key = (await vaultKey(true))!;
  const iv = crypto.getRandomValues(new Uint8Array(12));
  const plain = new TextEncoder().encode(JSON.stringify(signatures));
  const ct = new Uint8Array(await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, plain));
  return JSON.stringify({ v: 1, iv: toBase64(iv), ct: toBase64(ct) });
}

async function unseal(text: string): Promise<StoredValue<StoredSignatures>> {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return NOT_FOUND;
  }
  const sealed = sealedSchema.safeParse(parsed);
  if (!sealed.success) {
    // A clear-text map (written by hand or by an older build) is sealed at once.
    const clear = signaturesSchema.safeParse(parsed);
    if (!clear.success) return NOT_FOUND;
    setItem(STORAGE_KEYS.signature, await seal(clear.data));
    return { found: true, value: clear.data };
  }
  const key = await vaultKey(false);
  if (!key) return NOT_FOUND;
  try {
    const plain = await crypto.subtle.decrypt(
      { name: 'AES-GCM', iv: fromBase64(sealed.data.iv) },
      key,
      fromBase64(sealed.data.ct),
    );
    const value = signaturesSchema.safeParse(JSON.parse(new TextDecoder().decode(plain)));
    return value.success ? { found: true, value: value.data } : NOT_FOUND;
  } catch {
    return NOT_FOUND;
  }
}

// Read-modify-write sequences must not interleave.
let queue: Promise<unknown> = Promise.resolve();
function serial<T>(work: () => Promise<T>): Promise<T> {
  const next = queue.then(work, work);
  queue = next.catch(() => undefined);
  return next;
}

async function readUnlocked(): Promise<StoredValue<StoredSignatures>> {
  const text = getItem(STORAGE_KEYS.signature);
  if (text === null) return NOT_FOUND;
  try {
    return await unseal(text);
  } catch {
    return NOT_FOUND;
  }
}

export function readStoredSignature(): Promise<StoredValue<StoredSignatures>> {
  return serial(readUnlocked);
}

export function writeStoredSignature(signatures: StoredSignatures): Promise<void> {
  return serial(async () => setItem(STORAGE_KEYS.signature, await seal(signatures)));
}

/** With an account index only that account's key goes; without one the whole map. */
export function clearStoredSignature(accountIndex?: number): Promise<void> {
  if (accountIndex === undefined) return serial(async () => removeItem(STORAGE_KEYS.signature));
  return serial(async () => {
    const stored = await readUnlocked();
    if (!stored.found || !(String(accountIndex) in stored.value)) return;
    const rest = { ...stored.value };
    delete rest[String(accountIndex)];
    if (Object.keys(rest).length === 0) removeItem(STORAGE_KEYS.signature);
    else setItem(STORAGE_KEYS.signature, await seal(rest));
  });
}
