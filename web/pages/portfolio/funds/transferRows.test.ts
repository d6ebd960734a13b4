import { describe, expect, test } from 'vitest';
import { transferFeeText, transferParties, transferTypeText } from './transferRows';

const t = (k: string) => k;
const transfer = (type: string, extra: Record<string, unknown> = {}) => ({
  type, from_account_index: 1, to_account_index: 2, from_l1_address: '0xAA', to_l1_address: '0xBB', ...extra,
});

describe('transfer rows', () => {
  test.each([
    [0.5, '0.5 USDC'],
    [0.000001, '0.000001 USDC'],
    [3, '3 USDC'],
    [0, '-'],
  ])('fee %s reads %s: sub-unit fees keep their decimals', (fee, text) => {
    expect(transferFeeText(fee)).toBe(text);
  });

  test('type texts, the airdrop sender matched without regard to case', () => {
    expect(transferTypeText(transfer('L2TransferInflow', { from_l1_address: '0xABCDEF' }), t, '0xabcdef')).toBe('airdrop');
    expect(transferTypeText(transfer('L2TransferInflow'), t, '0xabcdef')).toBe('incoming_transfer');
    expect(transferTypeText(transfer('L2SelfTransfer', { from_route: 'spot' }), t)).toBe('spot → perps');
    expect(transferTypeText(transfer('L2SelfTransfer', { from_route: 'perps' }), t)).toBe('perps → spot');
    expect(transferTypeText(transfer('L1BurnSharesInflow'), t)).toBe('public_pool_burn');
  });

  test('burns swap sender and receiver in the user\'s view; mints only in the pool\'s own', () => {
    expect(transferParties(transfer('L2BurnSharesInflow'), false).from.index).toBe(2);
    expect(transferParties(transfer('L2MintSharesOutflow'), false).from.index).toBe(1);
    expect(transferParties(transfer('L2MintSharesOutflow'), true).from.index).toBe(2);
  });
});
