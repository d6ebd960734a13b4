import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui';
import { useOpenReferralInfo } from './useOpenReferralInfo';
import { useReferralVisibility } from './useReferralVisibility';

export interface ReferralShareButtonProps {
  onClick?: () => void;
  className?: string;
  neutral?: boolean;
  noText?: boolean;
}

/** "Invite": opens the invite modal (the navigation bar's shows only the share icon). */
export function ReferralShareButton({ onClick, className, neutral, noText }: ReferralShareButtonProps) {
  const { t } = useTranslation();
  const { isVisible, disableType } = useReferralVisibility();
  const { open } = useOpenReferralInfo();
  if (!isVisible) return null;
  return (
    <Button
      variant={neutral ? 'neutral' : 'secondary'}
      size="sm"
      startIcon="share"
      className={className}
      text={noText ? undefined : t('referral_view')}
      aria-label={noText ? t('referral_view') : undefined}
      tooltip={t('referral_view')}
      dataTestId="referral-share-button"
      disabled={disableType !== null}
      disabledTooltip={disableType ? t(disableType) : undefined}
      onClick={() => open(onClick)}
    />
  );
}
