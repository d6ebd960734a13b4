import { useSearchParams } from 'react-router';
import { useTranslation } from 'react-i18next';
import { PageLayout } from '../../../app/frame/PageLayout';
import { TIME_UNITS, type TimeUnit } from '../../../trading/infoRisk/fundingComparison';
import { TabBar } from '../../../app/ui/TabBar';
// The tab bar's look lives with the account tables' styles.
import '../../../app/styles/portfolio.css';
import { usePerpsPageSetup } from '../shared/usePerpsPageSetup';
import { FundingComparison } from './FundingComparison';
import { RiskManagement } from './RiskManagement';
import '../info.css';

/** Funding rates against other exchanges, and the account's risk figures; `?tab=` and `?time=` live in the address. */
function QuantPage() {
  const { t } = useTranslation();
  usePerpsPageSetup();
  const [params, setParams] = useSearchParams();
  const tab = params.get('tab') ?? 'funding';
  const asked = params.get('time') as TimeUnit | null;
  const unit: TimeUnit = asked && (TIME_UNITS as readonly string[]).includes(asked) ? asked : '8h';
  const set = (key: string, value: string) =>
    setParams((p) => {
      const next = new URLSearchParams(p);
      next.set(key, value);
      return next;
    });
  const tabBar = (
    <TabBar
      tabs={[
        { key: 'funding', text: t('funding_comparison') },
        { key: 'risk', text: t('risk_management') },
      ]}
      selectedTabKey={tab}
      setSelectedTabKey={(k) => set('tab', k)}
    />
  );
  return (
    <PageLayout
      title={t('quant')}
      subtitle={t(tab === 'funding' ? 'funding_comparison_description' : 'risk_management_description')}
      desktopActions={tabBar}
      mobileActions={tabBar}
    >
      <div className="qi-page" data-testid="quant-page">
        {tab === 'funding' && <FundingComparison unit={unit} onUnit={(u) => set('time', u)} />}
        {tab === 'risk' && <RiskManagement />}
      </div>
    </PageLayout>
  );
}

export default QuantPage;
