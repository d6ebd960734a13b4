// The pool account's cross-margin figures, from the stream's live account data.
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { formatLeverage } from '../../core/format/numberFormat';
import {
  selectCrossInitialMarginUsage,
  selectCrossLeverage,
  selectCrossMaintenanceMarginReq,
  selectCrossMaintenanceMarginUsage,
  selectTotalUnrealizedPnl,
} from '../../core/selectors/accountFigures';
import { useAppStore } from '../../core/store';
import { money } from './poolData';
import { useThrottled } from './useThrottled';

const MARGIN_REFRESH_MS = 10_000;
const known = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);
const pct = (v: unknown) => (known(v) ? `${v.toFixed(2)}%` : '-');

function Figure({ label, value, explanation, testId }: { label: string; value: ReactNode; explanation?: string; testId: string }) {
  return (
    <div className="q-pool-row" title={explanation}>
      <span className="q-fg-secondary">{label}</span>
      <span data-testid={testId}>{value}</span>
    </div>
  );
}

export function PoolMarginRows({ pool }: { pool: number }) {
  const { t } = useTranslation();
  const at = { accountIndex: pool };
  const leverage = useThrottled(
    useAppStore((s) => selectCrossLeverage(s, at) as unknown),
    MARGIN_REFRESH_MS,
  );
  const usage = useThrottled(
    useAppStore((s) => selectCrossInitialMarginUsage(s, at) as unknown),
    MARGIN_REFRESH_MS,
  );
  const ratio = useThrottled(
    useAppStore((s) => selectCrossMaintenanceMarginUsage(s, at) as unknown),
    MARGIN_REFRESH_MS,
  );
  const maintenance = useThrottled(
    useAppStore((s) => selectCrossMaintenanceMarginReq(s, at) as unknown),
    MARGIN_REFRESH_MS,
  );
  const unrealized = useThrottled(
    useAppStore((s) => selectTotalUnrealizedPnl(s, at) as unknown),
    MARGIN_REFRESH_MS,
  );
  return (
    <>
      <Figure label={t('cross_leverage_title')} value={known(leverage) ? formatLeverage(leverage) : '-'} testId="pool-margin-leverage" />
      <Figure label={t('cross_margin_usage_title')} value={pct(usage)} testId="pool-margin-usage" />
      <Figure label={t('cross_margin_ratio_title')} value={pct(ratio)} testId="pool-margin-ratio" />
      <Figure
        label={t('maintenance_margin_requirement_title')}
        value={known(maintenance) ? money(maintenance) : '-'}
        explanation={t('maintenance_margin_requirement_description_pool', '')}
        testId="pool-margin-maintenance"
      />
      <Figure label={t('unrealized_pnl_title')} value={known(unrealized) ? money(unrealized) : '-'} testId="pool-margin-unrealized" />
    </>
  );
}
