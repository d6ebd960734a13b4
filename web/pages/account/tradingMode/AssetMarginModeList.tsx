import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../../core/store';
import { selectAssetBalances, selectAssetMetas } from '../../../core/selectors';
import { selectTokenLogos } from '../../../core/selectors/tokenSelectors';
import { InlineBanner } from '../../../app/ui/Badge';
import { Button } from '../../../app/ui/Button';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import type { AssetBalanceLike } from './marginUsage';
import { AssetMarginLegend, AssetMarginUsageBar } from './AssetMarginUsageBar';
import { AssetMarginModeForm, type MarginFormAsset } from './AssetMarginModeForm';
import { useChangeAssetMarginMode } from '../../../app/session/tradingModeMutations';

const USDC = 3;

/** The assets a unified account may use as margin; USDC always is. */
export function AssetMarginModeList({ canModify }: { canModify: boolean }) {
  const { t } = useTranslation();
  const metas = Object.values(useAppStore(selectAssetMetas) as Record<string, MarginFormAsset>).filter((a) => a.margin_mode === 'enabled');
  const balances = useAppStore(selectAssetBalances) as Record<string, AssetBalanceLike>;
  const logos = useAppStore(selectTokenLogos) as Readonly<Record<string, string>>;
  const change = useChangeAssetMarginMode();
  const once = useSingleFlight();
  const [editing, setEditing] = useState<MarginFormAsset | null>(null);
  const rows = [...metas.filter((a) => a.asset_id === USDC), ...metas.filter((a) => a.asset_id !== USDC)];
  const inMargin = (a: MarginFormAsset) => balances[String(a.asset_id)]?.margin_mode === 'enabled';
  return (
    <div className="qa-stack" data-testid="asset-margin-mode-list">
      <p className="qa-muted">{t('choose_assets_as_margin_description')}</p>
      {rows.map((a) => (
        <div key={a.asset_id} className="qa-asset-row" data-testid={`asset-margin-row-${a.symbol}`}>
          <span className="qa-asset-symbol inline-flex items-center gap-1.5">
            {logos[a.symbol] && (
              <img src={logos[a.symbol]} alt="" className="size-4 rounded-full" data-testid={`asset-margin-logo-${a.symbol}`} />
            )}
            {a.symbol}
          </span>
          {a.asset_id === USDC ? (
            <span className="qa-muted">{t('unified')}</span>
          ) : (
            <>
              {inMargin(a) && (
                <>
                  <AssetMarginUsageBar asset={a} balance={balances[String(a.asset_id)]} />
                  <Button
                    size="sm"
                    variant="neutral"
                    text={t('edit')}
                    aria-label={`${t('edit')} ${a.symbol}`}
                    dataTestId={`asset-margin-edit-${a.symbol}`}
                    onClick={() => setEditing(a)}
                  />
                </>
              )}
              <Button
                size="sm"
                variant={inMargin(a) ? 'danger' : 'neutral'}
                text={t(inMargin(a) ? 'disable' : 'enable')}
                disabled={change.isPending}
                dataTestId={`asset-margin-toggle-${a.symbol}`}
                onClick={() =>
                  once((done) => change.mutate({ assetIndex: a.asset_id, assetMarginMode: inMargin(a) ? 0 : 1 }, { onSettled: done }))
                }
              />
            </>
          )}
        </div>
      ))}
      {rows.some((a) => a.asset_id !== USDC && inMargin(a)) && <AssetMarginLegend />}
      {editing && <AssetMarginModeForm asset={editing} onClose={() => setEditing(null)} />}
      {!canModify && <InlineBanner variant="neutral">{t('modify_account_trading_mode_error')}</InlineBanner>}
    </div>
  );
}
