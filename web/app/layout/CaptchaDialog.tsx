import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { queryClient } from '../../core/queryClient';
import { useAppStore } from '../../core/store';
import { readCaptchaEnvironment } from '../startup/captchaEnvironment';
import { ResponsiveModal } from '../ui/Modal';
import { loadChallengeScript } from './challengeScript';

const withdraw = () => useAppStore.setState({ showAWSWAFCaptcha: false });

/**
 * The firewall's challenge, asked for when it refuses the exchange's status call (405). A right
 * answer leaves the token in the page's cookie for every later request, and the status is read
 * again at once. Without a challenge script in the settings the dialog is off: the request is
 * withdrawn and nothing shows.
 */
export function CaptchaDialog() {
  const { t } = useTranslation();
  const requested = useAppStore((s) => s.showAWSWAFCaptcha);
  const challenge = readCaptchaEnvironment();
  const available = challenge !== null;
  useEffect(() => {
    if (requested && !available) withdraw();
  }, [requested, available]);
  if (!challenge) return null;
  const solved = () => {
    withdraw();
    void queryClient.invalidateQueries({ queryKey: ['health'] });
  };
  return (
    <ResponsiveModal
      open={requested}
      onOpenChange={(open) => {
        if (!open) withdraw();
      }}
      title={t('firewall_challenge_title')}
      dataTestId="captcha-dialog"
      preventCloseByClickingOutside
    >
      <p className="q-captcha-text">{t('firewall_challenge_description')}</p>
      {requested && <ChallengeSlot scriptUrl={challenge.scriptUrl} apiKey={challenge.apiKey} onSolved={solved} />}
    </ResponsiveModal>
  );
}

function ChallengeSlot({ scriptUrl, apiKey, onSolved }: { scriptUrl: string; apiKey: string; onSolved: () => void }) {
  const { t } = useTranslation();
  const slot = useRef<HTMLDivElement>(null);
  const solvedRef = useRef(onSolved);
  solvedRef.current = onSolved;
  const [failed, setFailed] = useState(false);
  useEffect(() => {
    let live = true;
    setFailed(false);
    loadChallengeScript(scriptUrl).then(
      (api) => {
        if (live && slot.current) api.renderCaptcha(slot.current, { apiKey, onSuccess: () => live && solvedRef.current() });
      },
      () => live && setFailed(true),
    );
    return () => {
      live = false;
    };
  }, [scriptUrl, apiKey]);
  return (
    <>
      <div ref={slot} className="q-captcha-slot" data-testid="captcha-slot" />
      {failed && (
        <p role="alert" className="q-captcha-error">
          {t('firewall_challenge_unavailable')}
        </p>
      )}
    </>
  );
}
