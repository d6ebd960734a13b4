import { Fragment } from 'react';
import { useTranslation } from 'react-i18next';
import { apiRegistry } from '../../core/init';
import { useAnnouncementQueue, type QueuedAnnouncement } from '../ui/announcementQueue';
import { Button } from '../ui/Button';
import { Modal } from '../ui/Modal';
import { splitFirstUrl } from './announcementRules';

interface AccountAnnouncement extends QueuedAnnouncement {
  account_index?: number;
  content?: { title?: string; message?: string };
}

function MessageText({ message }: { message: string }) {
  const { before, url, after } = splitFirstUrl(message);
  return (
    <p className="q-preserve-lines">
      {before}
      {url && (
        <a href={url} target="_blank" rel="noopener noreferrer">
          {url}
        </a>
      )}
      {after}
    </p>
  );
}

/** Acknowledges at the exchange without waiting, and takes it off the queue either way. */
function acknowledge(item: AccountAnnouncement): void {
  // A failed acknowledgement is not reported; the announcement goes all the same.
  if (item.account_index !== undefined) {
    apiRegistry.notificationApi.notificationAck({ account_index: item.account_index, notif_id: item.id }).catch(() => {});
  }
  useAnnouncementQueue.getState().dismiss(item.id);
}

/** The first queued announcement pushed to the account, until acknowledged. */
export function AccountAnnouncementModal() {
  const { t } = useTranslation();
  const first = useAnnouncementQueue((s) => s.announcements[0]) as AccountAnnouncement | undefined;
  if (!first) return null;
  return (
    <Fragment key={String(first.id)}>
      <Modal
        open
        onOpenChange={(open) => !open && acknowledge(first)}
        title={first.content?.title ?? ''}
        dataTestId="account-announcement-modal"
        buttons={
          <Button text={t('announcement_confirm_cta')} onClick={() => acknowledge(first)} dataTestId="account-announcement-confirm" />
        }
      >
        <MessageText message={first.content?.message ?? ''} />
      </Modal>
    </Fragment>
  );
}
