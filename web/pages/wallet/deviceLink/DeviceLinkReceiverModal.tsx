// The receiving device: type the code, check and open the token, show whose account it is,
// and only then take the session over.
import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { Icon } from '../../../app/ui/Icon';
import { shortenAddress } from '../../../core/format/numberFormat';
import { acceptDeviceLink } from './acceptDeviceLink';
import { DEVICE_LINK_CODE_LENGTH } from './deviceLinkCode';
import { DeviceLinkExpiredError, openDeviceLinkToken, type OpenedDeviceLink } from './deviceLinkToken';

const CLOSE_AFTER_LINK_MS = 5_000;
const EMPTY = Array.from({ length: DEVICE_LINK_CODE_LENGTH }, () => '');

type Step = 'code' | 'verifying' | 'confirm' | 'done';

/** Removes the token (query and fragment) from the page's address without a navigation. */
function stripLinkFromAddress(): void {
  const url = new URL(window.location.href);
  url.search = '';
  url.hash = '';
  window.history.replaceState(window.history.state, '', url.toString());
}

export function DeviceLinkReceiverModal({ link, onClose }: { link: string; onClose: () => void }) {
  const { t } = useTranslation();
  const [chars, setChars] = useState<string[]>(EMPTY);
  const [error, setError] = useState<string | null>(null);
  const [step, setStep] = useState<Step>('code');
  const [opened, setOpened] = useState<OpenedDeviceLink | null>(null);
  const boxes = useRef<(HTMLInputElement | null)[]>([]);
  const attempt = useRef(0);

  useEffect(() => {
    // The document root, and the body the frame's styles key on.
    const marked = [document.documentElement, document.body];
    marked.forEach((e) => e.classList.add('modal-open'));
    return () => marked.forEach((e) => e.classList.remove('modal-open'));
  }, []);

  const verify = async (code: string) => {
    const mine = ++attempt.current;
    setStep('verifying');
    try {
      const result = await openDeviceLinkToken(link, code);
      if (mine !== attempt.current) return;
      setError(null);
      setOpened(result);
      setStep('confirm');
    } catch (e) {
      if (mine !== attempt.current) return;
      console.error('device link refused', e instanceof Error ? e.name : e);
      setError(e instanceof DeviceLinkExpiredError ? 'qr_login_link_expired' : 'qr_login_invalid_password_or_login_link');
      setStep('code');
    }
  };

  const update = (next: string[]) => {
    setChars(next);
    if (next.every((c) => c !== '')) void verify(next.join(''));
  };

  const onInput = (i: number, value: string) => {
    const next = [...chars];
    next[i] = value.slice(-1);
    update(next);
    if (value && i < DEVICE_LINK_CODE_LENGTH - 1) boxes.current[i + 1]?.focus();
  };

  const onKeyDown = (i: number, e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key !== 'Backspace') return;
    e.preventDefault();
    const next = [...chars];
    if (next[i]) next[i] = '';
    else if (i > 0) {
      next[i - 1] = '';
      boxes.current[i - 1]?.focus();
    }
    setChars(next);
  };

  const close = () => {
    attempt.current++;
    setChars(EMPTY);
    setError(null);
    onClose();
  };

  const confirm = async () => {
    if (!opened) return;
    setStep('done');
    await acceptDeviceLink(opened);
    setTimeout(() => {
      stripLinkFromAddress();
      close();
    }, CLOSE_AFTER_LINK_MS);
  };

  return (
    <ResponsiveModal
      open
      title={t('qr_login_mobile_modal_title')}
      preventClose={step === 'verifying' || step === 'done'}
      preventCloseByClickingOutside
      byPassModalDisabledRoutes
      onOpenChange={(next) => !next && close()}
      dataTestId="device-link-receiver"
    >
      {step === 'confirm' || step === 'done' ? (
        <div className="q-link-confirm" data-testid="device-link-account">
          <p>
            {t('account')}: <strong title={opened?.l1Address}>{shortenAddress(opened?.l1Address ?? '')}</strong> #{opened?.accountIndex}
          </p>
          <Button text={t('confirm')} dataTestId="device-link-confirm" isLoading={step === 'done'} onClick={() => void confirm()} />
        </div>
      ) : (
        <>
          <p>{t('qr_login_mobile_modal_description', { length: DEVICE_LINK_CODE_LENGTH })}</p>
          {step === 'verifying' ? (
            <Icon icon="spinner" className="q-size-20" />
          ) : (
            <div className="q-code-boxes" data-testid="device-link-code">
              {chars.map((c, i) => (
                <input
                  key={i}
                  ref={(el) => {
                    boxes.current[i] = el;
                  }}
                  className="q-code-box"
                  value={c}
                  maxLength={2}
                  autoComplete="off"
                  autoCapitalize="off"
                  autoCorrect="off"
                  spellCheck={false}
                  aria-label={`${i + 1}`}
                  onChange={(e) => onInput(i, e.target.value)}
                  onKeyDown={(e) => onKeyDown(i, e)}
                />
              ))}
            </div>
          )}
          {error && (
            <p className="q-error" data-testid="device-link-error">
              {t(error)}
            </p>
          )}
        </>
      )}
    </ResponsiveModal>
  );
}
