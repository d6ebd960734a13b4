import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../core/store';
import { RichText, SafeExternalLink } from '../i18n/RichText';
import { appSettings } from '../settings';
import { Button } from '../ui/Button';
import { ResponsiveModal } from '../ui/Modal';
import { useLayoutPreference } from '../../core/preferences/layout/layoutStore';

/** Asks an existing account to accept the current terms; it cannot be dismissed any other way. */
export function TermsModal() {
  const { t } = useTranslation();
  const exists = useAppStore((s) => s.accountExistence === 'Exists');
  const [accepted, setAccepted] = useLayoutPreference('acceptedToS');
  return (
    <ResponsiveModal
      open={exists && !accepted}
      preventClose
      hideCloseButton
      title={t('terms_of_service')}
      dataTestId="terms-modal"
      buttons={<Button text={t('tos_modal_cta')} onClick={() => setAccepted(true)} dataTestId="tos-accept" />}
    >
      <p>{t('tos_modal_description')}</p>
      <p>
        <RichText
          i18nKey="tos_modal_links"
          components={{ ToSLink: (c) => <SafeExternalLink href={appSettings.termsUrl}>{c}</SafeExternalLink> }}
        />
      </p>
    </ResponsiveModal>
  );
}
