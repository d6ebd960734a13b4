// @vitest-environment jsdom
import { act, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { useAppStore } from '../../core/store';
import { setLayoutFlags } from './testLayoutFlags';
import { TermsModal } from './TermsModal';

vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (k: string) => k }) }));

test.each([
  ['Exists', false, true],
  ['Exists', true, false],
  ['KeysDontMatch', false, false],
] as const)('account %s with terms accepted %s: open %s', (existence, accepted, open) => {
  useAppStore.setState({ accountExistence: existence });
  setLayoutFlags({ acceptedToS: accepted });
  render(
    <MemoryRouter>
      <TermsModal />
    </MemoryRouter>,
  );
  expect(screen.queryByTestId('terms-modal') !== null).toBe(open);
});

test('only its button closes it, by accepting the terms', () => {
  useAppStore.setState({ accountExistence: 'Exists' });
  setLayoutFlags({ acceptedToS: false });
  render(
    <MemoryRouter>
      <TermsModal />
    </MemoryRouter>,
  );
  expect(screen.queryByTestId('modal-close-button')).toBeNull();
  fireEvent.keyDown(screen.getByTestId('terms-modal'), { key: 'Escape' });
  expect(screen.getByTestId('terms-modal')).toBeInTheDocument();
  act(() => screen.getByTestId('tos-accept').click());
  expect(screen.queryByTestId('terms-modal')).toBeNull();
});
