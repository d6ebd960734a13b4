// "/portfolio": the account's statistics and charts above its tables.
import { useTranslation } from 'react-i18next';
import { PageLayout } from '../../../app/frame/PageLayout';
import { CloseAllPositionsModal } from '../closeAll/CloseAllPositionsModal';
import { AccountCharts } from './AccountCharts';
import { PortfolioActions } from './PortfolioActions';
import { PortfolioStatsPanel } from './PortfolioStatsPanel';
import { PortfolioTablesPanel } from './PortfolioTablesPanel';
import '../../../app/styles/portfolio.css';
import './portfolioPage.css';

function PortfolioPage() {
  const { t } = useTranslation();
  return (
    <PageLayout title={t('portfolio')} isPortfolioPage desktopActions={<PortfolioActions />}>
      <div className="qp-page" data-testid="portfolio-page">
        <div className="qp-page-top">
          <PortfolioStatsPanel />
          <AccountCharts />
        </div>
        <PortfolioTablesPanel />
      </div>
      <CloseAllPositionsModal />
    </PageLayout>
  );
}

export default PortfolioPage;
