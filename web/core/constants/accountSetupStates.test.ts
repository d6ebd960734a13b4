import { accountSetupStates, isAccountSetupState } from './accountSetupStates';

test('setup states are the four on-the-way states in order; NoWallet, Deciding and Exists are not', () => {
  expect(accountSetupStates).toEqual(['ShouldDeposit', 'DepositInProgress', 'Creating', 'KeysDontMatch']);
  for (const s of ['Exists', 'NoWallet', 'Deciding'] as const) expect(isAccountSetupState(s)).toBe(false);
});
