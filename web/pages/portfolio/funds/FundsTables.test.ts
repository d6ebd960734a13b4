import { describe, expect, test } from 'vitest';
import { l1TxHref } from './FundsTables';

const HASH = `0x${'ab'.repeat(32)}`;

describe('where an Ethereum-side transaction is shown', () => {
  test.each([
    ['a deposit', { id: '12', status: 'completed' }, `https://etherscan.io/tx/${HASH}`],
    ['a secure withdrawal', { id: '13', type: 'secure' }, `https://etherscan.io/tx/${HASH}`],
    ['a fast withdrawal', { id: '14', type: 'fast' }, `https://arbiscan.io/tx/${HASH}`],
    ['a checkout deposit', { id: '15-fun' }, `/explorer/logs/${HASH}`],
  ])('%s', (_, record, href) => {
    expect(l1TxHref(record, HASH)).toBe(href);
  });
});
