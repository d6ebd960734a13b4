import { useTranslation } from 'react-i18next';
import { useAnnouncementHistory } from '../../api';
import { usePreference } from '../../core/preferences';
import { openExternalLink } from '../desktop/openExternalLink';
import { formatInDateOrder } from '../../stream/shaping/dates';
import { PageLayout } from '../frame/PageLayout';
import { appSettings } from '../settings';
import { Button } from '../ui/Button';
import { ResponsiveList } from '../ui/ResponsiveList';
import { useResponsive } from '../ui/responsive';
import { AnnouncementContent, announcementTitle, historyList } from './AnnouncementToasts';

/** The element of "/announcements": the whole public history, expired ones included. */
function AnnouncementsPage() {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const { data, isPending } = useAnnouncementHistory();
  const [dateOrder] = usePreference('dateFormatting');
  const items = historyList(data).map((a) => ({
    date: formatInDateOrder(a.created_at * 1000, 'MONTH_DAY_YEAR', dateOrder),
    content: { title: announcementTitle(a.title), items: [<AnnouncementContent key="c" content={a.content} />] },
  }));
  const link = (text: string, icon: string, href: string | undefined) =>
    href && (
      <Button
        variant="neutral"
        size="sm"
        startIcon={icon}
        text={isMobile ? undefined : text}
        aria-label={text}
        onClick={() => openExternalLink(href)}
      />
    );
  return (
    <PageLayout title="">
      <ResponsiveList
        pageTitle="announcements_history"
        emptyText={t('no_announcements')}
        isLoading={isPending}
        items={items}
        headerButtons={
          <>
            {link(t('discord'), 'discord', appSettings.discordUrl)}
            {link(t('twitter'), 'twitter', appSettings.twitterUrl)}
          </>
        }
      />
    </PageLayout>
  );
}

export default AnnouncementsPage;
