import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { reloadTexts } from '../i18n';
import { PageLayout } from '../frame/PageLayout';
import { HostedMarkdown } from '../ui/HostedMarkdown';

const TEXTS_RELOAD_MS = 30_000;

/** The page shown instead of the client during a scheduled maintenance. */
export function DowntimePage({ textKey }: { textKey: string }) {
  const { t } = useTranslation();
  const { t: tSettings } = useTranslation('settings');
  useEffect(() => {
    // A switch turned off at the text service reopens the client without a reload.
    const timer = setInterval(() => void reloadTexts().catch(() => {}), TEXTS_RELOAD_MS);
    return () => clearInterval(timer);
  }, []);
  return (
    <PageLayout title="" className="q-downtime">
      <video className="q-downtime-bg" src="/downtime-page-bg.webm" muted loop autoPlay playsInline aria-hidden />
      <div className="q-downtime-content" data-testid="downtime-page">
        <h1 className="q-downtime-title">{t('service_unavailable_maintenance')}</h1>
        <div className="q-downtime-body">
          <HostedMarkdown text={String(tSettings(textKey, { defaultValue: '' }))} />
        </div>
      </div>
    </PageLayout>
  );
}
