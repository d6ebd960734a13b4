// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { afterEach, beforeAll, describe, expect, test, vi } from 'vitest';
import english from '../../../app/i18n/resources/en/translations.json';
import { useAppStore } from '../../../core/store/appStore';
import { TableAuthGate } from './TableAuthGate';

vi.mock('../../../app/session/walletHooks', () => ({ useConnectWallet: () => ({ connectWallet: () => {} }) }));
vi.mock('../../../app/session/DepositCallToAction', () => ({ DepositCallToAction: () => <span>deposit</span> }));

const initial = useAppStore.getState();
const mount = (state: string, tab?: string) => {
  useAppStore.setState({ accountExistence: state } as never);
  return render(
    <TableAuthGate selectedTab={tab}>
      <p>rows</p>
    </TableAuthGate>,
  );
};

describe('the tables behind the account gate', () => {
  beforeAll(() =>
    i18next.use(initReactI18next).init({ lng: 'en', defaultNS: 'translations', resources: { en: { translations: english } } }),
  );
  afterEach(() => {
    cleanup();
    useAppStore.setState(initial, true);
  });

  test.each([
    ['assets', 'You need to authenticate to see your assets'],
    ['positions', 'You need to authenticate to see your positions.'],
    ['withdrawals', 'You need to authenticate to see your withdrawal history'],
    ['pending_unstakes', 'You need to authenticate to see your pending unstakes'],
    ['strategies', 'You need to authenticate to see your strategies'],
    [undefined, english.generic_you_need_to_authenticate.replace(/<\/?Authenticate>/g, '')],
  ])('keys that do not match, tab %s: its own sign-in text with the link marked', (tab, text) => {
    mount('KeysDontMatch', tab);
    expect(screen.getByTestId('access-requirement').textContent).toBe(text);
    expect(screen.getByRole('button', { name: 'authenticate' })).toBeTruthy();
    expect(screen.queryByText('rows')).toBeNull();
  });

  test.each([
    ['Exists', true],
    ['Creating', true],
    ['Deciding', false],
    ['NoWallet', false],
    ['ShouldDeposit', false],
  ])('%s: the table shows %s', (state, shown) => {
    mount(state, 'assets');
    expect(screen.queryByText('rows') !== null).toBe(shown);
  });
});
