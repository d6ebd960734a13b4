import { useTranslation } from 'react-i18next';
import { formatCurrency, formatPercent } from '../../../core/format/numberFormat';
import { useAppStore } from '../../../core/store';
import { selectRiskManagementInfo } from '../../../core/selectors';
import { liquidationSegments } from '../../../trading/infoRisk/riskParameters';
import { AuthGate } from '../../wallet/gate/AuthGate';
import { StatCard } from '../shared/StatCard';

export function LiquidationProgress({ percentage, segments = 5 }: { percentage: number; segments?: number }) {
  return (
    <div className="qi-liq" role="progressbar" aria-valuenow={Math.round(percentage)} aria-valuemin={0} aria-valuemax={100}>
      {liquidationSegments(percentage, segments).map((fill, i) => (
        <span key={i} className="qi-liq-seg">
          <span className="qi-liq-fill" style={{ width: `${fill * 100}%` }} />
        </span>
      ))}
    </div>
  );
}

interface RiskInfo {
  totalLong: number;
  totalShort: number;
  netPosition: number;
  totalLongBeta: number;
  totalShortBeta: number;
  netBeta: number;
  probabilityOfLiquidation: number;
  valueAtRisk: { current: number; total: number };
  isLoading: boolean;
}

function RiskCards() {
  const { t } = useTranslation();
  const risk = useAppStore(selectRiskManagementInfo) as unknown as RiskInfo;
  const card = (key: string, value: React.ReactNode, extra?: string) => (
    <div className={extra}>
      <StatCard testId={key} title={t(`${key}_title`)} tooltip={t(`${key}_description`)} value={risk.isLoading ? '-' : value} />
    </div>
  );
  const var_ = risk.valueAtRisk.total === 0 ? 0 : risk.valueAtRisk.current / risk.valueAtRisk.total;
  return (
    <div className="qi-cards">
      {card('value_at_risk', formatPercent(var_))}
      {card('net_position', formatCurrency(risk.netPosition))}
      {card('total_long_position', <span className="qi-green">{formatCurrency(risk.totalLong)}</span>)}
      {card('total_short_position', <span className="qi-red">{formatCurrency(risk.totalShort)}</span>)}
      {card(
        'probability_of_liquidation',
        <>
          {formatPercent(risk.probabilityOfLiquidation)}
          <LiquidationProgress percentage={risk.probabilityOfLiquidation * 100} />
        </>,
      )}
      {card('net_beta', formatPercent(risk.netBeta))}
      {card('total_long_beta', formatPercent(risk.totalLongBeta))}
      {card('total_short_beta', formatPercent(risk.totalShortBeta))}
    </div>
  );
}

export function RiskManagement() {
  return (
    <AuthGate authenticateTextKey="authenticate_to_see_risk_management">
      <RiskCards />
    </AuthGate>
  );
}
