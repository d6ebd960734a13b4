import { useSearchParams } from 'react-router';
import { useTranslation } from 'react-i18next';
import { PageLayout } from '../../../app/frame/PageLayout';
import { TabBar } from '../../../app/ui/TabBar';
// The tab bar's look lives with the account tables' styles.
import '../../../app/styles/portfolio.css';
import { BuybacksTab } from './BuybacksTab';
import { ExchangeTab } from './ExchangeTab';
import { PartnersTab } from './PartnersTab';
import '../info.css';

const TABS = {
  exchange: { text: 'exchange_stats', title: 'exchange_stats_title', description: 'exchange_stats_description' },
  buybacks: { text: 'buybacks_stats', title: 'buybacks_stats_title', description: 'buybacks_stats_description' },
  partners: { text: 'partner_stats', title: 'partner_stats_title', description: 'partner_stats_description' },
} as const;
type Tab = keyof typeof TABS;

/** Public statistics of the exchange in three tabs, chosen by `?tab=`. */
function StatsPage() {
  const { t } = useTranslation();
  const [params, setParams] = useSearchParams();
  const asked = params.get('tab');
  const tab: Tab = asked === 'buybacks' || asked === 'partners' ? asked : 'exchange';
  const select = (key: string) =>
    setParams((p) => {
      const next = new URLSearchParams(p);
      next.set('tab', key);
      return next;
    });
  const tabBar = (
    <TabBar tabs={Object.entries(TABS).map(([key, v]) => ({ key, text: t(v.text) }))} selectedTabKey={tab} setSelectedTabKey={select} />
  );
  return (
    <PageLayout title={t(TABS[tab].title)} subtitle={t(TABS[tab].description)} desktopActions={tabBar} mobileActions={tabBar}>
      <div className="qi-page" data-testid={`stats-${tab}`}>
        {tab === 'exchange' && <ExchangeTab />}
        {tab === 'buybacks' && <BuybacksTab />}
        {tab === 'partners' && <PartnersTab />}
      </div>
    </PageLayout>
  );
}

export default StatsPage;
