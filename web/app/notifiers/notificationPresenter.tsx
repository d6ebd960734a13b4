import { setNotificationPresenter, type NotificationPresenter, type StreamNotification } from '../../stream';
import { AccountNotificationToast } from '../ui/AccountNotificationToast';
import { useAnnouncementQueue } from '../ui/announcementQueue';
import { toast } from '../ui/toast';

/** How the frame shows the account's stream notifications: announcements queue, the rest toast. */
export function createNotificationPresenter(): NotificationPresenter {
  const shown = new Set<string>();
  return {
    enqueueAnnouncement(notification: StreamNotification) {
      useAnnouncementQueue.getState().enqueue({ ...notification, id: String(notification.id ?? '') });
    },
    showNotificationToast(notification: StreamNotification, onDismiss: () => void) {
      const id = String(notification.id ?? '');
      shown.add(id);
      toast.custom((toastId) => <AccountNotificationToast data={notification} toastId={toastId} />, {
        id,
        duration: Infinity,
        onDismiss: () => {
          shown.delete(id);
          onDismiss();
        },
      });
    },
    shownToastIds: () => [...shown],
    dismissToast(id: string) {
      toast.dismiss(id);
    },
  };
}

export const installNotificationPresenter = (): void => setNotificationPresenter(createNotificationPresenter());
