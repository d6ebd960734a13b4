import { lazy, Suspense, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../analytics';
import { useAfterStartup } from '../layout/loadWhen';
import { Icon } from '../ui/Icon';
import { SettingsDrawerShell } from '../ui/Modal';
import { Button } from '../ui/Button';
import { settingsSnapshot } from './settingsActions';

const loadBody = () => import('./SettingsBody');
const SettingsBody = lazy(() => loadBody().then((m) => ({ default: m.SettingsBody })));

export function SettingsPanel() {
  const { t } = useTranslation();
  const [open, setOpenState] = useState(false);
  const afterStartup = useAfterStartup();
  useEffect(() => {
    if (afterStartup) loadBody().catch(() => {});
  }, [afterStartup]);
  const setOpen = (next: boolean) => {
    if (next === open) return;
    setOpenState(next);
    analytics.track(next ? EVENTS.SETTINGS_OPENED : EVENTS.SETTINGS_CLOSED, settingsSnapshot());
  };
  return (
    <>
      <Button
        variant="neutral"
        size="sm"
        startIcon="gear"
        id="userPreferences"
        dataTestId="customization-dropdown-trigger"
        aria-label={t('settings')}
        onClick={() => setOpen(true)}
      />
      <SettingsDrawerShell open={open} onOpenChange={setOpen}>
        <div data-testid="settings-panel" className="q-settings-panel">
          <div className="q-settings-title">
            <span>{t('settings')}</span>
            <button type="button" aria-label={t('close')} onClick={() => setOpen(false)}>
              <Icon icon="x" className="q-size-14" />
            </button>
          </div>
          <div className="q-settings-body">
            {open && (
              <Suspense fallback={null}>
                <SettingsBody onClose={() => setOpen(false)} />
              </Suspense>
            )}
          </div>
        </div>
      </SettingsDrawerShell>
    </>
  );
}
