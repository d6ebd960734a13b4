// @vitest-environment jsdom
import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router';
import { useAppStore } from '../../core/store';
import { useLayoutStore } from '../../core/preferences/layout';
import { analytics } from '../analytics';
import { walletServices } from '../session/walletServices';
import { TopBanner } from './TopBanner';

const settingsTexts = vi.hoisted<Record<string, string>>(() => ({ announcement: '' }));
vi.mock('react-i18next', () => ({
  useTranslation: (ns?: string) => ({
    t: (k: string, o?: Record<string, unknown>) => (ns === 'settings' ? (settingsTexts[k] ?? o?.defaultValue ?? '') : k),
  }),
}));
const health = vi.hoisted(() => ({ data: { online: true, serverOk: true, serverStatus: 200, clockDrift: 0, requireCaptcha: false } }));
vi.mock('../monitors/health', () => ({ useConnectivityHealth: () => health }));
vi.mock('../session/useAccountExistence', () => ({ useIsGeoRestricted: () => false }));
window.matchMedia ??= ((query: string) => ({
  matches: false,
  media: query,
  addEventListener() {},
  removeEventListener() {},
  addListener() {},
  removeListener() {},
})) as unknown as typeof window.matchMedia;

const tracked = vi.spyOn(analytics, 'track').mockImplementation(() => {});
const mount = () =>
  render(
    <MemoryRouter initialEntries={['/portfolio']}>
      <TopBanner />
    </MemoryRouter>,
  );
const banner = () => screen.queryByTestId('top-banner');

beforeEach(() => {
  localStorage.clear();
  tracked.mockClear();
  settingsTexts.announcement = '';
  useAppStore.setState({ l1Address: '' });
  useLayoutStore.getState().setLayoutPreference('lastClosedAnnouncement', '');
  useLayoutStore.getState().setLayoutPreference('closedDepositBanner', true);
});

describe('top banner', () => {
  test('impersonation shows only while a wallet is known, and Exit removes the stored token', async () => {
    localStorage.setItem('auth_token', 'tok');
    const view = mount();
    expect(banner()).toBeNull();
    act(() => useAppStore.setState({ l1Address: '0xabc' }));
    view.rerender(
      <MemoryRouter initialEntries={['/portfolio']}>
        <TopBanner />
      </MemoryRouter>,
    );
    expect(banner()).toHaveTextContent('You are currently impersonating');
    await userEvent.click(screen.getByRole('button', { name: 'exit' }));
    expect(localStorage.getItem('auth_token')).toBeNull();
    expect(banner()).toBeNull();
  });

  test('a closed announcement stays closed, and a new text shows again', async () => {
    settingsTexts.announcement = ' Maintenance on Friday ';
    const view = mount();
    expect(banner()).toHaveTextContent('Maintenance on Friday');
    await userEvent.click(screen.getByRole('button', { name: 'Close announcement' }));
    expect(banner()).toBeNull();
    expect(useLayoutStore.getState().layoutPreferences.lastClosedAnnouncement).toBe('Maintenance on Friday');
    expect(tracked).toHaveBeenCalledWith('Banner Dismissed', { banner_type: 'announcement' });
    settingsTexts.announcement = 'Upgrade on Monday';
    view.rerender(
      <MemoryRouter initialEntries={['/portfolio']}>
        <TopBanner />
      </MemoryRouter>,
    );
    expect(banner()).toHaveTextContent('Upgrade on Monday');
  });

  test('offline outranks the announcement', () => {
    settingsTexts.announcement = 'hello';
    health.data = { ...health.data, online: false, serverOk: false };
    mount();
    expect(banner()).toHaveTextContent('offline_title');
    health.data = { ...health.data, online: true, serverOk: true };
  });

  test.each([
    ['the classic dialog, though the stored choice is the checkout', 'quorlin' as const, false],
    ['the checkout', 'funkit' as const, true],
  ])('the checkout banner shows only while deposits would go to %s', (_, integration, shown) => {
    const restore = walletServices.useSelectedDepositIntegration;
    walletServices.useSelectedDepositIntegration = () => integration;
    useLayoutStore.getState().setLayoutPreference('closedDepositBanner', false);
    expect(useLayoutStore.getState().layoutPreferences.depositMethod).toBe('funkit');
    mount();
    if (shown) expect(banner()).toHaveTextContent('funkit_banner');
    else expect(banner()).toBeNull();
    walletServices.useSelectedDepositIntegration = restore;
  });
});
