// The fee schedule: the premium ladder by staked QRN, the account's own tier highlighted.
import { useTranslation } from 'react-i18next';
import { ResponsiveModal } from '../../app/ui/Modal';
import { useIsGeoRestricted } from '../../app/session/useAccountExistence';
import { selectTotalEffectiveQrn } from '../../core/selectors/accountFigures';
import { useNextFeeTier } from '../../core/selectors/useFeeTier';
import { useAppStore } from '../../core/store/appStore';
import { feeTierLadder, feeTierTable } from '../../trading/fees/feeTiers';
import { ordinalText } from '../../trading/pools/poolForms';
import './pools.css';

export function FeeDiscountModal() {
  const { t } = useTranslation();
  const open = useAppStore((s) => Boolean(s.showFeeTiersModal));
  const onOpenChange = (next: boolean) => useAppStore.setState({ showFeeTiersModal: next });
  const tier = useNextFeeTier();
  const effective = useAppStore((s) => selectTotalEffectiveQrn(s) ?? 0);
  const restricted = useIsGeoRestricted();
  if (restricted) return null;
  return (
    <ResponsiveModal open={open} onOpenChange={onOpenChange} title={t('fee_tiers')} dataTestId="fee-tiers-modal">
      {tier && (
        <p data-testid="fee-tiers-current">
          {t('fee_tiers_current_hold', {
            qrnBalance: Math.floor(effective).toLocaleString('en-US'),
            tierOrdinal: ordinalText(tier.currentIndex + 1),
          })}
        </p>
      )}
      <table className="q-pool-table">
        <thead>
          <tr>
            {['staked_qrn', 'fee_discount', 'maker_fee', 'taker_fee', 'taker_latency', 'latency_improvement'].map((k) => (
              <th key={k}>{t(k)}</th>
            ))}
          </tr>
        </thead>
        <tbody>
          {feeTierLadder.map((row, i) => (
            <tr
              key={feeTierTable[i].key}
              className={tier?.currentIndex === i ? 'q-pool-row-on' : undefined}
              data-testid={`fee-tier-row-${i}`}
            >
              <td>{row.stakedQrn.toLocaleString('en-US')}</td>
              <td>{row.discountPercent}</td>
              <td>{row.makerFee}</td>
              <td>{row.takerFee}</td>
              <td>{row.takerLatency}</td>
              <td>{row.latencyImprovement}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </ResponsiveModal>
  );
}
