// The pool page's performance panel: overview, statistics, margin, strategies and (for the exchange's pool) returns.
import { useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { Icon } from '../../app/ui/Icon';
import { InfoTooltip } from '../../app/ui/Tooltip';
import { toast } from '../../app/ui/toast';
import { copyToClipboard } from '../../core/clipboard';
import type { Account } from '../../api/models';
import { poolSettings } from '../../stream/pools/poolSettings';
import type { PoolInfo } from '../../core/store/types';
import { AccountType } from '../../trading/orderModel/accountEnums';
import { monthLabel, monthlyCloses, poolStatistics, returnsSummary } from '../../trading/pools/poolStats';
import { shortenAddress } from '../../core/format/numberFormat';
import { minimumOperatorShareExplanation, operatorFeeExplanation } from './CreatePublicPoolModal';
import { PoolMarginRows } from './PoolMarginRows';
import { PoolStrategyRows } from './PoolStrategyRows';
import { PoolPnlCalendar } from '../portfolio';

type Tab = 'overview' | 'stats' | 'margin' | 'strategies' | 'returns';

const Row = ({
  label,
  value,
  testId,
  explanation,
  action,
}: {
  label: string;
  value: ReactNode;
  testId?: string;
  explanation?: string;
  action?: ReactNode;
}) => (
  <div className="q-pool-row">
    <span className="q-fg-secondary q-pool-row-label">
      {label}
      {explanation && <InfoTooltip explanation={explanation} triggerIconClassName="q-fg-secondary" />}
      {action}
    </span>
    <span data-testid={testId}>{value}</span>
  </div>
);

/** The exchange runs its own pool and any pool of its configured operator address. */
function isRunByExchange(record: Account, operatorAddress = poolSettings.exchangePoolOperatorAddress): boolean {
  if (record.account_type === AccountType.QuorlinPublic) return true;
  return operatorAddress !== '' && record.l1_address.toLowerCase() === operatorAddress.toLowerCase();
}

const upTo2 = (v: number | undefined) => `${Number((v ?? 0).toFixed(2))}%`;

const percent = (v: number | null) => (v === null ? '-' : `${v > 0 ? '+' : ''}${(v * 100).toFixed(2)}%`);
const tone = (v: number | null) => (v === null || v === 0 ? undefined : v > 0 ? 'q-fg-success' : 'q-fg-danger');

export function PoolPerformance({
  pool,
  record,
  info,
  hideFigures,
  showCalendar,
  strategy,
  onStrategy,
}: {
  pool: number;
  record: Account;
  info: PoolInfo | undefined;
  hideFigures: boolean;
  /** The daily returns open as a calendar while the pool's APR is shown. */
  showCalendar: boolean;
  /** The strategy the positions table is narrowed to. */
  strategy: number | null;
  onStrategy: (position: number | null) => void;
}) {
  const { t } = useTranslation();
  const [tab, setTab] = useState<Tab>('overview');
  const [calendar, setCalendar] = useState(false);
  const isExchange = record.account_type === AccountType.QuorlinPublic;
  const byExchange = isRunByExchange(record);
  const address = record.l1_address;
  const daily = (info?.daily_returns ?? []).map((d) => d.daily_return);
  const stats = poolStatistics(daily);
  const prices = info?.share_prices ?? [];
  const strategies = info?.strategies ?? [];
  const tabs: Tab[] = [
    'overview',
    'stats',
    'margin',
    ...(strategies.length ? (['strategies'] as const) : []),
    ...(isExchange ? (['returns'] as const) : []),
  ];
  const fixed = (v: number, suffix = '') => (hideFigures ? '-' : `${v.toFixed(2)}${suffix}`);
  return (
    <section className="q-pool-panel" data-testid="public-pool-performance-tabs">
      <div className="q-pool-buttons" role="tablist">
        {tabs.map((k) => (
          <button
            key={k}
            type="button"
            role="tab"
            aria-selected={tab === k}
            data-testid={`pool-tab-${k}`}
            className={tab === k ? 'q-pool-chip q-pool-chip-on' : 'q-pool-chip'}
            onClick={() => setTab(k)}
          >
            {t(k)}
          </button>
        ))}
      </div>
      {tab === 'overview' && (
        <>
          <Row
            label={t('operator')}
            value={t(byExchange ? 'pool_type_quorlin' : 'pool_type_community')}
            testId="pool-operator"
            explanation={t('operator_description', 'Who runs the pool: the exchange itself or a member of the community.')}
          />
          <Row
            label={t('operator_fee')}
            value={upTo2(info?.operator_fee)}
            testId="pool-operator-fee"
            explanation={operatorFeeExplanation(t)}
          />
          <Row
            label={t('minimum_operator_share')}
            value={upTo2(info?.min_operator_share_rate)}
            testId="pool-minimum-operator-share"
            explanation={minimumOperatorShareExplanation(t)}
          />
          <Row label={t('leader')} testId="pool-leader" value={address ? <LeaderAddress address={address} /> : '-'} />
          {record.description ? <Row label={t('description')} value={record.description} /> : null}
          {!byExchange && (
            <p className="q-pool-note" data-testid="pool-community-banner">
              {t('user_created_public_pool_banner')}
            </p>
          )}
        </>
      )}
      {tab === 'stats' && (
        <>
          <Row
            label={t('sharpe_ratio')}
            value={stats.sharpeRatio === null || hideFigures ? '-' : stats.sharpeRatio.toFixed(2)}
            testId="pool-sharpe"
          />
          <Row
            label={t('avg_daily_returns')}
            value={fixed(stats.averageDailyReturn, '%')}
            action={
              showCalendar && (
                <button
                  type="button"
                  className="q-pool-copy"
                  aria-label={t('pnl_calendar', 'PnL Calendar')}
                  data-testid="pool-pnl-calendar-icon"
                  onClick={() => setCalendar(true)}
                >
                  <Icon icon="calendar" className="q-size-14" aria-hidden />
                </button>
              )
            }
          />
          <Row label={t('returns_volatility')} value={fixed(stats.volatility, '%')} />
          <Row label={t('maximum_drawdown')} value={fixed(stats.maxDrawdown, '%')} />
        </>
      )}
      {tab === 'margin' && <PoolMarginRows pool={pool} />}
      {tab === 'strategies' && <PoolStrategyRows strategies={strategies} selected={strategy} onSelect={onStrategy} />}
      {tab === 'returns' && <Returns prices={prices} />}
      {calendar && <PoolPnlCalendar publicPoolIndex={pool} onClose={() => setCalendar(false)} />}
    </section>
  );
}

function LeaderAddress({ address }: { address: string }) {
  const { t } = useTranslation();
  return (
    <span className="q-pool-leader-address">
      {shortenAddress(address)}
      <button
        type="button"
        className="q-pool-copy"
        aria-label={t('copy_address', 'Copy Address')}
        data-testid="pool-leader-copy"
        onClick={() => void copyToClipboard(address).then(() => toast.success(t('address_copied')))}
      >
        <Icon icon="copy" className="q-size-14" aria-hidden />
      </button>
    </span>
  );
}

function Returns({ prices }: { prices: { timestamp: number; share_price: number }[] }) {
  const { t } = useTranslation();
  const months = monthlyCloses(prices).reverse();
  const summary = returnsSummary(prices, new Date());
  return (
    <>
      <h3 className="q-pool-panel-title">{t('monthly_qlp_returns')}</h3>
      <p className="q-fg-secondary">{t('monthly_qlp_returns_explanation')}</p>
      <div className="q-pool-scroll">
        {months.map((m) => (
          <div key={`${m.year}-${m.month}`} className="q-pool-card">
            <span className="q-fg-secondary">{monthLabel(m)}</span>
            <span className={tone(m.change)}>{percent(m.change)}</span>
          </div>
        ))}
      </div>
      <h3 className="q-pool-panel-title">{t('performance_overview')}</h3>
      <div className="q-pool-scroll">
        {(
          [
            ['last_month', summary.lastMonth],
            ['last_quarter', summary.lastQuarter],
            ['all_time', summary.allTime],
          ] as const
        ).map(([k, v]) => (
          <div key={k} className="q-pool-card">
            <span className="q-fg-secondary">{t(k)}</span>
            <span className={tone(v)}>{percent(v)}</span>
          </div>
        ))}
      </div>
    </>
  );
}
