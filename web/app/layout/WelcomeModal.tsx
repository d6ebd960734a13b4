import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { httpStatusOf, useL1Accounts } from '../../stream';
import { RichText, SafeExternalLink } from '../i18n/RichText';
import { appSettings } from '../settings';
import { Button } from '../ui/Button';
import { ResponsiveModal } from '../ui/Modal';
import { useLayoutPreference } from '../../core/preferences/layout/layoutStore';

/** Greets a wallet the exchange has no account for (its accounts lookup answered 400). */
export function WelcomeModal() {
  const { t } = useTranslation();
  const accounts = useL1Accounts();
  const [closedForGood, setClosedForGood] = useLayoutPreference('closedWelcomeModal');
  const [closedNow, setClosedNow] = useState(false);
  const noAccount = accounts.isError && httpStatusOf(accounts.error) === 400;
  const close = () => {
    setClosedNow(true);
    setClosedForGood(true);
  };
  return (
    <ResponsiveModal
      open={!closedNow && !closedForGood && noAccount}
      onOpenChange={(next) => {
        if (!next) close();
      }}
      title={t('welcome_modal_title')}
      dataTestId="welcome-modal"
      buttons={<Button text={t('welcome_modal_cta')} onClick={close} dataTestId="welcome-modal-cta" />}
    >
      <p>{t('welcome_modal_description')}</p>
      <p>
        <RichText
          i18nKey="welcome_modal_links"
          components={{
            DocsLink: (c) => <SafeExternalLink href={appSettings.docsUrl}>{c}</SafeExternalLink>,
            DiscordLink: (c) => <SafeExternalLink href={appSettings.discordUrl}>{c}</SafeExternalLink>,
          }}
        />
      </p>
    </ResponsiveModal>
  );
}
