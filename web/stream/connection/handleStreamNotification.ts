// Account notifications from the stream: announcements go to their queue, the rest become toasts.
import { apiRegistry } from '../../core/init/apiRegistry';
import { coreConfig } from '../../core/init/coreConfig';
import type { StreamNotification } from '../merge/dispatchStreamMessage';

/** The application frame shows notifications; it registers how here. */
export interface NotificationPresenter {
  enqueueAnnouncement(notification: StreamNotification): void;
  /** Shows a toast under the notification's id until dismissed; onDismiss runs when the user closes it. */
  showNotificationToast(notification: StreamNotification, onDismiss: () => void): void;
  /** Ids of the toasts shown now. */
  shownToastIds(): string[];
  dismissToast(id: string): void;
}

let presenter: NotificationPresenter | null = null;
export function setNotificationPresenter(next: NotificationPresenter | null) {
  presenter = next;
}

export function handleStreamNotification(notification: StreamNotification) {
  if (!presenter) return;
  if (notification.kind === 'announcement') {
    presenter.enqueueAnnouncement(notification);
    return;
  }
  presenter.showNotificationToast(notification, () => acknowledgeNotification(notification));
}

/** Closing one liquidation toast closes them all; the exchange is told once, for all of them. */
// Toasts closed along with another; their own dismiss callbacks must not acknowledge again.
const closedAlong = new Set<string>();

function acknowledgeNotification(notification: StreamNotification) {
  const id = String(notification.id ?? '');
  if (closedAlong.delete(id)) return;
  if (id.startsWith('liq') && presenter) {
    for (const other of presenter.shownToastIds()) {
      if (other === id || !other.startsWith('liq')) continue;
      closedAlong.add(other);
      presenter.dismissToast(other);
    }
  }
  // Only a notification that names its account can be acknowledged.
  const account = notification.account_index;
  if (typeof account !== 'number') return;
  Promise.resolve()
    .then(() => apiRegistry.notificationApi.notificationAck({ account_index: account, ack_all: true }))
    .catch((error: unknown) => coreConfig.captureException(error, { type: 'notification_ack' }));
}
