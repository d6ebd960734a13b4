import { describe, expect, test } from 'vitest';
import { transferFeeText, transferLabels, transferParties, transferTypeText, type LabelContext } from './transferRows';

const t = (k: string) => k;
const transfer = (type: string, extra: Record<string, unknown> = {}) => ({
  type,
  from_account_index: 1,
  to_account_index: 2,
  from_l1_address: '0xAA',
  to_l1_address: '0xBB',
  ...extra,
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

  test("burns swap sender and receiver in the user's view; mints only in the pool's own", () => {
    expect(transferParties(transfer('L2BurnSharesInflow'), false).from.index).toBe(2);
    expect(transferParties(transfer('L2MintSharesOutflow'), false).from.index).toBe(1);
    expect(transferParties(transfer('L2MintSharesOutflow'), true).from.index).toBe(2);
  });

  describe('labels', () => {
    const ctx: LabelContext = {
      t,
      mainAccountIndex: 1,
      metadata: { 5: { name: 'bot' } },
      poolNames: { 2: 'Alpha' },
      rebateAccountIndex: 9,
      incentiveAccountIndex: 10,
    };
    test.each([
      [
        'a plain transfer: main account and a named sub-account',
        transfer('L2TransferOutflow', { to_account_index: 5 }),
        { from: 'main_account', to: 'bot (sub_account)' },
      ],
      ['an unnamed account reads as its address', transfer('L2TransferInflow', { from_account_index: 7 }), { from: '0xAA', to: '0xBB' }],
      ['a mint goes to the public pool', transfer('L2MintSharesOutflow'), { from: 'main_account', to: 'Alpha (Public) Pool' }],
      [
        'a stake goes to a staking pool, named by index without a name',
        transfer('L2StakeAssetOutflow', { to_account_index: 3 }),
        { from: 'main_account', to: '3 (Staking) Pool' },
      ],
      ['a burn comes from the pool to the user', transfer('L2BurnSharesInflow'), { from: 'Alpha (Public) Pool', to: 'main_account' }],
      [
        'the rebate account',
        transfer('L2TransferInflow', { from_account_index: 9, to_account_index: 1 }),
        { from: 'Quorlin Rebates Fund', to: 'main_account' },
      ],
      [
        'the incentive account',
        transfer('L2TransferInflow', { from_account_index: 10, to_account_index: 1 }),
        { from: 'Liquidity Partner Program', to: 'main_account' },
      ],
    ])('%s', (_name, record, labels) => {
      expect(transferLabels(record, false, ctx)).toEqual(labels);
    });
  });
});
