import { useTranslation } from 'react-i18next';
import { StatItem } from '../../../app/ui/Stat';
import {
  selectCrossInitialMarginUsage,
  selectCrossLeverage,
  selectCrossMaintenanceMarginReq,
  selectCrossMaintenanceMarginUsage,
  selectCrossTotalAccountValue,
  selectTotalUnrealizedPnl,
} from '../../../core/selectors/accountFigures';
import { useAppStore } from '../../../core/store/appStore';
import { useAccountEquity } from '../../../stream/pools/equity';
import { overviewSections } from './overviewRows';

export function AccountOverviewStats() {
  const { t } = useTranslation();
  const equity = useAccountEquity();
  const unrealizedPnl = useAppStore((s) => selectTotalUnrealizedPnl(s));
  const crossLeverage = useAppStore((s) => selectCrossLeverage(s));
  const crossMarginUsage = useAppStore((s) => selectCrossInitialMarginUsage(s));
  const maintenanceMargin = useAppStore((s) => selectCrossMaintenanceMarginReq(s));
  const crossMarginRatio = useAppStore((s) => selectCrossMaintenanceMarginUsage(s));
  const crossAccountValue = useAppStore((s) => selectCrossTotalAccountValue(s));
  const mode = useAppStore((s) => s.accountTradingMode);
  const hidePnl = useAppStore((s) => s.preferences.hidePnl);
  const sections = overviewSections(
    {
      perpsEquity: equity.perpsEquity,
      spotEquity: equity.spotEquity,
      unrealizedPnl,
      crossLeverage,
      crossMarginUsage,
      maintenanceMargin,
      crossMarginRatio,
      crossAccountValue,
    },
    mode,
    hidePnl,
  );
  return (
    <div className="qo-overview" data-testid="account-overview">
      {sections.map((section) => (
        <section key={section.title}>
          <h2 className="qo-overview-title">{t(section.title)}</h2>
          {section.rows.map((r) => (
            <div key={r.title} data-testid={r.testId}>
              <StatItem
                title={t(r.title)}
                explanation={t(r.explanation)}
                value={r.value}
                isValueGreen={r.color === 'green'}
                isValueRed={r.color === 'red'}
              />
            </div>
          ))}
        </section>
      ))}
    </div>
  );
}
