// A card that stays until dismissed when a pending balance on Ethereum can be claimed; it comes
// back only for a larger amount than the one last dismissed or claimed.
import { useEffect, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { toast } from '../../../app/ui/toast';
import { usePreference } from '../../../core/preferences/usePreference';
import { selectAssetMetas } from '../../../core/selectors';
import { useAppStore } from '../../../core/store';
import { usePendingBalance } from '../../../app/funds/contracts/pendingBalance';
import { cutDown } from '../transfer/transferMath';
import { useWithdrawStore } from '../../../app/funds/withdrawStore';

const TOAST_ID = 'claim-available';

export function ClaimableFundsNotice() {
  const { t } = useTranslation();
  const pending = usePendingBalance({ refetchInterval: 300_000, shouldCheckAuth: true, enabled: true });
  const [dismissed, setDismissed] = usePreference('dismissedClaimAmounts');
  const metas = useAppStore(selectAssetMetas);
  const claimable = Object.entries(pending.data ?? {}).find(([id, v]) => Number(v) > (dismissed[id] ?? 0));
  // The toast library reports every dismissal, also the removal below once the funds are claimed:
  // only an amount still claimable counts as dismissed by the user.
  const shown = useRef(claimable);
  shown.current = claimable;
  const [id, value] = claimable ?? [];

  useEffect(() => {
    if (id === undefined || value === undefined) {
      toast.dismiss(TOAST_ID);
      return;
    }
    const amount = Number(value);
    const meta = metas[Number(id)];
    const remember = () => setDismissed((d) => ({ ...d, [id]: amount }));
    const dismissedByUser = () => {
      if (shown.current?.[0] === id) remember();
    };
    toast.custom(
      () => (
        <div className="qf-notice" data-testid="claimable-funds-notice">
          <div className="qf-row qf-claim-row">
            <span className="qf-source-title">{t('claimable_funds_ready')}</span>
            <button
              type="button"
              className="qf-max"
              aria-label="Close"
              onClick={() => {
                remember();
                toast.dismiss(TOAST_ID);
              }}
            >
              ✕
            </button>
          </div>
          <div className="qf-row qf-claim-row">
            <span className="qf-label">{t('amount')}</span>
            <span>
              {cutDown(value, meta?.decimals ?? 6)} {meta?.symbol ?? 'USDC'}
            </span>
          </div>
          <Button
            size="sm"
            className="qf-full"
            text={t('claim')}
            dataTestId="claimable-funds-claim"
            onClick={() => {
              toast.dismiss(TOAST_ID);
              remember();
              useWithdrawStore.getState().openModal();
            }}
          />
        </div>
      ),
      { id: TOAST_ID, duration: Infinity, onDismiss: dismissedByUser },
    );
  }, [id, value, metas, setDismissed, t]);
  return null;
}
