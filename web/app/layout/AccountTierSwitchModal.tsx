import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../core/store';
import { useChangeAccountTier, useIsFreshApiKey } from '../../stream';
import { getSigningApiKeyIndex } from '../../tx/keys/apiKeySlot';
import { analytics, ANALYTICS_EVENTS } from '../analytics';
import { RichText, SafeExternalLink } from '../i18n/RichText';
import { appSettings } from '../settings';
import { Badge, InlineBanner } from '../ui/Badge';
import { Button, TextButton } from '../ui/Button';
import { useSingleFlight } from '../ui/useSingleFlight';
import { useIsGeoRestricted } from '../session/useAccountExistence';
import { useIsMainAccountSelected } from '../session/selectedAccount';
import { mergeClassNames } from '../ui/mergeClassNames';
import { ResponsiveModal } from '../ui/Modal';
import { toast } from '../ui/toast';
import { toastApiError } from '../ui/toastApiError';
import { useLayoutPreference } from '../../core/preferences/layout/layoutStore';

type Tier = 'standard' | 'premium';

/** Whether the modal should offer itself to a new account (reported as "onboarding"). */
function useTierOnboardingCondition(): boolean {
  const fresh = useIsFreshApiKey(getSigningApiKeyIndex());
  const isMain = useIsMainAccountSelected();
  const [closed] = useLayoutPreference('closedAccountTierSwitch');
  const [acceptedToS] = useLayoutPreference('acceptedToS');
  const restricted = useIsGeoRestricted();
  return fresh && isMain && !closed && acceptedToS && !restricted;
}

function TierCard({ tier, selected, onSelect }: { tier: Tier; selected: boolean; onSelect: () => void }) {
  const { t } = useTranslation();
  return (
    <button
      type="button"
      role="radio"
      aria-checked={selected}
      onClick={onSelect}
      data-testid={`tier-card-${tier}`}
      className={mergeClassNames('q-tier-card', selected && 'q-tier-card-selected')}
    >
      <span className="q-tier-card-title">
        {t(`${tier}_tier`)}
        {selected && <Badge text="✓" color="green" weight="light" />}
      </span>
      <span className="q-fg-secondary">{t(`${tier}_tier_description`)}</span>
    </button>
  );
}

/** Choosing between the standard and premium account types. */
export function AccountTierSwitchModal() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.showAccountTierSwitch);
  const accountIndex = useAppStore((s) => s.accountIndex);
  const currentTier = useAppStore((s) => s.userTier);
  const onboarding = useTierOnboardingCondition();
  const [, setClosed] = useLayoutPreference('closedAccountTierSwitch');
  const [selection, setSelection] = useState<Tier>('premium');
  const change = useChangeAccountTier();
  const once = useSingleFlight();

  useEffect(() => {
    if (onboarding) useAppStore.setState({ showAccountTierSwitch: true });
  }, [onboarding]);
  useEffect(() => {
    if (!open && !onboarding) setSelection('premium');
  }, [open, onboarding]);

  const dismiss = () => {
    useAppStore.setState({ showAccountTierSwitch: false });
    analytics.track(ANALYTICS_EVENTS.TIER_SWITCH_DISMISSED, { onboarding });
    setClosed(true);
  };

  const confirm = () => {
    if (selection === currentTier) {
      useAppStore.setState({ showAccountTierSwitch: false });
      setClosed(true);
      return;
    }
    once((done) =>
      change.mutate(
        { account_index: accountIndex, new_tier: selection },
        {
          onSuccess: () => {
            analytics.track(ANALYTICS_EVENTS.TIER_SWITCHED, { oldTier: currentTier, newTier: selection, onboarding });
            toast.success(t('tier_changed_successfully'));
            useAppStore.setState({ showAccountTierSwitch: false, userTier: selection });
            setClosed(true);
          },
          onError: (error) => void toastApiError(error),
          onSettled: done,
        },
      ),
    );
  };

  const docs = appSettings.docsUrl ? `${appSettings.docsUrl.replace(/\/+$/, '')}/trading/trading-fees#account-types` : undefined;
  return (
    <ResponsiveModal
      open={open}
      onOpenChange={(next) => {
        if (!next) dismiss();
      }}
      title={t('switch_tier')}
      dataTestId="switch-tier-modal"
      buttons={<Button text={t('confirm')} isLoading={change.isPending} onClick={confirm} dataTestId="switch-tier-confirm" />}
    >
      <p>
        <RichText i18nKey="account_tier_description" components={{ Link: (c) => <SafeExternalLink href={docs}>{c}</SafeExternalLink> }} />
      </p>
      <div role="radiogroup" className="q-tier-cards">
        <TierCard tier="standard" selected={selection === 'standard'} onSelect={() => setSelection('standard')} />
        <TierCard tier="premium" selected={selection === 'premium'} onSelect={() => setSelection('premium')} />
      </div>
      <InlineBanner variant="warning" size="compact">
        {t('account_tier_warning')}
      </InlineBanner>
      <TextButton
        text={t('view_fee_schedule')}
        onClick={() => {
          analytics.track(ANALYTICS_EVENTS.FEE_SCHEDULE_MODAL_OPENED);
          useAppStore.setState({ showFeeTiersModal: true });
        }}
      />
    </ResponsiveModal>
  );
}
