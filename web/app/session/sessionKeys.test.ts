// @vitest-environment jsdom
// Which key of an account the page uses and what stays stored, across re-authentication,
// "Remember me", a received device link and a reload (a page without memory).
import 'fake-indexeddb/auto';
import { beforeEach, describe, expect, it } from 'vitest';
import { readStoredSignature, writeStoredSignature } from '../../core/storage/signatureVault';
import { adoptAccountKey, findAccountKey, forgetSessionKeys, rememberAccountKey } from './sessionKeys';

const A = 31;
const OTHER = { pk: 'pk9', seed: 'seed9' };
const OLD = { pk: 'old-pk', seed: 'old-seed' };
const NEW = { pk: 'new-pk', seed: 'new-seed' };
const LINKED = { pk: 'linked-pk', seed: 'linked-seed' };

type Step = (a: number) => Promise<void>;
const authenticate =
  (remember: boolean): Step =>
  (a) =>
    adoptAccountKey(a, NEW, remember);
const receiveLink: Step = (a) => rememberAccountKey(a, LINKED);
const reload: Step = async () => forgetSessionKeys();

beforeEach(async () => {
  localStorage.clear();
  forgetSessionKeys();
  await writeStoredSignature({ [A]: OLD, '9': OTHER });
});

describe('the account key in use', () => {
  it.each<[string, Step[], typeof NEW | null, typeof NEW | undefined]>([
    ['a stored key alone (after a reload)', [], OLD, OLD],
    ['re-authenticated with Remember me off: the new key, the old seed gone', [authenticate(false)], NEW, undefined],
    ['re-authenticated with Remember me on: the new key, stored', [authenticate(true)], NEW, NEW],
    ['Remember me off, then a reload: nothing left to use', [authenticate(false), reload], null, undefined],
    ['Remember me on, then a reload: the stored new key', [authenticate(true), reload], NEW, NEW],
    ['a device link received after authenticating: the linked key', [authenticate(false), receiveLink], LINKED, LINKED],
    ['authenticating after a device link: the new key', [receiveLink, authenticate(false)], NEW, undefined],
  ])('%s', async (_name, steps, inUse, stored) => {
    for (const step of steps) await step(A);
    expect(await findAccountKey(A)).toEqual(inUse);
    const after = await readStoredSignature();
    if (!after.found) throw new Error('the other account’s key went too');
    expect(after.value[String(A)]).toEqual(stored);
    // Other accounts' keys are never touched.
    expect(after.value['9']).toEqual(OTHER);
  });
});
