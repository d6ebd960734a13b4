// Announces a bridge deposit once the first record completes: a toast (and, on a sub-account,
// a card offering the main account the funds went to), remembered so it is told once.
import { useEffect, useEffectEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { useAccountExists } from '../../../app/session/useAccountExistence';
import { useVerifyAccount } from '../../../app/session/useIsRegistered';
import { useIsSubAccountSelected } from '../../../app/session/selectedAccount';
import { toast, TOAST_IDS } from '../../../app/ui/toast';
import { readLastDeposit, writeLastDeposit } from '../../../core/storage/accessors';
import { useAppStore } from '../../../core/store';
import { useMainAccount } from '../../../stream';
import { useLatestBridges } from '../bridge/bridgeQueries';
import { bridgeArrival } from './depositTracking';
import { FundsReceivedCard } from './FundsReceivedCard';

const FUNDS_RECEIVED_ID = 'funds_received';

export function BridgeArrivalWatcher() {
  const { t } = useTranslation();
  const first = useLatestBridges().data?.[0];
  const exists = useAccountExists();
  const creating = useAppStore((s) => s.accountExistence === 'Creating');
  const onSubAccount = useIsSubAccountSelected();
  const main = useMainAccount();
  const verify = useVerifyAccount();

  // Judged when the first record is new or changes status, with the session as it is then.
  const onFirstChanged = useEffectEvent(() => {
    if (!first) return;
    if (first.status === 'completed' && creating) toast.success(t('creating_account'));
    const action = bridgeArrival(first, readLastDeposit(), Date.now(), exists);
    if (action === 'none') return;
    writeLastDeposit(String(first.created_at));
    if (action === 'remember') return;
    if (onSubAccount && main) {
      toast.custom(
        (id) => (
          <FundsReceivedCard
            onSwitch={() => {
              toast.dismiss(id);
              verify.mutate(
                { index: main.index ?? main.account_index, l1_address: String(main.l1_address) },
                { onSuccess: () => analytics.track(EVENTS.SUB_ACCOUNT_SWITCHED, {}) },
              );
            }}
          />
        ),
        { id: FUNDS_RECEIVED_ID, duration: Infinity },
      );
    }
    analytics.track(EVENTS.DEPOSIT_COMPLETED, {
      integration: 'quorlin',
      source_chain_id: first.source_chain_id,
      amount: first.amount,
      token_symbol: 'USDC',
    });
    toast.success(t('collateral_arrived'), { id: TOAST_IDS.collateralArrived, duration: Infinity });
  });
  const firstId = first?.id;
  const firstStatus = first?.status;
  useEffect(() => onFirstChanged(), [firstId, firstStatus]);

  return null;
}
