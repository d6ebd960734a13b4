// @vitest-environment jsdom
import { render, screen } from '@testing-library/react';
import { useAppStore } from '../../../core/store';

const session = vi.hoisted(() => ({ restricted: false, exists: true, isPool: false, keys: { isPending: false, data: [] as unknown[] } }));
vi.mock('../../../app/session/useAccountExistence', () => ({
  useIsGeoRestricted: () => session.restricted,
  useAccountExists: () => session.exists,
}));
vi.mock('../../../stream/queries/accountQueries', () => ({ useApiKeys: () => session.keys, useIsPublicPoolAccount: () => session.isPool }));

const { WithdrawButton } = await import('./WithdrawButton');

describe('withdraw button', () => {
  test.each([
    ['an existing account', {}, true],
    ['a restricted region', { restricted: true }, false],
    ['no account, keys loading', { exists: false, keys: { isPending: true, data: [] } }, false],
    ['no account, keys registered', { exists: false, keys: { isPending: false, data: [{ api_key_index: 3 }] } }, false],
    ['no account, no keys', { exists: false }, true],
    // The pool's kind is in the account's record; the stream's entry of the account never carried it.
    ['a public pool', { isPool: true }, false],
    ['a public pool frozen with every share burnt', { isPool: true, poolInfo: { status: 1, total_shares: 0 } }, true],
    ['a frozen public pool with shares left', { isPool: true, poolInfo: { status: 1, total_shares: 5 } }, false],
  ])('%s', (_name, { poolInfo, ...over }: Partial<typeof session> & { poolInfo?: { status: number; total_shares: number } }, shown) => {
    Object.assign(session, { restricted: false, exists: true, isPool: false, keys: { isPending: false, data: [] } }, over);
    useAppStore.setState({ l1Address: '0x00000000000000000000000000000000000000aa', accountIndex: 9, accounts: { 9: { poolInfo } } });
    render(<WithdrawButton />);
    expect(!!screen.queryByTestId('withdraw-button')).toBe(shown);
  });

  test('nothing without a wallet', () => {
    Object.assign(session, { restricted: false, exists: true, isPool: false, keys: { isPending: false, data: [] } });
    useAppStore.setState({ l1Address: '' });
    render(<WithdrawButton />);
    expect(screen.queryByTestId('withdraw-button')).toBeNull();
  });
});
