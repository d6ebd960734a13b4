// The API-key seeds are credentials: at rest they are sealed with AES-GCM, so the stored text
// alone reveals nothing. Where the sealing key lives decides what else is safe: in the desktop
// host it is kept by the desktop's secret store, outside the web profile; where that store does
// not answer, remembered keys stay in memory for the session and never reach the disk.
import * as z from 'zod/v4-mini';
import { browserVaultKey } from './browserVaultKey';
import { getItem, removeItem, setItem } from './localStore';
import { NOT_FOUND, type StoredValue } from './storedValue';
import { STORAGE_KEYS } from './keys';
import type { VaultKeyStore } from './vaultKeyStore';

export interface StoredApiKey {
  pk: string;
  seed: string;
}
/** Account index (decimal text) -> the account's registered API key. */
export type StoredSignatures = Record<string, StoredApiKey>;

/** How remembered keys are kept: sealed in this browser's profile, sealed under the desktop's secret store, or in memory for this session only. */
export type SealingMode = 'browser' | 'host' | 'memory';

const signaturesSchema = z.record(z.string().check(z.regex(/^-?\d+$/)), z.object({ pk: z.string(), seed: z.string() }));
// v 1: sealed under the browser profile's own key; v 2: under the secret store's key.
const BROWSER_SEALED = 1;
const HOST_SEALED = 2;
const sealedSchema = z.object({ v: z.union([z.literal(BROWSER_SEALED), z.literal(HOST_SEALED)]), iv: z.string(), ct: z.string() });
type Sealed = z.infer<typeof sealedSchema>;

let keyStore: VaultKeyStore = browserVaultKey;
let mode: Promise<SealingMode> | null = null;
let sessionOnly: StoredSignatures | null = null;

/** Where the sealing key lives from now on; the desktop host brings its secret store. */
export function setVaultKeyStore(store: VaultKeyStore): void {
  keyStore = store;
  mode = null;
  sessionOnly = null;
}

/** Asked once per page: a secret store that does not answer leaves remembered keys in memory. */
export function sealingMode(): Promise<SealingMode> {
  mode ??=
    keyStore.kind === 'browser'
      ? Promise.resolve('browser')
      : keyStore.key(true).then(
          () => 'host' as const,
          () => 'memory' as const,
        );
  return mode;
}

const toBase64 = (bytes: Uint8Array) => btoa(String.fromCharCode(...bytes));
const fromBase64 = (text: string) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));

async function seal(signatures: StoredSignatures, key: CryptoKey, v: Sealed['v']): Promise<string> {
  const iv = crypto.getRandomValues(new Uint8Array(12));
  const plain = new TextEncoder().encode(JSON.stringify(signatures));
  const ct = new Uint8Array(await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, plain));
  return JSON.stringify({ v, iv: toBase64(iv), ct: toBase64(ct) });
}

async function open(sealed: Sealed, key: CryptoKey | null): Promise<StoredSignatures | null> {
  if (!key) return null;
  try {
    const plain = await crypto.subtle.decrypt({ name: 'AES-GCM', iv: fromBase64(sealed.iv) }, key, fromBase64(sealed.ct));
    const value = signaturesSchema.safeParse(JSON.parse(new TextDecoder().decode(plain)));
    return value.success ? value.data : null;
  } catch {
    return null;
  }
}

/** Keeps the whole map in this mode's form. */
async function keep(signatures: StoredSignatures, current: SealingMode): Promise<void> {
  if (current === 'memory') {
    sessionOnly = signatures;
    return;
  }
  const key = await keyStore.key(true);
  if (!key) throw new Error('No key to seal the stored API keys');
  setItem(STORAGE_KEYS.signature, await seal(signatures, key, current === 'host' ? HOST_SEALED : BROWSER_SEALED));
}

/** A record in an older or weaker form, re-kept in this mode's form; in memory it leaves the disk. */
async function migrate(signatures: StoredSignatures, current: SealingMode): Promise<void> {
  await keep(signatures, current);
  if (current === 'memory') removeItem(STORAGE_KEYS.signature);
}

async function readUnlocked(): Promise<StoredValue<StoredSignatures>> {
  const current = await sealingMode();
  if (current === 'memory' && sessionOnly) return { found: true, value: sessionOnly };
  const text = getItem(STORAGE_KEYS.signature);
  if (text === null) return NOT_FOUND;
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
    await migrate(clear.data, current);
    return { found: true, value: clear.data };
  }
  if (sealed.data.v === HOST_SEALED) {
    // Without the secret store its key is out of reach; the record waits for a session with it.
    if (current !== 'host') return NOT_FOUND;
    const value = await open(sealed.data, await keyStore.key(false));
    return value ? { found: true, value } : NOT_FOUND;
  }
  const profileKey = keyStore.kind === 'browser' ? keyStore : browserVaultKey;
  const value = await open(sealed.data, await profileKey.key(false));
  if (!value) return NOT_FOUND;
  if (current !== 'browser') {
    // Sealed by an earlier desktop build under a key in the profile: move it out, drop that key.
    await migrate(value, current);
    await browserVaultKey.forget();
  }
  return { found: true, value };
}

// Read-modify-write sequences must not interleave.
let queue: Promise<unknown> = Promise.resolve();
function serial<T>(work: () => Promise<T>): Promise<T> {
  const next = queue.then(work, work);
  queue = next.catch(() => undefined);
  return next;
}

export function readStoredSignature(): Promise<StoredValue<StoredSignatures>> {
  return serial(() => readUnlocked().catch(() => NOT_FOUND));
}

export function writeStoredSignature(signatures: StoredSignatures): Promise<void> {
  return serial(async () => keep(signatures, await sealingMode()));
}

/** With an account index only that account's key goes; without one the whole map, and the desktop's key with it. */
export function clearStoredSignature(accountIndex?: number): Promise<void> {
  if (accountIndex === undefined)
    return serial(async () => {
      removeItem(STORAGE_KEYS.signature);
      sessionOnly = null;
      if ((await sealingMode()) === 'host') await keyStore.forget().catch(() => undefined);
    });
  return serial(async () => {
    const current = await sealingMode();
    const stored = await readUnlocked();
    if (!stored.found || !(String(accountIndex) in stored.value)) return;
    const rest = { ...stored.value };
    delete rest[String(accountIndex)];
    if (Object.keys(rest).length > 0) return keep(rest, current);
    if (current === 'memory') sessionOnly = null;
    else removeItem(STORAGE_KEYS.signature);
  });
}
