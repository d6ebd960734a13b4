// A placeholder that says what the user must do first to see account data.
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '../../ui/Button';
import { RichText } from '../../i18n/RichText';
import { useAppStore } from '../../../core/store';
import { track } from '../walletEvents';
import { useConnectWallet } from '../walletHooks';
import { DepositCallToAction } from '../DepositCallToAction';
import { pressable } from '../../ui/pressable';

export interface AccessRequirementMessageProps {
  isGeoBlocked?: boolean;
  needToConnect?: boolean;
  needToDeposit?: boolean;
  needAuthentication?: boolean;
  authenticateTextKey?: string;
  showCallToAction?: boolean;
  isFirstDay?: boolean;
}

const openAuthenticate = (source: string) => {
  track('AUTHENTICATE_BUTTON_CLICKED', { source });
  useAppStore.setState({ showOnboarding: true });
};

export function AccessRequirementMessage(p: AccessRequirementMessageProps) {
  const { t } = useTranslation();
  const { connectWallet } = useConnectWallet();
  const connect = (source: string) => {
    track('CONNECT_WALLET_BUTTON_CLICKED', { source });
    connectWallet();
  };
  const marked = (onClick: () => void) =>
    p.showCallToAction
      ? (c: ReactNode) => <span>{c}</span>
      : (c: ReactNode) => (
          <span className="q-underline q-pointer" {...pressable(onClick)}>
            {c}
          </span>
        );

  let text: ReactNode = null;
  let action: ReactNode = null;
  if (p.isGeoBlocked) text = t('generic_your_location_is_not_allowed');
  else if (p.needToConnect) {
    text = (
      <RichText i18nKey="generic_you_need_to_connect_wallet" components={{ Authenticate: marked(() => connect('access_requirement')) }} />
    );
    action = <Button text={t('connect_wallet')} onClick={() => connect('access_requirement_call_to_action')} />;
  } else if (p.needToDeposit) {
    const inline = (c: ReactNode) => (p.showCallToAction ? <span>{c}</span> : <DepositCallToAction isInline />);
    text = <RichText i18nKey="generic_you_need_to_deposit" components={{ Authenticate: inline }} />;
    action = <DepositCallToAction />;
  } else if (p.needAuthentication) {
    text = (
      <RichText
        i18nKey={p.authenticateTextKey ?? 'generic_you_need_to_authenticate'}
        components={{ Authenticate: marked(() => openAuthenticate('access_requirement')) }}
      />
    );
    action = <Button text={t('authenticate')} onClick={() => openAuthenticate('access_requirement_call_to_action')} />;
  } else if (p.isFirstDay) text = t('generic_first_day_no_data');
  if (text === null) return null;
  return (
    <div className="q-access-requirement" data-testid="access-requirement">
      <p>{text}</p>
      {p.showCallToAction && action}
    </div>
  );
}
