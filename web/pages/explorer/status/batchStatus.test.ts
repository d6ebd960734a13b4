import { describe, expect, test } from 'vitest';
import { completedSteps, layer1TxUrl, pendingStep, progressCell, statusHashesOf, statusOfBatch, toneOf } from './batchStatus';

const HASH = '0x' + 'a'.repeat(64);

describe('the status of a batch', () => {
  test.each([
    [[], null],
    [[{ batch_status: 'committed' }, { batch_status: 'verified' }], 'verified'],
  ])('is its last status change', (changes, status) => {
    expect(statusOfBatch({ status_changes: changes })).toBe(status);
  });

  test('status hashes leave out missing and empty steps', () => {
    expect(statusHashesOf({ commit_tx_hash: HASH, verify_tx_hash: '', execute_tx_hash: undefined })).toEqual({ committed: HASH });
    expect(statusHashesOf(null)).toEqual({});
  });

  test.each([
    [HASH, `https://l1.example/tx/${HASH}`],
    ['0x' + 'a'.repeat(63), null],
    [`${HASH}/../../x`, null],
    ['javascript:alert(1)', null],
    [undefined, null],
  ])('only a well-formed hash gets a layer-1 page: %s', (hash, url) => {
    expect(layer1TxUrl(hash, 'https://l1.example')).toBe(url);
  });
});

describe('the progress of each status', () => {
  test.each([
    // status, completed, pending, tone
    [null, 0, 1, 'grey'],
    ['pending', 0, 1, 'grey'],
    ['committed', 1, 2, 'orange'],
    ['verified', 2, 3, 'orange'],
    ['executed', 3, 0, 'green'],
    ['nothing_to_execute', 2, 3, 'green'],
    ['sideways', undefined, 0, 'grey'],
  ])('%s', (status, completed, pending, tone) => {
    expect(completedSteps(status)).toBe(completed);
    expect(pendingStep(completedSteps(status))).toBe(pending);
    expect(toneOf(status)).toBe(tone);
  });
});

describe('the status cell of the tables', () => {
  test.each([
    [null, ['pending', 'open', 'open'], ['grey', 'grey']],
    ['committed', ['done', 'pending', 'open'], ['orange', 'grey']],
    ['verified', ['done', 'done', 'pending'], ['green', 'orange']],
    ['executed', ['done', 'done', 'done'], ['green', 'green']],
    ['nothing_to_execute', ['done', 'done', 'still'], ['green', 'grey']],
    ['sideways', ['pending', 'open', 'open'], ['grey', 'grey']],
    ['constructor', ['pending', 'open', 'open'], ['grey', 'grey']],
  ])('%s', (status, markers, connectors) => {
    expect(progressCell(status)).toEqual({ markers, connectors });
  });
});
