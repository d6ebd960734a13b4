// @vitest-environment jsdom
import { act, render, screen, waitFor } from '@testing-library/react';
import { useAnnouncementQueue } from '../ui/announcementQueue';
import { Toaster } from '../ui/Toaster';
import { createNotificationPresenter } from './notificationPresenter';

vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (k: string) => k }) }));

test('announcements are queued; liquidations toast until closed, and closing reports it once', async () => {
  const presenter = createNotificationPresenter();
  render(<Toaster />);
  presenter.enqueueAnnouncement({ id: 'a1', kind: 'announcement', title: 'Hello' });
  expect(useAnnouncementQueue.getState().announcements.map((a) => a.id)).toEqual(['a1']);

  const onDismiss = vi.fn();
  const liquidation = {
    id: 'liq-1',
    kind: 'liquidation',
    content: { market_index: 0, size: 1, usdc_amount: 10, timestamp: 1_760_000_000 },
  };
  act(() => presenter.showNotificationToast(liquidation, onDismiss));
  expect(await screen.findByText('liquidation_notification_description')).toBeInTheDocument();
  expect(presenter.shownToastIds()).toEqual(['liq-1']);

  act(() => screen.getByTestId('notification-close-button').click());
  await waitFor(() => expect(onDismiss).toHaveBeenCalledTimes(1));
  expect(presenter.shownToastIds()).toEqual([]);
});
