import { useMemo } from 'react';
import { PageLayout } from '../../../app/frame/PageLayout';
import { ResponsiveList } from '../../../app/ui/ResponsiveList';
import { changelogEntries } from '../../../core/constants/changelogEntries';
import { useAppStore } from '../../../core/store';
import { changelogDate } from './changelogDates';
import '../info.css';

/** The client's own release notes, newest first. */
function ChangelogPage() {
  const order = useAppStore((s) => s.preferences.dateFormatting as string);
  const items = useMemo(
    () => changelogEntries.map((e) => ({ date: changelogDate(e.date, order), version: e.version, content: { items: e.content } })),
    [order],
  );
  return (
    <PageLayout customHeader={<span />}>
      <div className="qi-changelog" data-testid="changelog-page">
        <ResponsiveList items={items} pageTitle="changelog" />
      </div>
    </PageLayout>
  );
}

export default ChangelogPage;
