// The desktop's side of the device link: generate, hold to reveal, then the QR code and code.
import { QRCodeSVG } from 'qrcode.react';
import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { useDialogSignal } from '../../../app/ui/useDialogSignal';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { useAppStore } from '../../../core/store';
import { track } from '../../../app/session/walletEvents';
import { useSigningBlock } from '../../../app/session/useSigningBlock';
import { walletSettings } from '../settings';
import { CodeBoxes } from './CodeBoxes';
import { DEVICE_LINK_VALIDITY_S } from './deviceLinkToken';
import { offersLinkCopy, pageLinkCopyContext } from './linkCopy';
import { useDeviceLinkQr } from './useDeviceLinkQr';
import { useHoldToReveal } from './useHoldToReveal';

const PLACEHOLDER = 'quorlin-mobile-app-placeholder';

export const formatCountdown = (seconds: number) =>
  `${String(Math.floor(seconds / 60)).padStart(2, '0')}:${String(seconds % 60).padStart(2, '0')}`;

export function QRLoginDesktopModal({ open, onClose }: { open: boolean; onClose: () => void }) {
  const { t } = useTranslation();
  const exists = useAppStore((s) => s.accountExistence === 'Exists');
  const { isBlocked, tooltipKey } = useSigningBlock();
  const { generate, link, code, setLink, setCode } = useDeviceLinkQr();
  const once = useSingleFlight();
  const dialogSignal = useDialogSignal(open);
  const [revealed, setRevealed] = useState(false);
  const [remaining, setRemaining] = useState(DEVICE_LINK_VALIDITY_S);

  const reveal = useCallback(() => {
    track('QR_CODE_GENERATED');
    setRevealed(true);
    setRemaining(DEVICE_LINK_VALIDITY_S);
  }, []);
  const hold = useHoldToReveal(reveal);

  const close = useCallback(() => {
    track('QR_CODE_CLOSED');
    useAppStore.setState({ mobileLoginSignature: null });
    setLink(null);
    setCode(null);
    setRevealed(false);
    hold.stop();
    setRemaining(DEVICE_LINK_VALIDITY_S);
    onClose();
  }, [hold, onClose, setCode, setLink]);

  useEffect(() => {
    if (!revealed) return;
    const timer = setInterval(() => setRemaining((r) => r - 1), 1_000);
    return () => clearInterval(timer);
  }, [revealed]);
  useEffect(() => {
    if (revealed && remaining <= 1) close();
  }, [revealed, remaining, close]);

  const android = walletSettings.androidStoreUrl();
  const ios = walletSettings.iosStoreUrl();
  const canCopyLink = offersLinkCopy(pageLinkCopyContext());

  return (
    <ResponsiveModal open={open} onOpenChange={(next) => !next && close()} title={t('link_mobile_device')} dataTestId="qr-login-modal">
      {!revealed ? (
        <div className="q-qr-hidden">
          <div className="q-blur">
            <QRCodeSVG value={link ?? PLACEHOLDER} size={256} bgColor="#ffffff" />
          </div>
          <div className="q-qr-overlay">
            <p className="q-pre-line">{t('qr_login_mobile_native_app_prompt')}</p>
            <div className="q-store-links">
              {android && <a href={android} target="_blank" rel="noopener noreferrer" aria-label="Android" />}
              {ios && <a href={ios} target="_blank" rel="noopener noreferrer" aria-label="iOS" />}
            </div>
          </div>
          {exists &&
            (link ? (
              <Button
                dataTestId="qr-hold"
                text={t('hold_to_reveal_qr')}
                className="q-hold-button"
                style={{ backgroundSize: `${hold.progress * 100}% 100%` }}
                onMouseDown={() => {
                  track('QR_CODE_HOLD_STARTED');
                  hold.start();
                }}
                onMouseUp={hold.stop}
                onMouseLeave={hold.stop}
                onTouchStart={() => {
                  track('QR_CODE_HOLD_STARTED');
                  hold.start();
                }}
                onTouchEnd={hold.stop}
                onTouchCancel={hold.stop}
              />
            ) : (
              <Button
                dataTestId="qr-generate"
                text={t('generate_qr_code')}
                isLoading={generate.isPending}
                disabled={isBlocked}
                disabledTooltip={isBlocked && tooltipKey ? t(tooltipKey) : undefined}
                onClick={() => once((done) => generate.mutate(dialogSignal(), { onSettled: done }))}
              />
            ))}
          <p className="q-warning">{t('qr_login_description')}</p>
        </div>
      ) : (
        <div className="q-qr-revealed">
          <p>{t('qr_login_scan')}</p>
          <QRCodeSVG value={link ?? ''} size={256} bgColor="#ffffff" marginSize={2} data-testid="qr-code" />
          {canCopyLink && link && (
            <Button variant="secondary" text="Copy to clipboard" onClick={() => void navigator.clipboard?.writeText(link)} />
          )}
          <p data-testid="qr-expires">{t('qr_login_expires_in', { time: formatCountdown(remaining) })}</p>
          <p>{t('qr_login_use_password')}</p>
          <p className="q-muted">{t('hover_to_reveal')}</p>
          <CodeBoxes code={code} blurred testId="qr-code-boxes" />
        </div>
      )}
    </ResponsiveModal>
  );
}
