// Every account action is drawn through this: until the account exists, the one next step.
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '../../ui/Button';
import { getReferralCode } from '../../../core/environment';
import { useAppStore } from '../../../core/store';
import { track } from '../walletEvents';
import { useIsGeoRestricted } from '../useAccountExistence';
import { useConnectWallet } from '../walletHooks';
import { DepositCallToAction } from '../DepositCallToAction';
import { isAccountSetupState } from '../../../core/constants/accountSetupStates';

export function ActionButtonBlocker({ children }: { children?: ReactNode }) {
  const { t } = useTranslation();
  const state = useAppStore((s) => s.accountExistence);
  const restricted = useIsGeoRestricted();
  const { connectWallet } = useConnectWallet();
  if (restricted) return null;

  const depositVisible = state === 'ShouldDeposit' || state === 'DepositInProgress';
  const deposit = isAccountSetupState(state) && (
    <div className={depositVisible ? 'q-w-full' : 'q-hidden'} hidden={!depositVisible} data-testid="blocker-deposit">
      <DepositCallToAction
        className="q-w-full"
        text={state === 'ShouldDeposit' ? 'create_account' : state === 'DepositInProgress' ? 'deposit_in_progress' : undefined}
      />
    </div>
  );

  let content: ReactNode = null;
  switch (state) {
    case 'NoWallet':
      content = (
        <Button
          className="q-w-full"
          dataTestId="blocker-connect"
          onClick={() => {
            track('CONNECT_WALLET_BUTTON_CLICKED', { source: 'action_button' });
            connectWallet();
          }}
          text={t(getReferralCode() ? 'connect_wallet_to_use_referral_code' : 'connect_wallet_to_trade')}
        />
      );
      break;
    case 'Creating':
      content = (
        <Button className="q-w-full q-pulse" dataTestId="blocker-creating" disabled isLoading loadingText={t('creating_account')} />
      );
      break;
    case 'KeysDontMatch':
      content = (
        <Button
          className="q-w-full"
          dataTestId="blocker-authenticate"
          text={t('authenticate')}
          onClick={() => {
            track('AUTHENTICATE_BUTTON_CLICKED', { source: 'action_button' });
            useAppStore.setState({ showOnboarding: true });
          }}
        />
      );
      break;
    case 'Deciding':
      content = <Button className="q-w-full" dataTestId="blocker-deciding" isLoading />;
      break;
    case 'Exists':
      content = children;
      break;
  }
  return (
    <>
      {deposit}
      {content}
    </>
  );
}
