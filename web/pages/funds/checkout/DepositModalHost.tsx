// The pill that swaps an open deposit between the classic dialog and the outside checkout, and
// remembers the choice for the next deposit. Offered only while the hosted switch is on.
import { useLocation } from 'react-router';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { useResponsive } from '../../../app/ui/responsive';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { useLayoutStore } from '../../../core/preferences/layout';
import { useDepositFlowStore } from '../deposit/depositFlowStore';
import type { DepositIntegration } from '../deposit/depositHooks';
import { dropCheckoutForClassicDialog, useFunkitCheckout } from './useFunkitCheckout';
import '../funds.css';

const OPTIONS: readonly { integration: DepositIntegration; labelKey: string }[] = [
  { integration: 'quorlin', labelKey: 'classic' },
  { integration: 'funkit', labelKey: 'new' },
];

export function DepositModalHost() {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const onTradePage = useLocation().pathname.startsWith('/trade');
  const classicOpen = useDepositFlowStore((s) => s.isModalOpen);
  const checkoutOpen = useDepositFlowStore((s) => s.isFunkitModalOpen);
  const { startFunkitCheckout } = useFunkitCheckout();
  if (t('deposit_flow_switch') !== 'true' || (!classicOpen && !checkoutOpen)) return null;
  const current: DepositIntegration = checkoutOpen ? 'funkit' : 'quorlin';

  const choose = (next: DepositIntegration) => {
    if (next === current) return;
    useLayoutStore.getState().setLayoutPreference('depositMethod', next);
    analytics.track(EVENTS.SETTINGS_CHANGED, { setting: 'changeDepositIntegrationSwitcher', value: next });
    if (next === 'funkit') {
      // The checkout is marked open before the dialog closes, so the pill stays through the swap.
      void startFunkitCheckout();
      useDepositFlowStore.getState().closeModal();
    } else void dropCheckoutForClassicDialog();
  };

  return (
    <div
      role="group"
      aria-label={t('deposit')}
      data-testid="deposit-integration-switch"
      className={mergeClassNames('qf-switch-pill', isMobile ? 'qf-switch-pill-top' : onTradePage ? 'qf-switch-pill-trade' : undefined)}
    >
      {OPTIONS.map(({ integration, labelKey }) => (
        <button
          key={integration}
          type="button"
          aria-pressed={integration === current}
          data-testid={`deposit-integration-${integration}`}
          onClick={() => choose(integration)}
        >
          {t(labelKey)}
        </button>
      ))}
    </div>
  );
}
