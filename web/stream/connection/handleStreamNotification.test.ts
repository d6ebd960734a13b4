import { afterEach, describe, expect, it, vi } from 'vitest';
import { apiRegistry } from '../../core/init/apiRegistry';
import { handleStreamNotification, setNotificationPresenter } from './handleStreamNotification';

afterEach(() => {
  setNotificationPresenter(null);
  apiRegistry.notificationApi = null as never;
});

describe('stream notifications', () => {
  it('queues announcements, toasts the rest, and closes every liquidation toast with one acknowledgement', async () => {
    const shown = new Map<string, () => void>();
    const presenter = {
      enqueueAnnouncement: vi.fn(),
      showNotificationToast: vi.fn((n, onDismiss) => void shown.set(n.id, onDismiss)),
      shownToastIds: () => [...shown.keys()],
      // Like the toast library, a programmatic dismiss runs the toast's own dismiss callback.
      dismissToast: vi.fn((id: string) => {
        const onDismiss = shown.get(id);
        shown.delete(id);
        onDismiss?.();
      }),
    };
    const notificationAck = vi.fn(async () => ({}));
    apiRegistry.notificationApi = { notificationAck } as never;
    setNotificationPresenter(presenter);

    handleStreamNotification({ id: 'a1', kind: 'announcement', account_index: 5 });
    for (const id of ['liq-1', 'liq-2', 'other']) handleStreamNotification({ id, kind: 'liquidation', account_index: 5 });
    expect(presenter.enqueueAnnouncement).toHaveBeenCalledTimes(1);
    expect([...shown.keys()]).toEqual(['liq-1', 'liq-2', 'other']);

    shown.get('liq-1')!();
    await Promise.resolve();
    await Promise.resolve();
    expect(presenter.dismissToast.mock.calls).toEqual([['liq-2']]);
    expect(notificationAck.mock.calls).toEqual([[{ account_index: 5, ack_all: true }]]);
  });
});
