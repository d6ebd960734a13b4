// @vitest-environment jsdom
import { QueryClientProvider } from '@tanstack/react-query';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { queryClient } from '../../core/queryClient';
import { useLayoutStore } from '../../core/preferences/layout/layoutStore';
import { useAppStore } from '../../core/store';
import { AccountTradingMode } from '../../trading/orderModel/accountEnums';
import { toast } from '../ui/toast';
import { GlobalAnnouncementModal } from './GlobalAnnouncementModal';

const send = vi.hoisted(() => vi.fn());
vi.mock('../../tx', async (importOriginal) => ({ ...(await importOriginal<object>()), sendUpdateAccountConfig: send }));
vi.mock('react-i18next', () => ({
  useTranslation: () => ({
    t: (k: string) => (k === 'global_announcement_ids' ? 'universal_cross_margin' : k),
    i18n: { language: 'en', exists: (k: string) => k !== 'global_announcement_universal_cross_margin_image' },
  }),
}));
window.matchMedia ??= ((query: string) => ({
  matches: false,
  media: query,
  addEventListener() {},
  removeEventListener() {},
  addListener() {},
  removeListener() {},
})) as unknown as typeof window.matchMedia;

const mount = () =>
  render(
    <QueryClientProvider client={queryClient}>
      <GlobalAnnouncementModal />
    </QueryClientProvider>,
  );

describe('the unified-margin announcement', () => {
  beforeEach(() => {
    send.mockReset();
    useAppStore.setState({ accountIndex: 42, accountExistence: 'Exists', accountTradingMode: AccountTradingMode.CLASSIC });
    useLayoutStore.getState().setLayoutPreference('dismissedGlobalAnnouncements', {});
  });
  afterEach(() => vi.restoreAllMocks());

  test('its call to action switches the account to unified through the trading-mode flow', async () => {
    send.mockResolvedValue({});
    const success = vi.spyOn(toast, 'success');
    mount();
    await userEvent.click(screen.getByRole('button', { name: 'global_announcement_universal_cross_margin_cta' }));
    expect(send).toHaveBeenCalledWith({ accountIndex: 42, accountTradingMode: AccountTradingMode.UNIFIED });
    await waitFor(() => expect(useAppStore.getState().accountTradingMode).toBe(AccountTradingMode.UNIFIED));
    expect(success).toHaveBeenCalledTimes(1);
    expect(screen.queryByTestId('global-announcement-modal')).toBeNull();
    expect(useLayoutStore.getState().layoutPreferences.dismissedGlobalAnnouncements).toEqual({ universal_cross_margin: true });
  });

  test('a refused switch is reported, leaves the mode, and still dismisses', async () => {
    send.mockRejectedValue(new Error('refused'));
    const failure = vi.spyOn(toast, 'error');
    mount();
    await userEvent.click(screen.getByRole('button', { name: 'global_announcement_universal_cross_margin_cta' }));
    await waitFor(() => expect(failure).toHaveBeenCalledTimes(1));
    expect(useAppStore.getState().accountTradingMode).toBe(AccountTradingMode.CLASSIC);
    expect(screen.queryByTestId('global-announcement-modal')).toBeNull();
  });

  test('a unified account gets no call to action, only the acknowledgement', async () => {
    useAppStore.setState({ accountTradingMode: AccountTradingMode.UNIFIED });
    mount();
    await userEvent.click(screen.getByRole('button', { name: 'got_it' }));
    expect(send).not.toHaveBeenCalled();
    expect(screen.queryByTestId('global-announcement-modal')).toBeNull();
  });
});
