import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../../core/store';
import { analytics, EVENTS } from '../../../app/analytics';
import { useVerifyAccount } from '../../../app/session/useIsRegistered';
import { useSigningBlock } from '../../../app/session/useSigningBlock';
import { Button } from '../../../app/ui/Button';
import { useIsGeoRestricted } from '../../../app/session/useAccountExistence';
import { useCurrentAccountRecord, useMainAccount } from '../../../stream/queries/accountQueries';

/** Switch back to the main account, create a sub-account, or authenticate first. */
export function SubAccountMenuActions({ className, onCloseMenu }: { className?: string; onCloseMenu?: () => void }) {
  const { t } = useTranslation();
  const restricted = useIsGeoRestricted();
  const existence = useAppStore((s) => s.accountExistence);
  const current = useAppStore((s) => s.accountIndex);
  const record = useCurrentAccountRecord();
  const main = useMainAccount();
  const verify = useVerifyAccount();
  const switchBlock = useSigningBlock('sub_account_switch');
  const createBlock = useSigningBlock('sub_account_create');
  if (restricted || existence === 'Deciding' || !record) return null;
  const mainIndex = main ? (main.index ?? main.account_index) : null;

  if (mainIndex !== null && mainIndex !== current)
    return (
      <Button
        className={className}
        variant="neutral"
        size="sm"
        text={t('switch')}
        tooltip={t('switch_create_sub_acc')}
        disabled={switchBlock.isBlocked}
        disabledTooltip={switchBlock.tooltipKey ? t(switchBlock.tooltipKey) : undefined}
        isLoading={verify.isPending}
        dataTestId="sub-account-menu-switch"
        onClick={() =>
          main &&
          verify.mutate(
            {
              index: mainIndex,
              l1_address: String(main.l1_address ?? ''),
              account_trading_mode: main.account_trading_mode,
            },
            { onSuccess: () => analytics.track(EVENTS.SUB_ACCOUNT_SWITCHED) },
          )
        }
      />
    );
  if (existence === 'Exists')
    return (
      <Button
        className={className}
        variant="neutral"
        size="sm"
        text={t('create_sub_account')}
        disabled={createBlock.isBlocked}
        disabledTooltip={createBlock.tooltipKey ? t(createBlock.tooltipKey) : undefined}
        dataTestId="sub-account-menu-create"
        onClick={() => {
          onCloseMenu?.();
          useAppStore.setState({ showCreateSubAccount: true });
        }}
      />
    );
  return (
    <Button
      className={className}
      variant="neutral"
      size="sm"
      text={t('authenticate')}
      onClick={() => useAppStore.setState({ showOnboarding: true })}
    />
  );
}
