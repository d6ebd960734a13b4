import { describe, expect, it } from 'vitest';
import { blockView, type BlockViewInput } from './blockView';

const base: BlockViewInput = {
  routeValue: '1000500',
  queryPending: false,
  queryFailed: false,
  hasBlock: true,
  height: 1_000_000,
  waitedOut: false,
};

describe('block view', () => {
  it.each<[string, Partial<BlockViewInput>, string]>([
    ['a failed block near the head is still indexing', { queryFailed: true, hasBlock: false }, 'indexing'],
    ['a failed block a thousand past the head is not found', { routeValue: '1001000', queryFailed: true, hasBlock: false }, 'not-found'],
    ['a value that is not a number is never near the head', { routeValue: 'abc', queryFailed: true, hasBlock: false }, 'not-found'],
    ['a failed block just below the head is still indexing', { routeValue: '999500', queryFailed: true, hasBlock: false }, 'indexing'],
    ['a block before the chain began is not found', { routeValue: '5', queryFailed: true, hasBlock: false }, 'not-found'],
    ['a block a thousand below the head is not found', { routeValue: '999000', queryFailed: true, hasBlock: false }, 'not-found'],
    ['a negative or fractional number is no block', { routeValue: '-1', queryFailed: true, hasBlock: false }, 'not-found'],
    ['nor is a fraction', { routeValue: '999999.5', queryFailed: true, hasBlock: false }, 'not-found'],
    ['an arrived block waits for the head', { height: null }, 'loading'],
    ['a height of 0 is no head', { height: 0 }, 'loading'],
    ['the query comes first', { queryPending: true }, 'loading'],
    ['an arrived block shows', {}, 'block'],
    ['no head in time: an arrived block shows anyway', { height: null, waitedOut: true }, 'block'],
    ['no head in time and no block: the page says so', { height: null, waitedOut: true, queryFailed: true, hasBlock: false }, 'no-height'],
  ])('%s', (_name, over, expected) => {
    expect(blockView({ ...base, ...over })).toBe(expected);
  });
});
