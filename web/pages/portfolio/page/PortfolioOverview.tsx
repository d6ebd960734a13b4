// The overview tab: the account's equity by kind, then its perpetuals margin figures.
import { useTranslation } from 'react-i18next';
import { formatLeverage } from '../../../core/format/numberFormat';
import {
  selectCrossInitialMarginUsage,
  selectCrossLeverage,
  selectCrossMaintenanceMarginReq,
  selectCrossMaintenanceMarginUsage,
  selectLeasedQrn,
  selectTotalUnrealizedPnl,
} from '../../../core/selectors/accountFigures';
import { selectAssetMetas } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store/appStore';
import { useAccountEquity } from '../../../stream/pools/equity';
import { useIsPublicPoolAccount } from '../../../stream/queries/accountQueries';
import { QRN_ASSET_ID } from '../../../trading/referenceData/constants';
import type { AssetDetail } from '../../../trading/referenceData/types';
import { PortfolioStat } from './PortfolioStat';
import { leasedText, money, stakingEquityText } from './overviewFigures';

const pct = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? `${v.toFixed(2)}%` : '-');

export function PortfolioOverview() {
  const { t } = useTranslation();
  const equity = useAccountEquity();
  const isPool = useIsPublicPoolAccount();
  const leased = useAppStore((s) => selectLeasedQrn(s) as number | null);
  const qrnAsset = useAppStore((s) => (selectAssetMetas(s) as Record<string, AssetDetail>)[QRN_ASSET_ID]);
  const unrealized = useAppStore((s) => selectTotalUnrealizedPnl(s));
  const leverage = useAppStore((s) => selectCrossLeverage(s));
  const usage = useAppStore((s) => selectCrossInitialMarginUsage(s));
  const maintenance = useAppStore((s) => selectCrossMaintenanceMarginReq(s));
  const ratio = useAppStore((s) => selectCrossMaintenanceMarginUsage(s));
  const hidePnl = useAppStore((s) => !!s.preferences.hidePnl);
  return (
    <div className="qp-stats-groups">
      <h2>{t('accounts')}</h2>
      <PortfolioStat
        id="total_equity"
        label={t('total_equity_title')}
        explanation={t('total_equity_description')}
        value={money(equity.totalEquity)}
        dataTestId="account-overview-total-account-value"
      />
      <PortfolioStat
        id="perps_equity"
        label={t('perps_equity_title')}
        explanation={t('perps_equity_description')}
        value={money(equity.perpsEquity)}
        dataTestId="account-overview-perps-equity"
      />
      <PortfolioStat
        id="spot_equity"
        label={t('spot_equity_title')}
        explanation={t('spot_equity_description')}
        value={money(equity.spotEquity)}
        dataTestId="account-overview-spot-equity"
      />
      {!isPool && (
        <>
          <PortfolioStat
            id="public_pool_equity"
            label={t('public_pool_equity_title')}
            explanation={t('public_pool_equity_description')}
            value={money(equity.poolEquity)}
            dataTestId="account-overview-public-pool-equity"
          />
          <PortfolioStat
            id="staking_equity"
            label={t('staking_equity_title')}
            explanation={t('staking_equity_description')}
            value={stakingEquityText(equity.stakingEquity, equity.pendingUnstakedEquity)}
            dataTestId="account-overview-staking-equity"
          />
          <PortfolioStat
            id="leased_qrn"
            label={t('leased_qrn')}
            explanation={t('leased_qrn_explanation')}
            value={leasedText(leased, qrnAsset)}
            dataTestId="account-overview-leased-qrn"
          />
        </>
      )}
      <h2>{t('perps_overview')}</h2>
      {!hidePnl && (
        <PortfolioStat
          id="unrealized_pnl"
          label={t('unrealized_pnl_title')}
          explanation={t('unrealized_pnl_description')}
          value={money(unrealized)}
          valueClassName={Number(unrealized) > 0 ? 'qp-up' : Number(unrealized) < 0 ? 'qp-down' : undefined}
          dataTestId="perps-overview-unrealized-pnl"
        />
      )}
      <PortfolioStat
        id="cross_leverage"
        label={t('cross_leverage_title')}
        explanation={t('cross_leverage_description')}
        value={leverage === null || leverage === undefined ? '-' : formatLeverage(leverage)}
        dataTestId="perps-overview-cross-leverage"
      />
      <PortfolioStat
        id="cross_initial_margin_usage"
        label={t('cross_margin_usage_title')}
        explanation={t('cross_margin_usage_description')}
        value={pct(usage)}
        dataTestId="perps-overview-cross-margin-usage"
      />
      <PortfolioStat
        id="maintenance_margin_requirement"
        label={t('maintenance_margin_requirement_title')}
        explanation={t('maintenance_margin_requirement_description')}
        value={money(maintenance)}
        dataTestId="perps-overview-maintenance-margin-requirement"
      />
      <PortfolioStat
        id="cross_maintenance_margin_usage"
        label={t('cross_margin_ratio_title')}
        explanation={t('cross_margin_ratio_description')}
        value={pct(ratio)}
        dataTestId="perps-overview-cross-margin-ratio"
      />
    </div>
  );
}
