import { useCallback, useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { ButtonV3, NotificationCard, NotificationHeader, NotificationRow, NotificationSection } from '../ui';
import { useNewestChangelogVersion } from './changelogVersion';

const COUNTDOWN_SECONDS = 60;
const SNOOZE_MS = 300_000;

/** Applying without an action of the raiser's own reloads the page. */
export const reloadPage = async (): Promise<void> => {
  window.location.reload();
};

export interface UpdateNoticeProps {
  onApplyUpdate?: () => Promise<void>;
}

/**
 * The update card: counts down and then applies by itself; snoozing hides it once for 5 minutes.
 * A later raise under the same toast id hands it a new action, which restarts the countdown.
 */
export function UpdateNotice({ onApplyUpdate = reloadPage }: UpdateNoticeProps) {
  const { t } = useTranslation();
  const changelogVersion = useNewestChangelogVersion();
  const [countdown, setCountdown] = useState(COUNTDOWN_SECONDS);
  const [visible, setVisible] = useState(true);
  const [snoozed, setSnoozed] = useState(false);
  const countdownTimer = useRef<ReturnType<typeof setInterval> | undefined>(undefined);
  const snoozeTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const apply = useRef(onApplyUpdate);
  apply.current = onApplyUpdate;

  const stopCountdown = () => {
    clearInterval(countdownTimer.current);
    countdownTimer.current = undefined;
  };

  const startCountdown = useCallback(() => {
    setCountdown(COUNTDOWN_SECONDS);
    setVisible(true);
    stopCountdown();
    let left = COUNTDOWN_SECONDS;
    countdownTimer.current = setInterval(() => {
      if (left <= 1) {
        stopCountdown();
        left = 0;
        setCountdown(0);
        // Nothing awaits the action: a failure stays an unhandled rejection, and the notice stays.
        void apply.current();
        return;
      }
      left -= 1;
      setCountdown(left);
    }, 1000);
  }, []);

  useEffect(() => {
    clearTimeout(snoozeTimer.current);
    startCountdown();
    return () => {
      stopCountdown();
      clearTimeout(snoozeTimer.current);
    };
  }, [onApplyUpdate, startCountdown]);

  const snooze = () => {
    setVisible(false);
    setSnoozed(true);
    stopCountdown();
    snoozeTimer.current = setTimeout(startCountdown, SNOOZE_MS);
  };

  if (!visible) return null;
  return (
    <NotificationCard size="md" data-testid="update-notice">
      <NotificationHeader title={t('version_available', { defaultValue: 'New version available!' })} />
      <span className="q-fg-secondary text-sm tabular-nums">
        {t('automatic_upgrade_countdown', { countdown, defaultValue: 'Upgrading automatically in {{countdown}} seconds...' })}
      </span>
      <NotificationRow
        className="border-0"
        label={t('version', { defaultValue: 'Version' })}
        value={
          <>
            {changelogVersion ?? 'v0.0.0'}{' '}
            <ButtonV3
              variant="secondary"
              size="sm"
              text={t('check_changelog_here', { defaultValue: 'Check changelog here' })}
              onClick={() => window.location.assign(`/changelog?updated=${Date.now()}`)}
            />
          </>
        }
      />
      <NotificationSection className="gap-2">
        <ButtonV3
          variant="primary"
          size="sm"
          className="w-full"
          text={t('update_quorlin', { defaultValue: 'Update Quorlin' })}
          onClick={() => void apply.current()}
        />
        {!snoozed && (
          <ButtonV3
            variant="secondary"
            size="sm"
            className="w-full"
            text={t('snooze_5_minutes', { defaultValue: 'Snooze 5 min' })}
            onClick={snooze}
          />
        )}
      </NotificationSection>
    </NotificationCard>
  );
}
