// @vitest-environment jsdom
import { render, screen } from '@testing-library/react';
import { useAppStore } from '../../../core/store';

const session = vi.hoisted(() => ({ restricted: false, exists: true, keys: { isPending: false, data: [] as unknown[] } }));
vi.mock('../../../app/session/useAccountExistence', () => ({
  useIsGeoRestricted: () => session.restricted,
  useAccountExists: () => session.exists,
}));
vi.mock('../../../stream/queries/accountQueries', () => ({ useApiKeys: () => session.keys }));

const { WithdrawButton } = await import('./WithdrawButton');

describe('withdraw button', () => {
  test.each([
    ['an existing account', {}, true],
    ['a restricted region', { restricted: true }, false],
    ['no account, keys loading', { exists: false, keys: { isPending: true, data: [] } }, false],
    ['no account, keys registered', { exists: false, keys: { isPending: false, data: [{ api_key_index: 3 }] } }, false],
    ['no account, no keys', { exists: false }, true],
  ])('%s', (_name, over, shown) => {
    Object.assign(session, { restricted: false, exists: true, keys: { isPending: false, data: [] } }, over);
    useAppStore.setState({ l1Address: '0x00000000000000000000000000000000000000aa' });
    render(<WithdrawButton />);
    expect(!!screen.queryByTestId('withdraw-button')).toBe(shown);
  });

  test('nothing without a wallet', () => {
    Object.assign(session, { restricted: false, exists: true, keys: { isPending: false, data: [] } });
    useAppStore.setState({ l1Address: '' as never });
    render(<WithdrawButton />);
    expect(screen.queryByTestId('withdraw-button')).toBeNull();
  });
});
