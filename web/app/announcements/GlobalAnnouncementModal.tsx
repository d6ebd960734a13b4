import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { detectEnvironment } from '../../core/environment';
import { AccountTradingMode } from '../../trading/orderModel/accountEnums';
import { useAppStore } from '../../core/store';
import { useLayoutPreference } from '../../core/preferences/layout';
import { renderRichText } from '../i18n/RichText';
import { useChangeAccountTradingMode } from '../session/tradingModeMutations';
import { Button } from '../ui/Button';
import { useSingleFlight } from '../ui/useSingleFlight';
import { useAccountExists } from '../session/useAccountExistence';
import { Modal } from '../ui/Modal';
import { globalAnnouncementIds, pickGlobalAnnouncement } from './announcementRules';

type Cta = { onClick?: () => Promise<unknown>; isLoading: boolean };

/** The configuration table: a call to action per id; an id not listed uses the default. */
function useAnnouncementAction(id: string): Cta {
  const exists = useAccountExists();
  const mode = useAppStore((s) => s.accountTradingMode);
  // Through the trading-mode hook, so the store, the toast and a refusal's message follow the switch.
  const change = useChangeAccountTradingMode();
  if (id === 'universal_cross_margin' && exists && mode === AccountTradingMode.CLASSIC)
    return { onClick: () => change.mutateAsync({ accountTradingMode: AccountTradingMode.UNIFIED }), isLoading: change.isPending };
  return { isLoading: false };
}

const key = (id: string, part: string) => `global_announcement_${id}_${part}`;

export function GlobalAnnouncementModal() {
  const { t, i18n } = useTranslation('settings');
  const [dismissed, setDismissed] = useLayoutPreference('dismissedGlobalAnnouncements');
  // Chosen once, when the modal mounts.
  const [id] = useState(() => {
    const text = i18n.exists('global_announcement_ids', { ns: 'settings' }) ? String(t('global_announcement_ids')) : '';
    return pickGlobalAnnouncement(globalAnnouncementIds(text, detectEnvironment()), dismissed, (candidate) =>
      i18n.exists(key(candidate, 'title'), { ns: 'settings' }),
    );
  });
  if (!id || dismissed[id]) return null;
  return <GlobalAnnouncement id={id} onDismiss={() => setDismissed((d) => ({ ...d, [id]: true }))} />;
}

function GlobalAnnouncement({ id, onDismiss }: { id: string; onDismiss: () => void }) {
  const { t, i18n } = useTranslation('settings');
  const { t: tMain } = useTranslation();
  const action = useAnnouncementAction(id);
  const once = useSingleFlight();
  const has = (part: string) => i18n.exists(key(id, part), { ns: 'settings' });
  const image = has('image') ? String(t(key(id, 'image'))) : '';
  const run = async () => {
    if (action.onClick) {
      try {
        await action.onClick();
      } catch {
        // The hook has reported the refusal; a failing call to action still dismisses.
      }
    }
    onDismiss();
  };
  return (
    <Modal
      open
      preventCloseByClickingOutside
      onOpenChange={(open) => !open && onDismiss()}
      title={String(t(key(id, 'title')))}
      dataTestId="global-announcement-modal"
      buttons={
        <Button
          variant="neutral"
          isLoading={action.isLoading}
          text={has('cta') && action.onClick ? String(t(key(id, 'cta'))) : tMain('got_it')}
          onClick={() => once((done) => void run().finally(done))}
        />
      }
    >
      {image.startsWith('https://') && (
        <div className="q-global-announcement-image">
          <img src={image} alt="" height={240} />
        </div>
      )}
      <div className="q-global-announcement-body">{renderRichText(String(t(key(id, 'body'), { defaultValue: '' })))}</div>
    </Modal>
  );
}
