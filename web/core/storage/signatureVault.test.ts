// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { beforeEach, describe, expect, test } from 'vitest';
import { browserVaultKey } from './browserVaultKey';
import { clearStoredSignature, readStoredSignature, sealingMode, setVaultKeyStore, writeStoredSignature } from './signatureVault';
import type { VaultKeyStore } from './vaultKeyStore';

const SEED = '9f3c0ffee0ddba11deadbeefcafef00d9f3c0ffee0ddba11deadbeefcafef00d';

const vaultDatabases = async () => (await indexedDB.databases()).filter((d) => d.name === 'quorlin-vault');

/** A secret store outside the profile: a key in this test's memory, or one that never answers. */
function hostStore(answers = true) {
  let key: CryptoKey | null = null;
  const store: VaultKeyStore & { forgotten: number } = {
    kind: 'host',
    forgotten: 0,
    async key() {
      if (!answers) throw new Error('No secret store answered');
      key ??= await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, ['encrypt', 'decrypt']);
      return key;
    },
    async forget() {
      store.forgotten += 1;
      key = null;
    },
  };
  return store;
}

beforeEach(async () => {
  localStorage.clear();
  setVaultKeyStore(browserVaultKey);
  await browserVaultKey.forget();
});

describe('stored API-key seeds in a browser', () => {
  test('round-trip while the stored bytes never hold the seed', async () => {
    await writeStoredSignature({ '7': { pk: 'pk7', seed: SEED }, '9': { pk: 'pk9', seed: 'other' } });
    const raw = localStorage.getItem('signature_v5')!;
    expect(raw).not.toContain(SEED);
    expect(raw).not.toContain('pk7');
    const back = await readStoredSignature();
    expect(back).toEqual({ found: true, value: { '7': { pk: 'pk7', seed: SEED }, '9': { pk: 'pk9', seed: 'other' } } });
    expect(await sealingMode()).toBe('browser');
  });

  test('clearing one account keeps the others', async () => {
    await writeStoredSignature({ '7': { pk: 'a', seed: 's7' }, '9': { pk: 'b', seed: 's9' } });
    await clearStoredSignature(7);
    expect(await readStoredSignature()).toEqual({ found: true, value: { '9': { pk: 'b', seed: 's9' } } });
    await clearStoredSignature();
    expect(localStorage.getItem('signature_v5')).toBeNull();
  });

  test('a clear-text map is sealed on first read', async () => {
    localStorage.setItem('signature_v5', JSON.stringify({ '3': { pk: 'p', seed: SEED } }));
    expect(await readStoredSignature()).toEqual({ found: true, value: { '3': { pk: 'p', seed: SEED } } });
    expect(localStorage.getItem('signature_v5')).not.toContain(SEED);
  });

  test.each(['garbage', '{"v":1,"iv":"AAAA","ct":"AAAA"}', '{"3":{"pk":1}}'])('%j reads as nothing', async (text) => {
    localStorage.setItem('signature_v5', text);
    expect(await readStoredSignature()).toEqual({ found: false });
  });
});

describe('stored API-key seeds with the desktop secret store', () => {
  test('seals under the store key and puts no key into the profile', async () => {
    const store = hostStore();
    setVaultKeyStore(store);
    await writeStoredSignature({ '7': { pk: 'pk7', seed: SEED } });
    const raw = localStorage.getItem('signature_v5')!;
    expect(JSON.parse(raw)).toMatchObject({ v: 2 });
    expect(raw).not.toContain(SEED);
    expect(await vaultDatabases()).toEqual([]);
    expect(await readStoredSignature()).toEqual({ found: true, value: { '7': { pk: 'pk7', seed: SEED } } });

    // Logging out drops the store's key too; the next key is a new one.
    await clearStoredSignature();
    expect(store.forgotten).toBe(1);
    expect(localStorage.getItem('signature_v5')).toBeNull();
  });

  test('a record sealed under the profile key moves under the store key and that key goes', async () => {
    await writeStoredSignature({ '4': { pk: 'p4', seed: SEED } });
    expect(await vaultDatabases()).toHaveLength(1);
    setVaultKeyStore(hostStore());
    expect(await readStoredSignature()).toEqual({ found: true, value: { '4': { pk: 'p4', seed: SEED } } });
    expect(JSON.parse(localStorage.getItem('signature_v5')!)).toMatchObject({ v: 2 });
    expect(await vaultDatabases()).toEqual([]);
    expect(await readStoredSignature()).toEqual({ found: true, value: { '4': { pk: 'p4', seed: SEED } } });
  });

  test('a store-sealed record does not open with another store key', async () => {
    setVaultKeyStore(hostStore());
    await writeStoredSignature({ '4': { pk: 'p4', seed: SEED } });
    setVaultKeyStore(hostStore());
    expect(await readStoredSignature()).toEqual({ found: false });
  });
});

describe('stored API-key seeds when no secret store answers', () => {
  beforeEach(() => setVaultKeyStore(hostStore(false)));

  test('remembered keys live in memory only, for this session', async () => {
    expect(await sealingMode()).toBe('memory');
    await writeStoredSignature({ '7': { pk: 'pk7', seed: SEED }, '9': { pk: 'pk9', seed: 's9' } });
    expect(localStorage.getItem('signature_v5')).toBeNull();
    expect(await vaultDatabases()).toEqual([]);
    await clearStoredSignature(7);
    expect(await readStoredSignature()).toEqual({ found: true, value: { '9': { pk: 'pk9', seed: 's9' } } });
    // A new page (here: the store set again) starts without them.
    setVaultKeyStore(hostStore(false));
    expect(await readStoredSignature()).toEqual({ found: false });
  });

  test.each<[string, () => void | Promise<void>]>([
    ['clear text', () => localStorage.setItem('signature_v5', JSON.stringify({ '3': { pk: 'p', seed: SEED } }))],
    [
      'sealed under the profile key',
      async () => {
        setVaultKeyStore(browserVaultKey);
        await writeStoredSignature({ '3': { pk: 'p', seed: SEED } });
        setVaultKeyStore(hostStore(false));
      },
    ],
  ])('a record in %s leaves the disk for memory', async (_, put) => {
    await put();
    expect(await readStoredSignature()).toEqual({ found: true, value: { '3': { pk: 'p', seed: SEED } } });
    expect(localStorage.getItem('signature_v5')).toBeNull();
    expect(await vaultDatabases()).toEqual([]);
  });

  test('a store-sealed record waits for a session with the store, until logout', async () => {
    const store = hostStore();
    setVaultKeyStore(store);
    await writeStoredSignature({ '4': { pk: 'p4', seed: SEED } });
    const sealed = localStorage.getItem('signature_v5');
    setVaultKeyStore(hostStore(false));
    expect(await readStoredSignature()).toEqual({ found: false });
    await writeStoredSignature({ '5': { pk: 'p5', seed: 's5' } });
    expect(localStorage.getItem('signature_v5')).toBe(sealed);
    setVaultKeyStore(store);
    expect(await readStoredSignature()).toEqual({ found: true, value: { '4': { pk: 'p4', seed: SEED } } });
    setVaultKeyStore(hostStore(false));
    await clearStoredSignature();
    expect(localStorage.getItem('signature_v5')).toBeNull();
  });
});
