// @vitest-environment jsdom
import { fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { setLayoutFlags } from './testLayoutFlags';
import { WelcomeModal } from './WelcomeModal';

const lookup = { isError: true, error: { response: { status: 400 } } as unknown };
vi.mock('../../stream', () => ({
  useL1Accounts: () => lookup,
  httpStatusOf: (e: { response?: { status?: number } } | null) => e?.response?.status,
}));
vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (k: string) => k }) }));
vi.mock('../i18n/RichText', () => ({ RichText: () => null, SafeExternalLink: () => null }));

test.each([
  ['no account (400)', { isError: true, error: { response: { status: 400 } } }, false, true],
  ['a failing lookup (500)', { isError: true, error: { response: { status: 500 } } }, false, false],
  ['an account', { isError: false, error: null }, false, false],
  ['closed on an earlier visit', { isError: true, error: { response: { status: 400 } } }, true, false],
])('%s: shown %s', (_name, state, closedBefore, shown) => {
  Object.assign(lookup, state);
  setLayoutFlags({ closedWelcomeModal: closedBefore });
  render(
    <MemoryRouter>
      <WelcomeModal />
    </MemoryRouter>,
  );
  expect(screen.queryByTestId('welcome-modal') !== null).toBe(shown);
});

test('its button closes it for good', () => {
  Object.assign(lookup, { isError: true, error: { response: { status: 400 } } });
  setLayoutFlags({ closedWelcomeModal: false });
  render(
    <MemoryRouter>
      <WelcomeModal />
    </MemoryRouter>,
  );
  fireEvent.click(screen.getByTestId('welcome-modal-cta'));
  expect(screen.queryByTestId('welcome-modal')).toBeNull();
});
