import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAnnouncementHistory } from '../../api';
import { usePreference } from '../../core/preferences';
import { renderRichText, SafeExternalLink } from '../i18n/RichText';
import { appSettings } from '../settings';
import { Button } from '../ui/Button';
import { Icon } from '../ui/Icon';
import { NotificationCard, NotificationHeader, NotificationSection } from '../ui/Notification';
import { toast, TOAST_IDS } from '../ui/toast';
import type { AnnouncementResponse } from '../../api/models';
import { currentAnnouncements, dismissalMark, type HistoryAnnouncement } from './announcementRules';

export const announcementTitle = (title: string) =>
  renderRichText(title, { DiscordLink: (c) => <SafeExternalLink href={appSettings.discordUrl}>{c}</SafeExternalLink> });

export function AnnouncementContent({ content }: { content: string }) {
  if (!content.includes(';')) return <>{renderRichText(content)}</>;
  return (
    <ul className="q-bullets">
      {content.split(';').map((part, i) => (
        <li key={i}>{renderRichText(part.trim())}</li>
      ))}
    </ul>
  );
}

export const historyList = (data: AnnouncementResponse | undefined): HistoryAnnouncement[] =>
  (data?.announcements ?? []).filter((a) => a && typeof a.created_at === 'number');

interface CardProps {
  list: HistoryAnnouncement[];
  index: number;
  onIndex: (i: number) => void;
  onDismiss: () => void;
}

function AnnouncementCard({ list, index, onIndex, onDismiss }: CardProps) {
  const { t } = useTranslation();
  const item = list[index];
  return (
    <NotificationCard size="md" data-testid="announcement-toast">
      <NotificationHeader title={announcementTitle(item.title)} onClose={onDismiss} />
      <AnnouncementContent content={item.content} />
      <NotificationSection className="q-announcement-footer">
        {list.length > 1 && (
          <span className="q-pager">
            <button type="button" aria-label="Previous" disabled={index === 0} onClick={() => onIndex(index - 1)}>
              <Icon icon="chevron" className="q-size-12 q-rotate-90" />
            </button>
            <span data-testid="announcement-pager">{`${index + 1} / ${list.length}`}</span>
            <button type="button" aria-label="Next" disabled={index === list.length - 1} onClick={() => onIndex(index + 1)}>
              <Icon icon="chevron" className="q-size-12 q-rotate-270" />
            </button>
          </span>
        )}
        <Button variant="neutral" size="sm" text={t('announcement_confirm_cta')} onClick={onDismiss} />
      </NotificationSection>
    </NotificationCard>
  );
}

/** The public history's current announcements as one paged toast. */
export function AnnouncementToasts() {
  const { data } = useAnnouncementHistory();
  const [mark, setMark] = usePreference('lastAnnouncementDismissed');
  const [index, setIndex] = useState(0);
  const list = useMemo(() => currentAnnouncements(historyList(data), mark, Math.floor(Date.now() / 1000)), [data, mark]);

  useEffect(() => {
    if (!list[index]) return;
    const dismiss = () => {
      setIndex(0);
      setMark((current) => dismissalMark(list, current));
      toast.dismiss(TOAST_IDS.announcements);
    };
    toast.custom(() => <AnnouncementCard list={list} index={index} onIndex={setIndex} onDismiss={dismiss} />, {
      id: TOAST_IDS.announcements,
      duration: Infinity,
    });
  }, [list, index, setMark]);
  return null;
}
