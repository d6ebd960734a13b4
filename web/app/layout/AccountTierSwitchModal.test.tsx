// @vitest-environment jsdom
import { act, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { useAppStore } from '../../core/store';
import { analytics } from '../analytics';
import { AccountTierSwitchModal } from './AccountTierSwitchModal';
import { setLayoutFlags } from './testLayoutFlags';

const world = { fresh: true, restricted: false, mainIndex: 5, mutate: vi.fn() };
vi.mock('../../stream', () => ({
  useIsFreshApiKey: () => world.fresh,
  useChangeAccountTier: () => ({ mutate: world.mutate, isPending: false }),
}));
vi.mock('../session/selectedAccount', () => ({ useIsMainAccountSelected: () => world.mainIndex === 5 }));
vi.mock('../session/useAccountExistence', async (real) => ({ ...(await real<object>()), useIsGeoRestricted: () => world.restricted }));
vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (k: string) => k }) }));
vi.mock('../i18n/RichText', () => ({ RichText: ({ i18nKey }: { i18nKey: string }) => i18nKey, SafeExternalLink: () => null }));
globalThis.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
} as unknown as typeof ResizeObserver;

const mount = () =>
  render(
    <MemoryRouter>
      <AccountTierSwitchModal />
    </MemoryRouter>,
  );
beforeEach(() => {
  Object.assign(world, { fresh: true, restricted: false, mainIndex: 5, mutate: vi.fn() });
  useAppStore.setState({ accountIndex: 5, userTier: 'standard', showAccountTierSwitch: false });
  setLayoutFlags({ acceptedToS: true, closedAccountTierSwitch: false });
});

test.each([
  ['a fresh key on the main account', {}, {}, true],
  ['a sub-account', { mainIndex: 9 }, {}, false],
  ['a restricted region', { restricted: true }, {}, false],
  ['a key used more than twice or an older account', { fresh: false }, {}, false],
  ['terms not accepted', {}, { acceptedToS: false }, false],
  ['closed before', {}, { closedAccountTierSwitch: true }, false],
])('opens by itself for %s: %s', (_name, w, flags, opens) => {
  Object.assign(world, w);
  setLayoutFlags(flags);
  mount();
  expect(useAppStore.getState().showAccountTierSwitch).toBe(opens);
});

test('confirming the current tier only closes; another tier is sent and applied on success', () => {
  world.fresh = false;
  useAppStore.setState({ showAccountTierSwitch: true, userTier: 'premium' });
  mount();
  fireEvent.click(screen.getByTestId('switch-tier-confirm'));
  expect(world.mutate).not.toHaveBeenCalled();
  expect(useAppStore.getState().showAccountTierSwitch).toBe(false);

  setLayoutFlags({ closedAccountTierSwitch: false });
  act(() => useAppStore.setState({ showAccountTierSwitch: true }));
  fireEvent.click(screen.getByTestId('tier-card-standard'));
  fireEvent.click(screen.getByTestId('switch-tier-confirm'));
  expect(world.mutate).toHaveBeenCalledWith({ account_index: 5, new_tier: 'standard' }, expect.anything());
  act(() => {
    world.mutate.mock.calls[0][1].onSuccess();
  });
  expect(useAppStore.getState()).toMatchObject({ showAccountTierSwitch: false, userTier: 'standard' });
});

test('closing without confirming records the dismissal and keeps it closed', () => {
  world.fresh = false;
  const track = vi.spyOn(analytics, 'track');
  useAppStore.setState({ showAccountTierSwitch: true });
  mount();
  fireEvent.click(screen.getByTestId('modal-close-button'));
  expect(useAppStore.getState().showAccountTierSwitch).toBe(false);
  expect(track).toHaveBeenCalledWith('Tier Switch Dismissed', { onboarding: false });
});
