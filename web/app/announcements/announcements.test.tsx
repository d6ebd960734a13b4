// @vitest-environment jsdom
import { act, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { apiRegistry } from '../../core/init';
import { useAppStore } from '../../core/store';
import { useAnnouncementQueue } from '../ui/announcementQueue';
import { toast } from '../ui/toast';
import { Toaster } from '../ui/Toaster';
import { AccountAnnouncementModal } from './AccountAnnouncementModal';
import { AnnouncementToasts } from './AnnouncementToasts';

vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (k: string) => k, i18n: { language: 'en' } }) }));
const history = vi.hoisted(() => ({ data: undefined as unknown }));
vi.mock('../../api', () => ({ useAnnouncementHistory: () => ({ data: history.data, isPending: false }) }));
window.matchMedia ??= ((query: string) => ({
  matches: false,
  media: query,
  addEventListener() {},
  removeEventListener() {},
  addListener() {},
  removeListener() {},
})) as unknown as typeof window.matchMedia;

describe('account announcements', () => {
  test('acknowledging one tells the exchange without waiting and shows the next', async () => {
    const ack = vi.fn(() => new Promise(() => {}));
    apiRegistry.notificationApi = { notificationAck: ack } as never;
    useAnnouncementQueue.setState({
      announcements: [
        { id: 'n1', account_index: 7, content: { title: 'First', message: 'Read https://a.example/x then http://b.example' } },
        { id: 'n2', account_index: 7, content: { title: 'Second', message: 'plain' } },
      ],
    });
    render(<AccountAnnouncementModal />);
    expect(screen.getByRole('dialog', { name: 'First' })).toBeInTheDocument();
    const links = screen.getAllByRole('link');
    expect(links.map((l) => l.getAttribute('href'))).toEqual(['https://a.example/x']);
    expect(links[0]).toHaveAttribute('rel', 'noopener noreferrer');

    await userEvent.click(screen.getByTestId('account-announcement-confirm'));
    expect(ack).toHaveBeenCalledWith({ account_index: 7, notif_id: 'n1' });
    expect(await screen.findByRole('dialog', { name: 'Second' })).toBeInTheDocument();
    expect(useAnnouncementQueue.getState().announcements.map((a) => a.id)).toEqual(['n2']);
  });

  test('a refused acknowledgement still takes the announcement off the queue', async () => {
    apiRegistry.notificationApi = { notificationAck: () => Promise.reject(new Error('down')) } as never;
    useAnnouncementQueue.setState({ announcements: [{ id: 'n3', account_index: 1, content: { title: 'T', message: 'm' } }] });
    render(<AccountAnnouncementModal />);
    await userEvent.click(screen.getByTestId('account-announcement-confirm'));
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('announcement toast', () => {
  afterEach(async () => {
    act(() => void toast.dismiss());
    await act(() => new Promise((r) => setTimeout(r, 450)));
  });

  test('three current announcements page as "i / 3"; dismissing at the third marks the newest', async () => {
    const now = Math.floor(Date.now() / 1000);
    history.data = {
      announcements: [
        { title: 'Newest', content: 'a; b', created_at: now - 10, expired_at: 0 },
        { title: 'Middle', content: 'm', created_at: now - 20, expired_at: 0 },
        { title: 'Oldest', content: 'o', created_at: now - 30, expired_at: 0 },
        { title: 'Stale', content: 's', created_at: now - 8 * 86_400, expired_at: 0 },
      ],
    };
    useAppStore.getState().setPreference('lastAnnouncementDismissed', 0);
    render(
      <>
        <Toaster />
        <AnnouncementToasts />
      </>,
    );
    expect(await screen.findByTestId('announcement-pager')).toHaveTextContent('1 / 3');
    expect(
      within(screen.getByTestId('announcement-toast'))
        .getAllByRole('listitem')
        .map((li) => li.textContent),
    ).toEqual(['a', 'b']);
    await userEvent.click(screen.getByRole('button', { name: 'Next' }));
    await userEvent.click(screen.getByRole('button', { name: 'Next' }));
    await waitFor(() => expect(screen.getByTestId('announcement-pager')).toHaveTextContent('3 / 3'));
    expect(screen.getByRole('button', { name: 'Next' })).toBeDisabled();
    await userEvent.click(screen.getByText('announcement_confirm_cta'));
    expect(useAppStore.getState().preferences.lastAnnouncementDismissed).toBe(now - 10);
  });
});
