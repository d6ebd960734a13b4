// The authenticate dialog: one step card that makes and registers this browser's API key.
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { InfoTooltip } from '../../../app/ui/Tooltip';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { usePreference } from '../../../core/preferences';
import { useAppStore } from '../../../core/store';
import { useCurrentAccountRecord } from '../../../stream/queries/accountQueries';
import { getSigningApiKeyIndex, type CancelRef } from '../../../tx';
import { track } from '../../../app/session/walletEvents';
import { walletServices } from '../../../app/session/walletServices';
import { useSignOut } from '../../../app/session/useResetSession';
import { authenticate, AuthStepError, needsL1Registration, type AuthDeps } from '../../../app/session/authFlow';
import { useAuthDeps } from '../../../app/session/useAuthDeps';
import { useSessionOnlyKeys } from './useSessionOnlyKeys';
import '../wallet.css';

const CLOSE_AFTER_SUCCESS_MS = 1_000;

type Phase = 'idle' | 'creating' | 'registering' | 'done' | 'failed';

export function AuthenticateModal() {
  return <AuthenticateDialog deps={useAuthDeps()} signOut={useSignOut()} />;
}

export function AuthenticateDialog({ deps, signOut }: { deps: AuthDeps; signOut: () => Promise<void> }) {
  const { t } = useTranslation();
  const accountIndex = useAppStore((s) => s.accountIndex);
  const l1Address = useAppStore((s) => s.l1Address);
  const record = useCurrentAccountRecord();
  const isEmbeddedWallet = walletServices.useIsEmbeddedWallet();
  const [rememberMe, setRememberMe] = usePreference('shouldRememberMe');
  const sessionOnly = useSessionOnlyKeys();

  const [phase, setPhase] = useState<Phase>('idle');
  const [registerError, setRegisterError] = useState<unknown>(null);
  const [multisig, setMultisig] = useState(false);
  // Each start gets its own cancel flags; a cancelled run's late results are dropped.
  const run = useRef<{ id: number; cancel: { create: CancelRef; register: CancelRef } }>({
    id: 0,
    cancel: { create: { current: false }, register: { current: false } },
  });
  const closeTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  // One run per click burst; a cancel or close frees the button at once, though the dropped run's
  // wallet prompt may still be open.
  const once = useSingleFlight();
  const releaseRun = useRef<() => void>(() => {});

  const running = phase === 'creating' || phase === 'registering';
  const done = phase === 'done';
  const failed = phase === 'failed';
  const l1Mode = needsL1Registration(registerError);
  const useL1 = multisig || l1Mode;
  const hasRecord = record !== undefined;

  const newRun = () => {
    run.current.cancel.create.current = true;
    run.current.cancel.register.current = true;
    run.current = { id: run.current.id + 1, cancel: { create: { current: false }, register: { current: false } } };
    return run.current;
  };
  const reset = () => {
    releaseRun.current();
    newRun();
    setPhase('idle');
    setRegisterError(null);
  };
  const close = () => {
    clearTimeout(closeTimer.current);
    useAppStore.setState({ showOnboarding: false });
    reset();
  };
  useEffect(() => () => clearTimeout(closeTimer.current), []);

  const start = () => {
    if (running || done) return;
    once((release) => {
      track('AUTHENTICATE_STARTED', { useL1, isEmbeddedWallet });
      // A retry keeps the last registration error, so an L1-type failure goes on in L1 mode.
      const current = newRun();
      const stillCurrent = () => run.current === current;
      releaseRun.current = release;
      authenticate(
        { accountIndex, l1Address, apiKeyIndex: getSigningApiKeyIndex(), useL1, isEmbeddedWallet, rememberMe, cancel: current.cancel },
        deps,
        (p) => stillCurrent() && setPhase(p),
      )
        .then(
          () => {
            if (stillCurrent()) closeTimer.current = setTimeout(close, CLOSE_AFTER_SUCCESS_MS);
          },
          (error: unknown) => {
            if (!stillCurrent()) return;
            setRegisterError(error instanceof AuthStepError && error.step === 'register' ? error.cause : null);
            setPhase('failed');
          },
        )
        .finally(() => stillCurrent() && release());
    });
  };

  const cancel = () => {
    track('AUTHENTICATE_CANCELLED');
    reset();
  };

  const mainLabel = l1Mode ? 'authenticate_using_l1' : failed ? 'try_again' : multisig ? 'authenticate_using_l1' : 'authenticate';
  const cardState = done ? 'done' : failed ? 'failed' : running ? 'running' : 'idle';

  return (
    <ResponsiveModal
      open
      onOpenChange={(next) => !next && close()}
      title={t(hasRecord ? 'authenticate' : 'create_account')}
      preventCloseByClickingOutside
      byPassModalDisabledRoutes
      dataTestId="authenticate-modal"
    >
      <button
        type="button"
        className={`q-step-card q-step-card-${cardState}`}
        data-testid="auth-step-card"
        data-state={cardState}
        onClick={start}
        disabled={running || done}
      >
        <span className="q-step-card-title">{t('onboarding_modal_steps_sign_title')}</span>
        <span className="q-step-card-description">{t('sign_messages')}</span>
        <span className="q-step-markers" aria-hidden="true">
          <span className={phase === 'registering' || done ? 'q-marker-done' : 'q-marker'} />
          <span className="q-marker-line" />
          <span className={done ? 'q-marker-done' : 'q-marker'} />
        </span>
        {failed && (
          <span className="q-step-card-error" data-testid="auth-error">
            {t('errors_generic_try_again')}
          </span>
        )}
      </button>
      {multisig ? (
        <p className="q-warning">{t('l1_change_pubkey_pending_warning')}</p>
      ) : l1Mode ? (
        <p className="q-warning" data-testid="auth-l1-warning">
          {t('need_eth_signature_hardware_wallet')}
        </p>
      ) : null}
      <label className="q-checkbox">
        <input
          type="checkbox"
          data-testid="remember-me"
          checked={rememberMe}
          disabled={running}
          onChange={(e) => setRememberMe(e.target.checked)}
        />
        {t('remember_me_title')}
        <InfoTooltip explanation={t('remember_me_description')} />
      </label>
      {sessionOnly && (
        <p className="q-warning" role="note" data-testid="remember-me-session-only">
          {t('remember_me_session_only')}
        </p>
      )}
      <label className="q-checkbox">
        <input
          type="checkbox"
          data-testid="multisig"
          checked={multisig}
          disabled={running}
          onChange={(e) => setMultisig(e.target.checked)}
        />
        {t('multisig_toggle')}
        <InfoTooltip explanation={t('multisig_tooltip')} />
      </label>
      <div className="q-modal-actions">
        {failed && (
          <Button
            variant="secondary"
            text={t('disconnect')}
            disabled={running || done}
            dataTestId="auth-disconnect"
            onClick={() => void signOut().then(close)}
          />
        )}
        {hasRecord && running && <Button variant="secondary" text={t('cancel')} dataTestId="auth-cancel" onClick={cancel} />}
        {hasRecord && !running && <Button text={t(mainLabel)} disabled={done} dataTestId="auth-main" onClick={start} />}
      </div>
    </ResponsiveModal>
  );
}

/** Shows the authenticate dialog while the store asks for it. */
export function OnboardingHost() {
  const show = useAppStore((s) => s.showOnboarding);
  return show ? <AuthenticateModal /> : null;
}
