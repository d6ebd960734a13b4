import { Fragment } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency, formatPercent } from '../../../core/format/numberFormat';
import { useResponsive } from '../../../app/ui/responsive';
import { useAppStore } from '../../../core/store';
import { selectRiskManagementInfo } from '../../../core/selectors';
import { liquidationSegments } from '../../../trading/infoRisk/riskParameters';
import { AuthGate } from '../../../app/session/gate/AuthGate';
import { StatCard } from '../shared/StatCard';

function LiquidationProgress({ percentage, segments = 5 }: { percentage: number; segments?: number }) {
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

const DESKTOP_ORDER = [
  'value_at_risk',
  'net_position',
  'total_long_position',
  'total_short_position',
  'probability_of_liquidation',
  'net_beta',
  'total_long_beta',
  'total_short_beta',
] as const;
type RiskCard = (typeof DESKTOP_ORDER)[number];
// On a phone the cards stand in pairs: each risk figure beside its counterpart.
const MOBILE_ORDER: readonly RiskCard[] = [
  'value_at_risk',
  'probability_of_liquidation',
  'net_position',
  'net_beta',
  'total_long_position',
  'total_short_position',
  'total_long_beta',
  'total_short_beta',
];

function RiskCards() {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const risk = useAppStore(selectRiskManagementInfo);
  const card = (key: string, value: React.ReactNode, extra?: string) => (
    <div className={extra}>
      <StatCard testId={key} title={t(`${key}_title`)} tooltip={t(`${key}_description`)} value={risk.isLoading ? '-' : value} />
    </div>
  );
  const var_ = risk.valueAtRisk.total === 0 ? 0 : risk.valueAtRisk.current / risk.valueAtRisk.total;
  const cards: Record<RiskCard, React.ReactNode> = {
    value_at_risk: card('value_at_risk', formatPercent(var_)),
    net_position: card('net_position', formatCurrency(risk.netPosition)),
    total_long_position: card('total_long_position', <span className="qi-green">{formatCurrency(risk.totalLong)}</span>),
    total_short_position: card('total_short_position', <span className="qi-red">{formatCurrency(risk.totalShort)}</span>),
    probability_of_liquidation: card(
      'probability_of_liquidation',
      <>
        {formatPercent(risk.probabilityOfLiquidation)}
        <LiquidationProgress percentage={risk.probabilityOfLiquidation * 100} />
      </>,
    ),
    net_beta: card('net_beta', formatPercent(risk.netBeta)),
    total_long_beta: card('total_long_beta', formatPercent(risk.totalLongBeta)),
    total_short_beta: card('total_short_beta', formatPercent(risk.totalShortBeta)),
  };
  return (
    <div className={isMobile ? 'qi-cards qi-cards-pair' : 'qi-cards'}>
      {(isMobile ? MOBILE_ORDER : DESKTOP_ORDER).map((key) => (
        <Fragment key={key}>{cards[key]}</Fragment>
      ))}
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
