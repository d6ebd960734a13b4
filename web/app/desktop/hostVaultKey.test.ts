// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import {
  browserVaultKey,
  clearStoredSignature,
  readStoredSignature,
  sealingMode,
  setVaultKeyStore,
  writeStoredSignature,
} from '../../core/storage';
import { installHostVaultKey, VAULT_KEY_COMMANDS } from './hostVaultKey';
import { installFakeBridge, removeFakeBridge } from './testBridge';

const KEY = Uint8Array.from({ length: 32 }, (_, i) => i * 7 + 1);
const KEY_TEXT = btoa(String.fromCharCode(...KEY));
const SEED = 'c0ffee'.repeat(10);

async function openWith(raw: Uint8Array<ArrayBuffer>, record: string): Promise<unknown> {
  const { iv, ct } = JSON.parse(record) as { iv: string; ct: string };
  const bytes = (text: string) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  const key = await crypto.subtle.importKey('raw', raw, 'AES-GCM', false, ['decrypt']);
  return JSON.parse(new TextDecoder().decode(await crypto.subtle.decrypt({ name: 'AES-GCM', iv: bytes(iv) }, key, bytes(ct))));
}

beforeEach(() => {
  localStorage.clear();
  setVaultKeyStore(browserVaultKey);
});
afterEach(() => removeFakeBridge());

describe('the vault key kept by the desktop host', () => {
  it('seals the seeds under the key the host hands out, asking once, and drops it on logout', async () => {
    const bridge = installFakeBridge(() => KEY_TEXT);
    installHostVaultKey(true);
    await writeStoredSignature({ '12': { pk: 'pk12', seed: SEED } });
    expect(await readStoredSignature()).toEqual({ found: true, value: { '12': { pk: 'pk12', seed: SEED } } });
    expect(await openWith(KEY, localStorage.getItem('signature_v5')!)).toEqual({ '12': { pk: 'pk12', seed: SEED } });
    expect(bridge.calls.map((c) => c.command)).toEqual([VAULT_KEY_COMMANDS.getOrCreate]);

    await clearStoredSignature();
    await writeStoredSignature({ '13': { pk: 'pk13', seed: 's' } });
    expect(bridge.calls.map((c) => c.command)).toEqual([
      VAULT_KEY_COMMANDS.getOrCreate,
      VAULT_KEY_COMMANDS.remove,
      VAULT_KEY_COMMANDS.getOrCreate,
    ]);
  });

  it.each([
    ['refuses', () => Promise.reject('No secret store answered: Could not connect')],
    ['answers nothing', () => null],
    ['answers a short key', () => btoa('sixteen bytes!!!')],
  ])('when the host %s, remembered keys stay in memory', async (_, answer) => {
    installFakeBridge(answer);
    installHostVaultKey(true);
    expect(await sealingMode()).toBe('memory');
    await writeStoredSignature({ '12': { pk: 'pk12', seed: SEED } });
    expect(localStorage.getItem('signature_v5')).toBeNull();
    expect(await readStoredSignature()).toEqual({ found: true, value: { '12': { pk: 'pk12', seed: SEED } } });
  });

  it('changes nothing outside the host', async () => {
    const bridge = installFakeBridge(() => KEY_TEXT);
    installHostVaultKey(false);
    await writeStoredSignature({ '12': { pk: 'pk12', seed: SEED } });
    expect(JSON.parse(localStorage.getItem('signature_v5')!)).toMatchObject({ v: 1 });
    expect(bridge.calls).toEqual([]);
  });
});
