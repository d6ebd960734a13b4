import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../../core/store';
import { selectAssetBalances, selectAssetMetas, selectTransferableAmount } from '../../../core/selectors';
import { InlineBanner } from '../../../app/ui/Badge';
import { Button } from '../../../app/ui/Button';
import { usageSegments, type AssetMeta, type AssetBalanceLike } from './marginUsage';
import { useChangeAssetMarginMode } from './tradingModeMutations';

const USDC = 3;

function AssetMarginUsageBar({ asset, balance }: { asset: AssetMeta; balance: AssetBalanceLike | undefined }) {
  const transferable = useAppStore((s) => (selectTransferableAmount as (s: unknown, p: { assetId: number }) => number | null)(s, { assetId: asset.asset_id }));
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
      <span><i className="qa-dot qa-usage-inUse" />{t('margin_in_use')}</span>
      <span><i className="qa-dot qa-usage-margined" />{t('margined_amount')}</span>
      <span><i className="qa-dot qa-usage-available" />{t('available_to_marginize')}</span>
    </div>
  );
}

/** The assets a unified account may use as margin; USDC always is. */
export function AssetMarginModeList({ canModify }: { canModify: boolean }) {
  const { t } = useTranslation();
  const metas = Object.values(useAppStore(selectAssetMetas) as Record<string, AssetMeta>).filter((a) => a.margin_mode === 'enabled');
  const balances = useAppStore(selectAssetBalances) as Record<string, AssetBalanceLike>;
  const change = useChangeAssetMarginMode();
  const rows = [...metas.filter((a) => a.asset_id === USDC), ...metas.filter((a) => a.asset_id !== USDC)];
  const inMargin = (a: AssetMeta) => balances[String(a.asset_id)]?.margin_mode === 'enabled';
  return (
    <div className="qa-stack" data-testid="asset-margin-mode-list">
      <p className="qa-muted">{t('choose_assets_as_margin_description')}</p>
      {rows.map((a) => (
        <div key={a.asset_id} className="qa-asset-row" data-testid={`asset-margin-row-${a.symbol}`}>
          <span className="qa-asset-symbol">{a.symbol}</span>
          {a.asset_id === USDC ? (
            <span className="qa-muted">{t('unified')}</span>
          ) : (
            <>
              {inMargin(a) && <AssetMarginUsageBar asset={a} balance={balances[String(a.asset_id)]} />}
              <Button size="sm" variant={inMargin(a) ? 'danger' : 'neutral'} text={t(inMargin(a) ? 'disable' : 'enable')}
                disabled={change.isPending} dataTestId={`asset-margin-toggle-${a.symbol}`}
                onClick={() => change.mutate({ assetIndex: a.asset_id, assetMarginMode: inMargin(a) ? 0 : 1 })} />
            </>
          )}
        </div>
      ))}
      {rows.some((a) => a.asset_id !== USDC && inMargin(a)) && <AssetMarginLegend />}
      {!canModify && <InlineBanner variant="neutral">{t('modify_account_trading_mode_error')}</InlineBanner>}
    </div>
  );
}
