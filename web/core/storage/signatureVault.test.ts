// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { beforeEach, describe, expect, test } from 'vitest';
import { clearStoredSignature, readStoredSignature, writeStoredSignature } from './signatureVault';

const SEED = '9f3c0ffee0ddba11deadbeefcafef00d9f3c0ffee0ddba11deadbeefcafef00d';

beforeEach(() => localStorage.clear());

describe('stored API-key seeds', () => {
  test('round-trip while the stored bytes never hold the seed', async () => {
    await writeStoredSignature({ '7': { pk: 'pk7', seed: SEED }, '9': { pk: 'pk9', seed: 'other' } });
    const raw = localStorage.getItem('signature_v5')!;
    expect(raw).not.toContain(SEED);
    expect(raw).not.toContain('pk7');
    const back = await readStoredSignature();
    expect(back).toEqual({ found: true, value: { '7': { pk: 'pk7', seed: SEED }, '9': { pk: 'pk9', seed: 'other' } } });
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
