// Small rules of the gate: the signing block, the recommended wallets, ordinals.
import { describe, expect, it } from 'vitest';
import { ordinal } from '../ordinal';
import { recommendedWallets } from './recommendedWallets';
import { signingBlock } from '../../../app/session/useSigningBlock';

describe('signing block', () => {
  const plain = { mobileLoginL1Address: '', authenticatedViaL1Changepubkey: false };
  it.each([
    ['default', plain, { isBlocked: false }],
    ['api_keys', { ...plain, mobileLoginL1Address: '0xabc' }, { isBlocked: true, tooltipKey: 'qr_login_disabled_reason' }],
    [
      'default',
      { ...plain, mobileLoginL1Address: '0xabc', authenticatedViaL1Changepubkey: true },
      { isBlocked: true, tooltipKey: 'qr_login_disabled_reason' },
    ],
    ['default', { ...plain, authenticatedViaL1Changepubkey: true }, { isBlocked: true, tooltipKey: 'l2_sig_blocked_tooltip' }],
    ['sub_account_transfer', { ...plain, authenticatedViaL1Changepubkey: true }, { isBlocked: false }],
    ['read_only_tokens', { ...plain, authenticatedViaL1Changepubkey: true }, { isBlocked: false }],
  ])('%s with %o', (feature, session, expected) => {
    expect(signingBlock(feature, session)).toEqual(expected);
  });
});

describe('recommended wallets', () => {
  it('puts the last wallet first, never twice, six in all', () => {
    expect(recommendedWallets(null)).toEqual(['coinbase', 'okxwallet', 'metamask', 'binance', 'rabby', 'phantomevm']);
    expect(recommendedWallets('rabby')).toEqual(['rabby', 'coinbase', 'okxwallet', 'metamask', 'binance', 'phantomevm']);
    expect(recommendedWallets('trust')).toEqual(['trust', 'coinbase', 'okxwallet', 'metamask', 'binance', 'rabby']);
  });
});

describe('ordinal', () => {
  it.each([
    [1, '1st'],
    [2, '2nd'],
    [3, '3rd'],
    [4, '4th'],
    [11, '11th'],
    [12, '12th'],
    [13, '13th'],
    [21, '21st'],
    [112, '112th'],
    [123, '123rd'],
  ])('%i -> %s', (n, text) => expect(ordinal(n)).toBe(text));
});
