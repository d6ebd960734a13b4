// An asset's margin bar over the account's cap on it, and the names of its segments.
import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../../core/store';
import { selectTransferableAmount } from '../../../core/selectors';
import { usageSegments, type AssetMeta, type AssetBalanceLike } from './marginUsage';

export function AssetMarginUsageBar({ asset, balance }: { asset: AssetMeta; balance: AssetBalanceLike | undefined }) {
  const transferable = useAppStore((s) =>
    (selectTransferableAmount as (s: unknown, p: { assetId: number }) => number | null)(s, { assetId: asset.asset_id }),
  );
  const segments = usageSegments(asset, balance, transferable ?? 0);
  return (
    <div className="qa-usage" role="img" aria-label={`${asset.symbol} margin usage`}>
      {segments.map((s) => (
        <span key={s.kind} className={`qa-usage-${s.kind}`} style={{ width: `${s.percent}%`, minWidth: 8 }} />
      ))}
    </div>
  );
}

export function AssetMarginLegend() {
  const { t } = useTranslation();
  return (
    <div className="qa-inline qa-legend">
      <span>
        <i className="qa-dot qa-usage-inUse" />
        {t('margin_in_use')}
      </span>
      <span>
        <i className="qa-dot qa-usage-margined" />
        {t('margined_amount')}
      </span>
      <span>
        <i className="qa-dot qa-usage-available" />
        {t('available_to_marginize')}
      </span>
    </div>
  );
}
