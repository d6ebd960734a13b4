import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../core/store';
import { useIsVipEligible } from '../../stream/pools/vipEligibility';
import { analytics, EVENTS } from '../analytics';
import { RichText, SafeExternalLink } from '../i18n/RichText';
import { appSettings, frameLinks } from '../settings';
import { Button } from '../ui/Button';
import { SocialLinks } from '../ui/Frames';
import { useCanTrade } from '../session/useAccountExistence';
import { useIsMainAccountSelected } from '../session/selectedAccount';
import { Modal } from '../ui/Modal';
import { vipStartParameter } from './navEntries';
import { openExternalLink } from '../desktop/openExternalLink';

const useShowsVip = () => {
  const canTrade = useCanTrade();
  const eligible = useIsVipEligible();
  const main = useIsMainAccountSelected();
  return canTrade && eligible && main;
};

export function VipTeamAccessModal({
  open,
  onOpenChange,
  customCopy,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  customCopy?: string;
}) {
  const { t } = useTranslation();
  const address = useAppStore((s) => s.l1Address);
  const accountIndex = useAppStore((s) => s.accountIndex);
  const reachOut = () => {
    analytics.track(EVENTS.TEAM_ACCESS_TELEGRAM_BUTTON_CLICKED);
    if (frameLinks.supportBot) {
      const url = new URL(frameLinks.supportBot);
      url.searchParams.set('start', vipStartParameter(address, accountIndex));
      openExternalLink(url.toString());
    }
    onOpenChange(false);
  };
  return (
    <Modal open={open} onOpenChange={onOpenChange} title={t('vip_team_access_modal_title')} dataTestId="vip-team-access-modal">
      <p className="q-fg-secondary">{customCopy ?? t('vip_team_access_modal_description')}</p>
      <Button variant="neutral" className="q-w-full" text={t('vip_team_access_modal_cta')} onClick={reachOut} />
      <SocialLinks />
    </Modal>
  );
}

export function VipAccessButton() {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  if (!useShowsVip()) return null;
  return (
    <>
      <Button
        variant="neutral"
        size="sm"
        startIcon="gem"
        tooltip={t('vip_team_access_tooltip')}
        aria-label={t('vip_team_access_tooltip')}
        onClick={() => {
          analytics.track(EVENTS.TEAM_ACCESS_BUTTON_CLICKED);
          setOpen(true);
        }}
      />
      <VipTeamAccessModal open={open} onOpenChange={setOpen} />
    </>
  );
}

/** The support dialog of the store flag `showFeedback`; VIP accounts reach the team directly. */
export function SupportModal() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.showFeedback);
  const vip = useShowsVip();
  const setOpen = (next: boolean) => useAppStore.setState({ showFeedback: next });
  if (vip) return <VipTeamAccessModal open={open} onOpenChange={setOpen} />;
  return (
    <Modal open={open} onOpenChange={setOpen} title={t('support')} dataTestId="feedback-modal">
      <p>
        <RichText
          i18nKey="support_modal_discord_link"
          components={{
            DiscordLink: (c) => <SafeExternalLink href={appSettings.discordUrl}>{c}</SafeExternalLink>,
            TelegramLink: (c) => <SafeExternalLink href={appSettings.telegramUrl}>{c}</SafeExternalLink>,
          }}
        />
      </p>
      <SocialLinks />
    </Modal>
  );
}
