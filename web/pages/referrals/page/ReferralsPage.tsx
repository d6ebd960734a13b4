// The "/referrals" page: the header with the user's code and totals, then the referred wallets.
import '../referrals.css';
import './referralsPage.css';
import { useState } from 'react';
import { PageLayout } from '../../../app/frame/PageLayout';
import { getTimelineStartTime } from '../../../core/format/timeText';
import type { Timeline } from '../../../core/preferences/schema';
import { AuthGate } from '../../../app/session/gate/AuthGate';
import { ReferralsCustomHeader } from './ReferralsCustomHeader';
import { ReferralsTable } from './ReferralsTable';

export default function ReferralsPage() {
  // Every visit starts on all time; the header and the table share the choice.
  const [timeline, setTimeline] = useState<Timeline>('all-time');
  return (
    <PageLayout
      customHeader={<ReferralsCustomHeader selectedTimeline={timeline} setSelectedTimeline={setTimeline} />}
      className="q-referrals-page"
    >
      <AuthGate>
        <ReferralsTable startTime={getTimelineStartTime(timeline)} />
      </AuthGate>
    </PageLayout>
  );
}
